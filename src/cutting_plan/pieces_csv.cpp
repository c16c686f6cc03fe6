/*
 * Turns CSV bytes into piece demands in row order, stopping at the first row that fails and
 * returning its place and reason instead of a partial list.
 */
#include "cutting_plan/pieces_csv.h"

#include "cutting_plan/csv_table.h"

const char kLengthColumn[] = "Длина, мм";
const char kCountColumn[] = "Количество, шт";
const char kLabelColumn[] = "Метка";

Expected<std::vector<PieceDemand>> ReadPiecesCsv(std::string_view bytes) {
  const Expected<CsvTable> table = ReadCsvTable(bytes, {kLengthColumn, kCountColumn});
  if (!table) return Fail(table.Error());
  std::vector<PieceDemand> pieces;
  for (const CsvRecord& row : table->rows) {
    const std::string where = RowPlace(row);
    // Tested before the cells, since a quote left open to the end of the file makes this row's
    // cells unreliable.
    if (row.unterminated) return Fail(where + "кавычка не закрыта до конца файла");
    const Expected<Tenths> length = PositiveLengthCell(table->Cell(row, kLengthColumn), "длина");
    if (!length) return Fail(where + length.Error());
    const Expected<std::int64_t> count = PositiveCountCell(table->Cell(row, kCountColumn));
    if (!count) return Fail(where + count.Error());
    pieces.push_back({*length, *count, table->Cell(row, kLabelColumn)});
  }
  // A table with a header but no rows passes the loop untouched and ends here.
  if (pieces.empty()) return Fail("В файле нет ни одной детали");
  return pieces;
}
