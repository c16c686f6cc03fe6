/*
 * Creates a visible child window from a rectangle's edges and gives it its font.
 */
#include "win32_shell/bound_control.h"

HWND CreateChild(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                 const RECT& rect, HWND parent, int id, HFONT font) {
  // For a child window the HMENU argument carries the control id, which WM_COMMAND later reports
  // back.
  HWND child = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                               rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}
