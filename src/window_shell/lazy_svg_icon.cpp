/*
 * Builds a QIcon around a private engine that draws one SVG resource on demand. Painting and
 * pixmap requests both end in one cache keyed by size; a miss draws the picture, and the first
 * miss also creates the renderer.
 */
#include "window_shell/lazy_svg_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <map>
#include <memory>

namespace {

class LazySvgIconEngine : public QIconEngine {
 public:
  LazySvgIconEngine(QString resource, QList<QSize> sizes)
      : resource_(std::move(resource)), sizes_(std::move(sizes)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->drawPixmap(rect, rendered(rect.size()));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override { return rendered(size); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
  // The clone gets only the resource and sizes, so it creates its own renderer and fills its own
  // cache.
  QIconEngine* clone() const override { return new LazySvgIconEngine(resource_, sizes_); }
  QString key() const override { return QStringLiteral("LazySvgIconEngine"); }

 private:
  QPixmap rendered(const QSize& size) {
    // Mode and state are not in the key, so a disabled icon looks like a normal one.
    const auto key = std::make_pair(size.width(), size.height());
    auto found = pixmaps_.find(key);
    if (found != pixmaps_.end()) return found->second;
    if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(resource_);
    QPixmap picture(size);
    // A new pixmap's contents are undefined; without this, areas the SVG leaves bare would show
    // garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_->render(&painter);
    // Painting must end before the pixmap is copied into the cache.
    painter.end();
    return pixmaps_.emplace(key, picture).first->second;
  }

  QString resource_;
  QList<QSize> sizes_;
  std::unique_ptr<QSvgRenderer> renderer_;
  std::map<std::pair<int, int>, QPixmap> pixmaps_;
};

}  // namespace

QIcon LazySvgIcon(const QString& resource, const QList<QSize>& sizes) {
  return QIcon(new LazySvgIconEngine(resource, sizes));
}
