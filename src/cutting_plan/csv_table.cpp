/*
 * Turns the bytes of a CSV file into calls of a row callback, with columns found by caption, so
 * their order in the file does not matter. The text is decoded first, then the header fixes which
 * cell belongs to which caption, and only after that are rows handed out one by one with the table
 * that resolves their cells. The first error ends the reading and drops the warnings gathered so
 * far; otherwise the warnings are the result. The cell parsers at the end turn the text of a cell
 * into a checked number or a message for the user.
 */
#include "cutting_plan/csv_table.h"

#include <algorithm>
#include <utility>

#include "cutting_plan/length_text.h"
#include "foundation/decimal_text.h"
#include "foundation/text_encoding.h"
#include "foundation/text_trim.h"

// Reads the header and then the rows of one file.
class CsvTableReading {
 public:
  // Required captions go in first, so an index below required_ means a required column; columns_
  // runs parallel to captions_ and stays empty where the header lacks one.
  CsvTableReading(const CsvTableColumns& columns, const CsvRowReader& onRow) : onRow_(onRow) {
    for (const char* caption : columns.required) table_.captions_.emplace_back(caption);
    required_ = table_.captions_.size();
    for (const char* caption : columns.optional) table_.captions_.emplace_back(caption);
    table_.columns_.resize(table_.captions_.size());
  }

  Expected<std::vector<std::string>> Read(std::string_view bytes) {
    const Expected<std::string> text = DecodeTextFile(bytes);
    if (!text) return Fail(text.Error());
    CsvRecordReader records(*text);
    CsvRecord record;
    if (!records.NextWithText(record)) return Fail("Файл пуст: нет ни заголовка, ни деталей");
    if (const Status header = TakeHeader(record); !header) return Fail(header.Error());
    while (records.NextWithText(record)) {
      NoteUncaptioned(record);
      if (const Status row = onRow_(table_, record); !row) return Fail(row.Error());
    }
    // Known only after the last row: a column without a caption is reported only if some row had
    // text in it. Columns are numbered from 1 for the user, so index 2 is shown as 3.
    for (const std::size_t column : uncaptioned_) {
      if (!firstUncaptioned_[column]) continue;
      warnings_.push_back(
          "столбец " + IntegerText(static_cast<std::int64_t>(column + 1)) +
          " без заголовка не прочитан, хотя в нём есть значения (первое — в строке " +
          IntegerText(*firstUncaptioned_[column]) + ")");
    }
    // Moving the member out leaves this object spent: one object reads one file.
    return std::move(warnings_);
  }

 private:
  Status TakeHeader(const CsvRecord& header) {
    std::vector<std::string> unknown;
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
      const std::string_view caption = CsvHeaderCaption(header.cells[c]);
      if (caption.empty()) {
        uncaptioned_.push_back(c);
        continue;
      }
      const auto known = std::find(table_.captions_.begin(), table_.captions_.end(), caption);
      if (known == table_.captions_.end()) {
        unknown.emplace_back(caption);
        continue;
      }
      std::optional<std::size_t>& column =
          table_.columns_[static_cast<std::size_t>(known - table_.captions_.begin())];
      // A second column with the same known caption is an error, since either could hold the
      // value; unknown captions may repeat and only give warnings.
      if (column) {
        return Fail(RowPlace(header) + "столбец «" + *known + "» указан дважды: в столбцах " +
                    IntegerText(static_cast<std::int64_t>(*column + 1)) + " и " +
                    IntegerText(static_cast<std::int64_t>(c + 1)));
      }
      column = c;
    }
    for (std::size_t k = 0; k < required_; ++k) {
      if (!table_.columns_[k]) {
        return Fail("В первой строке нет столбца «" + table_.captions_[k] + "»");
      }
    }
    for (const std::string& caption : unknown) {
      warnings_.push_back("столбец «" + caption +
                          "» не распознан и не прочитан; известны столбцы: " + KnownCaptions());
    }
    // Sized by the header, as the indices in uncaptioned_ are header positions; must precede the
    // first NoteUncaptioned.
    firstUncaptioned_.resize(header.cells.size());
    return Success();
  }

  std::string KnownCaptions() const {
    std::string list;
    for (const std::string& caption : table_.captions_) {
      list += (list.empty() ? "«" : ", «") + caption + "»";
    }
    return list;
  }

  void NoteUncaptioned(const CsvRecord& row) {
    for (const std::size_t column : uncaptioned_) {
      if (column < row.cells.size() && !firstUncaptioned_[column] &&
          !Trimmed(row.cells[column]).empty()) {
        firstUncaptioned_[column] = row.line;
      }
    }
  }

  const CsvRowReader& onRow_;
  CsvTable table_;
  std::size_t required_ = 0;
  std::vector<std::size_t> uncaptioned_;
  std::vector<std::optional<int>> firstUncaptioned_;  // per column, the first line with text
  std::vector<std::string> warnings_;
};

// Empty text stands alike for an unknown caption, a column absent from the header, a row too short
// and a blank cell.
std::string CsvTable::Cell(const CsvRecord& row, std::string_view caption) const {
  for (std::size_t k = 0; k < captions_.size(); ++k) {
    if (captions_[k] != caption) continue;
    if (!columns_[k] || *columns_[k] >= row.cells.size()) return "";
    return std::string(Trimmed(row.cells[*columns_[k]]));
  }
  return "";
}

Expected<std::vector<std::string>> ReadCsvTable(std::string_view bytes,
                                                const CsvTableColumns& columns,
                                                const CsvRowReader& onRow) {
  return CsvTableReading(columns, onRow).Read(bytes);
}

std::string RowPlace(const CsvRecord& row) { return "Строка " + IntegerText(row.line) + ": "; }

Expected<Tenths> PositiveLengthCell(const std::string& text, const std::string& noun) {
  if (text.empty()) return Fail("не указана " + noun);
  const Expected<Tenths> length = LengthTenths(text);
  if (length && *length > 0) return *length;
  const std::string named = noun + " «" + text + "»";
  if (length) return Fail(named + " должна быть больше нуля");
  if (text.front() == '-') return Fail(named + " отрицательна");
  const std::size_t separator = text.find_first_of(",.");
  // Keeps one character after the separator: "12,345" is cut to "12,3", and if that parses, the
  // extra digits are what is reported.
  if (separator != std::string::npos && ParseLengthTenths(text.substr(0, separator + 2))) {
    return Fail(named + ": не больше одного знака после запятой (десятые доли мм)");
  }
  return Fail(named + ": " + length.Error());
}

Expected<std::int64_t> PositiveCountCell(const std::string& text) {
  const std::optional<std::int64_t> count = ParseWholeCount(text);
  if (!count || *count == 0) {
    return Fail("количество «" + text + "» должно быть целым числом больше нуля");
  }
  return *count;
}
