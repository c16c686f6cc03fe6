/*
 * Decides whether a cutting job can be solved, and does the bar arithmetic, plan totals and length
 * texts around it. CheckJob is the gate the solver passes before grouping the job: it tests
 * settings, then stock, then upper limits through CheckRanges, then pieces, and returns the first
 * failure as a message for the user. The totals are figured afterwards from finished patterns.
 * Nothing here holds state, so the order of calls matters only where a total reads a field of the
 * plan.
 */
#include "cutting_plan/cut_model.h"

#include <algorithm>
#include <optional>
#include <set>

#include "foundation/decimal_text.h"

Tenths UsableLength(Tenths stock, const CutSettings& settings) { return stock - settings.trim; }

bool PiecesFit(Tenths stock, Tenths piecesLength, std::int64_t pieceCount,
               const CutSettings& settings) {
  // An empty bar has no cuts, whereas the formula below would count -1 of them.
  if (pieceCount == 0) return true;
  return piecesLength + (pieceCount - 1) * settings.kerf <= UsableLength(stock, settings);
}

Tenths OffcutLength(Tenths stock, Tenths piecesLength, std::int64_t pieceCount,
                    const CutSettings& settings) {
  // Here every piece pays for a cut, unlike in PiecesFit, so a fitting set can go below zero.
  // Usable 60000, two pieces totalling 59960 and kerf 30 fit (59990), yet leave -20, which becomes
  // 0.
  const Tenths left = UsableLength(stock, settings) - piecesLength - pieceCount * settings.kerf;
  return std::max<Tenths>(left, 0);
}

namespace {

// The ranges a job must keep, so that every length, count and total the solver forms (a count
// times a length, bars times a stock length) stays exact in 64-bit integers and in the LP's
// doubles.
constexpr std::int64_t kMostCount = 1'000'000'000;
constexpr std::int64_t kMostTotal = 100'000'000'000'000'000;  // tenths: 10 000 000 000 km

const char kTooLarge[] =
    "Слишком большой раскрой: общая длина заготовок может превысить 10 000 000 000 км";

// a * b + c, or nothing past kMostTotal.
std::optional<std::int64_t> CheckedMultiplyAdd(std::int64_t a, std::int64_t b, std::int64_t c) {
  std::int64_t product = 0, sum = 0;
  // The builtins return true when the result does not fit 64 bits, so the sum is compared with the
  // limit only once it is known to be exact.
  if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, c, &sum) ||
      sum > kMostTotal) {
    return std::nullopt;
  }
  return sum;
}

// Tests upper limits only. CheckJob has already refused negative settings and stock figures, and
// tests the signs of piece lengths and counts after this returns.
Status CheckRanges(const CutJob& job) {
  const CutSettings& settings = job.settings;
  for (const Tenths setting : {settings.kerf, settings.trim, settings.minOffcut}) {
    if (setting > kMostJobLength) {
      return Fail("Ширина реза, торцовка и деловой остаток не больше " +
                  LengthLimitText(kMostJobLength));
    }
  }
  Tenths longestStock = 0;
  for (const StockLength& stock : job.stock) {
    if (stock.length > kMostJobLength) {
      return Fail("Длина заготовки не больше " + LengthLimitText(kMostJobLength));
    }
    if (stock.limit && *stock.limit > kMostCount) {
      return Fail("Число заготовок " + MillimetreText(stock.length) +
                  " мм не больше 1 000 000 000");
    }
    longestStock = std::max(longestStock, stock.length);
  }
  // Every bar of a plan holds a piece, so a plan has no more bars than pieces.
  std::int64_t pieces = 0;
  for (const PieceDemand& piece : job.pieces) {
    const std::string name = piece.label.empty() ? "" : " «" + piece.label + "»";
    if (piece.length > kMostJobLength) {
      return Fail("Длина детали" + name + " больше " + LengthLimitText(kMostJobLength));
    }
    if (piece.count > kMostCount) {
      return Fail("Количество деталей" + name + " больше 1 000 000 000");
    }
    const auto more = CheckedMultiplyAdd(piece.count, 1, pieces);
    if (!more) return Fail(kTooLarge);
    pieces = *more;
  }
  // The worst case is one piece per bar, all of the longest stock. A billion pieces on 6 m bars
  // give 6e13 tenths and pass; on 100 km bars they give 1e18 and are refused, though each figure
  // is within its own limit.
  if (!CheckedMultiplyAdd(pieces, longestStock, 0)) return Fail(kTooLarge);
  return Success();
}

}  // namespace

