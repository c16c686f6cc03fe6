#include "cutting_plan/cut_solver.h"

#include <algorithm>

#include "cutting_plan/column_generation.h"
#include "cutting_plan/cost_bound.h"
#include "cutting_plan/fewer_setups.h"
#include "cutting_plan/first_fit.h"
#include "cutting_plan/integer_rounding.h"
#include "cutting_plan/pattern_mip.h"
#include "cutting_plan/plan_assembly.h"

namespace {

constexpr double kArtificialTolerance = 1e-6;
// Pieces per length given to the first-fit seed: enough for its patterns, whatever the demand.
constexpr std::int64_t kSeedDemand = 1000;
// At most this many patterns of zero reduced cost are listed for the MIP.
constexpr std::size_t kMaxListedPatterns = 20'000;

// Fewer set-ups get a quarter of the time the plan took, at least 5 ms, at most a tenth of the
// time left: they never cost much beside the plan itself, and longer searches seldom find more.
constexpr double kSetupShareOfSpent = 0.25;
constexpr double kSetupShareOfLeft = 0.1;
constexpr double kLeastSetupSeconds = 0.005;

const char kCancelled[] = "Расчёт раскроя прерван";
const char kLimitsTooSmall[] =
    "Заготовок в наличии не хватит на все детали: увеличьте число заготовок или добавьте "
    "другую длину";

std::vector<std::int64_t> Demand(const CutInstance& instance) {
  std::vector<std::int64_t> demand;
  for (const CutItem& item : instance.items) demand.push_back(item.demand);
  return demand;
}

std::vector<std::optional<std::int64_t>> Limits(const CutInstance& instance) {
  std::vector<std::optional<std::int64_t>> limits;
  for (const StockKind& stock : instance.stocks) limits.push_back(stock.limit);
  return limits;
}

// The first-fit plan's patterns start the master off.
void SeedPatterns(PatternMaster& master, const CutInstance& instance) {
  std::vector<std::int64_t> demand = Demand(instance);
  for (std::int64_t& d : demand) d = std::min(d, kSeedDemand);
  std::vector<std::optional<std::int64_t>> unlimited(instance.stocks.size());
  if (const auto seed = FirstFitDecreasing(instance, demand, unlimited)) {
    for (const Pattern& pattern : seed->patterns) master.AddPattern(pattern);
  }
}

bool Covers(const CutInstance& instance, const std::vector<Pattern>& patterns,
            const std::vector<std::int64_t>& repeats) {
  std::vector<std::int64_t> cut(instance.items.size(), 0);
  std::vector<std::int64_t> bars(instance.stocks.size(), 0);
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    if (repeats[p] < 0) return false;
    bars[patterns[p].stock] += repeats[p];
    for (std::size_t i = 0; i < cut.size(); ++i) cut[i] += patterns[p].counts[i] * repeats[p];
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] < instance.items[i].demand) return false;
  }
  for (std::size_t s = 0; s < bars.size(); ++s) {
    if (instance.stocks[s].limit && bars[s] > *instance.stocks[s].limit) return false;
  }
  return true;
}

class Solver {
 public:
  Solver(const CutInstance& instance, const SolveClock& clock)
      : instance_(instance), clock_(clock), master_(instance) {}

  // The net plan, or a failure.
  Expected<RepeatedPatterns> Run() {
    SeedPatterns(master_, instance_);
    const PatternMaster::Result lp =
        master_.Solve(clock_, PatternMaster::Stop::WhenRoundedValueFixed);
    if (lp.converged && master_.ArtificialTotal() > kArtificialTolerance) {
      return Fail(kLimitsTooSmall);
    }
    bound_ = ReachableCostBound(instance_, lp.lowerBound);
    Report("Округление плана");
    auto rounded = RoundRecursively(master_, instance_, clock_);
    if (rounded) Consider(*rounded);
    if (!Met()) ImproveByMipOver(master_.Patterns(), "Поиск плана по найденным раскроям");
    if (!Met() && !clock_.MustStop()) ListZeroReducedCostPatterns();
    if (best_.empty()) return clock_.Cancelled() ? Fail(kCancelled) : Fail(kLimitsTooSmall);
    RepeatedPatterns plan = NetPlan(instance_, master_.Patterns(), best_);
    if (!clock_.MustStop()) {
      Report("Сокращение числа раскроев");
      plan = FewerSetups(instance_, master_.Patterns(), std::move(plan), bound_,
                         SetupSeconds(), clock_);
    }
    if (clock_.Cancelled()) return Fail(kCancelled);
    return plan;
  }

