#include "app/cut_command.h"

#include <optional>
#include <utility>

#include "app/command_files.h"
#include "app/command_help.h"
#include "app/command_line.h"
#include "app/command_values.h"
#include "bill_cutting/cut_cards_pdf.h"
#include "bill_cutting/group_plan.h"
#include "cutting_plan/cut_solver.h"
#include "cutting_plan/length_text.h"
#include "cutting_plan/pieces_csv.h"
#include "cutting_plan/plan_json.h"
#include "cutting_plan/plan_table.h"
#include "cutting_plan/plan_xlsx.h"
#include "foundation/atomic_file.h"

namespace {

constexpr int kInputError = 2;

struct Options {
  std::string input;
  std::string output;
  std::optional<FileFormat> format;  // none: a readable plan on standard output
  std::vector<StockLength> stock;
  CutSettings settings;
  double timeLimitSeconds = 10;
  bool help = false;
};

// "6000" or "12000:10" (at most ten bars of 12 m).
Expected<StockLength> StockOption(const std::string& text) {
  const std::size_t colon = text.find(':');
  const Expected<Tenths> length = LengthOption("--stock", text.substr(0, colon));
  if (!length) return Fail(length.Error());
  if (*length <= 0) return Fail("--stock «" + text + "»: длина заготовки должна быть больше нуля");
  StockLength stock{*length, std::nullopt};
  if (colon != std::string::npos) {
    stock.limit = ParseWholeCount(text.substr(colon + 1));
    if (!stock.limit) {
      return Fail("--stock «" + text + "»: после двоеточия нужно целое число заготовок");
    }
  }
  return stock;
}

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
  for (const auto& [name, target] :
       {std::pair{"kerf", &options.settings.kerf}, std::pair{"trim", &options.settings.trim},
        std::pair{"min-offcut", &options.settings.minOffcut}}) {
    for (const std::string& value : given->Values(name)) {
      const Expected<Tenths> length = LengthOption(std::string("--") + name, value);
      if (!length) return Fail(length.Error());
      *target = *length;
    }
  }
  const Expected<double> seconds =
      TimeLimitOption(given->Values("time-limit"), options.timeLimitSeconds);
  if (!seconds) return Fail(seconds.Error());
  options.timeLimitSeconds = *seconds;
  if (options.help) return options;
  if (!given->Has("cut")) return Fail("нужен файл деталей: --cut ДЕТАЛИ.csv");
  options.input = given->Values("cut").front();
  if (options.stock.empty()) return Fail("нужна хотя бы одна длина заготовки: --stock 6000");
  if (given->Has("out")) {
    options.output = given->Values("out").front();
    options.format = FormatByExtension(
        options.output, {FileFormat::Json, FileFormat::Csv, FileFormat::Xlsx, FileFormat::Pdf});
    if (!options.format) {
      return Fail("--out «" + options.output + "»: нужен файл .json, .csv, .xlsx или .pdf");
    }
  }
  return options;
}

Status WritePlan(const Options& options, const CutJob& job, const CutPlan& plan,
                 std::ostream& out) {
  if (!options.format) {
    out << WritePlanText(job, plan);
    out.flush();
    if (!out) return Fail("Не удалось вывести план");
    return Success();
  }
  switch (*options.format) {
    case FileFormat::Json:
      return WriteFileAtomically(options.output, WritePlanJson(job, plan));
    case FileFormat::Csv:
      return WriteFileAtomically(options.output, WritePlanCsv(job, plan));
    case FileFormat::Xlsx:
      return WritePlanXlsx(job, plan, options.output);
    case FileFormat::Pdf:
      // The cutting cards are drawn with Qt: only this output starts it, offscreen.
      return WriteCutCardsPdfAnywhere(
          {DescribePlan("Детали из файла «" + options.input + "»", job, plan)}, options.output);
    case FileFormat::Dxf:  // drawings are for sheets; not offered here
      break;
  }
  return Fail("Не удалось записать план: неизвестный вид файла");
}

int Complain(std::ostream& err, const std::string& message) {
  err << "metal-calculator: " << message << "\n";
  return kInputError;
}

}  // namespace

bool WantsCutCommand(const std::vector<std::string>& args) {
  bool help = false;
  bool bill = false;
  for (const std::string& arg : args) {
    if (arg == "--cut" || arg.rfind("--cut=", 0) == 0) return true;
    help = help || IsOneOf(arg, {"--help", "-h"});
    bill = bill || arg == "--bom" || arg.rfind("--bom=", 0) == 0;
  }
  // The help is the same text for both; with --bom on the line, the bill's command says it.
  return help && !bill;
}

int RunCutCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
  Expected<std::vector<PieceDemand>> pieces = ReadPiecesCsv(*bytes);
  if (!pieces) return Complain(err, options->input + ": " + pieces.Error());

  CutJob job{std::move(*pieces), options->stock, options->settings};
  SolveOptions solveOptions;
  solveOptions.timeLimitSeconds = options->timeLimitSeconds;
  const Expected<CutPlan> plan = SolveCutPlan(job, solveOptions);
  if (!plan) return Complain(err, plan.Error());
  if (const Status written = WritePlan(*options, job, *plan, out); !written) {
    return Complain(err, written.Error());
  }
  return 0;
}
