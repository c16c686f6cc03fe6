#include "sheet_cutting/sheet_solver.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "sheet_cutting/offcut_layout.h"
#include "sheet_cutting/pair_repacking.h"
#include "sheet_cutting/sheet_bounds.h"
#include "sheet_cutting/sheet_master.h"
#include "sheet_cutting/sheet_plan_assembly.h"
#include "sheet_cutting/strip_plan.h"

namespace {

// Work budgets: the same job always does the same work, on any machine.
constexpr int kPricingRounds = 60;
constexpr std::int64_t kMipNodes = 200;
constexpr std::size_t kMipColumns = 2500;

constexpr int kPerturbedPlans = 300;
// Knapsack cells the whole plans (the first ones and the shaken ones), the pricing rounds and
// the repacking of pairs may fill: each well under a second.
constexpr std::int64_t kPerturbedWork = 200'000'000;
constexpr std::int64_t kPricingWork = 300'000'000;
constexpr double kShake = 0.3;
constexpr int kRepackRounds = 4;
// Rounding: at most this many LPs of what is left, each with this many pricing rounds.
constexpr int kRoundingSteps = 40;
constexpr int kResidualRounds = 3;
constexpr int kRoundUps = 3;
constexpr std::int64_t kRepackWork = 300'000'000;

const char kCancelled[] = "Расчёт раскроя прерван";
const char kLimitsTooSmall[] =
    "Листов в наличии не хватит на все детали: увеличьте число листов или добавьте другой размер";

constexpr StripChoice kRules[] = {StripChoice::Tallest, StripChoice::Densest, StripChoice::Fullest};
// Pricing also tries strips chosen by a knapsack, the classic way for parts in many copies.
constexpr StripChoice kPricingRules[] = {StripChoice::Tallest, StripChoice::Densest,
                                         StripChoice::Fullest, StripChoice::Knapsack};

class SheetSolve {
 public:
  SheetSolve(const SheetJob& job, const SolveOptions& options)
      : job_(job),
        options_(options),
        clock_(options),
        units_(CostUnits(job)),
        master_(job, units_) {
    for (std::size_t s = 0; s < job.sheets.size(); ++s) {
      frames_.push_back(SheetFrames(job, static_cast<int>(s)));
    }
    unitCost_ = units_.front() == 0 ? 1 : SheetCost(job, job.sheets.front()) / units_.front();
    if (unitCost_ <= 0) unitCost_ = 1;
  }

  Expected<SheetPlan> Run() {
    const SheetBounds bounds = SheetLowerBounds(job_);
    bound_ = (bounds.cost + unitCost_ - 1) / unitCost_;
    Report("Первый план");
    for (const StripChoice rule : kRules) {
      const std::optional<ColumnPlan> plan =
          BuildPlanGreedily(job_, frames_, rule, Areas(), &planWork_);
      if (plan) Consider(*plan);
      ConsiderStripPlans(Areas(), rule, planWork_, true);
      if (clock_.MustStop()) break;
    }
    if (!Met()) BuildPerturbedPlans();
    if (!Met()) GenerateColumns(Demand(), kPricingRounds);
    if (!Met() && !clock_.MustStop()) RoundRecursively();
    if (!Met() && !clock_.MustStop()) ImproveByMip();
    std::int64_t repackWork = 0;
    for (int round = 0; round < kRepackRounds && !Met() && !clock_.MustStop(); ++round) {
      if (!RepackBestPlan(repackWork)) break;
      ImproveByMip();
    }
    if (clock_.Cancelled()) return Fail(kCancelled);
    if (best_.empty()) return Fail(kLimitsTooSmall);
    if (clock_.MustStop()) clock_.NoteTimeLimit();

    SheetPlan plan;
    std::vector<SheetColumn> columns;
    for (const auto& [index, repeat] : best_) columns.push_back(master_.Columns()[index]);
    std::vector<std::int64_t> repeats;
    for (const auto& [index, repeat] : best_) repeats.push_back(repeat);
    plan.patterns = AssemblePatterns(job_, columns, repeats);
    PreferLargerOffcuts(job_, frames_, plan.patterns);
    plan.sheetsUsed = SheetsUsed(plan.patterns);
    plan.cost = PlanCost(job_, plan.patterns);
    plan.lowerBoundCost = std::min(bounds.cost, plan.cost);
    plan.lowerBoundSheets = std::min(bounds.sheets, plan.sheetsUsed);
    plan.provenOptimal = plan.cost == bounds.cost;
    plan.stoppedByTimeLimit = clock_.StoppedByTimeLimit();
    plan.seconds = clock_.Elapsed();
    return plan;
  }

