#pragma once

#include <windows.h>

#include "win32_shell/design_scale.h"

// The window's fonts at the screen's scale: Tahoma with a character height of 12 design pixels
// for every control, bold with a 17-pixel cell for the result heading, underlined for the
// links.
class WindowFonts {
 public:
  explicit WindowFonts(const DesignScale& scale);
  ~WindowFonts();
  WindowFonts(const WindowFonts&) = delete;
  WindowFonts& operator=(const WindowFonts&) = delete;

  HFONT regular() const { return regular_; }
  HFONT heading() const { return heading_; }
  HFONT link() const { return link_; }

 private:
  HFONT regular_;
  HFONT heading_;
  HFONT link_;
};

// The size of the caption's one line in the font.
SIZE CaptionSize(HWND window, HFONT font, const wchar_t* caption);
