#pragma once

#include <string>
#include <string_view>

// What the fuzz targets demand of a text the program reads or writes, and how they report a
// text that breaks it.

// A control character other than tab and line ends: C0, DEL or C1 (U+0080..U+009F). The
// text is UTF-8. Line ends are text: a quoted cell may span lines (Alt+Enter in Excel), the
// readers keep it as written and every writer takes it.
bool HasControlCharacter(std::string_view utf8);

// A message a user can be shown: not empty, UTF-8, with Cyrillic letters and no control
// character (an escape sequence would work on the terminal).
bool IsRussianMessage(std::string_view text);

// Prints what failed and the text it failed on, escaped, then aborts so libFuzzer keeps the
// input.
[[noreturn]] void FuzzFailure(const std::string& what, std::string_view text);

// Aborts unless the text read from a file is UTF-8 without control characters.
void RequireCleanText(const char* what, std::string_view text);

// Aborts unless a refusal or a warning says why in Russian.
void RequireRussianMessage(const std::string& what, std::string_view message);
