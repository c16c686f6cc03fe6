// Solves the published two-dimensional cutting instances (README.md in the data directory):
// the 500 classic bin-packing instances 3-stage and Cintra's gcut sets 2-stage with three
// priced sheet sizes, each with and without rotation; and our own workshop jobs, each twice to
// see that it gives the same plan. Checks every plan and prints a table per set and variant
// against the best known plans and the targets. Exit status 1 when a plan is invalid, beats a
// published lower bound, or a job's second plan differs from its first; a missed target is
// printed, not failed; 2 on bad usage or unreadable data.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_options.h"
#include "cutting_plan/length_text.h"
#include "cutting_sets.h"
#include "sheet_cutting/sheet_checker.h"
#include "sheet_cutting/sheet_solver.h"
#include "sheet_report.h"
#include "sheet_sets.h"
#include "sheet_workshop_jobs.h"

namespace {

struct Options : BenchOptions {
  // Which variants to solve. `rotation` asks for the one where parts may turn and `fixed` for the
  // one where they may not. Both start true, so leaving out --rotation means the same as "both".
  bool rotation = true, fixed = true;
  // These stay false until a set is named, which lets ParseOptions tell "none named" from a choice
  // and then turn on all three.
  bool classes = false, gcut = false, workshop = false;
};

// The large workshop job should take less than this.
constexpr double kLargeJobTargetSeconds = 2;

const char kUsage[] =
    "usage: sheet_benchmark --data DIR [--time-limit SECONDS] [--sample N] [--verbose]\n"
    "                       [--rotation yes|no|both] [classes] [gcut] [workshop]\n"
    "DIR holds classes.zip, classes_bounds.csv, guillotine_sets.zip and best_known/;\n"
    "the workshop jobs need none. All sets when none is named.\n"
    "--sample N solves about N instances per class, N of the gcut instances and N workshop\n"
    "jobs. --rotation applies to the published sets; the workshop jobs say their own.\n";

// Returns nothing on bad usage, which main answers with the usage text and exit status 2. The
// options shared with other benchmarks are tried first, and only what ReadCommonOption does not
// take is looked at here.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int a = 1; a < argc; ++a) {
    const OptionRead common = ReadCommonOption(argc, argv, a, options);
    if (common == OptionRead::Bad) return std::nullopt;
    if (common == OptionRead::Taken) continue;
    const std::string arg = argv[a];
    // A trailing --rotation without a value matches no branch below and so ends in the final else,
    // refused like an unknown argument.
    const bool hasValue = a + 1 < argc;
    if (arg == "--rotation" && hasValue) {
      const std::string value = argv[++a];
      if (value != "yes" && value != "no" && value != "both") return std::nullopt;
      // Each value clears only the opposite flag: "yes" gives rotation true and fixed false, "no"
      // the reverse, "both" leaves the two true. Both flags are written each time, so the last
      // --rotation on the command line decides.
      options.rotation = value != "no";
      options.fixed = value != "yes";
    } else if (arg == "classes") {
      options.classes = true;
    } else if (arg == "gcut") {
      options.gcut = true;
    } else if (arg == "workshop") {
      options.workshop = true;
    } else {
      return std::nullopt;
    }
  }
  if (!options.classes && !options.gcut && !options.workshop) {
    options.classes = options.gcut = options.workshop = true;
  }
  // Must follow the default above: with no set named, the published ones have just been switched
  // on and need the directory. Only a run of the workshop jobs alone can do without --data.
  if (options.data.empty() && (options.classes || options.gcut)) return std::nullopt;
  return options;
}

// One set and variant to solve.
struct Variant {
  std::string title;
  bool rotation = false;
  // Decides which total of the plan becomes the result's value, which of the solver's bounds is
  // listed, and whether that bound is compared with the best known plan.
  bool countedInSheets = true;  // the classes; gcut counts cost
  SheetTargets targets;
};

// A plan and how long it took to find.
struct TimedPlan {
  Expected<SheetPlan> plan;
  double seconds = 0;
};

