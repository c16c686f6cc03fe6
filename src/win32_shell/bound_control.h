#pragma once

#include <windows.h>

// A native control tied to its form-model field: it shows what the field holds and hands the
// user's actions to the field's user entry points.
class BoundControl {
 public:
  virtual ~BoundControl() = default;

  // A notification (WM_COMMAND) from one of the control's windows; false when not its own.
  virtual bool Notify(HWND from, WORD code) = 0;
  // The window the Tab key gives the focus to.
  virtual HWND TabStop() const = 0;
  virtual bool Owns(HWND window) const = 0;
};

// Makes a child control of the page, in the window's font. Every control but a radio group's
// further buttons carries WS_GROUP, so the arrow keys move only within a radio group.
HWND CreateChild(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                 const RECT& rect, HWND parent, int id, HFONT font);