Status CheckJob(const CutJob& job) {
  const CutSettings& settings = job.settings;
  if (job.pieces.empty()) return Fail("Нет деталей для раскроя");
  if (job.stock.empty()) return Fail("Не задана длина заготовки");
  if (settings.kerf < 0) return Fail("Ширина реза не может быть отрицательной");
  if (settings.trim < 0) return Fail("Торцовка не может быть отрицательной");
  if (settings.minOffcut < 0) return Fail("Деловой остаток не может быть отрицательным");
  Tenths longestUsable = 0;
  for (const StockLength& stock : job.stock) {
    if (stock.length <= 0) return Fail("Длина заготовки должна быть больше нуля");
    if (stock.limit && *stock.limit < 0) {
      return Fail("Число заготовок " + MillimetreText(stock.length) +
                  " мм не может быть отрицательным");
    }
    // Both operands are known to be non-negative by now, so the subtraction cannot overflow even
    // though the upper limits are tested later.
    const Tenths usable = UsableLength(stock.length, settings);
    // One stock length used up by the trim refuses the whole job, even if others would do.
    if (usable <= 0) {
      return Fail("Торцовка " + MillimetreText(settings.trim) + " мм не оставляет от заготовки " +
                  MillimetreText(stock.length) + " мм ничего");
    }
    longestUsable = std::max(longestUsable, usable);
  }
  if (Status ranges = CheckRanges(job); !ranges) return ranges;
  if (settings.kerf >= longestUsable) {
    return Fail("Ширина реза " + MillimetreText(settings.kerf) +
                " мм не меньше длины заготовки: резать нечего");
  }
  for (const PieceDemand& piece : job.pieces) {
    const std::string name = piece.label.empty() ? "" : " «" + piece.label + "»";
    if (piece.length <= 0) return Fail("Длина детали" + name + " должна быть больше нуля");
    if (piece.count <= 0) return Fail("Количество деталей" + name + " должно быть больше нуля");
    // A piece alone on a bar needs no kerf, so it may be exactly as long as the longest usable
    // length.
    if (piece.length > longestUsable) {
      return Fail("Деталь" + name + " длиной " + MillimetreText(piece.length) +
                  " мм длиннее любой заготовки (с учётом торцовки)");
    }
  }
  return Success();
}

std::int64_t BarsUsed(const std::vector<PlanPattern>& patterns) {
  std::int64_t bars = 0;
  for (const PlanPattern& pattern : patterns) bars += pattern.repeat;
  return bars;
}

Tenths StockTotal(const std::vector<PlanPattern>& patterns) {
  Tenths total = 0;
  for (const PlanPattern& pattern : patterns) total += pattern.stock * pattern.repeat;
  return total;
}

Tenths KeptOffcutTotal(const CutPlan& plan, const CutSettings& settings) {
  Tenths total = 0;
  for (const PlanPattern& pattern : plan.patterns) {
    // The threshold is inclusive, and a minOffcut of 0 keeps every offcut that has any length.
    if (pattern.offcut > 0 && pattern.offcut >= settings.minOffcut) {
      total += pattern.offcut * pattern.repeat;
    }
  }
  return total;
}

Tenths WasteTotal(const CutPlan& plan, const CutSettings& settings) {
  Tenths pieces = 0;
  for (const PlanPattern& pattern : plan.patterns) {
    for (const PlanPiece& piece : pattern.pieces) {
      pieces += piece.length * piece.count * pattern.repeat;
    }
  }
  return plan.stockTotal - pieces - KeptOffcutTotal(plan, settings);
}

std::string MillimetreText(Tenths length) {
  // Whole millimetres drop the decimal: 14500 gives "1450", 366 gives "36,6".
  return length % 10 == 0 ? IntegerText(length / 10) : FixedText(length, 1);
}

std::string LengthLimitText(Tenths most) {
  constexpr Tenths kTenthsPerKilometre = 10'000'000;
  constexpr Tenths kTenthsPerMetre = 10'000;
  // The larger unit is tried first, as whole kilometres are whole metres too: 1,000,000,000 tenths
  // read as 100 km, 1,000,000 as 100 m, and 15,000 falls through to millimetres.
  if (most % kTenthsPerKilometre == 0)
    return GroupedIntegerText(most / kTenthsPerKilometre) + " км";
  if (most % kTenthsPerMetre == 0) return GroupedIntegerText(most / kTenthsPerMetre) + " м";
  return MillimetreText(most) + " мм";
}
