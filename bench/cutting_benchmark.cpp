// Solves the published one-dimensional cutting sets, our own workshop jobs and jobs of
// thousands of lengths (cutting_many_lengths.h), checks every plan, and prints one row per set:
// how many plans are optimal and proven, how first-fit decreasing does, how long the solves take
// against their targets. Exit status 1 when a plan is invalid, beats a proven optimum, or a
// bound contradicts a known plan; 2 on bad usage.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench_options.h"
#include "cutting_many_lengths.h"
#include "cutting_plan/cut_instance.h"
#include "cutting_plan/cut_solver.h"
#include "cutting_plan/first_fit.h"
#include "cutting_plan/plan_assembly.h"
#include "cutting_plan/plan_checker.h"
#include "cutting_report.h"
#include "cutting_sets.h"
#include "workshop_jobs.h"

namespace {

// The common options plus those of this benchmark. An empty `sets` means that every set is run.
struct Options : BenchOptions {
  std::vector<std::string> sets;
  std::uint64_t workshopSeed = kWorkshopSeed;
  int workshopJobs = kWorkshopJobs;
};

const char kUsage[] =
    "usage: cutting_benchmark [--data DIR] [--time-limit SECONDS] [--sample N] [--verbose]\n"
    "                         [--workshop-seed N] [--workshop-jobs M] [SET...]\n"
    "DIR holds the published sets (binpack*.txt, *.zip, optima.tsv). The workshop set is M jobs\n"
    "(60) drawn from seeds N, N + 1, ...: another N checks a change beyond the jobs tuned on.\n"
    "The many-lengths set is three jobs of 100,000 rows of 2,000 lengths (cutting_job_csv writes\n"
    "one as the pieces file of the command line).\n"
    "SET (all when none is named):";

// Gives nullopt for any argument it cannot use, and main then prints the usage. Set names are only
// collected here; main compares them with the keys of AllSets.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int a = 1; a < argc; ++a) {
    // The common options come first. When one has a value, the call leaves `a` on that value, so
    // the loop's ++a lands on the next argument: in "--sample 5 ai", `a` goes from 1 to 2 and then
    // to 3.
    const OptionRead common = ReadCommonOption(argc, argv, a, options);
    if (common == OptionRead::Bad) return std::nullopt;
    if (common == OptionRead::Taken) continue;
    const std::string arg = argv[a];
    const bool hasValue = a + 1 < argc;
    if (arg == "--workshop-seed" && hasValue) {
      const std::optional<std::int64_t> seed = ReadWholeNumber(argv[++a]);
      // A negative seed has to stop here, since the cast to unsigned would turn -1 into the
      // largest 64-bit number.
      if (!seed || *seed < 0) return std::nullopt;
      options.workshopSeed = static_cast<std::uint64_t>(*seed);
    } else if (arg == "--workshop-jobs" && hasValue) {
      const std::optional<std::int64_t> jobs = ReadWholeNumber(argv[++a]);
      // The range is checked while the number is still 64 bits wide, so the cast to int below
      // cannot cut it.
      if (!jobs || *jobs <= 0 || *jobs > 100'000) return std::nullopt;
      options.workshopJobs = static_cast<int>(*jobs);
    } else if (!arg.empty() && arg[0] != '-') {
      options.sets.push_back(arg);
    } else {
      // Reached by unknown options, by an empty argument, and by known options given last without
      // their value.
      return std::nullopt;
    }
  }
  return options;
}

// First-fit decreasing's plan, as the solver's baseline; empty when it is invalid.
std::optional<CutPlan> FirstFitPlan(const CutJob& job) {
  const CutInstance instance = GroupJob(job);
  // `demand` and `limits` run parallel to instance.items and instance.stocks, so their order must
  // stay that of the instance. A stock without a limit keeps its place as an empty optional.
  std::vector<std::int64_t> demand;
  for (const CutItem& item : instance.items) demand.push_back(item.demand);
  std::vector<std::optional<std::int64_t>> limits;
  for (const StockKind& stock : instance.stocks) limits.push_back(stock.limit);
  const auto ffd = FirstFitDecreasing(instance, demand, limits);
  if (!ffd) return std::nullopt;
  CutPlan plan;
  // The heuristic's patterns refer to the grouped instance; they are assembled against the job so
  // that the totals and CheckPlan see a plan of the same form as the solver's.
  plan.patterns = AssemblePatterns(job, instance, ffd->patterns, ffd->repeats);
  plan.barsUsed = BarsUsed(plan.patterns);
  plan.stockTotal = StockTotal(plan.patterns);
  if (!CheckPlan(job, plan)) return std::nullopt;
  return plan;
}

