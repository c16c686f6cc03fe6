#pragma once

#include <string>
#include <string_view>
#include <vector>

// Records of ";"-separated text as spreadsheets write it: cells may be quoted, a quote inside
// a quoted cell is doubled, quoted cells may hold ";" and line breaks
// (kept as written); lines end in CRLF, LF or CR alike.

struct CsvRecord {
  int line = 0;  // where it starts
  std::vector<std::string> cells;
  bool unterminated = false;
};

// Reads the text record by record, so that a long file is not held twice; a quote left open
// runs to the end and marks the record.
class CsvRecordReader {
 public:
  explicit CsvRecordReader(std::string_view text) : text_(text) {}

  // The next record, or false at the end of the text.
  bool Next(CsvRecord& record);
  // The next record with text in some cell, blank ones skipped.
  bool NextWithText(CsvRecord& record);

 private:
  std::string_view text_;
  std::size_t i_ = 0;
  int line_ = 1;
};

// All the records of the text.
std::vector<CsvRecord> SplitCsvRecords(std::string_view text);

// The caption a header cell gives: the cell without the spaces, tabs, no-break spaces and
// byte order marks around it (a file saved twice with the mark has one more before its first
// caption).
std::string_view CsvHeaderCaption(std::string_view cell);

// No cell has any text.
bool BlankCsvRecord(const CsvRecord& record);
