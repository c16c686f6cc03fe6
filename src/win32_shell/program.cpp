// The calculator for Windows: one fixed window with its twelve pages.
#include <windows.h>
#include <commctrl.h>

#include "win32_shell/main_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  MainWindow window;
  window.Show();
  return RunMessageLoop(window);
}
