#pragma once

#include <windows.h>

// The colours of "Aqua Light Slate" that the native controls take: backgrounds and texts.
namespace Slate {
constexpr COLORREF kText = RGB(0x1f, 0x2a, 0x38);
constexpr COLORREF kWindow = RGB(0xdf, 0xe5, 0xee);
constexpr COLORREF kPage = RGB(0xee, 0xf2, 0xf7);
constexpr COLORREF kBase = RGB(0xff, 0xff, 0xff);
constexpr COLORREF kReadOnlyBase = RGB(0xf5, 0xf7, 0xfb);
constexpr COLORREF kDisabledBase = RGB(0xe4, 0xe8, 0xee);
constexpr COLORREF kDisabledText = RGB(0x6b, 0x77, 0x89);
constexpr COLORREF kBorder = RGB(0x8a, 0x9b, 0xb5);
constexpr COLORREF kSelection = RGB(0x5d, 0x7a, 0xa6);
constexpr COLORREF kHeading = RGB(0x34, 0x49, 0x6b);
constexpr COLORREF kLink = RGB(0x33, 0x58, 0xa4);
}  // namespace Slate

// Solid brushes of the backgrounds, made once for the window.
class SlateBrushes {
 public:
  SlateBrushes()
      : window(CreateSolidBrush(Slate::kWindow)),
        page(CreateSolidBrush(Slate::kPage)),
        base(CreateSolidBrush(Slate::kBase)),
        readOnly(CreateSolidBrush(Slate::kReadOnlyBase)),
        disabled(CreateSolidBrush(Slate::kDisabledBase)) {}
  ~SlateBrushes() {
    for (HBRUSH brush : {window, page, base, readOnly, disabled}) DeleteObject(brush);
  }
  SlateBrushes(const SlateBrushes&) = delete;
  SlateBrushes& operator=(const SlateBrushes&) = delete;

  const HBRUSH window, page, base, readOnly, disabled;
};
