#include "cutting_plan/pieces_csv.h"

#include <optional>

#include "foundation/csv_records.h"
#include "foundation/decimal_text.h"
#include "foundation/text_encoding.h"
#include "cutting_plan/length_text.h"

const char kLengthColumn[] = "Длина, мм";
const char kCountColumn[] = "Количество, шт";
const char kLabelColumn[] = "Метка";

namespace {

std::string TrimmedCell(const std::string& cell) {
  const std::size_t first = cell.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

std::optional<std::size_t> ColumnOf(const CsvRecord& header, const char* caption) {
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    if (TrimmedCell(header.cells[c]) == caption) return c;
  }
  return std::nullopt;
}

std::string CellOf(const CsvRecord& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.cells.size()) return "";
  return TrimmedCell(record.cells[*column]);
}

// Why a length text is not a piece's length, or empty when it is one.
std::string PieceLengthProblem(const std::string& text) {
  if (text.empty()) return "не указана длина";
  const std::optional<Tenths> length = ParseLengthTenths(text);
  if (length && *length > 0) return "";
  if (length) return "длина «" + text + "» должна быть больше нуля";
  if (text.front() == '-') return "длина «" + text + "» отрицательна";
  const std::size_t separator = text.find_first_of(",.");
  if (separator != std::string::npos && ParseLengthTenths(text.substr(0, separator + 2))) {
    return "длина «" + text + "»: не больше одного знака после запятой (десятые доли мм)";
  }
  return "длина «" + text + "»: " + LengthProblem(text);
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
  for (const auto& [column, caption] : {std::pair{lengthColumn, kLengthColumn},
                                        std::pair{countColumn, kCountColumn}}) {
    if (!column) return Fail(std::string("В первой строке нет столбца «") + caption + "»");
  }

  std::vector<PieceDemand> pieces;
  for (std::size_t r = first + 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    if (BlankCsvRecord(record)) continue;
    const std::string where = "Строка " + IntegerText(record.line) + ": ";
    if (record.unterminated) return Fail(where + "кавычка не закрыта до конца файла");
    const std::string lengthText = CellOf(record, lengthColumn);
    if (const std::string problem = PieceLengthProblem(lengthText); !problem.empty()) {
      return Fail(where + problem);
    }
    const std::string countText = CellOf(record, countColumn);
    const std::optional<std::int64_t> count = ParseWholeCount(countText);
    if (!count || *count == 0) {
      return Fail(where + "количество «" + countText + "» должно быть целым числом больше нуля");
    }
    pieces.push_back({*ParseLengthTenths(lengthText), *count, CellOf(record, labelColumn)});
  }
  if (pieces.empty()) return Fail("В файле нет ни одной детали");
  return pieces;
}
