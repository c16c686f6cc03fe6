#include "win32_shell/bound_edit.h"

#include <commctrl.h>

#include "win32_shell/wide_text.h"

BoundEdit::BoundEdit(TEdit& field, HWND page, int id, const RECT& rect, HFONT font)
    : field_(field),
      window_(
          CreateChild(L"EDIT", L"",
                      WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL | (field.ReadOnly() ? ES_READONLY : 0),
                      WS_EX_CLIENTEDGE, rect, page, id, font)),
      subscription_(field, [this] { FollowModel(); }) {
  FollowModel();
  SetWindowSubclass(window_, FilterKeys, 0, reinterpret_cast<DWORD_PTR>(this));
}

BoundEdit::~BoundEdit() { RemoveWindowSubclass(window_, FilterKeys, 0); }

LRESULT CALLBACK BoundEdit::FilterKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
  auto& edit = *reinterpret_cast<BoundEdit*>(self);
  if (message == WM_CHAR && edit.field_.OnKeyPress && !edit.field_.ReadOnly()) {
    // The filter may discard the character or put another in its place (the full stop becomes
    // the comma); the control then types what it returns at the caret, over a selection.
    char16_t key = static_cast<char16_t>(wParam);
    if (!edit.field_.FilterKey(key)) return 0;
    wParam = key;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

bool BoundEdit::Notify(HWND from, WORD code) {
  if (from != window_) return false;
  if (code == EN_CHANGE && !following_) {
    field_.UserSetText(Narrow(WindowText(window_)));
    // The model may refuse the edit (before the window's first activation): show what it holds.
    FollowModel();
  }
  return true;
}

void BoundEdit::FollowModel() {
  const std::wstring text = Widen(field_.Text());
  if (WindowText(window_) != text) {
    following_ = true;
    SetWindowTextW(window_, text.c_str());
    following_ = false;
  }
  if ((IsWindowEnabled(window_) != FALSE) != field_.Enabled())
    EnableWindow(window_, field_.Enabled());
}
