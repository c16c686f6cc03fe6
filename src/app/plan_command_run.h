#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_files.h"
#include "app/command_line.h"
#include "cutting_plan/cut_model.h"
#include "foundation/expected.h"

// What the cutting commands (bars and sheets) do alike around their own reading, solving and
// writing of a plan.

// The options every cutting command has beside its stock and settings.
struct PlanCommandOptions {
  std::string input;
  std::string output;
  std::optional<FileFormat> format;  // none: a readable plan on standard output
  double timeLimitSeconds = 10;
  bool help = false;
};

// Each named length option's last value, at most `most`, into its target.
Status ReadLengthOptions(const GivenOptions& given,
                         std::initializer_list<std::pair<const char*, Tenths*>> targets,
                         Tenths most);
// --time-limit's seconds, when given.
Status ReadTimeLimit(const GivenOptions& given, PlanCommandOptions& options);
// --out and its kind, when given: one of `accepted`, which `kinds` lists for the message.
Status ReadOutputOption(const GivenOptions& given, std::initializer_list<FileFormat> accepted,
                        const std::string& kinds, PlanCommandOptions& options);

// Prints the help, or reads the input file and hands its bytes to `solveAndWrite`; a failure
// of either is said on `err`. The exit code.
int RunOnInputFile(const PlanCommandOptions& options, std::ostream& out, std::ostream& err,
                   const std::function<Status(const std::string& bytes)>& solveAndWrite);

// Says on `err` why the options could not be read, pointing to the help. The exit code.
int ComplainOfOptions(std::ostream& err, const std::string& message);

// Input files larger than this are refused before they are read: the commands hold a file
// and its text at once.
inline constexpr std::uintmax_t kMostInputBytes = 256ull * 1024 * 1024;
// The whole input file, or why not: it cannot be read, or is larger than kMostInputBytes.
Expected<std::string> ReadInputFile(const std::string& path);

// "metal-calculator: FILE: Предупреждение: ..." on `err` for each warning of its reader.
void PrintReadWarnings(std::ostream& err, const std::string& file,
                       const std::vector<std::string>& warnings);

// Runs a command, saying in Russian on `err` that memory ran out should it run out (a job too
// large to hold), with the exit code of bad input, rather than aborting.
int RunWithinMemory(std::ostream& err, const std::function<int()>& command);

// RunOnInputFile once the options were read, or ComplainOfOptions when they could not be.
template <class Options, class SolveAndWrite>
int RunPlanCommand(const Expected<Options>& options, std::ostream& out, std::ostream& err,
                   SolveAndWrite solveAndWrite) {
  if (!options) return ComplainOfOptions(err, options.Error());
  return RunOnInputFile(*options, out, err,
                        [&](const std::string& bytes) { return solveAndWrite(*options, bytes); });
}

// How a command makes each output of its plan; one left empty is not offered.
struct PlanOutputs {
  std::function<Expected<std::string>()> text;  // the readable plan for standard output
  std::function<Expected<std::string>()> json;
  std::function<Expected<std::string>()> csv;
  std::function<Expected<std::string>()> dxf;
  std::function<Status(const std::string& path)> xlsx;
  std::function<Status(const std::string& path)> pdf;
};

// The plan printed on standard output, or written whole into the output file by its kind.
Status WritePlanOutput(const PlanCommandOptions& options, const PlanOutputs& outputs,
                       std::ostream& out);
