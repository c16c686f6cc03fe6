// Starts an installed calculator and checks that it comes up as a user meets it: an icon in the
// program file, the window's title, its size scaled to the screen's dpi, the round-tube page
// computed; then closes the window as the close button does and expects the program to end
// well.
//   installed_program_probe PROGRAM DPI
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "form_logic/page_catalogue.h"
#include "form_logic/page_layouts.h"
#include "win32_shell/page_window.h"
#include "win32_shell/wide_text.h"

namespace {

constexpr DWORD kPatienceMs = 60000;

struct Search {
  DWORD process;
  HWND found = nullptr;
};

HWND WindowOf(DWORD process) {
  Search search{process};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == search.process && IsWindowVisible(window) && !GetParent(window)) {
          search.found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      5000, &copied);
  return text;
}

// The text of the field's control, wherever on its pages it is.
std::wstring FieldText(HWND frame, FieldId field) {
  struct Wanted {
    int id;
    HWND found = nullptr;
  } wanted{ControlId(field)};
  EnumChildWindows(
      frame,
      [](HWND child, LPARAM context) -> BOOL {
        auto& wanted = *reinterpret_cast<Wanted*>(context);
        if (GetDlgCtrlID(child) != wanted.id) return TRUE;
        wanted.found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&wanted));
  return wanted.found ? TextOf(wanted.found) : L"(no such control)";
}

int Fail(const char* what) {
  std::fprintf(stderr, "installed program: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  // The arguments as Windows has them: argv holds them in the code page, not in Unicode.
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 3) return Fail("usage: installed_program_probe PROGRAM DPI");
  std::wstring program = arguments[1];
  const int dpi = _wtoi(arguments[2]);
  LocalFree(arguments);
  HDC screen = GetDC(nullptr);
  const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (screenDpi != dpi) return Fail("the screen is not at the dpi asked for");
  if (ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0) < 1)
    return Fail("no icon in the program file");

  std::wstring command = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return Fail("it does not start");
  }
  const DWORD start = GetTickCount();
  HWND frame = nullptr;
  while (!(frame = WindowOf(started.dwProcessId)) || FieldText(frame, FieldId::V) != L"94,2") {
    if (GetTickCount() - start > kPatienceMs) {
      TerminateProcess(started.hProcess, 1);
      return Fail(frame ? "the round tube shows no 94,2" : "no window comes up");
    }
    Sleep(100);
  }
  const std::wstring mass = FieldText(frame, FieldId::m);
  const std::wstring title = TextOf(frame);
  RECT client{};
  GetClientRect(frame, &client);
  PostMessageW(frame, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(started.hProcess, kPatienceMs) == WAIT_OBJECT_0;
  DWORD exitCode = 1;
  GetExitCodeProcess(started.hProcess, &exitCode);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);

  if (title != Widen(WindowTexts::kCaption)) return Fail("the title is not the calculator's");
  if (mass != L"0,735") return Fail("the round tube's mass is not 0,735");
  // The design's 549 x 381 pixels at 106 dpi, at the screen's.
  if (client.right != MulDiv(WindowPlacement::kClientArea.width(), dpi, 106) ||
      client.bottom != MulDiv(WindowPlacement::kClientArea.height(), dpi, 106)) {
    return Fail("the window is not the design's size at the screen's dpi");
  }
  if (!ended || exitCode != 0) return Fail("closing the window does not end it well");
  std::printf("started at %d dpi, %ld x %ld, showed 94,2 and 0,735 on the round tube, closed\n",
              dpi, client.right, client.bottom);
  return 0;
}
