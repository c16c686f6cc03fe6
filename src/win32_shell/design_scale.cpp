/*
 * Turns design pixels into screen pixels by the screen's vertical dpi.
 */
#include "win32_shell/design_scale.h"

DesignScale DesignScale::ForScreen() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return DesignScale(dpi > 0 ? dpi : 96);
}

RECT DesignScale::operator()(const DesignRect& design) const {
  const DesignScale& scale = *this;
  // At 96 dpi, left 5 and width 5 give edges 5 and 9, not 5 and 10.
  return RECT{scale(design.left()), scale(design.top()), scale(design.left() + design.width()),
              scale(design.top() + design.height())};
}
