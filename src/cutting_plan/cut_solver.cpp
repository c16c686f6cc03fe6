#include "cutting_plan/cut_solver.h"

#include <algorithm>

#include "cutting_plan/arc_flow.h"
#include "cutting_plan/branch_and_price.h"
#include "cutting_plan/column_generation.h"
#include "cutting_plan/cost_bound.h"
#include "cutting_plan/dive_to_target.h"
#include "cutting_plan/fewer_setups.h"
#include "cutting_plan/first_fit.h"
#include "cutting_plan/integer_rounding.h"
#include "cutting_plan/pattern_mip.h"
#include "cutting_plan/plan_assembly.h"
#include "cutting_plan/stock_mix_search.h"

namespace {

constexpr double kArtificialTolerance = 1e-6;
// Pieces per length given to the first-fit seed: enough for its patterns, whatever the demand.
constexpr std::int64_t kSeedDemand = 1000;
// First fit of the whole demand is tried while pieces times lengths stays within this: its
// work grows with both, and a job past it is rounded from the LP instead.
constexpr std::int64_t kFirstFitWork = 5'000'000;
// At most this many patterns of zero reduced cost are listed for the MIP.
constexpr std::size_t kMaxListedPatterns = 10'000;
constexpr std::size_t kGuessedPatterns = 1'000;
// Work (SolveClock's units, about a tenth of a microsecond each) for the first LP and for
// rounding it. The published sets and workshop jobs that do not run into the time limit need
// at most 20 million for the LP and 15 for rounding (AI's 402_10000_DI_30; Scholl 3's HARD0
// needs 15 and 9.5). A job of 2,000 lengths, whose LP pivots over 2,000 rows each round, gets as
// far as the budget takes it; rounding an LP cut short is a step or two, then first fit.
constexpr std::int64_t kLpWork = 25'000'000;
constexpr std::int64_t kRoundingWork = 20'000'000;
constexpr std::int64_t kRoundingCutLpWork = 3'000'000;
// Work for each step: nodes of a MIP over the patterns found, master solves of the dive, arcs
// of the arc-flow graph (building a larger one would cost more than the rest of the search).
constexpr std::int64_t kPatternMipNodes = 200;
constexpr int kDiveSolves = 400;
// Where the graph is built, branch-and-price settles what a long dive fails to. The dives that
// succeed on the workshop jobs take at most 22 solves, but for one (355) whose graph is too
// large to build.
constexpr int kShortDiveSolves = 50;
// After the stock mixes, the dive for the fewest bars succeeds within five solves where it
// does at all (seeded workshop sets of one to six stock lengths); a job of six lengths took
// 20 s over 400 solves of its pricing and found nothing.
constexpr int kBarsDiveSolves = 20;
constexpr std::size_t kMaxBuiltArcs = 300'000;
// Totals searched stock mix by stock mix, each ruled out raising the bound to the next.
constexpr int kMixBoundSteps = 8;
// Branch-and-price: at most 1,500 nodes and about 100 million units of work closed the
// published sets' gaps; a gap that has not closed by more than that seldom closes at all.
constexpr BranchBudget kBranchBudget{5'000, 150'000'000};
// The fewest bars at a proven length: the searches that succeeded on the workshop jobs took up
// to 22 million units. One that does not still finds fewer bars for a while (workshop_37:
// from 111 to 101 within 100 million), then only keeps a user waiting.
constexpr BranchBudget kBarsBranchBudget{5'000, 100'000'000};

const char kCancelled[] = "Расчёт раскроя прерван";
const char kFoundPatternsStage[] = "Поиск плана по найденным раскроям";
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
    for (const auto& [item, count] : patterns[p].counts) cut[item] += count * repeats[p];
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
    // Many jobs are settled by first fit against the pieces' total length, with no LP at all.
    bound_ = TotalLengthBound(instance_);
    ConsiderFirstFit();
    bool lpFinished = true;
    if (!Met()) {
      PatternMaster::Result lp;
      {
        const WorkLimit budget(clock_, kLpWork);
        lp = master_.Solve(clock_, PatternMaster::Stop::WhenRoundedValueFixed);
      }
      if (lp.converged && master_.ArtificialTotal() > kArtificialTolerance) {
        return Fail(kLimitsTooSmall);
      }
      lpFinished = lp.finished;
      bound_ = std::max(bound_, ReachableCostBound(instance_, lp.lowerBound));
      Report("Округление плана");
      const WorkLimit budget(clock_, lpFinished ? kRoundingWork : kRoundingCutLpWork);
      if (auto rounded = RoundRecursively(master_, instance_, clock_)) Consider(*rounded);
    }
    // Each step after rounding solves the LP again, the same way or harder: where its budget
    // did not take the first one to its end, they cannot pay, unless first fit found no plan
    // within the stock limits.
    if (lpFinished || best_.empty()) SearchBeyondRounding();
    if (best_.empty()) return clock_.Cancelled() ? Fail(kCancelled) : Fail(kLimitsTooSmall);
    RepeatedPatterns plan = NetPlan(instance_, master_.Patterns(), best_);
    plan = FewestBars(std::move(plan));
    if (!clock_.MustStop()) {
      Report("Сокращение числа раскроев");
      plan = FewerSetups(instance_, master_.Patterns(), std::move(plan), barsBound_, clock_);
    }
    if (clock_.Cancelled()) return Fail(kCancelled);
    return plan;
  }

  std::int64_t Bound() const { return bound_; }
  std::int64_t BarsBound() const { return barsBound_; }

 private:
  bool Met() const { return !best_.empty() && bestCost_ <= bound_; }

  // A MIP over the patterns found, the dive, and an exact search before listing the patterns
  // within the gap, whose MIP costs seconds where the search mostly settles the job in a
  // fraction of one.
  void SearchBeyondRounding() {
    if (instance_.MixedLengths()) {
      if (!Met() && !clock_.MustStop()) SearchMixesAtBound();
      // Where the graph for the exact search can be built, the search settles what the MIP
      // and a long dive would try, and sooner. The dive does better from the master rounding
      // left than from the full LP.
      const bool searchAhead = !Met() && FullGraph();
      if (!Met() && !searchAhead) ImproveByMipOver(master_.Patterns(), kFoundPatternsStage);
      if (!Met() && !clock_.MustStop()) DiveToBound(searchAhead ? kShortDiveSolves : kDiveSolves);
      if (!Met() && !clock_.MustStop()) SolveFullLp();
    } else {
      if (!Met()) ImproveByMipOver(master_.Patterns(), kFoundPatternsStage);
      if (!Met() && !clock_.MustStop()) SolveFullLp();
      if (!Met() && !clock_.MustStop()) DiveToBound(kDiveSolves);
    }
    if (!Met() && !clock_.MustStop() && !best_.empty()) ProveLeastCost();
    if (!Met() && !clock_.MustStop()) ListPatternsWithinGap();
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

  void Consider(const RepeatedPatterns& plan) {
    std::vector<std::int64_t> repeats(master_.Patterns().size(), 0);
    for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
      const std::size_t index = master_.AddPattern(plan.patterns[p]);
      repeats.resize(master_.Patterns().size(), 0);
      repeats[index] += plan.repeats[p];
    }
    Consider(std::move(repeats));
  }

  // First fit of the whole demand, unless its bars would be too many to hold item by item.
  void ConsiderFirstFit() {
    std::int64_t pieces = 0;
    for (const CutItem& item : instance_.items) {
      if (item.demand > kFirstFitWork) return;
      pieces += item.demand;
      if (pieces > kFirstFitWork / static_cast<std::int64_t>(instance_.items.size())) return;
    }
    if (auto plan = FirstFitDecreasing(instance_, Demand(instance_), Limits(instance_))) {
      Consider(*plan);
    }
  }

  // Mixed lengths: the stock mixes that make the bound, fewest bars first. Rounding often
  // strays to a mix that cannot make the bound, where the pieces fit one that does. Where the
  // LP rules out every mix, the bound rises to the next total bars make, and so on.
  void SearchMixesAtBound() {
    Report("Перебор наборов заготовок");
    for (int step = 0; step < kMixBoundSteps && !Met() && !clock_.MustStop(); ++step) {
      const MixSearchResult result =
          SearchStockMixes(instance_, bound_, FewestBarsMaking(instance_, bound_), kAnyBars,
                           master_.Patterns(), clock_);
      if (result.plan) {
        Consider(*result.plan);
        mixBarsBound_ = {bound_, result.barsBound};
      }
      if (!result.ruledOut) return;
      bound_ = ReachableCostFrom(instance_, bound_ + 1);
    }
  }

  // Returns whether no repeats of the patterns do better than the best plan.
  bool ImproveByMipOver(const std::vector<Pattern>& patterns, const char* stage) {
    if (best_.empty() || clock_.MustStop()) return false;
    Report(stage);
    std::vector<std::int64_t> start = best_;
    start.resize(patterns.size(), 0);
    MipRepeats result = ImproveByMip(instance_, patterns, start, bound_, kPatternMipNodes, clock_);
    if (result.better) Consider(std::move(*result.better));
    return result.complete;
  }

  void DiveToBound(int solves) {
    Report("Поиск плана с возвратами");
    if (auto dived = DiveToTarget(master_, instance_, bound_, solves, clock_)) {
      Consider(std::move(*dived));
    }
  }

  // The LP over the full demand, solved to the end: its duals tell which bars can be in a
  // better plan.
  void SolveFullLp() {
    master_.SetDemand(Demand(instance_));
    master_.SetLimits(Limits(instance_));
    const PatternMaster::Result lp = master_.Solve(clock_, PatternMaster::Stop::AtConvergence);
    bound_ = std::max(bound_, ReachableCostBound(instance_, lp.lowerBound));
    duals_ = lp.converged ? master_.ProvenDuals() : std::nullopt;
  }

  // Every pattern that could be in a better plan joins the MIP: those of reduced cost within
  // the gap between the LP and the best plan. When all of them are listed, the MIP over them
  // is exact.
  void ListPatternsWithinGap() {
    // The dive left the master on a residual demand: the listing needs the full LP's duals.
    SolveFullLp();
    if (Met() || !duals_) return;
    const double gap = static_cast<double>(bestCost_ - 1) - duals_->value;
    PatternMaster::Listing listing = master_.PatternsWithin(gap, kMaxListedPatterns);
    // A listing cut short proves nothing, and a MIP over all of it costs much for a guess.
    if (!listing.complete) {
      listing.patterns.resize(std::min(listing.patterns.size(), kGuessedPatterns));
    }
    for (const Pattern& pattern : listing.patterns) master_.AddPattern(pattern);
    const bool exact =
        ImproveByMipOver(master_.Patterns(), "Поиск плана среди всех лучших раскроев");
    if (exact && listing.complete) bound_ = std::max(bound_, bestCost_);
  }

  // Rounding failed: branch-and-price on the arc-flow graph finds a plan at the bound, or
  // proves there is none and raises the bound.
  void ProveLeastCost() {
    const std::optional<PatternDuals>& duals = duals_;
    std::optional<ArcFlowModel> model = FullGraph();
    if (!model) return;
    // Only bars of reduced cost below the gap to a better plan can be in one.
    if (duals) model->KeepArcsWithin(*duals, static_cast<double>(bestCost_ - 1) - duals->value);
    Report("Точное решение");
    const ArcFlowModel::Result result =
        SearchExactly(*model, ArcFlowModel::Aim::LeastCost, 0, master_.Patterns(),
                      NetPlan(instance_, master_.Patterns(), best_), bound_);
    if (result.better) Consider(*result.better);
    bound_ = std::max(bound_, result.complete ? bestCost_ : result.bound);
  }

  // Branch-and-price on the arc-flow graph: better than `start`, stopping at `enough`.
  ArcFlowModel::Result SearchExactly(const ArcFlowModel& model, ArcFlowModel::Aim aim,
                                     std::int64_t costLimit, const std::vector<Pattern>& seeds,
                                     const RepeatedPatterns& start, std::int64_t enough) const {
    const BranchBudget& budget =
        aim == ArcFlowModel::Aim::LeastCost ? kBranchBudget : kBarsBranchBudget;
    return BranchAndPrice(model, instance_, aim, costLimit, seeds, start, enough, budget, clock_);
  }

  // The job's whole arc-flow graph, built once: both exact problems prune a copy of it.
  std::optional<ArcFlowModel> FullGraph() {
    if (!graphBuilt_) graph_ = ArcFlowModel::Build(instance_, kMaxBuiltArcs);
    graphBuilt_ = true;
    return graph_;
  }

  // Among plans as short as the one found, the fewest bars: a second problem of the same kind,
  // proven when it meets the fewest bars that make the length, or solved exactly when not.
  RepeatedPatterns FewestBars(RepeatedPatterns plan) {
    const std::int64_t cost = PlanCost(instance_, plan.patterns, plan.repeats);
    const bool provenCost = cost <= bound_;
    barsBound_ =
        provenCost ? FewestBarsMaking(instance_, cost) : FewestBarsCosting(instance_, bound_);
    if (!provenCost || Bars(plan) <= barsBound_ || clock_.MustStop()) return plan;
    Report("Наименьшее число заготовок");
    // The LP of the fewest bars within the cost, by column generation as for the cost.
    PatternMaster bars(instance_, cost);
    for (const Pattern& pattern : master_.Patterns()) bars.AddPattern(pattern);
    for (const Pattern& pattern : plan.patterns) bars.AddPattern(pattern);
    const PatternMaster::Result lp = bars.Solve(clock_, PatternMaster::Stop::AtConvergence);
    if (lp.converged) barsBound_ = std::max(barsBound_, RoundUpCost(lp.lowerBound));
    if (Bars(plan) <= barsBound_) return plan;
    if (mixBarsBound_ && mixBarsBound_->first == cost) {
      barsBound_ = std::max(barsBound_, mixBarsBound_->second);
    }
    const MixSearchResult byMix =
        SearchStockMixes(instance_, cost, barsBound_, Bars(plan), bars.Patterns(), clock_);
    barsBound_ = std::max(barsBound_, byMix.barsBound);
    if (byMix.plan) plan = *byMix.plan;
    if (Bars(plan) <= barsBound_) return plan;
    const std::optional<PatternDuals> duals = bars.ProvenDuals();
    if (auto dived = DiveToTarget(bars, instance_, barsBound_, kBarsDiveSolves, clock_, cost)) {
      RepeatedPatterns found = NetPlan(instance_, bars.Patterns(), *dived);
      if (PlanCost(instance_, found.patterns, found.repeats) <= cost && Bars(found) < Bars(plan)) {
        plan = std::move(found);
      }
      if (Bars(plan) <= barsBound_) return plan;
    }
    std::optional<ArcFlowModel> model = FullGraph();
    if (!model || clock_.MustStop()) return plan;
    if (duals) model->KeepArcsWithin(*duals, static_cast<double>(Bars(plan) - 1) - duals->value);
    const ArcFlowModel::Result result = SearchExactly(*model, ArcFlowModel::Aim::FewestBars, cost,
                                                      bars.Patterns(), plan, barsBound_);
    if (result.better) {
      RepeatedPatterns better = NetPlan(instance_, result.better->patterns, result.better->repeats);
      if (PlanCost(instance_, better.patterns, better.repeats) <= cost &&
          Bars(better) < Bars(plan)) {
        plan = std::move(better);
      }
    }
    barsBound_ = std::max(barsBound_, result.complete ? Bars(plan) : result.bound);
    return plan;
  }

  static std::int64_t Bars(const RepeatedPatterns& plan) {
    std::int64_t bars = 0;
    for (std::int64_t repeat : plan.repeats) bars += repeat;
    return bars;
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
  std::optional<PatternDuals> duals_;  // of the LP over the full demand, when proven
  bool graphBuilt_ = false;
  std::optional<ArcFlowModel> graph_;  // none when too large
  std::vector<std::int64_t> best_;
  std::int64_t bestCost_ = 0;
  std::int64_t bound_ = 0;
  std::int64_t barsBound_ = 0;
  // The fewest bars the stock mixes left possible at a cost, when they were searched at it.
  std::optional<std::pair<std::int64_t, std::int64_t>> mixBarsBound_;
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
  plan.lowerBoundBars = std::min(solver.BarsBound(), plan.barsUsed);
  plan.provenOptimal = plan.stockTotal <= plan.lowerBoundLength;
  plan.provenFewestBars = plan.provenOptimal && plan.barsUsed <= plan.lowerBoundBars;
  plan.stoppedByTimeLimit = clock.StoppedByTimeLimit();
  plan.seconds = clock.Elapsed();
  return plan;
}
