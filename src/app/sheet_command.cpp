/*
 * Turns the --cut-sheets command line into a cutting plan and writes it out. RunSheetCommand hands
 * the outcome of ParseOptions to RunPlanCommand, together with a callback that passes the input
 * file's bytes to SolveAndWrite. That reads the parts, builds the job, solves it and gives job and
 * plan to WritePlan. Failures travel back up as Status or Expected values carrying the Russian
 * text for the user.
 */
#include "app/sheet_command.h"

#include <utility>

#include "app/command_files.h"
#include "app/command_line.h"
#include "app/command_values.h"
#include "app/plan_command_run.h"
#include "bill_sheets/sheet_cards_pdf.h"
#include "bill_sheets/sheet_group_plan.h"
#include "sheet_cutting/sheet_parts_csv.h"
#include "sheet_cutting/sheet_plan_dxf.h"
#include "sheet_cutting/sheet_plan_json.h"
#include "sheet_cutting/sheet_plan_table.h"
#include "sheet_cutting/sheet_plan_xlsx.h"
#include "sheet_cutting/sheet_solver.h"

namespace {

struct Options : PlanCommandOptions {
  std::vector<SheetSize> sheets;
  SheetSettings settings;
  // False forbids turning for every part; true leaves each part with what the parts file says.
  bool mayRotate = true;
};

// `before` holds the sizes accepted so far, so it is the second of two equal sizes that gets
// refused. Two sizes are equal when both parsed sides match, however they were typed.
Expected<SheetSize> SheetOption(const std::string& text, const std::vector<SheetSize>& before) {
  const Expected<SheetSize> sheet = ParseSheetSize(text);
  if (!sheet) return Fail("--sheet «" + text + "»: " + sheet.Error());
  for (const SheetSize& other : before) {
    if (other.length == sheet->length && other.width == sheet->width) {
      return Fail("--sheet «" + text + "»: лист " + SheetSizeText(*sheet) + " указан дважды");
    }
  }
  return sheet;
}

Expected<Options> ParseOptions(const std::vector<std::string>& args) {
  const Expected<GivenOptions> given = ParseCommandLine(
      args, {"cut-sheets", "out", "sheet", "kerf", "trim", "stages", "rotate", "time-limit"});
  if (!given) return Fail(given.Error());
  // --sheet may repeat and a setting given twice keeps its last value; each file is named once.
  for (const std::string name : {"cut-sheets", "out"}) {
    if (given->Values(name).size() > 1) return Fail("--" + name + " указан дважды");
  }
  Options options;
  options.help = given->Has("help");
  for (const std::string& value : given->Values("sheet")) {
    Expected<SheetSize> sheet = SheetOption(value, options.sheets);
    if (!sheet) return Fail(sheet.Error());
    options.sheets.push_back(*sheet);
  }
  // The pointers let the values land directly in options.settings, so an option that is not given
  // leaves the default there.
  if (const Status read = ReadLengthOptions(
          *given, {{"kerf", &options.settings.kerf}, {"trim", &options.settings.trim}},
          kLongestSheetSide);
      !read) {
    return Fail(read.Error());
  }
  // Each value is checked, not just the last: "--stages 2 --stages 3" gives 3, while "--stages 5
  // --stages 3" fails on the 5.
  for (const std::string& value : given->Values("stages")) {
    if (value != "2" && value != "3") return Fail("--stages «" + value + "»: нужно 2 или 3");
    options.settings.stages = value == "2" ? 2 : 3;
  }
  const Expected<bool> rotate = YesNoOption("--rotate", given->Values("rotate"), options.mayRotate);
  if (!rotate) return Fail(rotate.Error());
  options.mayRotate = *rotate;
  if (const Status read = ReadTimeLimit(*given, options); !read) return Fail(read.Error());
  // Help needs neither a parts file nor a sheet, so it returns before the required options are
  // checked. It comes after the checks above, so a malformed value is reported even next to
  // --help. The input name is still empty here.
  if (options.help) return options;
  if (!given->Has("cut-sheets")) return Fail("нужен файл деталей: --cut-sheets ДЕТАЛИ.csv");
  options.input = given->Values("cut-sheets").front();
  if (options.sheets.empty()) return Fail("нужен хотя бы один размер листа: --sheet 1500x3000");
  if (const Status read = ReadOutputOption(
          *given,
          {FileFormat::Json, FileFormat::Csv, FileFormat::Xlsx, FileFormat::Pdf, FileFormat::Dxf},
          ".json, .csv, .xlsx, .pdf или .dxf", options);
      !read) {
    return Fail(read.Error());
  }
  return options;
}

Status WritePlan(const Options& options, const SheetJob& job, const SheetPlan& plan,
                 std::ostream& out) {
  // The callbacks render nothing until they are called, so a format that is not asked for costs no
  // work. They hold references to job and plan, so `outputs` must not outlive this call.
  PlanOutputs outputs;
  outputs.text = [&] { return WriteSheetPlanText(job, plan); };
  outputs.json = [&] { return WriteSheetPlanJson(job, plan); };
  outputs.csv = [&] { return WriteSheetPlanCsv(job, plan); };
  outputs.dxf = [&] { return WriteSheetPlanDxf(job, plan); };
  outputs.xlsx = [&](const std::string& path) { return WriteSheetPlanXlsx(job, plan, path); };
  // The cutting cards are drawn with Qt: only this output starts it, offscreen.
  outputs.pdf = [&](const std::string& path) {
    return WriteSheetCardsPdfAnywhere(
        {DescribeSheetPlan("Детали из файла «" + options.input + "»", job, plan)}, path);
  };
  return WritePlanOutput(options, outputs, out);
}

// The plan of the parts in the input file's bytes, solved and written where the options say.
Status SolveAndWrite(const Options& options, const std::string& bytes, std::ostream& out,
                     std::ostream& err) {
  Expected<SheetPartsFile> parts = ReadSheetPartsCsv(bytes);
  if (!parts) return Fail(options.input + ": " + parts.Error());
  // Warnings go to `err`, which keeps `out` for the plan itself, and they are printed before
  // solving so that they appear even when no plan is found.
  PrintReadWarnings(err, options.input, parts->warnings);
  // The option can only take turning away. With it on, a part that the file itself keeps from
  // turning stays that way.
  if (!options.mayRotate) {
    for (SheetPart& part : parts->parts) part.mayRotate = false;
  }
  // The parts are moved out here, so `parts` must not be read for them below this line.
  SheetJob job{std::move(parts->parts), options.sheets, options.settings};
  SolveOptions solveOptions;
  solveOptions.timeLimitSeconds = options.timeLimitSeconds;
  const Expected<SheetPlan> plan = SolveSheetPlan(job, solveOptions);
  if (!plan) return Fail(plan.Error());
  return WritePlan(options, job, *plan, out);
}

}  // namespace

bool WantsSheetCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (IsOneOf(arg, {"--cut-sheets"})) return true;
  }
  return false;
}

int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Options are parsed inside the callback too, so the guard covers parsing as well as reading,
  // solving and writing.
  return RunWithinMemory(err, [&] {
    return RunPlanCommand(ParseOptions(args), out, err,
                          [&out, &err](const Options& options, const std::string& bytes) {
                            return SolveAndWrite(options, bytes, out, err);
                          });
  });
}
