#include "foundation/csv_records.h"

bool CsvRecordReader::Next(CsvRecord& record) {
  if (i_ >= text_.size()) return false;
  record = CsvRecord{};
  record.line = line_;
  std::string cell;
  bool inQuotes = false;
  bool ended = false;
  while (i_ < text_.size() && !ended) {
    const char c = text_[i_];
    if (inQuotes) {
      if (c == '"' && i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
        cell += '"';
        i_ += 2;
      } else if (c == '"') {
        inQuotes = false;
        ++i_;
      } else {
        if (c == '\n') ++line_;
        cell += c;
        ++i_;
      }
    } else if (c == '"') {
      inQuotes = true;
      ++i_;
    } else if (c == ';') {
      record.cells.push_back(std::move(cell));
      cell.clear();
      ++i_;
    } else if (c == '\r' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n') {
      i_ += 2;
      ended = true;
    } else if (c == '\n') {
      ++i_;
      ended = true;
    } else {
      cell += c;
      ++i_;
    }
  }
  if (ended) ++line_;
  record.unterminated = inQuotes;
  record.cells.push_back(std::move(cell));
  return true;
}

std::vector<CsvRecord> SplitCsvRecords(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvRecordReader reader(text);
  CsvRecord record;
  while (reader.Next(record)) records.push_back(std::move(record));
  return records;
}

bool BlankCsvRecord(const CsvRecord& record) {
  for (const std::string& cell : record.cells) {
    if (!cell.empty()) return false;
  }
  return true;
}
