/*
 * Splits text into records of cells separated by semicolons, one character at a time with a quote
 * state, and quotes cells so that the splitter restores them. Malformed quoting is not refused but
 * marked on the record.
 */
#include "bill_of_materials/csv_records.h"

std::vector<CsvRecord> SplitCsvRecords(std::string_view text) {
  std::vector<CsvRecord> records;
  std::size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    CsvRecord record;
    record.line = line;
    std::string cell;
    bool inQuotes = false;
    bool ended = false;
    while (i < text.size() && !ended) {
      const char c = text[i];
      if (inQuotes) {
        // Tested before the lone quote, which would close the cell: "a""b" gives a"b.
        if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          i += 2;
        } else if (c == '"') {
          inQuotes = false;
          ++i;
        } else {
          if (c == '\n') ++line;
          cell += c;
          ++i;
        }
      } else if (c == '"') {
        inQuotes = true;
        ++i;
      } else if (c == ';') {
        record.cells.push_back(std::move(cell));
        // A moved-from string has no specified content, so it is emptied explicitly.
        cell.clear();
        ++i;
      } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        i += 2;
        ended = true;
      } else if (c == '\n') {
        ++i;
        ended = true;
      } else {
        cell += c;
        ++i;
      }
    }
    if (ended) ++line;
    record.unterminated = inQuotes;
    // The last cell has no semicolon after it; an empty line thus gives one empty cell.
    record.cells.push_back(std::move(cell));
    records.push_back(std::move(record));
  }
  return records;
}

bool BlankCsvRecord(const CsvRecord& record) {
  for (const std::string& cell : record.cells) {
    if (!cell.empty()) return false;
  }
  return true;
}

std::string CsvQuotedCell(const std::string& text) {
  const bool quote = text.find_first_of(";\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}