 private:
  bool Met() const { return !best_.empty() && bestUnits_ <= bound_; }

  void Report(const char* stage) const {
    SolveProgress progress;
    progress.stage = stage;
    progress.bestBars = 0;
    for (const auto& [index, repeat] : best_) progress.bestBars += repeat;
    progress.boundBars = bound_;
    clock_.Report(progress);
  }

  std::size_t IndexOf(const SheetColumn& column) {
    const auto key = std::make_pair(column.counts, column.pattern.sheet);
    const auto found = index_.find(key);
    if (found != index_.end()) return found->second;
    master_.Add(column);
    index_[key] = master_.Columns().size() - 1;
    return master_.Columns().size() - 1;
  }

  // Puts a plan's patterns in the pool, and keeps the plan if it is the best whole plan yet:
  // one of a single size may leave out parts that only another size holds.
  void Consider(const ColumnPlan& plan) {
    std::map<std::size_t, std::int64_t> repeats;
    std::int64_t units = 0;
    std::vector<std::int64_t> missing;
    for (const SheetPart& part : job_.parts) missing.push_back(part.count);
    for (std::size_t c = 0; c < plan.columns.size(); ++c) {
      repeats[IndexOf(plan.columns[c])] += plan.repeats[c];
      units += plan.repeats[c] * units_[plan.columns[c].pattern.sheet];
      for (std::size_t p = 0; p < missing.size(); ++p) {
        missing[p] -= plan.repeats[c] * plan.columns[c].counts[p];
      }
    }
    const bool whole =
        std::all_of(missing.begin(), missing.end(), [](std::int64_t n) { return n <= 0; });
    if (whole && (best_.empty() || units < bestUnits_)) {
      best_ = std::move(repeats);
      bestUnits_ = units;
    }
  }

  // Plans of strips packed onto sheets of one size, on each frame, where the size's limit
  // allows them.
  void ConsiderStripPlans(const std::vector<double>& values, StripChoice rule, std::int64_t& work,
                          bool exactPacking) {
    for (const std::vector<Frame>& frames : frames_) {
      for (const Frame& frame : frames) {
        if (Met() || clock_.MustStop()) return;
        SolveOptions packing;
        packing.timeLimitSeconds = std::max(0.0, clock_.Remaining());
        packing.cancel = options_.cancel;
        const std::optional<ColumnPlan> built =
            BuildPlanByStrips(job_, frame, rule, values, &work, packing, exactPacking);
        if (!built) continue;
        if (built->stoppedByTimeLimit) clock_.NoteTimeLimit();
        const std::optional<std::int64_t> limit = job_.sheets[frame.sheet].limit;
        std::int64_t sheets = 0;
        for (const std::int64_t repeat : built->repeats) sheets += repeat;
        if (!limit || sheets <= *limit) Consider(*built);
      }
    }
  }

  // More plans from the same rules with each part's weight shaken by a fixed pseudo-random
  // factor: different sheets for the pool, the MIP picks among them.
  std::vector<double> Areas() const {
    std::vector<double> areas;
    for (const SheetPart& part : job_.parts) {
      areas.push_back(static_cast<double>(part.length) * static_cast<double>(part.width));
    }
    return areas;
  }

  void BuildPerturbedPlans() {
    const std::vector<double> areas = Areas();
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    std::int64_t& work = planWork_;
    for (int plan = 0;
         plan < kPerturbedPlans && work < kPerturbedWork && !Met() && !clock_.MustStop(); ++plan) {
      std::vector<double> values;
      for (const double area : areas) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double shake = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
        values.push_back(area * (1.0 - kShake + 2 * kShake * shake));
      }
      const std::optional<ColumnPlan> built =
          BuildPlanGreedily(job_, frames_, kRules[plan % 3], values, &work);
      if (built) Consider(*built);
      ConsiderStripPlans(values, kRules[plan % 3], work, false);
    }
  }

  // Patterns priced at the LP's duals, by every rule on every frame, until none improves the
  // LP or the rounds run out.
  std::vector<std::int64_t> Demand() const {
    std::vector<std::int64_t> demand;
    for (const SheetPart& part : job_.parts) demand.push_back(part.count);
    return demand;
  }