// "stock 6000 ≤ 5 / 12000; kerf 3; trim 10; 25 lengths; 812 pieces", for the listing.
std::string JobSummary(const CutJob& job) {
  std::string text = "stock";
  for (const StockLength& stock : job.stock) {
    // Comparing addresses finds the first stock length, which gets a space before it where the
    // others get a slash.
    text += (&stock == &job.stock.front() ? " " : " / ") + MillimetreText(stock.length);
    if (stock.limit) text += " ≤ " + std::to_string(*stock.limit);
  }
  std::int64_t pieces = 0;
  std::set<Tenths> lengths;  // one length under several labels is one
  for (const PieceDemand& piece : job.pieces) {
    // Rows of 4 and 6 pieces, both 1200 mm long but labelled differently, add up to 10 pieces of 1
    // length.
    pieces += piece.count;
    lengths.insert(piece.length);
  }
  return text + "; kerf " + MillimetreText(job.settings.kerf) + "; trim " +
         MillimetreText(job.settings.trim) + "; " + std::to_string(lengths.size()) + " lengths; " +
         std::to_string(pieces) + " pieces";
}

// Solves one instance; what is wrong with the outcome goes to `errors`.
InstanceResult Run(const BenchInstance& instance, const Options& options,
                   std::vector<std::string>& errors) {
  // Filled by position: the order must match the first three members of InstanceResult. The rest
  // keep their defaults until the solver has answered.
  InstanceResult result{instance.lowerBound, instance.upperBound, OptimalBars(instance)};
  // Records an error without ending the run, so one instance can add several, each beginning with
  // its name.
  const auto fail = [&](const std::string& what) { errors.push_back(instance.name + ": " + what); };
  SolveOptions solve;
  solve.timeLimitSeconds = options.timeLimit;
  // Only the solver call lies between the two clock readings; the checks and first-fit decreasing
  // below do not count towards the time targets.
  const auto start = std::chrono::steady_clock::now();
  const auto plan = SolveCutPlan(instance.job, solve);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Everything below reads *plan, so a failed solve returns here. Its result still goes to the
  // report as an instance, with its time and nothing proven.
  if (!plan) {
    fail("no plan: " + plan.Error());
    return result;
  }
  result.bars = plan->barsUsed;
  result.proven = plan->provenOptimal;
  result.provenBars = plan->provenFewestBars;
  result.stopped = plan->stoppedByTimeLimit;
  if (const Status check = CheckPlan(instance.job, *plan); !check) {
    fail("invalid plan: " + check.Error());
  }
  // No valid plan can use fewer bars than a true lower bound, so this means that the plan, the job
  // as read or the published figure is wrong.
  if (instance.lowerBound && plan->barsUsed < *instance.lowerBound) {
    fail("fewer bars than the proven optimum");
  }
  // The solver's own bound is tested as well: if a plan of 50 bars is known, a claim that at least
  // 51 are needed is false.
  if (instance.upperBound && plan->lowerBoundBars > *instance.upperBound) {
    fail("the bound is above a known plan");
  }
  const auto ffd = FirstFitPlan(instance.job);
  if (!ffd) fail("first-fit decreasing gave no valid plan");
  // Published sets: the optimal count; our own jobs: the solver's bound on length.
  if (ffd) {
    // Where the published bounds differ, optimalBars is the lower one, so first-fit decreasing
    // counts as optimal only when it reaches that. Without published bounds its total stock length
    // is compared with the solver's bound on length.
    result.ffdOptimal = result.optimalBars ? ffd->barsUsed == *result.optimalBars
                                           : ffd->stockTotal == plan->lowerBoundLength;
  }
  if (options.verbose) {
    // A bound that is not published prints as "-". The strings made here live until the printf
    // call ends, which is what lets c_str() be passed to it.
    const auto known = [](const std::optional<std::int64_t>& n) {
      return n ? std::to_string(*n) : std::string("-");
    };
    std::printf(
        "  %-24s LB %4s UB %4s  bars %5lld  bound %5lld  FFD %5lld  patterns %4zu  %-6s %-11s %-7s "
        "%8.0f ms  %s; length %s mm, FFD %s mm\n",
        instance.name.c_str(), known(instance.lowerBound).c_str(),
        known(instance.upperBound).c_str(), static_cast<long long>(plan->barsUsed),
        static_cast<long long>(plan->lowerBoundBars),
        static_cast<long long>(ffd ? ffd->barsUsed : 0), plan->patterns.size(),
        plan->provenOptimal ? "proven" : "", plan->provenFewestBars ? "bars proven" : "",
        plan->stoppedByTimeLimit ? "stopped" : "", result.seconds * 1000,
        JobSummary(instance.job).c_str(), MillimetreText(plan->stockTotal).c_str(),
        MillimetreText(ffd ? ffd->stockTotal : 0).c_str());
    // Flushed per instance so that the listing keeps up with the solves when the output goes to a
    // file or a pipe.
    std::fflush(stdout);
  }
  return result;
}

