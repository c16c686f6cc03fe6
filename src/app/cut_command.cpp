/*
 * Runs the cutting of bars from arguments to exit code. ParseOptions fills an Options, then
 * RunPlanCommand prints the help or reads the input file and passes its bytes to SolveAndWrite,
 * which reads the pieces, solves the plan and hands it to WritePlan. Failures travel back as
 * values and are printed by the shared runner, while warnings about the pieces are printed on the
 * way. The outputs are functions, so only the one chosen is made.
 */
#include "app/cut_command.h"

#include <optional>
#include <utility>

#include "app/command_files.h"
#include "app/command_line.h"
#include "app/command_values.h"
#include "app/plan_command_run.h"
#include "bill_cutting/cut_cards_pdf.h"
#include "bill_cutting/group_plan.h"
#include "cutting_plan/cut_solver.h"
#include "cutting_plan/length_text.h"
#include "cutting_plan/pieces_csv.h"
#include "cutting_plan/plan_json.h"
#include "cutting_plan/plan_table.h"
#include "cutting_plan/plan_xlsx.h"

namespace {

// Deriving from PlanCommandOptions lets the shared helpers fill in and read the common part, while
// stock and settings stay with this command.
struct Options : PlanCommandOptions {
  std::vector<StockLength> stock;
  CutSettings settings;
};

// "6000" or "12000:10" (at most ten bars of 12 m).
Expected<StockLength> StockOption(const std::string& text) {
  // Without a colon find gives npos and substr(0, npos) is the whole text, so "6000" and
  // "12000:10" take the same path.
  const std::size_t colon = text.find(':');
  const Expected<Tenths> length = LengthOption("--stock", text.substr(0, colon), kMostJobLength);
  if (!length) return Fail(length.Error());
  if (*length <= 0) return Fail("--stock «" + text + "»: длина заготовки должна быть больше нуля");
  StockLength stock{*length, std::nullopt};
  if (colon != std::string::npos) {
    stock.limit = ParseWholeCount(text.substr(colon + 1));
    // An unset limit means that no count was given, so an unreadable count has to fail here or it
    // would pass for that.
    if (!stock.limit) {
      return Fail("--stock «" + text + "»: после двоеточия нужно целое число заготовок");
    }
  }
  return stock;
}

// Values are checked as they are read, before the help is considered: "--help" alone needs neither
// --cut nor --stock, but "--help --stock 0" is still an error.
Expected<Options> ParseOptions(const std::vector<std::string>& args) {
  const Expected<GivenOptions> given =
      ParseCommandLine(args, {"cut", "out", "stock", "kerf", "trim", "min-offcut", "time-limit"});
  if (!given) return Fail(given.Error());
  // --stock may repeat and a length given twice keeps its last value; each file is named once.
  for (const std::string name : {"cut", "out"}) {
    if (given->Values(name).size() > 1) return Fail("--" + name + " указан дважды");
  }
  Options options;
  options.help = given->Has("help");
  for (const std::string& value : given->Values("stock")) {
    Expected<StockLength> stock = StockOption(value);
    if (!stock) return Fail(stock.Error());
    options.stock.push_back(*stock);
  }
  // The targets point into the local options and are written during the call; a setting not given
  // keeps its default.
  if (const Status read = ReadLengthOptions(*given,
                                            {{"kerf", &options.settings.kerf},
                                             {"trim", &options.settings.trim},
                                             {"min-offcut", &options.settings.minOffcut}},
                                            kMostJobLength);
      !read) {
    return Fail(read.Error());
  }
  if (const Status read = ReadTimeLimit(*given, options); !read) return Fail(read.Error());
  if (options.help) return options;
  if (!given->Has("cut")) return Fail("нужен файл деталей: --cut ДЕТАЛИ.csv");
  // front() is valid because ParseCommandLine refuses an option left without its value.
  options.input = given->Values("cut").front();
  if (options.stock.empty()) return Fail("нужна хотя бы одна длина заготовки: --stock 6000");
  // The accepted kinds must match the outputs WritePlan fills in: a kind accepted here but not
  // made there would fail only after the solving.
  if (const Status read = ReadOutputOption(
          *given, {FileFormat::Json, FileFormat::Csv, FileFormat::Xlsx, FileFormat::Pdf},
          ".json, .csv, .xlsx или .pdf", options);
      !read) {
    return Fail(read.Error());
  }
  return options;
}

Status WritePlan(const Options& options, const CutJob& job, const CutPlan& plan,
                 std::ostream& out) {
  PlanOutputs outputs;  // drawings are for sheets; not offered here
  // The functions hold references to job, plan and options, which is fine as WritePlanOutput calls
  // them before this function returns.
  outputs.text = [&] { return WritePlanText(job, plan); };
  outputs.json = [&] { return WritePlanJson(job, plan); };
  outputs.csv = [&] { return WritePlanCsv(job, plan); };
  outputs.xlsx = [&](const std::string& path) { return WritePlanXlsx(job, plan, path); };
  // The cutting cards are drawn with Qt: only this output starts it, offscreen.
  outputs.pdf = [&](const std::string& path) {
    return WriteCutCardsPdfAnywhere(
        {DescribePlan("Детали из файла «" + options.input + "»", job, plan)}, path);
  };
  return WritePlanOutput(options, outputs, out);
}

// The plan of the parts in the input file's bytes, solved and written where the options say.
Status SolveAndWrite(const Options& options, const std::string& bytes, std::ostream& out,
                     std::ostream& err) {
  Expected<PiecesFile> pieces = ReadPiecesCsv(bytes);
  if (!pieces) return Fail(options.input + ": " + pieces.Error());
  // Printed before solving, so the warnings appear even when no plan is found.
  PrintReadWarnings(err, options.input, pieces->warnings);
  // Moves only the pieces out of the file's result; they must not be read from there afterwards.
  CutJob job{std::move(pieces->pieces), options.stock, options.settings};
  SolveOptions solveOptions;
  solveOptions.timeLimitSeconds = options.timeLimitSeconds;
  const Expected<CutPlan> plan = SolveCutPlan(job, solveOptions);
  if (!plan) return Fail(plan.Error());
  return WritePlan(options, job, *plan, out);
}

}  // namespace

bool WantsCutCommand(const std::vector<std::string>& args) {
  bool help = false;
  bool bill = false;
  for (const std::string& arg : args) {
    // The exact name or "--cut=" is required, so "--cut-sheets" does not match. This wins at once,
    // even with --bom or --help on the line.
    if (arg == "--cut" || arg.rfind("--cut=", 0) == 0) return true;
    help = help || IsOneOf(arg, {"--help", "-h"});
    // Only noted here, since --bom and --help may come in either order; the choice waits for the
    // end of the line.
    bill = bill || arg == "--bom" || arg.rfind("--bom=", 0) == 0;
  }
  // The help is the same text for both; with --bom on the line, the bill's command says it.
  return help && !bill;
}

int RunCutCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // ParseOptions is called inside the function too, so memory running out while reading the
  // options is also reported.
  return RunWithinMemory(err, [&] {
    return RunPlanCommand(ParseOptions(args), out, err,
                          [&out, &err](const Options& options, const std::string& bytes) {
                            return SolveAndWrite(options, bytes, out, err);
                          });
  });
}
