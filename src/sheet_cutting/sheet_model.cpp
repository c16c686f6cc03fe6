/*
 * Checks a sheet job before it is solved, words its parts and sheets for messages, and prices
 * sheets and plans. CheckSheetJob tests the settings first, then the sheets, then the parts, and
 * stops at the first failure, so later tests may lean on earlier ones. Fitting is judged on the
 * sheet less its trim at both edges, in either orientation where the part may turn. SheetCost
 * chooses between prices and areas for the job as a whole, and PlanCost sums it over the patterns.
 * Nothing here keeps state between calls.
 */
#include "sheet_cutting/sheet_model.h"

#include <algorithm>

namespace {

// With sides of at most kLongestSheetSide (10^6 tenths) a sheet is at most 10^12 square
// tenths, and a million parts buy at most a million sheets.
constexpr Tenths kLongestSide = kLongestSheetSide;
// Caps both the sum of the parts' counts and the stock limit of one sheet size.
constexpr std::int64_t kMostParts = 1'000'000;
// Equal to the largest possible area, 10^6 × 10^6 square tenths. A million sheets at this cost
// total 10^18, which still fits a signed 64-bit integer.
constexpr std::int64_t kMostSheetCost = 1'000'000'000'000;

std::string PartName(const SheetPart& part, std::size_t index) {
  return "Деталь " + SheetPartText(part, index);
}

std::string SheetName(const SheetSize& sheet) { return "лист " + SheetSizeText(sheet); }

// Whether a part fits a sheet with a cut beside it along each side it does not fill.
bool FitsWithCut(const SheetPart& part, const SheetSize& sheet, const SheetSettings& settings) {
  const Tenths usableLength = sheet.length - 2 * settings.trim;
  const Tenths usableWidth = sheet.width - 2 * settings.trim;
  // A side that fills the usable size needs no cut beside it; a shorter one needs a whole kerf as
  // well. With a kerf of 30 and 1000 usable, sides of 1000 and 970 pass but 980 does not.
  const auto fits = [&settings](Tenths side, Tenths usable) {
    return side == usable || side + settings.kerf <= usable;
  };
  if (fits(part.length, usableLength) && fits(part.width, usableWidth)) return true;
  return part.mayRotate && fits(part.width, usableLength) && fits(part.length, usableWidth);
}

}  // namespace

// Width comes first here, while SheetPartText puts the part's length first.
std::string SheetSizeText(const SheetSize& sheet) {
  return MillimetreText(sheet.width) + " × " + MillimetreText(sheet.length);
}

std::string SheetPartText(const SheetPart& part, std::size_t index) {
  std::string text = MillimetreText(part.length) + " × " + MillimetreText(part.width);
  // The index counts from zero and the row shown from one, so an unlabelled part at index 0 is
  // named as row 1.
  if (!part.label.empty())
    text += " «" + part.label + "»";
  else
    text += " (строка " + std::to_string(index + 1) + ")";
  return text;
}

// The kerf drops out of the comparison: part and usable sheet are both widened by one kerf, so the
// test is the same without it. A part of 980 passes on 1000 usable whatever the kerf, which
// FitsWithCut may refuse.
bool PartFitsSheet(const SheetPart& part, const SheetSize& sheet, const SheetSettings& settings) {
  const Tenths usableLength = sheet.length - 2 * settings.trim;
  const Tenths usableWidth = sheet.width - 2 * settings.trim;
  if (part.length <= usableLength && part.width <= usableWidth) return true;
  return part.mayRotate && part.width <= usableLength && part.length <= usableWidth;
}

std::int64_t SheetCost(const SheetJob& job, const SheetSize& sheet) {
  // One priced size switches the whole job to prices. A size without a price would then count as
  // free, which CheckSheetJob rules out by refusing jobs priced in part.
  const bool priced = std::any_of(job.sheets.begin(), job.sheets.end(),
                                  [](const SheetSize& size) { return size.cost.has_value(); });
  if (priced) return sheet.cost.value_or(0);
  return sheet.length * sheet.width;
}

