#include "bill_sheets/sheet_sizes.h"

#include <algorithm>

#include "cutting_plan/length_text.h"
#include "foundation/decimal_text.h"
#include "foundation/text_trim.h"

namespace {

constexpr std::int64_t kSquareTenthsPerCentiSquareMetre = 1'000'000;  // 0,01 m²

// "1250×2500", "1250 x 2500", "1250х2500" (a Cyrillic letter), "1250*2500": the sign between
// the sides made one Latin 'x'.
std::string WithPlainTimes(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.rfind("\xC3\x97", 0) == 0 || rest.rfind("\xD1\x85", 0) == 0 ||
        rest.rfind("\xD0\xA5", 0) == 0) {
      plain += 'x';
      ++i;
    } else if (text[i] == 'X' || text[i] == '*') {
      plain += 'x';
    } else {
      plain += text[i];
    }
  }
  return plain;
}

struct Sides {
  Tenths longer = 0;
  Tenths shorter = 0;
};

// Two positive sides in millimetres, "1250x2500", or why not (the caller names the item).
Expected<Sides> ParseSides(std::string_view item) {
  const std::size_t times = item.find('x');
  if (times == std::string_view::npos || item.find('x', times + 1) != std::string_view::npos) {
    return Fail("нужны две стороны в миллиметрах через «×», например 1500×3000");
  }
  Tenths sides[2] = {0, 0};
  const std::string_view texts[2] = {item.substr(0, times), item.substr(times + 1)};
  for (int i = 0; i < 2; ++i) {
    const Expected<Tenths> side = LengthTenths(texts[i]);
    if (!side) return Fail(side.Error());
    if (*side <= 0) return Fail("стороны должны быть больше нуля");
    sides[i] = *side;
  }
  return Sides{std::max(sides[0], sides[1]), std::min(sides[0], sides[1])};
}

SheetSize Sheet(Tenths widthMm, Tenths lengthMm) {
  SheetSize sheet;
  sheet.length = lengthMm * 10;
  sheet.width = widthMm * 10;
  return sheet;
}

}  // namespace

Expected<std::vector<SheetSize>> ParseSheetSizes(std::string_view text) {
  const std::string plain = WithPlainTimes(text);
  std::vector<SheetSize> sheets;
  std::size_t start = 0;
  while (start <= plain.size()) {
    const std::size_t end = std::min(plain.find(';', start), plain.size());
    const std::string_view item = Trimmed(std::string_view(plain).substr(start, end - start));
    start = end + 1;
    if (item.empty()) continue;
    const std::string shown(item);
    const std::size_t colon = item.find(':');
    const Expected<Sides> sides = ParseSides(item.substr(0, colon));
    if (!sides) return Fail("Размер листа «" + shown + "»: " + sides.Error());
    SheetSize sheet;
    sheet.length = sides->longer;
    sheet.width = sides->shorter;
    if (colon != std::string_view::npos) {
      sheet.limit = ParseWholeCount(Trimmed(item.substr(colon + 1)));
      if (!sheet.limit) {
        return Fail("Размер листа «" + shown + "»: после двоеточия нужно целое число листов");
      }
    }
    const bool repeated = std::any_of(sheets.begin(), sheets.end(), [&](const SheetSize& s) {
      return s.length == sheet.length && s.width == sheet.width;
    });
    if (repeated) {
      return Fail("Размер листа " + SheetSizeText(sheet.length, sheet.width) + " указан дважды");
    }
    sheets.push_back(sheet);
  }
  if (sheets.empty()) return Fail("Укажите хотя бы один размер листа, например 1500×3000");
  return sheets;
}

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
  if (thickness < 20) return {Sheet(1250, 2500)};
  if (thickness < 40) return {Sheet(1250, 2500), Sheet(1500, 3000)};
  if (thickness < 200) return {Sheet(1500, 3000), Sheet(1500, 6000)};
  return {Sheet(1500, 6000), Sheet(2000, 6000)};
}

Expected<KeepSize> ParseKeepSize(std::string_view text) {
  const std::string plain = WithPlainTimes(text);
  const std::string_view item = Trimmed(plain);
  const std::string shown(Trimmed(text));
  if (item.find('x') == std::string_view::npos) {
    const Expected<Tenths> side = LengthTenths(item);
    if (side && *side == 0) return KeepSize{};
    return Fail("Деловой остаток «" + shown +
                "»: нужны две стороны в миллиметрах через «×», например 300×500, или 0");
  }
  const Expected<Sides> sides = ParseSides(item);
  if (!sides) return Fail("Деловой остаток «" + shown + "»: " + sides.Error());
  return KeepSize{sides->longer, sides->shorter};
}

std::string SheetSizeText(Tenths length, Tenths width) {
  return MillimetreText(width) + " × " + MillimetreText(length) + " мм";
}

std::string SquareMetreText(std::int64_t area) {
  const std::int64_t hundredths =
      (area + kSquareTenthsPerCentiSquareMetre / 2) / kSquareTenthsPerCentiSquareMetre;
  return GroupedFixedText(hundredths, 2) + " м²";
}

std::int64_t AreaPermille(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 0;
  return (part * 2000 + whole) / (2 * whole);
}
