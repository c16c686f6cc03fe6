#include "app/sheet_command.h"

#include <optional>
#include <utility>

#include "app/command_files.h"
#include "app/command_help.h"
#include "app/command_line.h"
#include "app/command_values.h"
#include "bill_sheets/sheet_cards_pdf.h"
#include "bill_sheets/sheet_group_plan.h"
#include "foundation/atomic_file.h"
#include "sheet_cutting/sheet_parts_csv.h"
#include "sheet_cutting/sheet_plan_dxf.h"
#include "sheet_cutting/sheet_plan_json.h"
#include "sheet_cutting/sheet_plan_table.h"
#include "sheet_cutting/sheet_plan_xlsx.h"
#include "sheet_cutting/sheet_solver.h"

namespace {

constexpr int kInputError = 2;

struct Options {
  std::string input;
  std::string output;
  std::optional<FileFormat> format;  // none: a readable plan on standard output
  std::vector<SheetSize> sheets;
  SheetSettings settings;
  bool mayRotate = true;
  double timeLimitSeconds = 10;
  bool help = false;
};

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
  for (const auto& [name, target] :
       {std::pair{"kerf", &options.settings.kerf}, std::pair{"trim", &options.settings.trim}}) {
    for (const std::string& value : given->Values(name)) {
      const Expected<Tenths> length = LengthOption(std::string("--") + name, value);
      if (!length) return Fail(length.Error());
      *target = *length;
    }
  }
  for (const std::string& value : given->Values("stages")) {
    if (value != "2" && value != "3") return Fail("--stages «" + value + "»: нужно 2 или 3");
    options.settings.stages = value == "2" ? 2 : 3;
  }
  for (const std::string& value : given->Values("rotate")) {
    const bool yes = value == "yes" || value == "да";
    if (!yes && value != "no" && value != "нет") {
      return Fail("--rotate «" + value + "»: нужно yes или no (да или нет)");
    }
    options.mayRotate = yes;
  }
  const Expected<double> seconds =
      TimeLimitOption(given->Values("time-limit"), options.timeLimitSeconds);
  if (!seconds) return Fail(seconds.Error());
  options.timeLimitSeconds = *seconds;
  if (options.help) return options;
  if (!given->Has("cut-sheets")) return Fail("нужен файл деталей: --cut-sheets ДЕТАЛИ.csv");
  options.input = given->Values("cut-sheets").front();
  if (options.sheets.empty()) return Fail("нужен хотя бы один размер листа: --sheet 1500x3000");
  if (given->Has("out")) {
    options.output = given->Values("out").front();
    options.format = FormatByExtension(options.output, {FileFormat::Json, FileFormat::Csv,
                                                        FileFormat::Xlsx, FileFormat::Pdf,
                                                        FileFormat::Dxf});
    if (!options.format) {
      return Fail("--out «" + options.output + "»: нужен файл .json, .csv, .xlsx, .pdf или .dxf");
    }
  }
  return options;
}

// A text output written whole, or the reason it could not be made.
Status WriteText(const std::string& path, const Expected<std::string>& text) {
  if (!text) return Fail(text.Error());
  return WriteFileAtomically(path, *text);
}

Status WritePlan(const Options& options, const SheetJob& job, const SheetPlan& plan,
                 std::ostream& out) {
  if (!options.format) {
    const Expected<std::string> text = WriteSheetPlanText(job, plan);
    if (!text) return Fail(text.Error());
    out << *text;
    out.flush();
    if (!out) return Fail("Не удалось вывести план");
    return Success();
  }
  switch (*options.format) {
    case FileFormat::Json:
      return WriteText(options.output, WriteSheetPlanJson(job, plan));
    case FileFormat::Csv:
      return WriteText(options.output, WriteSheetPlanCsv(job, plan));
    case FileFormat::Dxf:
      return WriteText(options.output, WriteSheetPlanDxf(job, plan));
    case FileFormat::Xlsx:
      return WriteSheetPlanXlsx(job, plan, options.output);
    case FileFormat::Pdf:
      // The cutting cards are drawn with Qt: only this output starts it, offscreen.
      return WriteSheetCardsPdfAnywhere(
          {DescribeSheetPlan("Детали из файла «" + options.input + "»", job, plan)},
          options.output);
  }
  return Fail("Не удалось записать план: неизвестный вид файла");
}

int Complain(std::ostream& err, const std::string& message) {
  err << "metal-calculator: " << message << "\n";
  return kInputError;
}

}  // namespace

bool WantsSheetCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (IsOneOf(arg, {"--cut-sheets"})) return true;
  }
  return false;
}

int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Expected<Options> options = ParseOptions(args);
  if (!options) {
    err << "metal-calculator: " << options.Error() << "\nСправка: metal-calculator --help\n";
    return kInputError;
  }
  if (options->help) {
    out << CommandLineHelp(HelpLanguageFromEnvironment());
    out.flush();
    return out ? 0 : kInputError;
  }
  const Expected<std::string> bytes = ReadWholeFile(options->input);
  if (!bytes) return Complain(err, bytes.Error());
  Expected<std::vector<SheetPart>> parts = ReadSheetPartsCsv(*bytes);
  if (!parts) return Complain(err, options->input + ": " + parts.Error());
  if (!options->mayRotate) {
    for (SheetPart& part : *parts) part.mayRotate = false;
  }

  SheetJob job{std::move(*parts), options->sheets, options->settings};
  SolveOptions solveOptions;
  solveOptions.timeLimitSeconds = options->timeLimitSeconds;
  const Expected<SheetPlan> plan = SolveSheetPlan(job, solveOptions);
  if (!plan) return Complain(err, plan.Error());
  if (const Status written = WritePlan(*options, job, *plan, out); !written) {
    return Complain(err, written.Error());
  }
  return 0;
}
