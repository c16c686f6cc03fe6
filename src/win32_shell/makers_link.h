#pragma once

#include <windows.h>

#include <string>

// The maker's address chosen at build time (METALCALC_MAKERS_ADDRESS): an http, https or file
// address as it is, or a path relative to the program's folder made absolute; empty for any
// other kind of address, which is never opened.
std::wstring MakersAddress();

// Asks the Windows shell to open the address ("open", no parameters, no working folder, shown
// normally); the outcome is not examined.
void OpenWithShell(HWND owner, const std::wstring& address);
