#include "app/cut_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/bill_command.h"
#include "app/command_files.h"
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

enum class OutputKind { Text, Json, Csv, Xlsx, Pdf };

struct Options {
  std::string input;
  std::string output;
  OutputKind kind = OutputKind::Text;
  std::vector<StockLength> stock;
  CutSettings settings;
  double timeLimitSeconds = 10;
  bool help = false;
};

Expected<Tenths> LengthOption(const std::string& option, const std::string& text) {
  const std::optional<Tenths> length = ParseLengthTenths(text);
  if (!length) {
    return Fail(option + " «" + text + "»: " + LengthProblem(text));
  }
  return *length;
}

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
  Options options;
  bool haveOutput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    static const char* const kTakingValues[] = {"--cut",  "--out",        "--stock",     "--kerf",
                                                "--trim", "--min-offcut", "--time-limit"};
    if (std::find(std::begin(kTakingValues), std::end(kTakingValues), arg) ==
        std::end(kTakingValues)) {
      return Fail("неизвестный параметр «" + arg + "»");
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      return Fail("после " + arg + " нужно значение");
    }
    const std::string& value = args[++i];
    if (arg == "--cut" || arg == "--out") {
      std::string& target = arg == "--cut" ? options.input : options.output;
      if (!target.empty()) return Fail(arg + " указан дважды");
      target = value;
      haveOutput = haveOutput || arg == "--out";
    } else if (arg == "--stock") {
      Expected<StockLength> stock = StockOption(value);
      if (!stock) return Fail(stock.Error());
      options.stock.push_back(*stock);
    } else if (arg == "--kerf" || arg == "--trim" || arg == "--min-offcut") {
      const Expected<Tenths> length = LengthOption(arg, value);
      if (!length) return Fail(length.Error());
      (arg == "--kerf"   ? options.settings.kerf
       : arg == "--trim" ? options.settings.trim
                         : options.settings.minOffcut) = *length;
    } else if (arg == "--time-limit") {
      const std::optional<Tenths> tenths = ParseLengthTenths(value);
      if (!tenths || *tenths == 0) {
        return Fail("--time-limit «" + value + "»: нужно число секунд больше нуля");
      }
      options.timeLimitSeconds = static_cast<double>(*tenths) / 10.0;
    } else {
      return Fail("неизвестный параметр «" + arg + "»");
    }
  }
  if (options.help) return options;
  if (options.input.empty()) return Fail("нужен файл деталей: --cut ДЕТАЛИ.csv");
  if (options.stock.empty()) return Fail("нужна хотя бы одна длина заготовки: --stock 6000");
  if (haveOutput) {
    if (EndsWithNoCase(options.output, ".json")) {
      options.kind = OutputKind::Json;
    } else if (EndsWithNoCase(options.output, ".csv")) {
      options.kind = OutputKind::Csv;
    } else if (EndsWithNoCase(options.output, ".xlsx")) {
      options.kind = OutputKind::Xlsx;
    } else if (EndsWithNoCase(options.output, ".pdf")) {
      options.kind = OutputKind::Pdf;
    } else {
      return Fail("--out «" + options.output + "»: нужен файл .json, .csv, .xlsx или .pdf");
    }
  }
  return options;
}

Status WritePlan(const Options& options, const CutJob& job, const CutPlan& plan,
                 std::ostream& out) {
  switch (options.kind) {
    case OutputKind::Json:
      return WriteFileAtomically(options.output, WritePlanJson(job, plan));
    case OutputKind::Csv:
      return WriteFileAtomically(options.output, WritePlanCsv(job, plan));
    case OutputKind::Xlsx:
      return WritePlanXlsx(job, plan, options.output);
    case OutputKind::Pdf:
      // The cutting cards are drawn with Qt: only this output starts it, offscreen.
      return WriteCutCardsPdfAnywhere(
          {DescribePlan("Детали из файла «" + options.input + "»", job, plan)}, options.output);
    case OutputKind::Text:
      break;
  }
  out << WritePlanText(job, plan);
  out.flush();
  if (!out) return Fail("Не удалось вывести план");
  return Success();
}

int Complain(std::ostream& err, const std::string& message) {
  err << "metal-calculator: " << message << "\n";
  return kInputError;
}

}  // namespace

bool WantsCutCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--cut" || arg == "--help" || arg == "-h") return true;
  }
  return false;
}

std::string CutCommandUsage() {
  return "\n"
         "Cutting plan:\n"
         "  metal-calculator --cut PIECES.csv --stock 6000 [--stock 12000[:LIMIT]] [--kerf MM]\n"
         "                   [--trim MM] [--min-offcut MM] [--time-limit S]\n"
         "                   [--out PLAN.json|PLAN.csv|PLAN.xlsx|PLAN.pdf]\n"
         "\n"
         "--cut reads the pieces and finds how many stock bars to buy and how to cut them: the\n"
         "least total stock length, then the fewest bars, then the fewest distinct patterns\n"
         "(saw set-ups). The plan says whether its length is proven optimal (it meets the\n"
         "lower bound of the linear relaxation, rounded up to a total that bars of the stock\n"
         "lengths make, or the exact search proved it) and whether its bars are the fewest.\n"
         "Every step is bounded by an amount of work, so the same job gives the same plan on\n"
         "any machine; lengths, counts and totals past the exact range are refused.\n"
         "  --stock LEN[:LIMIT]  a stock length in mm, optionally with the number of bars in\n"
         "                       stock; repeat for several lengths\n"
         "  --kerf MM            saw cut width (default 0); a piece that ends exactly at the\n"
         "                       bar's end needs no cut\n"
         "  --trim MM            cut off the start of every bar, its cut included (default 0)\n"
         "  --min-offcut MM      the least offcut worth keeping (default 0: any offcut)\n"
         "  --time-limit S       a safety stop: a search still running after S seconds\n"
         "                       (default 10) ends, and the plan says it was cut short\n"
         "  --out FILE           write the plan as JSON, CSV, Excel or PDF cutting cards by\n"
         "                       the extension (any letter case); without it, print a\n"
         "                       readable plan\n"
         "Lengths in millimetres with at most one decimal (\"1450\", \"36,6\").\n"
         "PIECES.csv: UTF-8 (with or without a byte order mark) or Windows-1251, ';' between\n"
         "cells, decimal comma. The first line holds the headers \"Длина, мм\" and\n"
         "\"Количество, шт\" (required) and \"Метка\" (optional), in any order.\n"
         "The JSON plan is described in docs/cutting-plan-format.md.\n"
         "Exit codes: 0 the plan was written; 2 bad input (message on standard error), a\n"
         "usage error, or a file that could not be read or written. No partial file is left.\n";
}

int RunCutCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Expected<Options> options = ParseOptions(args);
  if (!options) {
    err << "metal-calculator: " << options.Error() << "\nСправка: metal-calculator --help\n";
    return kInputError;
  }
  if (options->help) {
    out << BillCommandUsage() << CutCommandUsage();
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