Status CheckSheetJob(const SheetJob& job) {
  const SheetSettings& settings = job.settings;
  if (job.parts.empty()) return Fail("Нет деталей для раскроя");
  if (job.sheets.empty()) return Fail("Не указан ни один размер листа");
  if (settings.stages != 2 && settings.stages != 3) return Fail("Число стадий резки: 2 или 3");
  if (settings.kerf < 0 || settings.trim < 0 || settings.keepLength < 0 || settings.keepWidth < 0) {
    return Fail("Ширина реза, обрезка кромки и деловой остаток не могут быть отрицательными");
  }
  // These upper bounds come before any use of 2 * trim, so the subtractions below stay far from
  // overflow.
  if (settings.kerf > kLongestSide || settings.trim > kLongestSide ||
      settings.keepLength > kLongestSide || settings.keepWidth > kLongestSide) {
    return Fail("Ширина реза, обрезка кромки и деловой остаток не больше " +
                LengthLimitText(kLongestSide));
  }
  const bool priced = std::any_of(job.sheets.begin(), job.sheets.end(),
                                  [](const SheetSize& size) { return size.cost.has_value(); });
  for (const SheetSize& sheet : job.sheets) {
    if (sheet.length <= 0 || sheet.width <= 0) return Fail("Размеры листа должны быть больше нуля");
    if (sheet.length > kLongestSide || sheet.width > kLongestSide) {
      return Fail("Стороны листа не больше " + LengthLimitText(kLongestSide));
    }
    // The trim comes off twice in each direction: a trim of 100 leaves nothing of a sheet 200
    // wide, and such a sheet is refused.
    if (sheet.length - 2 * settings.trim <= 0 || sheet.width - 2 * settings.trim <= 0) {
      return Fail("Обрезка кромки не оставляет места на " + SheetName(sheet));
    }
    // A limit of 0 is accepted and means that none of this size is in stock.
    if (sheet.limit && (*sheet.limit < 0 || *sheet.limit > kMostParts)) {
      return Fail("Число листов " + SheetSizeText(sheet) + " от 0 до 1 000 000");
    }
    if (priced && !sheet.cost) return Fail("Цена указана не для всех размеров листа");
    if (sheet.cost && (*sheet.cost < 0 || *sheet.cost > kMostSheetCost)) {
      return Fail("Цена листа вне допустимых пределов");
    }
  }
  std::int64_t parts = 0;
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const SheetPart& part = job.parts[i];
    if (part.length <= 0 || part.width <= 0) {
      return Fail("Размеры детали в строке " + std::to_string(i + 1) + " должны быть больше нуля");
    }
    if (part.count <= 0) {
      return Fail("Количество в строке " + std::to_string(i + 1) + " должно быть больше нуля");
    }
    if (part.length > kLongestSide || part.width > kLongestSide) {
      return Fail(PartName(part, i) + ": стороны детали не больше " +
                  LengthLimitText(kLongestSide));
    }
    // A count is cut to 1,000,001 before it is added. That alone is enough to trip the limit, and
    // since the sum is at most 1,000,000 before each addition, it cannot overflow.
    parts += std::min(part.count, kMostParts + 1);
    if (parts > kMostParts) return Fail("Слишком много деталей: не больше 1 000 000 в раскрое");
    // Only the sizes are compared here; a sheet's stock limit plays no part in this test.
    const bool fits = std::any_of(job.sheets.begin(), job.sheets.end(), [&](const SheetSize& s) {
      return PartFitsSheet(part, s, settings);
    });
    if (!fits) {
      std::string names;
      for (const SheetSize& sheet : job.sheets) {
        names += (names.empty() ? "" : ", ") + SheetSizeText(sheet);
      }
      return Fail(PartName(part, i) + " не помещается ни на один лист (" + names +
                  (settings.trim > 0
                       ? ", с обрезкой кромки " + MillimetreText(settings.trim) + " мм"
                       : "") +
                  ")");
    }
  }
  // As a bar's kerf may not take the whole bar: a kerf that leaves no part room for itself and
  // its cut on any sheet is no saw's (each part would lie alone, its cut running off the sheet).
  const bool room = std::any_of(job.parts.begin(), job.parts.end(), [&](const SheetPart& part) {
    return std::any_of(job.sheets.begin(), job.sheets.end(),
                       [&](const SheetSize& sheet) { return FitsWithCut(part, sheet, settings); });
  });
  // One part that fits with its cut on one sheet is enough to pass. So is a part that fills a
  // usable sheet exactly, however wide the kerf.
  if (!room) {
    return Fail("Ширина реза " + MillimetreText(settings.kerf) +
                " мм не оставляет места деталям: ни одна деталь вместе с резом не помещается "
                "ни на один лист");
  }
  return Success();
}

std::int64_t SheetsUsed(const std::vector<SheetPattern>& patterns) {
  std::int64_t sheets = 0;
  for (const SheetPattern& pattern : patterns) sheets += pattern.repeat;
  return sheets;
}

std::int64_t PlanCost(const SheetJob& job, const std::vector<SheetPattern>& patterns) {
  std::int64_t cost = 0;
  for (const SheetPattern& pattern : patterns) {
    cost += pattern.repeat * SheetCost(job, job.sheets[pattern.sheet]);
  }
  return cost;
}
