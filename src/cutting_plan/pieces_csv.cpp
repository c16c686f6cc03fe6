#include "cutting_plan/pieces_csv.h"

#include <optional>

#include "cutting_plan/length_text.h"
#include "foundation/csv_records.h"
#include "foundation/decimal_text.h"
#include "foundation/text_encoding.h"
#include "foundation/text_trim.h"

const char kLengthColumn[] = "Длина, мм";
const char kCountColumn[] = "Количество, шт";
const char kLabelColumn[] = "Метка";

namespace {

std::optional<std::size_t> ColumnOf(const CsvRecord& header, const char* caption) {
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    if (Trimmed(header.cells[c]) == caption) return c;
  }
  return std::nullopt;
}

std::string CellOf(const CsvRecord& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.cells.size()) return "";
  return std::string(Trimmed(record.cells[*column]));
}

// A piece's length in tenths of a millimetre, or why the text is none.
Expected<Tenths> PieceLength(const std::string& text) {
  if (text.empty()) return Fail("не указана длина");
  const Expected<Tenths> length = LengthTenths(text);
  if (length && *length > 0) return *length;
  if (length) return Fail("длина «" + text + "» должна быть больше нуля");
  if (text.front() == '-') return Fail("длина «" + text + "» отрицательна");
  const std::size_t separator = text.find_first_of(",.");
  if (separator != std::string::npos && ParseLengthTenths(text.substr(0, separator + 2))) {
    return Fail("длина «" + text + "»: не больше одного знака после запятой (десятые доли мм)");
  }
  return Fail("длина «" + text + "»: " + length.Error());
}

}  // namespace

Expected<std::vector<PieceDemand>> ReadPiecesCsv(std::string_view bytes) {
  const std::string text = DecodeTextFile(bytes);
  const std::vector<CsvRecord> records = SplitCsvRecords(text);
  std::size_t first = 0;
  while (first < records.size() && BlankCsvRecord(records[first])) ++first;
  if (first == records.size()) return Fail("Файл пуст: нет ни заголовка, ни деталей");
  const CsvRecord& header = records[first];
  const auto lengthColumn = ColumnOf(header, kLengthColumn);
  const auto countColumn = ColumnOf(header, kCountColumn);
  const auto labelColumn = ColumnOf(header, kLabelColumn);
  for (const auto& [column, caption] :
       {std::pair{lengthColumn, kLengthColumn}, std::pair{countColumn, kCountColumn}}) {
    if (!column) return Fail(std::string("В первой строке нет столбца «") + caption + "»");
  }

  std::vector<PieceDemand> pieces;
  for (std::size_t r = first + 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    if (BlankCsvRecord(record)) continue;
    const std::string where = "Строка " + IntegerText(record.line) + ": ";
    if (record.unterminated) return Fail(where + "кавычка не закрыта до конца файла");
    const Expected<Tenths> length = PieceLength(CellOf(record, lengthColumn));
    if (!length) return Fail(where + length.Error());
    const std::string countText = CellOf(record, countColumn);
    const std::optional<std::int64_t> count = ParseWholeCount(countText);
    if (!count || *count == 0) {
      return Fail(where + "количество «" + countText + "» должно быть целым числом больше нуля");
    }
    pieces.push_back({*length, *count, CellOf(record, labelColumn)});
  }
  if (pieces.empty()) return Fail("В файле нет ни одной детали");
  return pieces;
}