  // Patterns priced at the LP's duals, by every rule on every frame, until none improves the
  // LP, the rounds run out or the work budget does. The LP is left solved.
  void GenerateColumns(const std::vector<std::int64_t>& demand, int rounds) {
    Report("Подбор карт раскроя");
    const std::vector<double> areas = Areas();
    const double largest = std::max(1.0, *std::max_element(areas.begin(), areas.end()));
    for (int round = 0; !clock_.MustStop(); ++round) {
      const SheetMaster::Duals duals = master_.Solve();
      if (round == rounds || pricingWork_ >= kPricingWork) break;
      // A trace of area keeps patterns full where the duals leave parts at no price.
      std::vector<double> values;
      for (std::size_t p = 0; p < areas.size(); ++p) {
        values.push_back(demand[p] > 0 ? duals.parts[p] + 1e-6 * areas[p] / largest : 0.0);
      }
      bool added = false;
      for (const std::vector<Frame>& frames : frames_) {
        for (const Frame& frame : frames) {
          for (const StripChoice rule : kPricingRules) {
            SheetColumn column =
                MakeColumn(job_, frame,
                           BuildSheetPattern(frame, values, demand, job_.settings.stages, rule,
                                             &pricingWork_));
            if (master_.ReducedCost(column, duals) < -1e-9 && master_.Add(column)) {
              index_[std::make_pair(column.counts, column.pattern.sheet)] =
                  master_.Columns().size() - 1;
              added = true;
            }
          }
        }
      }
      if (!added) break;
    }
  }

  // The LP's patterns each cut as often as its value rounded down (the largest one once when
  // all are below one), then the LP of what is left, again, until little is left; the rest by
  // the greedy rules. Close to the LP's cost where parts come in many copies.
  void RoundRecursively() {
    Report("Округление");
    std::vector<std::int64_t> residual = Demand();
    std::vector<std::optional<std::int64_t>> stock;
    for (const SheetSize& sheet : job_.sheets) stock.push_back(sheet.limit);
    ColumnPlan rounded;
    const auto anyLeft = [&] {
      return std::any_of(residual.begin(), residual.end(), [](std::int64_t n) { return n > 0; });
    };
    int roundedUp = 0;
    for (int step = 0; step < kRoundingSteps && anyLeft() && !clock_.MustStop(); ++step) {
      master_.SetDemand(residual);
      master_.SetLimits(stock);
      GenerateColumns(residual, kResidualRounds);
      const std::vector<double> values = master_.ColumnValues();
      std::size_t largest = values.size();
      bool taken = false;
      for (std::size_t c = 0; c < values.size(); ++c) {
        if (largest == values.size() || values[c] > values[largest] + 1e-9) largest = c;
        const auto repeat = static_cast<std::int64_t>(std::floor(values[c] + 1e-9));
        if (repeat > 0) taken |= Take(c, repeat, rounded, residual, stock);
      }
      // All below one: parts come singly here, and the pool and the MIP do better than more
      // rounds of rounding up.
      if (!taken && (++roundedUp > kRoundUps || largest == values.size() ||
                     values[largest] < 1e-6 || !Take(largest, 1, rounded, residual, stock))) {
        break;
      }
    }
    master_.SetDemand(Demand());
    std::vector<std::optional<std::int64_t>> limits;
    for (const SheetSize& sheet : job_.sheets) limits.push_back(sheet.limit);
    master_.SetLimits(limits);
    for (const StripChoice rule : kRules) {
      const std::optional<ColumnPlan> plan =
          BuildPlanGreedily(job_, frames_, rule, Areas(), &planWork_, rounded);
      if (plan) Consider(*plan);
    }
  }

  // Cuts a column `repeat` times more in a plan being rounded, if the stock allows.
  bool Take(std::size_t c, std::int64_t repeat, ColumnPlan& plan,
            std::vector<std::int64_t>& residual, std::vector<std::optional<std::int64_t>>& stock) {
    const SheetColumn& column = master_.Columns()[c];
    std::optional<std::int64_t>& left = stock[column.pattern.sheet];
    if (left) repeat = std::min(repeat, *left);
    bool useful = false;
    for (std::size_t p = 0; p < residual.size(); ++p)
      useful |= column.counts[p] > 0 && residual[p] > 0;
    if (repeat <= 0 || !useful) return false;
    if (left) *left -= repeat;
    for (std::size_t p = 0; p < residual.size(); ++p) {
      residual[p] = std::max<std::int64_t>(0, residual[p] - repeat * column.counts[p]);
    }
    plan.columns.push_back(column);
    plan.repeats.push_back(repeat);
    return true;
  }

