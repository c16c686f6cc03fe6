/*
 * Recomputes a plan's figures from its patterns and compares them with the job and with what the
 * plan says of itself. Demand and stock are first summed by length, then one pass over the
 * patterns checks each bar and gathers pieces cut and bars used. The totals, the bounds and the
 * two proof flags come last. The first mismatch is returned, so later checks can rely on the
 * earlier ones.
 */
#include "cutting_plan/plan_checker.h"

#include <map>

Status CheckPlan(const CutJob& job, const CutPlan& plan) {
  std::map<Tenths, std::int64_t> asked;
  for (const PieceDemand& piece : job.pieces) asked[piece.length] += piece.count;
  std::map<Tenths, std::int64_t> stockLimit;
  std::map<Tenths, bool> stockKnown;
  for (const StockLength& stock : job.stock) {
    // Entries of equal length share one limit: 3 and 4 make 7. An entry without a limit sets -1,
    // which later entries leave alone, so 3, none and 4 stay unlimited.
    if (!stockKnown.count(stock.length)) {
      stockKnown[stock.length] = true;
      stockLimit[stock.length] = 0;
    }
    if (!stock.limit) {
      stockLimit[stock.length] = -1;
    } else if (stockLimit[stock.length] >= 0) {
      stockLimit[stock.length] += *stock.limit;
    }
  }

  std::map<Tenths, std::int64_t> cut;
  std::map<Tenths, std::int64_t> barsOf;
  for (const PlanPattern& pattern : plan.patterns) {
    const std::string name = "раскрой заготовки " + MillimetreText(pattern.stock) + " мм";
    if (!stockKnown.count(pattern.stock)) return Fail(name + ": такой заготовки нет");
    if (pattern.repeat <= 0) return Fail(name + ": число повторов не больше нуля");
    Tenths length = 0;
    std::int64_t count = 0;
    for (const PlanPiece& piece : pattern.pieces) {
      if (piece.count <= 0 || piece.length <= 0) return Fail(name + ": пустая деталь");
      length += piece.length * piece.count;
      count += piece.count;
      // Length and count describe one bar, for the fit and offcut checks; only the pieces cut are
      // multiplied by the repeat.
      cut[piece.length] += piece.count * pattern.repeat;
    }
    if (count == 0) return Fail(name + ": нет деталей");
    if (!PiecesFit(pattern.stock, length, count, job.settings)) {
      return Fail(name + ": детали не помещаются");
    }
    if (pattern.offcut != OffcutLength(pattern.stock, length, count, job.settings)) {
      return Fail(name + ": остаток посчитан неверно");
    }
    barsOf[pattern.stock] += pattern.repeat;
  }
  for (const auto& [length, count] : asked) {
    // A length no pattern cuts reads as zero here, so a forgotten piece fails too.
    if (cut[length] != count) {
      return Fail("деталей " + MillimetreText(length) + " мм нарезано " +
                  std::to_string(cut[length]) + " вместо " + std::to_string(count));
    }
  }
  // The other direction: lengths that are cut but were not asked for.
  for (const auto& [length, count] : cut) {
    if (!asked.count(length))
      return Fail("нарезаны лишние детали " + MillimetreText(length) + " мм");
  }
  for (const auto& [length, bars] : barsOf) {
    if (stockLimit[length] >= 0 && bars > stockLimit[length]) {
      return Fail("заготовок " + MillimetreText(length) + " мм взято больше, чем есть");
    }
  }
  if (plan.barsUsed != BarsUsed(plan.patterns)) return Fail("число заготовок посчитано неверно");
  if (plan.stockTotal != StockTotal(plan.patterns))
    return Fail("длина заготовок посчитана неверно");
  if (plan.lowerBoundLength > plan.stockTotal) return Fail("оценка снизу выше самого плана");
  // The flag must match both ways: claiming a proof without meeting the bound fails, and so does
  // meeting it without the claim.
  if (plan.provenOptimal != (plan.stockTotal == plan.lowerBoundLength)) {
    return Fail("признак доказанной оптимальности не сходится с оценкой");
  }
  // Fewest bars counts as proven only along with the length: 10 bars against a bound of 10 still
  // need the flag false while the length is unproven.
  if (plan.lowerBoundBars > plan.barsUsed ||
      plan.provenFewestBars != (plan.provenOptimal && plan.barsUsed == plan.lowerBoundBars)) {
    return Fail("признак наименьшего числа заготовок не сходится с оценкой");
  }
  return Success();
}
