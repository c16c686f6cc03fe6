/*
 * Shows errors in a message box captioned with the program's own file name.
 */
#include "win32_shell/error_box.h"

#include "win32_shell/program_file.h"
#include "win32_shell/wide_text.h"

std::wstring ProgramTitle() {
  const std::wstring path = ProgramPath();
  const std::size_t folder = path.find_last_of(L"\\/");
  std::wstring name = folder == std::wstring::npos ? path : path.substr(folder + 1);
  const std::size_t extension = name.rfind(L'.');
  // Only the last dot counts, and a leading one is kept: `calc.v2.exe` gives `calc.v2`, `.tool`
  // stays whole.
  if (extension != std::wstring::npos && extension > 0) name.resize(extension);
  return name;
}

void ShowErrorBox(HWND owner, const std::string& boxText) {
  MessageBoxW(owner, Widen(boxText).c_str(), ProgramTitle().c_str(), MB_OK | MB_ICONERROR);
}