  std::int64_t Bound() const { return bound_; }

 private:
  bool Met() const { return !best_.empty() && bestCost_ <= bound_; }

  double SetupSeconds() const {
    return std::min(kSetupShareOfLeft * clock_.Remaining(),
                    std::max(kLeastSetupSeconds, kSetupShareOfSpent * clock_.Elapsed()));
  }

  void Consider(std::vector<std::int64_t> repeats) {
    repeats.resize(master_.Patterns().size(), 0);
    if (!Covers(instance_, master_.Patterns(), repeats)) return;
    const std::int64_t cost = PlanCost(instance_, master_.Patterns(), repeats);
    if (best_.empty() || cost < bestCost_) {
      best_ = std::move(repeats);
      bestCost_ = cost;
    }
  }

  void ImproveByMipOver(const std::vector<Pattern>& patterns, const char* stage) {
    if (best_.empty() || clock_.MustStop()) return;
    Report(stage);
    std::vector<std::int64_t> start = best_;
    start.resize(patterns.size(), 0);
    if (auto better = ImproveByMip(instance_, patterns, start, bound_, clock_)) {
      Consider(std::move(*better));
    }
  }

  // When the patterns found cannot reach the bound, the LP over the full demand is solved to
  // the end and every pattern that could be in an optimal LP joins the MIP.
  void ListZeroReducedCostPatterns() {
    master_.SetDemand(Demand(instance_));
    master_.SetLimits(Limits(instance_));
    const PatternMaster::Result lp = master_.Solve(clock_, PatternMaster::Stop::AtConvergence);
    bound_ = std::max(bound_, ReachableCostBound(instance_, lp.lowerBound));
    if (Met() || !lp.converged) return;
    for (const Pattern& pattern : master_.ZeroReducedCostPatterns(kMaxListedPatterns)) {
      master_.AddPattern(pattern);
    }
    ImproveByMipOver(master_.Patterns(), "Поиск плана среди всех лучших раскроев");
  }

  void Report(const char* stage) const {
    SolveProgress progress;
    progress.stage = stage;
    progress.boundBars = FewestBarsCosting(instance_, bound_);
    if (!best_.empty()) {
      for (std::int64_t repeat : best_) progress.bestBars += repeat;
    }
    clock_.Report(progress);
  }

  const CutInstance& instance_;
  const SolveClock& clock_;
  PatternMaster master_;
  std::vector<std::int64_t> best_;
  std::int64_t bestCost_ = 0;
  std::int64_t bound_ = 0;
};

}  // namespace

Expected<CutPlan> SolveCutPlan(const CutJob& job, const SolveOptions& options) {
  const SolveClock clock(options);
  if (Status valid = CheckJob(job); !valid) return Fail(valid.Error());
  const CutInstance instance = GroupJob(job);
  Solver solver(instance, clock);
  const auto net = solver.Run();
  if (!net) return Fail(net.Error());

  CutPlan plan;
  plan.patterns = AssemblePatterns(job, instance, net->patterns, net->repeats);
  plan.barsUsed = BarsUsed(plan.patterns);
  plan.stockTotal = StockTotal(plan.patterns);
  plan.lowerBoundLength = std::max<std::int64_t>(solver.Bound(), 0) * instance.costUnit;
  plan.lowerBoundBars = FewestBarsCosting(instance, std::max<std::int64_t>(solver.Bound(), 0));
  plan.provenOptimal = plan.stockTotal <= plan.lowerBoundLength;
  plan.seconds = clock.Elapsed();
  return plan;
}
