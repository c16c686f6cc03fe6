#include "win32_shell/window_fonts.h"

#include <cwchar>
#include <string>

#include "win32_shell/wide_text.h"

namespace {

// A negative height is the characters' own, a positive one the cell with its leading.
HFONT Tahoma(int height, int weight, bool underline) {
  return CreateFontW(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

// The heading's bold font in its cell; a smaller one where the caption would not fit its
// place (a font whose bold face runs wider than Tahoma's, or coarser hinting at some sizes).
HFONT FittedHeading(const DesignScale& scale) {
  const std::wstring caption = Widen(WindowTexts::kResultHeading);
  const int width = scale(CommonPlacement::kHeading.width());
  int cell = scale(CommonPlacement::kHeadingCellHeight);
  HFONT font = Tahoma(cell, FW_BOLD, false);
  while (cell > 6 && CaptionSize(nullptr, font, caption.c_str()).cx > width) {
    DeleteObject(font);
    font = Tahoma(--cell, FW_BOLD, false);
  }
  return font;
}

}  // namespace

WindowFonts::WindowFonts(const DesignScale& scale)
    : regular_(Tahoma(-scale(WindowPlacement::kFontHeight), FW_NORMAL, false)),
      heading_(FittedHeading(scale)),
      link_(Tahoma(-scale(WindowPlacement::kFontHeight), FW_NORMAL, true)) {}

WindowFonts::~WindowFonts() {
  DeleteObject(regular_);
  DeleteObject(heading_);
  DeleteObject(link_);
}

SIZE CaptionSize(HWND window, HFONT font, const wchar_t* caption) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, caption, static_cast<int>(std::wcslen(caption)), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}
