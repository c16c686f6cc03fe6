/*
 * Builds a cell in a fixed order, bytes repaired first, then the apostrophe, then the quotes, so
 * that the quotes enclose the apostrophe too.
 */
#include "foundation/csv_cell.h"

#include "foundation/writable_text.h"

namespace {

constexpr std::string_view kFormulaStarts = "=+-@";

std::string CsvQuotedCell(const std::string& text) {
  const bool quote = text.find_first_of(";\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    // A quote inside is doubled: a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

bool LooksLikeCsvFormula(std::string_view text) {
  // A text of nothing but apostrophes gives npos here and counts as no formula.
  const std::size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         kFormulaStarts.find(text[first]) != std::string_view::npos;
}

std::string CsvCell(std::string_view text, CsvCellKind kind) {
  std::string cell = WritableText(text);
  if (kind == CsvCellKind::Text && LooksLikeCsvFormula(cell)) cell.insert(0, 1, '\'');
  return CsvQuotedCell(cell);
}
