#pragma once

#include <string>
#include <string_view>

#include "foundation/expected.h"

// Text files from Russian users come as UTF-8, with or without a byte order mark, or as
// Windows-1251 (what Excel writes as "CSV" on a Russian Windows).

bool IsValidUtf8(std::string_view text);
std::string_view StripUtf8Bom(std::string_view text);
std::string Windows1251ToUtf8(std::string_view text);

// UTF-8 without its byte order mark: a file with the mark or valid as UTF-8 is taken as UTF-8,
// any other as Windows-1251 (every byte sequence is valid Windows-1251).
std::string DecodeTextFile(std::string_view bytes);

// Like DecodeTextFile, but refuses bytes that are no text in either (control characters other
// than tab and line ends, or in a file that is not UTF-8 the byte 0x98, which Windows-1251
// leaves unassigned), saying so in Russian.
Expected<std::string> DecodeRussianText(std::string_view bytes);
