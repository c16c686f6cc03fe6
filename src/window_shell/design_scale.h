#pragma once

#include <QRect>

#include "form_logic/page_layouts.h"

// The layout is drawn at 106 dpi; on screen every design pixel becomes logical dpi / 106 pixels,
// which is 96/106 at Qt's usual 96 logical dpi. The device pixel ratio then maps logical pixels
// to a high-dpi screen.
class DesignScale {
 public:
  static constexpr double kDesignDpi = 106.0;

  explicit DesignScale(double logicalDpi = 96.0) : factor_(logicalDpi / kDesignDpi) {}
  // From the primary screen's logical dpi.
  static DesignScale ForPrimaryScreen();

  double factor() const { return factor_; }
  int operator()(int designPixels) const;
  QRect operator()(const QRect& design) const;
  QRect operator()(const DesignRect& design) const;

  // Font sizes are given in design pixels; in points they do not depend on the screen.
  static double PointsFromDesignPixels(double designPixels) {
    return designPixels * 72.0 / kDesignDpi;
  }

 private:
  double factor_;
};
