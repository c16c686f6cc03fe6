/*
 * Paints an SVG resource at a fixed size in the middle of the widget, loading it on first need and
 * reusing the renderer afterwards.
 */
#include "window_shell/shape_picture.h"

#include <QPainter>

ShapePicture::ShapePicture(const QString& resource, int drawingSize, QWidget* parent)
    : QWidget(parent), resource_(resource), drawingSize_(drawingSize) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void ShapePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF drawing(0, 0, drawingSize_, drawingSize_);
  // A 100-pixel drawing in a 110-pixel frame leaves 5 on each side.
  drawing.moveCenter(QRectF(rect()).center());
  renderer().render(&painter, drawing);
}

QSvgRenderer& ShapePicture::renderer() const {
  if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(resource_);
  return *renderer_;
}
