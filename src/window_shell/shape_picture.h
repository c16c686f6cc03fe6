#pragma once

#include <QSvgRenderer>
#include <QWidget>
#include <memory>

// A page's shape drawing, centred in its frame and drawn from vectors at any scale.
class ShapePicture : public QWidget {
 public:
  ShapePicture(const QString& resource, int drawingSize, QWidget* parent);

  bool isValid() const { return renderer().isValid(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Read on first use, so pages not yet seen cost nothing at start-up.
  QSvgRenderer& renderer() const;

  QString resource_;
  mutable std::unique_ptr<QSvgRenderer> renderer_;
  int drawingSize_;
};
