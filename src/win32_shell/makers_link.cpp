/*
 * Turns the build-time setting into something the shell can open: web, file, drive and network
 * addresses pass through unchanged, other schemes give an empty string, and the rest is joined to
 * the program's folder. The opener ignores an empty address, so a refused setting opens nothing.
 */
#include "win32_shell/makers_link.h"

#include <shellapi.h>

#include <algorithm>
#include <cwctype>

#include "win32_shell/program_file.h"
#include "win32_shell/wide_text.h"

namespace {

bool StartsWithScheme(const std::wstring& address, const std::wstring& scheme) {
  if (address.size() < scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    // Lowers the address alone, so the scheme must be given in lower case.
    if (std::towlower(address[i]) != scheme[i]) return false;
  }
  return true;
}

std::wstring ProgramFolder() {
  const std::wstring path = ProgramPath();
  // The + 1 keeps the trailing separator, so a relative path can be appended directly.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

}  // namespace

std::wstring MakersAddress() {
  const std::wstring setting = Widen(METALCALC_MAKERS_ADDRESS);
  for (const wchar_t* scheme : {L"http://", L"https://", L"file:"}) {
    if (StartsWithScheme(setting, scheme)) return setting;
  }
  // Anything else with a scheme ("mailto:", "javascript:") is refused; a drive letter is not one.
  const std::size_t colon = setting.find(L':');
  if (colon != std::wstring::npos && colon > 1) return {};
  if (colon == 1 || setting.rfind(L"\\\\", 0) == 0) return setting;
  std::wstring relative = setting;
  std::replace(relative.begin(), relative.end(), L'/', L'\\');
  return ProgramFolder() + relative;
}

void OpenWithShell(HWND owner, const std::wstring& address) {
  if (address.empty()) return;
  ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
