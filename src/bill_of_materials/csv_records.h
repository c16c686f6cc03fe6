#pragma once

#include <string>
#include <string_view>
#include <vector>

// Records of ";"-separated text as spreadsheets write it: cells may be quoted, a quote inside
// a quoted cell is doubled, quoted cells may hold ";" and line breaks; CRLF or LF.

struct CsvRecord {
  int line = 0;  // where it starts
  std::vector<std::string> cells;
  bool unterminated = false;
};

// Splits the text into records; a quote left open runs to the end and marks the record.
std::vector<CsvRecord> SplitCsvRecords(std::string_view text);

// No cell has any text.
bool BlankCsvRecord(const CsvRecord& record);

// A cell as written: quoted when it holds ";", quotes, line breaks or edge spaces.
std::string CsvQuotedCell(const std::string& text);
