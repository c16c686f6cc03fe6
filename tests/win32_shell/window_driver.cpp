/*
 * Puts keyboard and mouse input into the system's queue and runs the window's message loop on the
 * same thread until the effect can be seen. Input is only queued by Type, Press and Click, so a
 * caller has to pump, usually through PumpUntil, before it looks at the result. Input goes to
 * whatever is in front, which is why ShownWindow waits for foreground and focus first.
 * MessageBoxAnswerer works from a timer, so it also runs while a message box holds the thread in
 * its own loop.
 */
#include "window_driver.h"

#include <gtest/gtest.h>

#include "win32_shell/wide_text.h"

namespace {

constexpr DWORD kPatienceMs = 30000;

// One SendInput call keeps the events together, with no other input between them. ASSERT_EQ
// returns from this function only, so it must return void, and callers carry on after the failure
// is recorded.
void Send(std::vector<INPUT> inputs) {
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  ASSERT_EQ(sent, inputs.size()) << "the input queue took " << sent << " of " << inputs.size();
}

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// A timer callback is handed no object, so Look finds its answerer here; one can be active at a
// time.
MessageBoxAnswerer* answerer = nullptr;

}  // namespace

// Empties the queue before testing `done`, so the condition sees the effect of the messages
// already waiting. A message PreTranslate takes is not dispatched again.
bool PumpUntil(MainWindow& window, const std::function<bool()>& done, const std::string& what) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (window.PreTranslate(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 is
    // 512 ms.
    if (GetTickCount() - start > kPatienceMs) {
      ADD_FAILURE() << "waited in vain for " << what;
      return false;
    }
    // Wakes on new messages or after 20 ms, so a condition that changes without a message is still
    // noticed.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

void Type(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    for (bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the scan code carries the UTF-16 unit itself, so the text does not
      // depend on the keyboard layout.
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  Send(inputs);
}

// Modifiers go down before the key and up after it in reverse: Ctrl, Shift, key, then key, Shift,
// Ctrl. None stays held for later input.
void Press(WORD key, int modifiers) {
  std::vector<INPUT> inputs;
  if (modifiers & kControl) inputs.push_back(Key(VK_CONTROL, false));
  if (modifiers & kShift) inputs.push_back(Key(VK_SHIFT, false));
  inputs.push_back(Key(key, false));
  inputs.push_back(Key(key, true));
  if (modifiers & kShift) inputs.push_back(Key(VK_SHIFT, true));
  if (modifiers & kControl) inputs.push_back(Key(VK_CONTROL, true));
  Send(inputs);
}

void Click(MainWindow& owner, HWND window, double across) {
  RECT rect;
  GetWindowRect(window, &rect);
  const POINT target{rect.left + static_cast<int>((rect.right - rect.left) * across),
                     (rect.top + rect.bottom) / 2};
  auto mouse = [&](DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute mouse coordinates divide the primary screen into 65536 steps: on one 1000 pixels
    // wide, x = 500 becomes 32768.
    input.mi.dx = MulDiv(target.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = MulDiv(target.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
  };
  // The pointer first, and the buttons once the window under it knows it is there.
  Send({mouse(MOUSEEVENTF_MOVE)});
  PumpUntil(
      owner,
      [&] {
        POINT at;
        GetCursorPos(&at);
        return at.x == target.x && at.y == target.y && WindowFromPoint(at) == window;
      },
      "the pointer over the window");
  Send({mouse(MOUSEEVENTF_LEFTDOWN), mouse(MOUSEEVENTF_LEFTUP)});
}

ShownWindow::ShownWindow()
    : window_(std::make_unique<MainWindow>(MainWindow::Closing::LeavesLoop)) {
  window_->Show();
  SetForegroundWindow(window_->hwnd());
  PumpUntil(
      *window_,
      [this] {
        return window_->form().Activated() && GetForegroundWindow() == window_->hwnd() &&
               GetFocus() == window_->tabControl();
      },
      "the window in front, its pages filled and the tabs focused");
}

ShownWindow::~ShownWindow() {
  // The window goes first, so that the loop below handles the messages its destruction leaves
  // behind.
  window_.reset();
  // Let the desktop take in that the window is gone before the next one comes.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

std::string ShownWindow::FocusedName() {
  HWND focus = GetFocus();
  if (focus == window_->tabControl()) return "tabs";
  const auto field = window_->page(window_->CurrentPage()).FieldOf(focus);
  return field ? FieldName(*field) : "elsewhere";
}

HWND ShownWindow::Control(FieldId field) {
  return window_->page(window_->CurrentPage()).ControlOf(field);
}

std::wstring ShownWindow::Shown(FieldId field) {
  HWND control = Control(field);
  if (Field(field).kind == FieldKind::ComboBox) {
    const LRESULT selected = SendMessageW(control, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, and that shows as empty text.
    if (selected < 0) return L"";
    // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes: "10" needs 3
    // characters, and the resize cuts it back to 2.
    std::wstring item(
        static_cast<std::size_t>(SendMessageW(control, CB_GETLBTEXTLEN, selected, 0)) + 1, L'\0');
    item.resize(static_cast<std::size_t>(
        SendMessageW(control, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(item.data()))));
    return item;
  }
  return WindowText(control);
}

void ShownWindow::PressMovingFocus(WORD key, int modifiers) {
  // Taken before the key is sent, since the focus may move as soon as messages are pumped.
  HWND before = GetFocus();
  Press(key, modifiers);
  PumpUntil(
      *window_, [before] { return GetFocus() != before; }, "the focus to move");
}

void ShownWindow::TypeShowing(const std::wstring& text, FieldId field,
                              const std::wstring& expected) {
  Type(text);
  PumpUntil(
      *window_, [&] { return Shown(field) == expected; },
      std::string(FieldName(field)) + " to show " + Narrow(expected));
}

// A timer without a window posts to this thread's queue, so any loop on the thread that dispatches
// messages calls Look, a message box's own included.
MessageBoxAnswerer::MessageBoxAnswerer() : timer_(SetTimer(nullptr, 0, 50, Look)) {
  answerer = this;
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  KillTimer(nullptr, timer_);
  answerer = nullptr;
}

void CALLBACK MessageBoxAnswerer::Look(HWND, UINT, UINT_PTR, DWORD) {
  // KillTimer does not remove a WM_TIMER already queued, so a late call can come after the
  // destructor.
  if (!answerer) return;
  struct Found {
    HWND box = nullptr;
  } found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM context) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        // "#32770" is the system's window class for dialogs, message boxes among them.
        if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window)) {
          reinterpret_cast<Found*>(context)->box = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  // Enter would reach another window while the box is not in front; a later tick tries again.
  if (!found.box || GetForegroundWindow() != found.box) return;
  // A box may still be open at the next tick, and must be neither noted nor answered twice.
  for (HWND seen : answerer->answered_) {
    if (seen == found.box) return;
  }
  SeenBox box;
  box.caption = WindowText(found.box);
  box.text = WindowText(GetDlgItem(found.box, 0xFFFF));  // the message's static text
  // System icons are shared, so the box's icon can be recognised by comparing handles, and this
  // one needs no destroying.
  HICON error = LoadIconW(nullptr, IDI_ERROR);
  for (HWND child = GetWindow(found.box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Button") == 0) box.buttons.push_back(GetDlgCtrlID(child));
    if (lstrcmpiW(name, L"Static") == 0 &&
        reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == error) {
      box.errorIcon = true;
    }
  }
  answerer->boxes_.push_back(box);
  answerer->answered_.push_back(found.box);
  Press(VK_RETURN);
}