  // New patterns from pairs of the best plan's sheets; false when none is new.
  bool RepackBestPlan(std::int64_t& work) {
    Report("Перераскрой пар листов");
    fresh_.clear();
    std::vector<SheetColumn> columns;
    std::vector<std::int64_t> repeats;
    for (const auto& [index, repeat] : best_) {
      columns.push_back(master_.Columns()[index]);
      repeats.push_back(repeat);
    }
    bool added = false;
    for (const SheetColumn& column :
         RepackPairs(job_, frames_, columns, repeats, work, kRepackWork)) {
      const std::size_t before = master_.Columns().size();
      const std::size_t index = IndexOf(column);
      if (index >= before) {
        fresh_.push_back(index);
        added = true;
      }
    }
    return added;
  }

  // The columns the MIP chooses among: the best plan's, then the fullest sheets (part area
  // over sheet area, capped by the demand), up to a fixed number.
  std::vector<std::size_t> MipColumns() const {
    const std::vector<SheetColumn>& columns = master_.Columns();
    std::vector<double> fill;
    for (const SheetColumn& column : columns) {
      double area = 0;
      for (std::size_t p = 0; p < column.counts.size(); ++p) {
        area += static_cast<double>(std::min(column.counts[p], job_.parts[p].count)) *
                static_cast<double>(job_.parts[p].length) *
                static_cast<double>(job_.parts[p].width);
      }
      const SheetSize& sheet = job_.sheets[column.pattern.sheet];
      fill.push_back(area / static_cast<double>(SheetCost(job_, sheet)));
    }
    std::vector<std::size_t> order(columns.size());
    for (std::size_t c = 0; c < order.size(); ++c) order[c] = c;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return fill[a] > fill[b]; });
    std::vector<bool> chosen(columns.size(), false);
    for (const auto& [index, repeat] : best_) chosen[index] = true;
    for (const std::size_t index : fresh_) chosen[index] = true;
    std::size_t count = static_cast<std::size_t>(std::count(chosen.begin(), chosen.end(), true));
    for (const std::size_t c : order) {
      if (count >= kMipColumns) break;
      if (!chosen[c]) {
        chosen[c] = true;
        ++count;
      }
    }
    std::vector<std::size_t> picked;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (chosen[c]) picked.push_back(c);
    }
    return picked;
  }

  void ImproveByMip() {
    Report("Поиск лучшего плана");
    const std::vector<std::size_t> picked = MipColumns();
    std::vector<SheetColumn> columns;
    std::vector<std::int64_t> start;
    for (const std::size_t c : picked) {
      columns.push_back(master_.Columns()[c]);
      const auto found = best_.find(c);
      start.push_back(found == best_.end() ? 0 : found->second);
    }
    const ColumnRepeats repeats =
        ImproveRepeats(job_, units_, columns, start, bound_, kMipNodes, clock_);
    if (!repeats.better) return;
    std::map<std::size_t, std::int64_t> better;
    std::int64_t units = 0;
    for (std::size_t k = 0; k < picked.size(); ++k) {
      const std::int64_t repeat = (*repeats.better)[k];
      if (repeat <= 0) continue;
      better[picked[k]] = repeat;
      units += repeat * units_[columns[k].pattern.sheet];
    }
    if (units < bestUnits_) {
      best_ = std::move(better);
      bestUnits_ = units;
    }
  }

  const SheetJob& job_;
  const SolveOptions& options_;
  SolveClock clock_;
  std::vector<std::int64_t> units_;
  std::int64_t unitCost_ = 1;
  SheetMaster master_;
  std::vector<std::vector<Frame>> frames_;
  std::map<std::pair<std::vector<std::int64_t>, int>, std::size_t> index_;
  std::map<std::size_t, std::int64_t> best_;  // column index -> repeat
  std::vector<std::size_t> fresh_;  // the last repacked columns, always offered to the MIP
  std::int64_t bestUnits_ = 0;
  std::int64_t planWork_ = 0;     // knapsack cells of the whole plans built so far
  std::int64_t pricingWork_ = 0;  // and of the pricing
  std::int64_t bound_ = 0;
};

}  // namespace

Expected<SheetPlan> SolveSheetPlan(const SheetJob& job, const SolveOptions& options) {
  if (Status ok = CheckSheetJob(job); !ok) return Fail(ok.Error());
  return SheetSolve(job, options).Run();
}
