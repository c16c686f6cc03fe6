#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form_logic/page_catalogue.h"
#include "win32_shell/main_window.h"

// Drives the calculator's window as a user would, with real input through the system's
// queue, and waits for what should follow.

// Runs the window's messages until `done` holds; false (and a test failure naming `what`) when
// it does not within a generous time, so a slow machine waits longer and a broken window fails.
bool PumpUntil(MainWindow& window, const std::function<bool()>& done, const std::string& what);

// Types the characters as keyboard input.
void Type(const std::wstring& text);
// Presses and releases a key, with Shift and Ctrl held when asked.
enum Modifiers { kNoModifier = 0, kShift = 1, kControl = 2 };
void Press(WORD key, int modifiers = kNoModifier);
// Clicks the left mouse button over a control of the calculator's window, `across` its width
// from the left, half-way down.
void Click(MainWindow& owner, HWND window, double across = 0.5);

// The calculator's window, shown, in front and activated (its pages filled); closed at the end.
class ShownWindow {
 public:
  ShownWindow();
  ~ShownWindow();
  MainWindow& operator*() { return *window_; }
  MainWindow* operator->() { return window_.get(); }

  // The focused control's field on the current page, or "tabs" for the tab control.
  std::string FocusedName();
  // What the field's control shows on screen.
  std::wstring Shown(FieldId field);
  HWND Control(FieldId field);
  // Presses the key and waits until the focus has moved.
  void PressMovingFocus(WORD key, int modifiers = kNoModifier);
  // Types the text into the focused edit and waits until it shows `expected`.
  void TypeShowing(const std::wstring& text, FieldId field, const std::wstring& expected);

 private:
  std::unique_ptr<MainWindow> window_;
};

// What an error box showed.
struct SeenBox {
  std::wstring caption;
  std::wstring text;
  bool errorIcon = false;
  std::vector<int> buttons;  // ids of the visible buttons
};

// While it lives, answers every message box the thread opens with Enter, after noting what it
// shows.
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  ~MessageBoxAnswerer();
  const std::vector<SeenBox>& boxes() const { return boxes_; }

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD);
  std::vector<SeenBox> boxes_;
  std::vector<HWND> answered_;
  UINT_PTR timer_;
};
