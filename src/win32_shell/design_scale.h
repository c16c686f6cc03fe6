#pragma once

#include <windows.h>

#include "form_logic/page_layouts.h"

// The layout is drawn at 106 dpi; on screen every design pixel becomes dpi / 106 pixels of
// the screen (the program tells Windows it scales itself).
class DesignScale {
 public:
  static constexpr int kDesignDpi = 106;

  explicit DesignScale(int dpi) : dpi_(dpi) {}
  // At the screen's dpi.
  static DesignScale ForScreen();

  int dpi() const { return dpi_; }
  int operator()(int designPixels) const { return MulDiv(designPixels, dpi_, kDesignDpi); }
  // Scales the edges rather than the size, so neighbouring controls stay flush.
  RECT operator()(const DesignRect& design) const;

 private:
  int dpi_;
};
