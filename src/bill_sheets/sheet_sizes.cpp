/*
 * Converts between typed sheet sizes and the tenths of a millimetre that sheet cutting works in,
 * and words sizes and areas for people. Both parsers trim the text and leave the reading of a
 * single size to ParseSheetSize, adding the offending text to its error. A list fails at its first
 * bad item and yields no partial result.
 */
#include "bill_sheets/sheet_sizes.h"

#include <algorithm>

#include "foundation/decimal_text.h"
#include "foundation/text_trim.h"
#include "sheet_cutting/sheet_parts_csv.h"
#include "sheet_cutting/sheet_plan_totals.h"

namespace {

// Takes whole millimetres, width first, and stores tenths: Sheet(1250, 2500) has width 12500 and
// length 25000.
SheetSize Sheet(Tenths widthMm, Tenths lengthMm) {
  SheetSize sheet;
  sheet.length = lengthMm * 10;
  sheet.width = widthMm * 10;
  return sheet;
}

}  // namespace

Expected<std::vector<SheetSize>> ParseSheetSizes(std::string_view text) {
  std::vector<SheetSize> sheets;
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no further ";" find gives npos, which min cuts to the text's size; start then passes
    // the size and the loop ends. A trailing ";" leaves one empty item, which is skipped.
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string_view item = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (item.empty()) continue;
    const Expected<SheetSize> sheet = ParseSheetSize(item);
    if (!sheet) return Fail("Размер листа «" + std::string(item) + "»: " + sheet.Error());
    // Stock limits are not compared, so one size given twice with different limits is still
    // refused.
    const bool repeated = std::any_of(sheets.begin(), sheets.end(), [&](const SheetSize& s) {
      return s.length == sheet->length && s.width == sheet->width;
    });
    if (repeated) return Fail("Размер листа " + SheetSizeText(*sheet) + " указан дважды");
    sheets.push_back(*sheet);
  }
  if (sheets.empty()) return Fail("Укажите хотя бы один размер листа, например 1500×3000");
  return sheets;
}

// Width goes first and the limit follows ":" only when set, the form ParseSheetSizes reads back.
std::string SheetSizesText(const std::vector<SheetSize>& sheets) {
  std::string text;
  for (const SheetSize& sheet : sheets) {
    if (!text.empty()) text += "; ";
    text += MillimetreText(sheet.width) + "×" + MillimetreText(sheet.length);
    if (sheet.limit) text += ":" + IntegerText(*sheet.limit);
  }
  return text;
}

std::vector<SheetSize> DefaultSheetSizes(Tenths thickness) {
  // Cold-rolled sheet below 2 mm comes as 1250×2500; hot-rolled sheet up to 4 mm also as
  // 1500×3000; plate from 4 mm as 1500×3000 and 1500×6000; thick plate from 20 mm as 1500×6000
  // and 2000×6000. A thickness not known offers them all.
  if (thickness <= 0) {
    return {Sheet(1250, 2500), Sheet(1500, 3000), Sheet(1500, 6000), Sheet(2000, 6000)};
  }
  // Thickness is in tenths, so 20 is 2 mm. Each bound belongs to the next case: 39 still offers
  // 1250×2500, 40 does not.
  if (thickness < 20) return {Sheet(1250, 2500)};
  if (thickness < 40) return {Sheet(1250, 2500), Sheet(1500, 3000)};
  if (thickness < 200) return {Sheet(1500, 3000), Sheet(1500, 6000)};
  return {Sheet(1500, 6000), Sheet(2000, 6000)};
}

Expected<KeepSize> ParseKeepSize(std::string_view text) {
  const std::string_view item = Trimmed(text);
  // Zero is taken before ParseSheetSize is asked, and gives both sides as 0.
  if (item == "0") return KeepSize{};
  const std::string shown(item);
  // ParseSheetSize would accept a stock count after ":", which an offcut to keep has no use for.
  if (item.find(':') != std::string_view::npos) {
    return Fail("Деловой остаток «" + shown +
                "»: нужны две стороны в миллиметрах, например "
                "300×500, или 0");
  }
  const Expected<SheetSize> size = ParseSheetSize(item);
  if (!size) return Fail("Деловой остаток «" + shown + "»: " + size.Error() + " (или 0)");
  return KeepSize{size->length, size->width};
}

std::string SheetMillimetres(Tenths length, Tenths width) {
  SheetSize sheet;
  sheet.length = length;
  sheet.width = width;
  return SheetSizeText(sheet) + " мм";
}

std::string OffcutSizeText(Tenths side, Tenths otherSide) {
  return MillimetreText(std::max(side, otherSide)) + " × " +
         MillimetreText(std::min(side, otherSide));
}

std::string SquareMetresUnitText(std::int64_t area) { return SquareMetresText(area) + " м²"; }
