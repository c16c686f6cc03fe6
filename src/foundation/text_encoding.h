#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/expected.h"

// Text files from Russian users come as UTF-8, with or without a byte order mark, or as
// Windows-1251 (what Excel writes as "CSV" on a Russian Windows).

bool IsValidUtf8(std::string_view text);
// Where the text stops being UTF-8, or npos when it is.
std::size_t FirstInvalidUtf8(std::string_view text);
std::string_view StripUtf8Bom(std::string_view text);
std::string Windows1251ToUtf8(std::string_view text);

// The text of a file as every reader takes it: UTF-8 without the byte order mark. A file
// that starts with the mark must be UTF-8; one without is UTF-8 when it is valid as such, else
// Windows-1251 as a whole, where that is a text file's encoding at all (spreadsheets' CSV; a
// JSON file is UTF-8 by its standard, and one that is not is damaged). Refused in Russian,
// naming the line ("Строка 7: ..."): bytes that are not UTF-8 where they must be, control
// characters other than tab and line ends (also those of UTF-8's second block,
// U+0080..U+009F), and the byte 0x98, which Windows-1251 leaves unassigned. No text a reader
// hands on can hold anything else.
enum class TextEncodings { Utf8OrWindows1251, Utf8Only };
Expected<std::string> DecodeTextFile(std::string_view bytes,
                                     TextEncodings encodings = TextEncodings::Utf8OrWindows1251);

// Where UTF-8 text holds a character that is no text: a control character other than tab, CR
// and LF, or U+FFFE and U+FFFF, which XML, and so a workbook, cannot hold; npos if none.
std::size_t FindControlCharacter(std::string_view utf8);
// "U+0007", the code point of the UTF-8 character at `offset`.
std::string CodePointName(std::string_view utf8, std::size_t offset);
// What the character FindControlCharacter found is, for a message: "управляющий символ
// U+0007" or "символ U+FFFF, которого не бывает в тексте".
std::string NonTextCharacterName(std::string_view utf8, std::size_t offset);

// The line, from 1, of the byte at `offset`; lines end in CR, LF or CRLF alike.
int LineOfOffset(std::string_view text, std::size_t offset);
