/*
 * Turns the bytes of a CSV file into a header and its non-blank rows, then reads cells by column
 * caption and checks them as positive lengths or counts. Failures come back as Russian messages
 * for the user. The cell checks don't know their row, so their messages start in lower case and
 * RowPlace gives a prefix that can go before them.
 */
#include "cutting_plan/csv_table.h"

#include "cutting_plan/length_text.h"
#include "foundation/decimal_text.h"
#include "foundation/text_encoding.h"
#include "foundation/text_trim.h"

namespace {

// With duplicate captions the leftmost column wins; the match is exact apart from trimming the
// header cell.
std::optional<std::size_t> ColumnOf(const CsvRecord& header, std::string_view caption) {
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    if (Trimmed(header.cells[c]) == caption) return c;
  }
  return std::nullopt;
}

}  // namespace

// A missing column, a row shorter than the header and a blank cell all give the same empty string.
std::string CsvTable::Cell(const CsvRecord& row, std::string_view caption) const {
  const std::optional<std::size_t> column = ColumnOf(header, caption);
  if (!column || *column >= row.cells.size()) return "";
  return std::string(Trimmed(row.cells[*column]));
}

Expected<CsvTable> ReadCsvTable(std::string_view bytes,
                                std::initializer_list<const char*> required) {
  std::vector<CsvRecord> records = SplitCsvRecords(DecodeTextFile(bytes));
  std::size_t first = 0;
  while (first < records.size() && BlankCsvRecord(records[first])) ++first;
  if (first == records.size()) return Fail("Файл пуст: нет ни заголовка, ни деталей");
  CsvTable table;
  table.header = std::move(records[first]);
  for (const char* caption : required) {
    if (!ColumnOf(table.header, caption)) {
      return Fail(std::string("В первой строке нет столбца «") + caption + "»");
    }
  }
  for (std::size_t r = first + 1; r < records.size(); ++r) {
    if (!BlankCsvRecord(records[r])) table.rows.push_back(std::move(records[r]));
  }
  return table;
}

std::string RowPlace(const CsvRecord& row) { return "Строка " + IntegerText(row.line) + ": "; }

// `noun` must be a feminine nominative, since the Russian endings in the messages agree with it.
Expected<Tenths> PositiveLengthCell(const std::string& text, const std::string& noun) {
  if (text.empty()) return Fail("не указана " + noun);
  const Expected<Tenths> length = LengthTenths(text);
  if (length && *length > 0) return *length;
  const std::string named = noun + " «" + text + "»";
  if (length) return Fail(named + " должна быть больше нуля");
  if (text.front() == '-') return Fail(named + " отрицательна");
  // Keeps one character after the separator: "12,34" is retried as "12,3", and if that parses, the
  // extra digits are blamed.
  const std::size_t separator = text.find_first_of(",.");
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
