/*
 * Turns CSV rows into sheet parts and a typed size into a SheetSize, with messages that say which
 * cell or number was wrong. ReadSheetPartsCsv gives ReadCsvTable the required and optional columns
 * and a callback that appends one part per row; a bad row ends in a failure instead of a partial
 * list. ParseSheetSize splits its text at the colon first, then at the separator, and only then
 * reads the numbers.
 */
#include "sheet_cutting/sheet_parts_csv.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cutting_plan/csv_table.h"
#include "cutting_plan/length_text.h"
#include "cutting_plan/pieces_csv.h"
#include "foundation/decimal_text.h"
#include "foundation/text_trim.h"

const char kWidthColumn[] = "Ширина, мм";
const char kRotationColumn[] = "Поворот";

namespace {

std::string ColumnPlace(const CsvRecord& row, const char* column) {
  return "Строка " + IntegerText(row.line) + ", столбец «" + column + "»: ";
}

// Whether the part may turn: "да", "нет" in any of the usual cases, empty meaning yes.
std::optional<bool> Rotation(const std::string& text) {
  // Spellings are compared whole and byte for byte, so "дА" or "да" with a space around it matches
  // nothing and gives nullopt, which the caller reports as an error.
  for (const char* yes : {"", "да", "Да", "ДА"}) {
    if (text == yes) return true;
  }
  for (const char* no : {"нет", "Нет", "НЕТ"}) {
    if (text == no) return false;
  }
  return std::nullopt;
}

// Where the two sizes part: the separator's offset and byte length.
std::optional<std::pair<std::size_t, std::size_t>> SizeSeparator(std::string_view text) {
  // Separators are tried in list order, not by where they stand in the text. The length is
  // returned too because it varies: the Latin letters take one byte, the others two in UTF-8.
  for (const std::string_view separator : {"x", "X", "\u00D7", "\u0445", "\u0425"}) {
    const std::size_t at = text.find(separator);
    if (at != std::string_view::npos) return std::pair{at, separator.size()};
  }
  return std::nullopt;
}

}  // namespace

Expected<SheetPartsFile> ReadSheetPartsCsv(std::string_view bytes) {
  SheetPartsFile file;
  const Expected<std::vector<std::string>> warnings = ReadCsvTable(
      bytes, {{kLengthColumn, kWidthColumn, kCountColumn}, {kLabelColumn, kRotationColumn}},
      [&file](const CsvTable& table, const CsvRecord& row) -> Status {
        if (row.unterminated) return Fail(RowPlace(row) + "кавычка не закрыта до конца файла");
        SheetPart part;
        struct Side {
          const char* column;
          const char* noun;
          Tenths* value;
        };
        // Each Side points into `part`, so one loop reads both sizes. Length is read first, so it
        // is the one reported when both cells are bad.
        for (const Side& side : {Side{kLengthColumn, "длина", &part.length},
                                 Side{kWidthColumn, "ширина", &part.width}}) {
          const Expected<Tenths> size = PositiveLengthCell(table.Cell(row, side.column), side.noun);
          if (!size) return Fail(ColumnPlace(row, side.column) + size.Error());
          *side.value = *size;
        }
        const Expected<std::int64_t> count = PositiveCountCell(table.Cell(row, kCountColumn));
        if (!count) return Fail(ColumnPlace(row, kCountColumn) + count.Error());
        part.count = *count;
        part.label = table.Cell(row, kLabelColumn);
        const std::string rotation = table.Cell(row, kRotationColumn);
        const std::optional<bool> mayRotate = Rotation(rotation);
        if (!mayRotate) {
          return Fail(ColumnPlace(row, kRotationColumn) + "«" + rotation +
                      "»: нужно «да» или «нет» (пусто — да)");
        }
        part.mayRotate = *mayRotate;
        file.parts.push_back(std::move(part));
        return Success();
      });
  if (!warnings) return Fail(warnings.Error());
  // A file with a header but no part rows is an error, not an empty list.
  if (file.parts.empty()) return Fail("В файле нет ни одной детали");
  file.warnings = std::move(warnings).Value();
  return file;
}

Expected<SheetSize> ParseSheetSize(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Without a colon, substr gets npos and keeps the whole text. "1500x3000:5" leaves "1500x3000"
  // here, and the "5" is read at the end.
  const std::string_view sizes = text.substr(0, colon);
  const auto separator = SizeSeparator(sizes);
  if (!separator) return Fail("нужны ширина и длина листа через «x», например 1500x3000");
  Tenths sides[2] = {0, 0};
  const std::string_view texts[2] = {Trimmed(sizes.substr(0, separator->first)),
                                     Trimmed(sizes.substr(separator->first + separator->second))};
  for (int i = 0; i < 2; ++i) {
    // The upper bound is tested while parsing and zero or less just after, so both sides are in
    // range before they are sorted into length and width.
    const Expected<Tenths> side = LengthTenthsAtMost(texts[i], kLongestSheetSide);
    if (!side) return Fail("размер «" + std::string(texts[i]) + "»: " + side.Error());
    if (*side <= 0) return Fail("размеры листа должны быть больше нуля");
    sides[i] = *side;
  }
  SheetSize sheet;
  sheet.length = std::max(sides[0], sides[1]);
  sheet.width = std::min(sides[0], sides[1]);
  // With no colon the limit stays empty, which means as many sheets as needed.
  if (colon != std::string_view::npos) {
    sheet.limit = ParseWholeCount(text.substr(colon + 1));
    if (!sheet.limit) return Fail("после двоеточия нужно целое число листов");
  }
  return sheet;
}
