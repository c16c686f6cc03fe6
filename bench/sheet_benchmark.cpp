// Solves the published two-dimensional cutting instances (README.md in the data directory):
// the 500 classic bin-packing instances 3-stage and Cintra's gcut sets 2-stage with three
// priced sheet sizes, each with and without rotation; checks every plan and prints a table per
// set and variant against the best known plans and the targets. Exit status 1 when a plan is
// invalid or beats a published lower bound; a missed target is printed, not failed; 2 on bad
// usage or unreadable data.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cutting_sets.h"
#include "sheet_cutting/sheet_checker.h"
#include "sheet_cutting/sheet_solver.h"
#include "sheet_report.h"
#include "sheet_sets.h"

namespace {

struct Options {
  std::string data;
  double timeLimit = SolveOptions{}.timeLimitSeconds;
  int sample = 0;
  bool verbose = false;
  bool rotation = true, fixed = true;
  bool classes = false, gcut = false;
};

const char kUsage[] =
    "usage: sheet_benchmark --data DIR [--time-limit SECONDS] [--sample N] [--verbose]\n"
    "                       [--rotation yes|no|both] [classes] [gcut]\n"
    "DIR holds classes.zip, classes_bounds.csv, guillotine_sets.zip and best_known/.\n"
    "--sample N solves about N instances per class and N of the gcut instances.\n";

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    const bool hasValue = a + 1 < argc;
    if (arg == "--data" && hasValue) {
      options.data = argv[++a];
    } else if (arg == "--time-limit" && hasValue) {
      options.timeLimit = std::atof(argv[++a]);
      if (options.timeLimit <= 0) return std::nullopt;
    } else if (arg == "--sample" && hasValue) {
      options.sample = std::atoi(argv[++a]);
      if (options.sample <= 0) return std::nullopt;
    } else if (arg == "--rotation" && hasValue) {
      const std::string value = argv[++a];
      if (value != "yes" && value != "no" && value != "both") return std::nullopt;
      options.rotation = value != "no";
      options.fixed = value != "yes";
    } else if (arg == "--verbose" || arg == "-v") {
      options.verbose = true;
    } else if (arg == "classes") {
      options.classes = true;
    } else if (arg == "gcut") {
      options.gcut = true;
    } else {
      return std::nullopt;
    }
  }
  if (!options.classes && !options.gcut) options.classes = options.gcut = true;
  if (options.data.empty()) return std::nullopt;
  return options;
}

// One set and variant to solve.
struct Variant {
  std::string title;
  bool rotation = false;
  bool countedInSheets = true;  // the classes; gcut counts cost
  SheetTargets targets;
};

// Solves one instance; what is wrong with the outcome goes to `errors`.
SheetResult Run(const SheetBenchInstance& instance, const Variant& variant, const Options& options,
                std::vector<std::string>& errors) {
  SheetResult result;
  result.bounds = variant.rotation ? instance.rotation : instance.fixed;
  const auto fail = [&](const std::string& what) {
    errors.push_back(variant.title + ", " + instance.name + ": " + what);
  };
  const SheetJob job = variant.rotation ? instance.job : WithoutRotation(instance.job);
  SolveOptions solve;
  solve.timeLimitSeconds = options.timeLimit;
  const auto start = std::chrono::steady_clock::now();
  const auto plan = SolveSheetPlan(job, solve);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!plan) {
    fail("no plan: " + plan.Error());
    return result;
  }
  result.value = static_cast<double>(variant.countedInSheets ? plan->sheetsUsed : plan->cost);
  result.proven = plan->provenOptimal;
  result.stopped = plan->stoppedByTimeLimit;
  if (const Status check = CheckSheetPlan(job, *plan); !check) {
    fail("invalid plan: " + check.Error());
  }
  if (result.value < result.bounds.lower) fail("the plan beats the published lower bound");
  // Only sheet counts are compared so: gcut's best known costs are not all whole.
  if (variant.countedInSheets &&
      static_cast<double>(plan->lowerBoundSheets) > result.bounds.bestKnown) {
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
    std::fflush(stdout);
  }
  return result;
}

void PrintMachine(const Options& options) {
  std::ifstream loadavg("/proc/loadavg");
  std::string one, five, fifteen;
  loadavg >> one >> five >> fifteen;
  std::printf("Machine: %u cores, load average %s %s %s\n", std::thread::hardware_concurrency(),
              one.c_str(), five.c_str(), fifteen.c_str());
  std::printf("Time limit per instance: %g s%s\n\n", options.timeLimit,
              options.sample
                  ? (", a sample of " + std::to_string(options.sample) + " per group").c_str()
                  : "");
}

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
      variant.targets.totalOverBest = 0.01;
      variant.targets.optimumShare = 0.95;
      variant.targets.slowestSeconds = 10;
    } else {
      variant.title = std::string("gcut1d–gcut12d, 2-stage, three priced sheet sizes, ") + turn +
                      " (cintra2008 2NH" + (rotation ? "R" : "O") + ")";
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
    SheetReport report(variant.title, classes ? "sheets" : "cost", variant.targets,
                       !options.verbose);
    if (options.verbose) std::printf("%s\n", variant.title.c_str());
    if (classes) {
      for (int cls = 1; cls <= 10; ++cls) {
        std::vector<const SheetBenchInstance*> members;
        for (const SheetBenchInstance& instance : instances) {
          if (instance.group == cls) members.push_back(&instance);
        }
        std::vector<SheetResult> results;
        for (std::size_t index : SampleIndices(members.size(), options.sample)) {
          results.push_back(Run(*members[index], variant, options, errors));
        }
        report.AddGroup("class " + std::to_string(cls), results);
      }
    } else {
      for (std::size_t index : SampleIndices(instances.size(), options.sample)) {
        report.AddGroup(instances[index].name, {Run(instances[index], variant, options, errors)});
      }
    }
    if (options.verbose) std::printf("\n");
    report.Finish();
  }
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
  std::printf("\n");
  std::vector<std::string> errors;
  if (options->classes) SolveSet(classes, true, *options, errors);
  if (options->gcut) SolveSet(gcut, false, *options, errors);
  for (const std::string& error : errors) std::printf("ERROR %s\n", error.c_str());
  return errors.empty() ? 0 : 1;
}
