#include "win32_shell/window_fonts.h"

#include <cwchar>

namespace {

// A negative height is the characters' own, a positive one the cell with its leading.
HFONT Tahoma(int height, int weight, bool underline) {
  return CreateFontW(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

}  // namespace

WindowFonts::WindowFonts(const DesignScale& scale)
    : regular_(Tahoma(-scale(WindowPlacement::kFontHeight), FW_NORMAL, false)),
      heading_(Tahoma(scale(CommonPlacement::kHeadingCellHeight), FW_BOLD, false)),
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