// Puts the conditions of the run above the results, since the times depend on them. Where
// /proc/loadavg cannot be read, the three strings stay empty and the line is printed without
// figures.
void PrintMachine(const Options& options) {
  std::ifstream loadavg("/proc/loadavg");
  std::string one, five, fifteen;
  loadavg >> one >> five >> fifteen;
  std::printf("Machine: %u cores, load average %s %s %s\n", std::thread::hardware_concurrency(),
              one.c_str(), five.c_str(), fifteen.c_str());
  std::printf("Time limit per instance: %g s%s\n\n", options.timeLimit,
              options.sample
                  ? (", a sample of " + std::to_string(options.sample) + " per set").c_str()
                  : "");
}

}  // namespace

int main(int argc, char** argv) {
  // The sets start without instances; each is filled only when its turn comes in the loop below.
  // The list is needed this early to check the names given and to print the keys in the usage.
  std::vector<BenchSet> sets = AllSets();
  const auto options = ParseOptions(argc, argv);
  bool known = options.has_value();
  // When parsing failed there are no options to read, so the loop runs over an empty list and
  // `known` stays false. One unknown name among good ones is enough to refuse the command line.
  for (const std::string& name : options ? options->sets : std::vector<std::string>{}) {
    known = known && std::any_of(sets.begin(), sets.end(),
                                 [&](const BenchSet& set) { return set.key == name; });
  }
  if (!known) {
    std::cerr << kUsage;
    for (const BenchSet& set : sets) std::cerr << " " << set.key;
    std::cerr << "\n";
    return 2;
  }
  const auto wanted = [&](const BenchSet& set) {
    return options->sets.empty() || std::count(options->sets.begin(), options->sets.end(), set.key);
  };
  // A set with files is a published one; a set without is generated and needs no directory. So
  // `--data` is asked for only when at least one wanted set has files.
  const bool published = std::any_of(sets.begin(), sets.end(), [&](const BenchSet& set) {
    return wanted(set) && !set.files.empty();
  });
  if (published && options->data.empty()) {
    std::cerr << "the published sets need --data DIR\n";
    return 2;
  }

  PrintMachine(*options);
  if (published) {
    for (const std::string& file : UnreadFiles(options->data)) {
      std::printf("Note: %s in %s belongs to no set and is not read.\n\n", file.c_str(),
                  options->data.c_str());
    }
  }
  // Under the per-instance listing the report holds its rows back, so that the table is not broken
  // up by the listing.
  BenchReport report(!options->verbose);
  std::vector<std::string> errors;
  for (BenchSet& set : sets) {
    if (!wanted(set)) continue;
    if (set.files.empty()) {
      // Generated sets are told apart by key: anything other than "many-lengths" without files
      // gets the workshop jobs, so a new generated set needs its own branch here.
      const std::vector<BenchInstance> jobs =
          set.key == "many-lengths" ? ManyLengthsJobs()
                                    : WorkshopJobs(options->workshopSeed, options->workshopJobs);
      // The jobs are all generated and then thinned evenly: a sample of 10 from 60 takes jobs 0,
      // 6, 12 and so on to 54.
      for (std::size_t index : SampleIndices(jobs.size(), options->sample)) {
        set.instances.push_back(jobs[index]);
      }
    } else if (const Status loaded = LoadPublishedSet(options->data, set, options->sample);
               !loaded) {
      std::cerr << loaded.Error() << "\n";
      return 2;
    }
    if (options->verbose) std::printf("%s\n", set.title.c_str());
    std::vector<InstanceResult> results;
    std::vector<std::string> setErrors;
    for (const BenchInstance& instance : set.instances) {
      results.push_back(Run(instance, *options, setErrors));
    }
    // The set's title goes in front of the instance name that `fail` has already added, so an
    // error can be traced once all the sets are done.
    for (const std::string& error : setErrors) errors.push_back(set.title + ", " + error);
    report.AddSet(set, results);
    if (options->verbose) std::printf("\n");
  }
  // Must follow the last AddSet, as it prints the held rows and the total. The errors come after
  // the table, where they end the output.
  report.Finish();
  for (const std::string& error : errors) std::printf("ERROR %s\n", error.c_str());
  // Only errors decide the status: a missed time target shows in the table and still exits with 0.
  return errors.empty() ? 0 : 1;
}
