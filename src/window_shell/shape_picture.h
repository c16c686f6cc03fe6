#pragma once

#include <QSvgRenderer>
#include <QWidget>

// A page's shape drawing, centred in its frame and drawn from vectors at any scale.
class ShapePicture : public QWidget {
 public:
  ShapePicture(const QString& resource, int drawingSize, QWidget* parent);

  bool isValid() const { return renderer_.isValid(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
  int drawingSize_;
};
