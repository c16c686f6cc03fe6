// Solves the OR-Library bin-packing instances as cutting jobs and prints, per instance, the
// plan's bar count beside the proven optimum and first-fit decreasing, with the solve time;
// every plan is checked. Then a 60-length, 2000-piece job on two stock lengths with kerf.
// Exit status 1 when a plan is invalid or not optimal, or a time target is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/cut_solver.h"
#include "cutting_plan/first_fit.h"
#include "cutting_plan/plan_assembly.h"
#include "cutting_plan/plan_checker.h"

namespace {

struct Instance {
  std::string name;
  CutJob job;
  std::int64_t optimum = 0;
};

// Optima proven after the files were published (the files' README).
const std::map<std::string, std::int64_t> kImprovedOptima = {
    {"u120_08", 50}, {"u120_19", 49}, {"u250_07", 103}, {"u250_12", 105}};

std::vector<Instance> ReadInstances(const std::string& path) {
  std::ifstream in(path);
  std::vector<Instance> instances;
  int count = 0;
  in >> count;
  for (int k = 0; k < count && in; ++k) {
    Instance instance;
    std::int64_t capacity = 0, pieces = 0;
    in >> instance.name >> capacity >> pieces >> instance.optimum;
    if (auto it = kImprovedOptima.find(instance.name); it != kImprovedOptima.end()) {
      instance.optimum = it->second;
    }
    std::map<std::int64_t, std::int64_t> lengths;
    for (std::int64_t p = 0; p < pieces; ++p) {
      std::int64_t length = 0;
      in >> length;
      ++lengths[length];
    }
    for (const auto& [length, n] : lengths) instance.job.pieces.push_back({length * 10, n, ""});
    instance.job.stock.push_back({capacity * 10, std::nullopt});
    instances.push_back(std::move(instance));
  }
  return instances;
}

std::int64_t FirstFitBars(const CutJob& job, bool& valid) {
  const CutInstance instance = GroupJob(job);
  std::vector<std::int64_t> demand;
  for (const CutItem& item : instance.items) demand.push_back(item.demand);
  const std::vector<std::optional<std::int64_t>> unlimited(instance.stocks.size());
  const auto ffd = FirstFitDecreasing(instance, demand, unlimited);
  if (!ffd) return (valid = false), 0;
  CutPlan plan;
  plan.patterns = AssemblePatterns(job, instance, ffd->patterns, ffd->repeats);
  plan.barsUsed = BarsUsed(plan.patterns);
  plan.stockTotal = StockTotal(plan.patterns);
  valid = CheckPlan(job, plan).Ok();
  return plan.barsUsed;
}

// A workshop's job: 60 lengths between 300 and 3000 mm, some with a tenth, 2000 pieces.
CutJob LargeWorkshopJob() {
  std::mt19937 random(20240611);
  CutJob job;
  for (int k = 0; k < 60; ++k) {
    const std::int64_t length = 3000 + static_cast<std::int64_t>(random() % 27001);
    job.pieces.push_back({length, 1, ""});
  }
  for (int extra = 0; extra < 2000 - 60; ++extra) ++job.pieces[random() % 60].count;
  job.stock = {{60000, std::nullopt}, {120000, std::nullopt}};
  job.settings.kerf = 30;
  job.settings.trim = 100;
  return job;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: cutting_benchmark INSTANCES.txt...\n";
    return 2;
  }
  std::vector<Instance> instances;
  for (int a = 1; a < argc; ++a) {
    auto more = ReadInstances(argv[a]);
    if (more.empty()) {
      std::cerr << "cannot read " << argv[a] << "\n";
      return 2;
    }
    instances.insert(instances.end(), more.begin(), more.end());
  }

  bool ok = true;
  int optimal = 0, ffdOptimal = 0, proven = 0;
  std::vector<double> times;
  std::printf("%-9s %8s %6s %5s %7s %6s %10s %s\n", "instance", "optimum", "plan", "FFD",
              "bound", "proven", "time, ms", "check");
  for (const Instance& instance : instances) {
    SolveOptions options;
    options.timeLimitSeconds = 5;
    const auto plan = SolveCutPlan(instance.job, options);
    if (!plan) {
      std::printf("%-9s failed: %s\n", instance.name.c_str(), plan.Error().c_str());
      ok = false;
      continue;
    }
    const Status check = CheckPlan(instance.job, *plan);
    bool ffdValid = false;
    const std::int64_t ffd = FirstFitBars(instance.job, ffdValid);
    times.push_back(plan->seconds * 1000);
    optimal += plan->barsUsed == instance.optimum;
    ffdOptimal += ffd == instance.optimum;
    proven += plan->provenOptimal;
    ok = ok && check.Ok() && ffdValid && plan->barsUsed == instance.optimum;
    std::printf("%-9s %8lld %6lld %5lld %7lld %6s %10.1f %s\n", instance.name.c_str(),
                static_cast<long long>(instance.optimum), static_cast<long long>(plan->barsUsed),
                static_cast<long long>(ffd), static_cast<long long>(plan->lowerBoundBars),
                plan->provenOptimal ? "yes" : "no", plan->seconds * 1000,
                check.Ok() ? "valid" : check.Error().c_str());
  }
  std::sort(times.begin(), times.end());
  const double median = times.empty() ? 0 : times[times.size() / 2];
  const double slowest = times.empty() ? 0 : times.back();
  const int total = static_cast<int>(instances.size());
  std::printf("\noptimal: %d of %d (first-fit decreasing: %d of %d), proven optimal: %d\n",
              optimal, total, ffdOptimal, total, proven);
  std::printf("solve time: median %.1f ms (target < 50), slowest %.1f ms (target < 5000)\n",
              median, slowest);
  ok = ok && median < 50 && slowest < 5000;

  const CutJob large = LargeWorkshopJob();
  const auto plan = SolveCutPlan(large, {});
  if (!plan) {
    std::printf("60 lengths, 2000 pieces: failed: %s\n", plan.Error().c_str());
    return 1;
  }
  const Status check = CheckPlan(large, *plan);
  std::printf("\n60 lengths, 2000 pieces, stock 6000 and 12000 mm, kerf 3 mm, trim 10 mm:\n"
              "  %lld bars, %lld m of stock, bound %lld m, proven optimal: %s, %.1f ms "
              "(target < 1000), plan %s\n",
              static_cast<long long>(plan->barsUsed),
              static_cast<long long>(plan->stockTotal / 10000),
              static_cast<long long>(plan->lowerBoundLength / 10000),
              plan->provenOptimal ? "yes" : "no", plan->seconds * 1000,
              check.Ok() ? "valid" : check.Error().c_str());
  ok = ok && check.Ok() && plan->seconds < 1;
  return ok ? 0 : 1;
}
