/*
 * Reads a job's pieces from CSV bytes and merges repeated rows as they arrive. ReadCsvTable hands
 * rows to the handler below, which checks the cells, looks up the length and label in a map, and
 * adds the count to that piece. The map holds positions in the list, so the list keeps the order
 * of first appearance. A failure in any row ends the reading and no pieces are returned.
 */
#include "cutting_plan/pieces_csv.h"

#include <map>
#include <utility>

#include "cutting_plan/csv_table.h"
#include "foundation/decimal_text.h"

const char kLengthColumn[] = "Длина, мм";
const char kCountColumn[] = "Количество, шт";
const char kLabelColumn[] = "Метка";

namespace {

// Counts past this are no job anyone cuts; it keeps the sums of rows far from overflowing.
constexpr std::int64_t kMostMergedCount = 1'000'000'000'000;

}  // namespace

Expected<PiecesFile> ReadPiecesCsv(std::string_view bytes, std::size_t maxPieces) {
  PiecesFile file;
  std::map<std::pair<Tenths, std::string>, std::size_t> pieceOf;  // where each is in the list
  const Expected<std::vector<std::string>> warnings = ReadCsvTable(
      bytes, {{kLengthColumn, kCountColumn}, {kLabelColumn}},
      [&](const CsvTable& table, const CsvRecord& row) -> Status {
        const std::string where = RowPlace(row);
        if (row.unterminated) return Fail(where + "кавычка не закрыта до конца файла");
        const Expected<Tenths> length = PositiveLengthCell(table.Cell(row, kLengthColumn), "длина");
        if (!length) return Fail(where + length.Error());
        const Expected<std::int64_t> count = PositiveCountCell(table.Cell(row, kCountColumn));
        if (!count) return Fail(where + count.Error());
        // The list's size is the index a new piece would get; for a known key try_emplace changes
        // nothing and gives the earlier index. Rows of 1000 mm "A", 500 mm "A" and 1000 mm "A" so
        // map to 0, 1 and 0.
        auto [at, added] =
            pieceOf.try_emplace({*length, table.Cell(row, kLabelColumn)}, file.pieces.size());
        if (added) {
          // Tested only for a new piece, so a full list still takes more rows of the pieces it
          // has.
          if (file.pieces.size() >= maxPieces) {
            return Fail(where + "больше " +
                        GroupedIntegerText(static_cast<std::int64_t>(maxPieces)) +
                        " разных деталей (длин и меток): такой раскрой программе не удержать, "
                        "разделите его на несколько файлов");
          }
          file.pieces.push_back({*length, 0, at->first.second});
        }
        PieceDemand& piece = file.pieces[at->second];
        // Subtracting keeps the test itself from overflowing: piece.count never passes the limit,
        // so the right side is never negative.
        if (*count > kMostMergedCount - piece.count) {
          return Fail(where + "деталей этой длины и метки вместе больше " +
                      GroupedIntegerText(kMostMergedCount));
        }
        piece.count += *count;
        return Success();
      });
  if (!warnings) return Fail(warnings.Error());
  if (file.pieces.empty()) return Fail("В файле нет ни одной детали");
  file.warnings = std::move(warnings).Value();
  return file;
}