// Measures elapsed time, not processor time, so other load on the machine shows in the figures.
// The steady clock keeps a change of the system time out of them. The time is also recorded when
// the solver returns an error instead of a plan.
TimedPlan TimedSolve(const SheetJob& job, const Options& options) {
  SolveOptions solve;
  solve.timeLimitSeconds = options.timeLimit;
  const auto start = std::chrono::steady_clock::now();
  auto plan = SolveSheetPlan(job, solve);
  return {std::move(plan),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

// Solves one instance; what is wrong with the outcome goes to `errors`.
SheetResult Run(const SheetBenchInstance& instance, const Variant& variant, const Options& options,
                std::vector<std::string>& errors) {
  SheetResult result;
  // Set before solving, so that an instance left without a plan still brings its published bounds
  // into the sums of the report.
  result.bounds = variant.rotation ? instance.rotation : instance.fixed;
  const auto fail = [&](const std::string& what) {
    errors.push_back(variant.title + ", " + instance.name + ": " + what);
  };
  // The solver and the checker below must get this same job, so that a plan is judged by the rules
  // it was solved under.
  const SheetJob job = variant.rotation ? instance.job : WithoutRotation(instance.job);
  const TimedPlan solved = TimedSolve(job, options);
  const Expected<SheetPlan>& plan = solved.plan;
  result.seconds = solved.seconds;
  if (!plan) {
    fail("no plan: " + plan.Error());
    return result;
  }
  result.value = static_cast<double>(variant.countedInSheets ? plan->sheetsUsed : plan->cost);
  result.proven = plan->provenOptimal;
  result.stopped = plan->stoppedByTimeLimit;
  // An invalid plan does not end the function: its value is still compared with the bounds and
  // still enters the table, and the error recorded here makes the exit status 1.
  if (const Status check = CheckSheetPlan(job, *plan); !check) {
    fail("invalid plan: " + check.Error());
  }
  // Reaching the bound is fine, going under it is not: with a lower bound of 20, a value of 20
  // passes and 19 is an error.
  if (result.value < result.bounds.lower) fail("the plan beats the published lower bound");
  // Only sheet counts are compared so: gcut's best known costs are not all whole.
  if (variant.countedInSheets &&
      static_cast<double>(plan->lowerBoundSheets) > result.bounds.bestKnown) {
    // Such a bound says that the published plan cannot exist: a solver's bound of 21 sheets
    // contradicts a known plan with 20.
    fail("the solver's bound is above a published plan");
  }
  if (options.verbose) {
    std::printf("  %-22s LB %9.0f best %9.0f  %s %9.0f  bound %9lld  %-6s %-7s %8.0f ms%s\n",
                instance.name.c_str(), result.bounds.lower, result.bounds.bestKnown,
                variant.countedInSheets ? "sheets" : "cost", result.value,
                static_cast<long long>(variant.countedInSheets ? plan->lowerBoundSheets
                                                               : plan->lowerBoundCost),
                plan->provenOptimal ? "proven" : "", plan->stoppedByTimeLimit ? "stopped" : "",
                result.seconds * 1000,
                result.value < result.bounds.bestKnown ? "  below the best known" : "");
    // Output to a pipe or file is buffered in blocks; the flush makes each instance show up as
    // soon as it is solved, in a run that may take hours.
    std::fflush(stdout);
  }
  return result;
}

// Printed with the results because the times depend on the machine and on what else it is running.
// Where /proc/loadavg cannot be read the three strings stay empty and the line is printed without
// them; a core count of 0 means that the library could not tell.
void PrintMachine(const Options& options) {
  std::ifstream loadavg("/proc/loadavg");
  std::string one, five, fifteen;
  loadavg >> one >> five >> fifteen;
  std::printf("Machine: %u cores, load average %s %s %s\n", std::thread::hardware_concurrency(),
              one.c_str(), five.c_str(), fifteen.c_str());
  // The temporary string for the sample lives until the end of this statement, so its c_str() is
  // valid inside printf. Storing that pointer in a variable first would leave it dangling.
  std::printf("Time limit per instance: %g s%s\n\n", options.timeLimit,
              options.sample
                  ? (", a sample of " + std::to_string(options.sample) + " per group").c_str()
                  : "");
}

// Gives the variants asked for, the one with rotation first. `classes` selects the title, the
// measure and the targets; the report prints a target only when it is above zero.
std::vector<Variant> Variants(const Options& options, bool classes) {
  std::vector<Variant> variants;
  for (const bool rotation : {true, false}) {
    if (!(rotation ? options.rotation : options.fixed)) continue;
    Variant variant;
    variant.rotation = rotation;
    variant.countedInSheets = classes;
    const std::string turn = rotation ? "rotation" : "no rotation";
    if (classes) {
      variant.title = "Classes 1–10, 3-stage, first cuts horizontal, " + turn + " (LB_" +
                      (rotation ? "R" : "O") + ", UB_3NH" + (rotation ? "R" : "O") + ")";
      // Applies to the sum over all classes: for a best known total of 7000 sheets, up to 7070
      // meet it.
      variant.targets.totalOverBest = 0.01;
      variant.targets.optimumShare = 0.95;
      variant.targets.slowestSeconds = 10;
    } else {
      variant.title = std::string("gcut1d–gcut12d, 2-stage, three priced sheet sizes, ") + turn +
                      " (cintra2008 2NH" + (rotation ? "R" : "O") + ")";
      // Applies to each table row, and for gcut a row is a single instance: a best known cost of
      // 10000 allows 10050.
      variant.targets.eachOverBest = 0.005;
    }
    variants.push_back(variant);
  }
  return variants;
}

// Solves every variant of one set, a group at a time: the classes by class, gcut by instance.
void SolveSet(const std::vector<SheetBenchInstance>& instances, bool classes,
              const Options& options, std::vector<std::string>& errors) {
  for (const Variant& variant : Variants(options, classes)) {
    // Streams rows only without --verbose. With it, the lines Run prints per instance would break
    // up the table, so the report holds its rows back until Finish.
    SheetReport report(variant.title, classes ? "sheets" : "cost", variant.targets,
                       !options.verbose);
    if (options.verbose) std::printf("%s\n", variant.title.c_str());
    if (classes) {
      for (int cls = 1; cls <= 10; ++cls) {
        // Points into `instances`, which stays unchanged while the pointers are in use.
        std::vector<const SheetBenchInstance*> members;
        for (const SheetBenchInstance& instance : instances) {
          if (instance.group == cls) members.push_back(&instance);
        }
        std::vector<SheetResult> results;
        // Sampling inside each class keeps every class in the table, however small the sample.
        for (std::size_t index : SampleIndices(members.size(), options.sample)) {
          results.push_back(Run(*members[index], variant, options, errors));
        }
        report.AddGroup("class " + std::to_string(cls), results);
      }
    } else {
      for (std::size_t index : SampleIndices(instances.size(), options.sample)) {
        // A group of one, so the row's excess over the best known is that instance's own, as the
        // target for each instance requires.
        report.AddGroup(instances[index].name, {Run(instances[index], variant, options, errors)});
      }
    }
    if (options.verbose) std::printf("\n");
    report.Finish();
  }
}

// "1500 × 3000 ≤ 4 / 2000 × 6000; kerf 3; trim 10; some parts fixed", for the listing.
std::string JobSummary(const SheetJob& job) {
  std::string text;
  for (const SheetSize& sheet : job.sheets) {
    text += (text.empty() ? "" : " / ") + SheetSizeText(sheet);
    // The limit is optional; a size without one is listed with no "≤".
    if (sheet.limit) text += " ≤ " + std::to_string(*sheet.limit);
  }
  const auto turning = std::count_if(job.parts.begin(), job.parts.end(),
                                     [](const SheetPart& part) { return part.mayRotate; });
  // Signed like the result of count_if, so that the two can be compared without mixing signed and
  // unsigned. In the text below, nothing is said when every part may turn, which also covers a job
  // without parts.
  const auto size = static_cast<std::ptrdiff_t>(job.parts.size());
  return text + "; kerf " + MillimetreText(job.settings.kerf) + "; trim " +
         MillimetreText(job.settings.trim) +
         (turning == size ? ""
          : turning == 0  ? "; no rotation"
                          : "; some parts fixed");
}

bool SamePlacement(const PlacedPart& a, const PlacedPart& b) {
  return a.part == b.part && a.x == b.x && a.y == b.y && a.length == b.length &&
         a.width == b.width && a.rotated == b.rotated;
}

// Where two plans of one job first differ; empty when they are the same, part for part.
std::string PlanDifference(const SheetPlan& a, const SheetPlan& b) {
  // Has to come first: the loop below walks the patterns of `a` and uses the same index in `b`.
  // The comparison goes by position, so the same patterns in another order count as a difference.
  // The number of parts is checked before the parts for the same reason.
  if (a.patterns.size() != b.patterns.size()) {
    return std::to_string(a.patterns.size()) + " patterns, then " +
           std::to_string(b.patterns.size());
  }
  for (std::size_t p = 0; p < a.patterns.size(); ++p) {
    const SheetPattern& first = a.patterns[p];
    const SheetPattern& second = b.patterns[p];
    const std::string where = "pattern " + std::to_string(p + 1) + ": ";
    if (first.sheet != second.sheet) return where + "another sheet size";
    if (first.repeat != second.repeat) return where + "repeated otherwise";
    if (first.parts.size() != second.parts.size()) return where + "another number of parts";
    for (std::size_t k = 0; k < first.parts.size(); ++k) {
      if (!SamePlacement(first.parts[k], second.parts[k])) {
        return where + "part " + std::to_string(k + 1) + " placed otherwise";
      }
    }
  }
  // Reached only when all patterns agree. Whether the time limit stopped a solve is not compared
  // here; RunTwice looks at that itself.
  if (a.sheetsUsed != b.sheetsUsed || a.cost != b.cost || a.lowerBoundCost != b.lowerBoundCost ||
      a.lowerBoundSheets != b.lowerBoundSheets || a.provenOptimal != b.provenOptimal) {
    return "the same patterns, other totals or bounds";
  }
  return "";
}

// Solves a workshop job twice and checks both plans; what is wrong goes to `errors`.
SheetWorkshopResult RunTwice(const SheetBenchInstance& instance, const Options& options,
                             std::vector<std::string>& errors) {
  SheetWorkshopResult outcome;
  const auto fail = [&](const std::string& what) {
    errors.push_back("workshop, " + instance.name + ": " + what);
  };
  const TimedPlan first = TimedSolve(instance.job, options);
  const TimedPlan second = TimedSolve(instance.job, options);
  // The slower solve counts, so a target is met only if both solves meet it.
  outcome.result.seconds = std::max(first.seconds, second.seconds);
  for (const TimedPlan* solved : {&first, &second}) {
    const char* which = solved == &first ? "first solve" : "second solve";
    if (!solved->plan) {
      fail(std::string(which) + ", no plan: " + solved->plan.Error());
    } else if (const Status check = CheckSheetPlan(instance.job, *solved->plan); !check) {
      fail(std::string(which) + ", invalid plan: " + check.Error());
    }
  }
  // Without two plans there is nothing to compare; the caller gets the time, and `errors` already
  // says which solve failed.
  if (!first.plan || !second.plan) return outcome;
  const SheetPlan& plan = *first.plan;
  const std::string difference = PlanDifference(plan, *second.plan);
  outcome.samePlanTwice = difference.empty();
  if (!difference.empty()) {
    // The time limit depends on the clock, so two solves it cuts short may stop at different
    // points. The message mentions this as a likely cause, but the difference is still an error.
    fail("the second plan differs from the first (" + difference + ")" +
         (plan.stoppedByTimeLimit || second.plan->stoppedByTimeLimit
              ? ", the time limit cut a solve short"
              : ""));
  }
  // The figures come from the first plan. The bounds are left alone, since our own jobs have no
  // published ones.
  outcome.result.value = static_cast<double>(plan.sheetsUsed);
  // Proven needs both solves, stopped takes only one, so the table shows the weaker of the two
  // outcomes.
  outcome.result.proven = plan.provenOptimal && second.plan->provenOptimal;
  outcome.result.stopped = plan.stoppedByTimeLimit || second.plan->stoppedByTimeLimit;
  if (options.verbose) {
    // Sums the counts because one entry in `parts` stands for several equal pieces: entries with
    // counts 3 and 5 are 8 parts in 2 sizes.
    std::int64_t parts = 0;
    for (const SheetPart& part : instance.job.parts) parts += part.count;
    std::printf(
        "  %-12s %4lld parts %3zu sizes  sheets %4lld  bound %4lld  %-6s %-7s %-9s "
        "%8.0f %8.0f ms  %s\n",
        instance.name.c_str(), static_cast<long long>(parts), instance.job.parts.size(),
        static_cast<long long>(plan.sheetsUsed), static_cast<long long>(plan.lowerBoundSheets),
        plan.provenOptimal ? "proven" : "", outcome.result.stopped ? "stopped" : "",
        outcome.samePlanTwice ? "" : "DIFFERENT", first.seconds * 1000, second.seconds * 1000,
        JobSummary(instance.job).c_str());
    std::fflush(stdout);
  }
  return outcome;
}

// Solves the workshop jobs, each twice; the first of them is the large job.
void SolveWorkshop(const Options& options, std::vector<std::string>& errors) {
  const std::string title =
      "Workshop jobs, 3-stage, 1–3 sheet sizes, kerf and trim, each solved twice";
  if (options.verbose) std::printf("%s (ms: first and second solve)\n", title.c_str());
  const std::vector<SheetBenchInstance> jobs = SheetWorkshopJobs();
  std::vector<SheetWorkshopResult> results;
  // Stays empty when the sample leaves out job 0, and the report then prints no line for the large
  // job's target.
  std::optional<double> largeJobSeconds;
  for (std::size_t index : SampleIndices(jobs.size(), options.sample)) {
    results.push_back(RunTwice(jobs[index], options, errors));
    // The large job is known only by its place at the front of SheetWorkshopJobs(), so reordering
    // that list would time another job against its target.
    if (index == 0) largeJobSeconds = results.back().result.seconds;
  }
  if (options.verbose) std::printf("\n");
  PrintSheetWorkshopReport(title, results, largeJobSeconds, kLargeJobTargetSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  // Read everything first, so that a missing file stops the run before hours of solving.
  std::vector<SheetBenchInstance> classes, gcut;
  if (options->classes) {
    auto read = ReadClassInstances(options->data);
    if (!read) {
      std::cerr << read.Error() << "\n";
      return 2;
    }
    classes = std::move(*read);
  }
  if (options->gcut) {
    auto read = ReadGcutInstances(options->data);
    if (!read) {
      std::cerr << read.Error() << "\n";
      return 2;
    }
    gcut = std::move(*read);
  }
  PrintMachine(*options);
  if (options->classes) {
    std::printf("Read %zu classic instances (classes.zip, classes_bounds.csv).\n", classes.size());
  }
  if (options->gcut) {
    std::printf("Read %zu gcut instances (guillotine_sets.zip, best_known/).\n", gcut.size());
  }
  if (options->classes || options->gcut) std::printf("\n");
  // Shared by all sets and printed after the last table, so that errors do not get lost between
  // the rows; a single entry makes the exit status 1.
  std::vector<std::string> errors;
  if (options->classes) SolveSet(classes, true, *options, errors);
  if (options->gcut) SolveSet(gcut, false, *options, errors);
  if (options->workshop) SolveWorkshop(*options, errors);
  for (const std::string& error : errors) std::printf("ERROR %s\n", error.c_str());
  return errors.empty() ? 0 : 1;
}
