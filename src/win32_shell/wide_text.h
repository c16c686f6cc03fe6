#pragma once

#include <windows.h>

#include <string>

// The model's texts are UTF-8, the Windows API's UTF-16; converted without any code page.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// What the window shows as its text.
std::wstring WindowText(HWND window);
