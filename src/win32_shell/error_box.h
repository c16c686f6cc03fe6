#pragma once

#include <windows.h>

#include <string>

// The caption of the error box: the program file's name without its folder and extension, as
// the application's default title.
std::wstring ProgramTitle();

// The default error box: modal to the owner, the program's title, the error icon and OK.
void ShowErrorBox(HWND owner, const std::string& boxText);
