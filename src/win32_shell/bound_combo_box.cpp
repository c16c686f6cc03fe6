#include "win32_shell/bound_combo_box.h"

#include <commctrl.h>

#include "win32_shell/wide_text.h"

namespace {

// A closed drop-down list is as tall as its selection field, which is its items' height and a
// frame of three pixels above and below.
constexpr int kSelectionFrame = 6;

}  // namespace

BoundComboBox::BoundComboBox(TComboBox& field, HWND page, int id, const RECT& rect,
                             int dropDownRows, HFONT font)
    : field_(field),
      window_(CreateChild(WC_COMBOBOXW, L"", WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                          0, rect, page, id, font)),
      subscription_(field, [this] { FollowModel(); }) {
  const int height = rect.bottom - rect.top;
  SendMessageW(window_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height - kSelectionFrame);
  SendMessageW(window_, CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownRows), 0);
  // Older controls size the open list by the window's height instead.
  const int itemHeight = static_cast<int>(SendMessageW(window_, CB_GETITEMHEIGHT, 0, 0));
  SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left,
               height + dropDownRows * itemHeight + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  FollowModel();
}

bool BoundComboBox::Notify(HWND from, WORD code) {
  if (from != window_) return false;
  // Sent for every pick by mouse, keyboard or wheel.
  if (code == CBN_SELCHANGE) {
    field_.UserPick(static_cast<int>(SendMessageW(window_, CB_GETCURSEL, 0, 0)));
    FollowModel();
  }
  return true;
}

void BoundComboBox::FollowModel() {
  const std::vector<std::string>& items = field_.Items();
  const int count = static_cast<int>(items.size());
  if (count < shownCount_) {
    SendMessageW(window_, CB_RESETCONTENT, 0, 0);
    shownCount_ = 0;
  }
  // Lists only grow while running (the I-beam grades are cleared first): add what is new.
  for (; shownCount_ < count; ++shownCount_) {
    const std::wstring item = Widen(items[static_cast<std::size_t>(shownCount_)]);
    SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  if (SendMessageW(window_, CB_GETCURSEL, 0, 0) != field_.ItemIndex()) {
    SendMessageW(window_, CB_SETCURSEL, static_cast<WPARAM>(field_.ItemIndex()), 0);
  }
}
