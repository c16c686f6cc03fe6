#pragma once

#include <string>
#include <string_view>

// What the fuzz targets demand of a file the program writes, whatever text went into it. Each
// aborts through FuzzFailure (text_checks.h) when the file breaks its rule.

// JSON that nlohmann parses, every string and key in it UTF-8.
void RequireSoundJson(const char* what, const std::string& json);

// CSV that is UTF-8 and in which no cell starts with = + - or @ (a spreadsheet would run it
// as a formula) unless it is a number.
void RequireSafeCsv(const char* what, const std::string& csv);

// A workbook file whose zip reads whole (every member's checksum right) and every XML part of
// which is UTF-8 and well-formed.
void RequireSoundWorkbook(const char* what, const std::string& path);

// A DXF drawing of group code and value lines, CRLF, ending with EOF, in the code page its
// header names (Windows-1251 for ANSI_1251, else UTF-8), no value holding a control character.
void RequireSoundDxf(const char* what, const std::string& dxf);
