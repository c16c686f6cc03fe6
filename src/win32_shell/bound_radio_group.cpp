#include "win32_shell/bound_radio_group.h"

#include <algorithm>

#include "win32_shell/wide_text.h"

namespace {

// The frame's caption line, from which the items are spread over the rest of the group as the
// original radio groups do: each item one row of equal height, the remainder halved above.
struct ItemRows {
  int top;
  int height;
};

ItemRows SpreadItems(HWND page, HFONT font, int groupHeight, int count) {
  HDC dc = GetDC(page);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(page, dc);
  const int rest = groupHeight - metrics.tmHeight - 5;
  const int height = rest / std::max(count, 1);
  return {metrics.tmHeight + 1 + (rest % std::max(count, 1)) / 2, height};
}

constexpr int kItemLeft = 8;

}  // namespace

BoundRadioGroup::BoundRadioGroup(TRadioGroup& field, HWND page, int id, const RECT& rect,
                                 HFONT font)
    : field_(field), frame_(nullptr), subscription_(field, [this] { FollowModel(); }) {
  const int width = rect.right - rect.left;
  const int count = static_cast<int>(field_.Items().size());
  const ItemRows rows = SpreadItems(page, font, rect.bottom - rect.top, count);
  for (int i = 0; i < count; ++i) {
    const std::wstring caption = Widen(field_.Items()[static_cast<std::size_t>(i)]);
    const int top = rect.top + rows.top + i * rows.height;
    const RECT item{rect.left + kItemLeft, top, rect.left + width - kItemLeft / 2,
                    top + rows.height};
    // The first button opens the group for the arrow keys, which move the choice within it.
    const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    buttons_.push_back(
        CreateChild(L"BUTTON", caption.c_str(), style, 0, item, page, id + 1 + i, font));
  }
  // The frame goes beneath the buttons and leaves them be when it paints.
  frame_ = CreateChild(L"BUTTON", L"", WS_GROUP | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, rect, page, id,
                       font);
  SetWindowPos(frame_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FollowModel();
}

bool BoundRadioGroup::Notify(HWND from, WORD code) {
  const auto button = std::find(buttons_.begin(), buttons_.end(), from);
  if (button == buttons_.end()) return from == frame_;
  // Clicks by mouse, Space and the arrow keys all come here; the checked button needs nothing.
  if (code == BN_CLICKED && SendMessageW(from, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    field_.UserClick(static_cast<int>(button - buttons_.begin()));
    FollowModel();
  }
  return true;
}

HWND BoundRadioGroup::TabStop() const {
  const int selected = field_.ItemIndex();
  return selected >= 0 && selected < static_cast<int>(buttons_.size())
             ? buttons_[static_cast<std::size_t>(selected)]
             : frame_;
}

bool BoundRadioGroup::Owns(HWND window) const {
  return window == frame_ || std::find(buttons_.begin(), buttons_.end(), window) != buttons_.end();
}

void BoundRadioGroup::FollowModel() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const bool selected = static_cast<int>(i) == field_.ItemIndex();
    SendMessageW(buttons_[i], BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
    LONG_PTR style = GetWindowLongPtrW(buttons_[i], GWL_STYLE);
    style = selected ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrW(buttons_[i], GWL_STYLE, style);
  }
}
