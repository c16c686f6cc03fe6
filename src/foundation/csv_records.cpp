/*
 * Cuts the text into records in one forward pass over its bytes, with a flag for being inside
 * quotes. The reader keeps its offset and line number between calls, so each Next goes on where
 * the last one stopped, and the other ways of reading records loop over it. It holds only a view,
 * so the text must outlive the reader.
 */
#include "foundation/csv_records.h"

bool CsvRecordReader::Next(CsvRecord& record) {
  if (i_ >= text_.size()) return false;
  // Drops what the caller's record still holds, which also makes one that was just moved from
  // usable again.
  record = CsvRecord{};
  record.line = line_;
  std::string cell;
  bool inQuotes = false;
  bool ended = false;
  while (i_ < text_.size() && !ended) {
    const char c = text_[i_];
    // A line ends in CRLF, LF or CR alone (as old Mac spreadsheets write).
    const std::size_t lineEnd = c == '\n'                                        ? 1
                                : c != '\r'                                      ? 0
                                : i_ + 1 < text_.size() && text_[i_ + 1] == '\n' ? 2
                                                                                 : 1;
    if (inQuotes) {
      // The pair is tested before the single quote, which would otherwise close the cell at the
      // first of the two.
      if (c == '"' && i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
        cell += '"';
        i_ += 2;
      } else if (c == '"') {
        inQuotes = false;
        ++i_;
      } else if (lineEnd > 0) {
        // Kept as written.
        cell.append(text_.substr(i_, lineEnd));
        i_ += lineEnd;
        ++line_;
      } else {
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
    } else if (lineEnd > 0) {
      i_ += lineEnd;
      ended = true;
    } else {
      cell += c;
      ++i_;
    }
  }
  if (ended) ++line_;
  record.unterminated = inQuotes;
  // The last cell has no ";" after it, so it is added here: "a;" gives two cells, the second
  // empty.
  record.cells.push_back(std::move(cell));
  return true;
}

bool CsvRecordReader::NextWithText(CsvRecord& record) {
  while (Next(record)) {
    if (!BlankCsvRecord(record)) return true;
  }
  return false;
}

std::vector<CsvRecord> SplitCsvRecords(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvRecordReader reader(text);
  CsvRecord record;
  while (reader.Next(record)) records.push_back(std::move(record));
  return records;
}

std::string_view CsvHeaderCaption(std::string_view cell) {
  // Goes round until a pass takes nothing off, since blanks and marks may come mixed in any order.
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view blank : {" ", "\t", "\xC2\xA0", "\xEF\xBB\xBF"}) {
      if (cell.substr(0, blank.size()) == blank) cell.remove_prefix(blank.size()), trimmed = true;
      if (cell.size() >= blank.size() && cell.substr(cell.size() - blank.size()) == blank) {
        cell.remove_suffix(blank.size()), trimmed = true;
      }
    }
  }
  return cell;
}

bool BlankCsvRecord(const CsvRecord& record) {
  for (const std::string& cell : record.cells) {
    if (!cell.empty()) return false;
  }
  return true;
}
