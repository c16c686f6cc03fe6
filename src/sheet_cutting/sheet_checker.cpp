/*
 * Verifies a finished plan against its job and returns the first fault found as a message. The job
 * itself is checked first, then each pattern on its own while parts and sheets are tallied, and
 * last the tallies, totals and bounds of the whole plan. Indices are tested before they are used,
 * so the order of the checks matters. Totals are computed afresh and compared with those the plan
 * states.
 */
#include "sheet_cutting/sheet_checker.h"

#include <algorithm>

#include "sheet_cutting/sheet_cuts.h"

namespace {

// A job asks at most a million parts, so no pattern repeats more; once the counts match,
// the plan's sheets are that few too, and their cost stays exact in 64 bits.
constexpr std::int64_t kMostRepeats = 1'000'000;

std::string PartText(const SheetJob& job, int part) {
  return SheetPartText(job.parts[static_cast<std::size_t>(part)], static_cast<std::size_t>(part));
}

// The part is placed at its own size, or turned where it may be.
Status CheckPlacedSize(const SheetJob& job, const PlacedPart& placed) {
  // The caller has already checked that the part number belongs to the job.
  const SheetPart& part = job.parts[static_cast<std::size_t>(placed.part)];
  const std::string name = "деталь " + PartText(job, placed.part);
  if (placed.rotated && !part.mayRotate) return Fail(name + " повёрнута, а поворачивать её нельзя");
  // A 400 × 200 part must be recorded as 200 × 400 when turned, and as 400 × 200 when not.
  const bool sized = placed.rotated ? placed.length == part.width && placed.width == part.length
                                    : placed.length == part.length && placed.width == part.width;
  if (!sized) {
    return Fail(name + " положена размером " + MillimetreText(placed.length) + " × " +
                MillimetreText(placed.width) + (placed.rotated ? " с поворотом" : ""));
  }
  return Success();
}

}  // namespace

Status CheckSheetPlan(const SheetJob& job, const SheetPlan& plan) {
  // The checks below take the job's sizes and counts as valid.
  if (Status ok = CheckSheetJob(job); !ok) return ok;
  std::vector<std::int64_t> cut(job.parts.size(), 0);
  std::vector<std::int64_t> sheetsOf(job.sheets.size(), 0);
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    const SheetPattern& pattern = plan.patterns[p];
    std::string name = "Раскрой " + std::to_string(p + 1);
    if (pattern.sheet < 0 || static_cast<std::size_t>(pattern.sheet) >= job.sheets.size()) {
      return Fail(name + ": такого листа нет в задании");
    }
    // The size joins the message only now, once the sheet number is known to be valid.
    name += " (лист " + SheetSizeText(job.sheets[static_cast<std::size_t>(pattern.sheet)]) + ")";
    if (pattern.repeat <= 0) return Fail(name + ": число листов не больше нуля");
    if (pattern.repeat > kMostRepeats) return Fail(name + ": слишком много листов");
    // An empty pattern would use up sheets without cutting anything. With at least one part on
    // each sheet, the parts asked also limit the number of sheets.
    if (pattern.parts.empty()) return Fail(name + ": на листе нет деталей");
    for (const PlacedPart& placed : pattern.parts) {
      if (placed.part < 0 || static_cast<std::size_t>(placed.part) >= job.parts.size()) {
        return Fail(name + ": деталь номер " + std::to_string(placed.part + 1) + " не из задания");
      }
      if (Status sized = CheckPlacedSize(job, placed); !sized) {
        return Fail(name + ": " + sized.Error());
      }
      auto& total = cut[static_cast<std::size_t>(placed.part)];
      // Two patterns of 600,000 sheets with one such part each stop at 1,000,001 instead of
      // 1,200,000. The tally cannot overflow however many patterns there are, and still differs
      // from any valid count.
      total = std::min(total + pattern.repeat, kMostRepeats + 1);  // past any count asked
    }
    // Only success matters here; the cuts are dropped. CutPattern tests edges, gaps and stages
    // using the placed sizes, which is why those were first compared with the part's own.
    if (Expected<PatternCuts> cuts = CutPattern(job, pattern); !cuts) {
      return Fail(name + ": " + cuts.Error());
    }
    auto& sheets = sheetsOf[static_cast<std::size_t>(pattern.sheet)];
    sheets = std::min(sheets + pattern.repeat, kMostRepeats + 1);  // past any limit
  }
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    // Both a shortage and a surplus are refused.
    if (cut[i] != job.parts[i].count) {
      return Fail("Деталей " + SheetPartText(job.parts[i], i) + " нарезано " +
                  std::to_string(cut[i]) + " вместо " + std::to_string(job.parts[i].count));
    }
  }
  for (std::size_t s = 0; s < job.sheets.size(); ++s) {
    const SheetSize& sheet = job.sheets[s];
    // A sheet size without a limit may be used any number of times.
    if (sheet.limit && sheetsOf[s] > *sheet.limit) {
      return Fail("Листов " + SheetSizeText(sheet) + " взято " + std::to_string(sheetsOf[s]) +
                  ", а есть " + std::to_string(*sheet.limit));
    }
  }
  // Computed after the part counts have matched, which keeps the repeats small enough for exact
  // totals.
  const std::int64_t sheetsUsed = SheetsUsed(plan.patterns);
  const std::int64_t cost = PlanCost(job, plan.patterns);
  if (plan.sheetsUsed != sheetsUsed) {
    return Fail("Число листов посчитано неверно: " + std::to_string(plan.sheetsUsed) + " вместо " +
                std::to_string(sheetsUsed));
  }
  if (plan.cost != cost) {
    return Fail("Стоимость плана посчитана неверно: " + std::to_string(plan.cost) + " вместо " +
                std::to_string(cost));
  }
  // Zero is accepted: it is a bound that claims nothing.
  if (plan.lowerBoundCost < 0 || plan.lowerBoundSheets < 0) {
    return Fail("Оценка снизу отрицательна");
  }
  // A bound equal to the plan's value is fine and means that the plan cannot be improved in that
  // respect.
  if (plan.lowerBoundCost > plan.cost) return Fail("Оценка стоимости снизу выше самого плана");
  if (plan.lowerBoundSheets > plan.sheetsUsed) {
    return Fail("Оценка числа листов снизу выше самого плана");
  }
  // Optimality is judged by cost alone. The opposite is not demanded: a plan that meets its bound
  // without being marked optimal passes.
  if (plan.provenOptimal && plan.cost != plan.lowerBoundCost) {
    return Fail("План назван оптимальным, но его стоимость выше оценки снизу");
  }
  return Success();
}
