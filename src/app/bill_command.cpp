#include "app/bill_command.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/command_files.h"
#include "bill_of_materials/bill.h"
#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/sheet.h"
#include "bill_of_materials/xlsx_format.h"
#include "foundation/atomic_file.h"
#include "foundation/decimal_text.h"

namespace {

enum class OutputKind { Stdout, Csv, Xlsx };

struct Options {
  std::string input;
  std::string output;
  OutputKind kind = OutputKind::Stdout;
  bool help = false;
  // The tax as given on the command line; what is not given comes from the file.
  std::optional<int> vatPercent;
  std::optional<bool> pricesIncludeVat;
};

// A rate of 0 to 99 per cent, whole.
Expected<int> ParseVatPercent(const std::string& text) {
  int percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || percent < 0 ||
      percent > kMaxVatPercent) {
    return Fail("--vat «" + text + "»: нужна ставка НДС в процентах, целое число от 0 до " +
                std::to_string(kMaxVatPercent));
  }
  return percent;
}

constexpr int kUsageError = 2;

// The options, or why they are wrong.
Expected<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool haveInput = false;
  bool haveOutput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--bom" || arg == "--out") {
      std::string& target = arg == "--bom" ? options.input : options.output;
      bool& seen = arg == "--bom" ? haveInput : haveOutput;
      if (seen) return Fail(arg + " указан дважды");
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        return Fail("после " + arg + " нужно имя файла");
      }
      target = args[++i];
      seen = true;
    } else if (arg == "--vat") {
      if (options.vatPercent) return Fail("--vat указан дважды");
      if (i + 1 >= args.size()) return Fail("после --vat нужна ставка в процентах");
      const Expected<int> percent = ParseVatPercent(args[++i]);
      if (!percent) return Fail(percent.Error());
      options.vatPercent = *percent;
    } else if (arg == "--vat-included" || arg == "--vat-on-top") {
      const bool included = arg == "--vat-included";
      if (options.pricesIncludeVat && *options.pricesIncludeVat != included) {
        return Fail("--vat-included и --vat-on-top вместе: выберите одно");
      }
      options.pricesIncludeVat = included;
    } else {
      return Fail("неизвестный параметр «" + arg + "»");
    }
  }
  if (options.help) return options;
  if (!haveInput) {
    return Fail(haveOutput ? "--out без --bom: нужен --bom СПИСОК.csv" : "нужен --bom СПИСОК.csv");
  }
  if (haveOutput) {
    if (EndsWithNoCase(options.output, ".xlsx")) {
      options.kind = OutputKind::Xlsx;
    } else if (EndsWithNoCase(options.output, ".csv")) {
      options.kind = OutputKind::Csv;
    } else {
      return Fail("--out должен назвать файл .xlsx или .csv, а не «" + options.output + "»");
    }
  }
  return options;
}

// No record with any content: the reader rejects such a file, the command takes it as no rows.
bool NoContent(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return text.find_first_not_of(";\r\n") == std::string_view::npos;
}

// Rows the reader could not take are kept in the output, after the computed ones, with their
// line in the error text: they have no inputs to compute, but must not vanish silently.
// Lines that could not be read, kept in the output after the computed rows.
std::vector<SheetRow> UnreadRows(const std::vector<std::string>& rowErrors) {
  std::vector<SheetRow> unread;
  for (const std::string& error : rowErrors) {
    SheetRow row{SheetRowKind::Item, std::vector<SheetCell>(kColumnTotal)};
    row.cells[kColumnError].text = error;
    unread.push_back(std::move(row));
  }
  return unread;
}

}  // namespace

bool WantsBillCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // --out belongs to this mode alone: without --bom it is a usage error, not a window.
    if (arg == "--bom" || arg == "--out" || arg == "--help" || arg == "-h" || arg == "--vat" ||
        arg == "--vat-included" || arg == "--vat-on-top") {
      return true;
    }
  }
  return false;
}

std::string BillCommandUsage() {
  const auto& captions = SheetColumnCaptions();
  auto caption = [&](int column) { return captions[static_cast<std::size_t>(column)]; };
  std::ostringstream text;
  text
      << "Usage:\n"
         "  metal-calculator                  start the window\n"
         "  metal-calculator --bom ITEMS.csv [--out RESULT.xlsx|RESULT.csv]\n"
         "                   [--vat PERCENT] [--vat-included|--vat-on-top]\n"
         "  metal-calculator --help | -h\n"
         "\n"
         "--bom reads a list of items in the program's CSV format, computes every row as the\n"
         "window would, and writes the computed list with its totals: to the --out file, as\n"
         "an Excel workbook (.xlsx) or CSV (.csv) by its extension (any letter case), or\n"
         "without --out as CSV to standard output. A row that fails keeps its number and its\n"
         "error in the output; the other rows are still computed. Failed rows are listed on\n"
         "standard error: computed rows by their number (№), rows that could not be read by\n"
         "their line in the input file (the header is line 1).\n"
         "\n"
         "The VAT rate and whether the prices hold it are read from the file as the program\n"
         "writes it (the price column's caption and the VAT line under the totals), as are\n"
         "the supplier and customer lines; without them the prices hold VAT at 20 %.\n"
         "--vat PERCENT sets the rate (0 to 99), --vat-included says the prices hold VAT,\n"
         "--vat-on-top that it is added to them; these take precedence over the file.\n"
         "\n"
         "Exit codes:\n"
         "  0  every row computed (also for a file with no rows, or only the header)\n"
         "  1  at least one row failed, or a total overflowed; the output is still written\n"
         "  2  usage error, missing or unreadable input file, or output not writable\n"
         "\n"
         "CSV format: UTF-8 (a byte order mark is written and accepted) or Windows-1251 (as\n"
         "Russian Excel saves it), ';' between cells, decimal comma (\"0,735\"), one row per\n"
         "line. Text cells starting with = + - @ are written after an apostrophe. The first\n"
         "line holds the column headers; columns are found by header, in any order. The\n"
         "total lines and blank lines are skipped on input.\n"
         "\n"
         "Input columns (the first four are required):\n"
         "  "
      << caption(kColumnPage)
      << "  page (tab) caption or key, see below\n"
         "  "
      << caption(kColumnProfile)
      << "  material, bar number or grade, as in the page's list\n"
         "  "
      << caption(kColumnSizes)
      << "  the mode's sizes by caption and unit (\"Длина 1 м; Внутренний диаметр 13 мм;\n"
         "      Внешний диаметр 17 мм\") or by name (\"l=1, d1=13, d2=17\"), separated by ';' or\n"
         "      ','; values as typed on the page; a \\ before a character takes it literally\n"
         "  "
      << caption(kColumnCount)
      << "  piece count, as typed\n"
         "  "
      << caption(kColumnFamily)
      << "  I-beam family; empty on other pages\n"
         "  "
      << caption(kColumnMode)
      << "  mode caption (radio item); empty for the first mode\n"
         "  "
      << caption(kColumnPrice)
      << "  price per tonne in roubles, e.g. \"85000\" or \"1 234,56\" (or \"1234.56\");\n"
         "      may be empty\n"
         "      (also read under the captions \"Цена за тонну с НДС, руб\", \"... без НДС, руб\")\n"
         "Computed columns (written on output, ignored on input):\n"
         "  "
      << caption(kColumnNumber) << "  row number\n  " << caption(kColumnName)
      << "  trade name, e.g. \"Труба 17×2, Сталь Ст 3\"\n  " << caption(kColumnLength)
      << "  length of a piece, \"L = 2,5 м\" (linear pages)\n  " << caption(kColumnVolume)
      << "  volume, cm3\n  " << caption(kColumnMass) << "  mass, kg\n  "
      << caption(kColumnMassPerMetre) << "  mass of one metre, kg (linear pages)\n  "
      << caption(kColumnMetresPerTonne) << "  metres in a tonne (linear pages)\n  "
      << caption(kColumnCost) << "  cost, roubles (when a price is set)\n  "
      << caption(kColumnError)
      << "  why the row has no result; empty when fine\n"
         "After the rows come a blank line and the totals: \"Итого, кг\" and \"Итого, т\"\n"
         "under the mass; under the cost \"Итого, руб\", the VAT (\"в т. ч. НДС 20 %, руб\"\n"
         "when the prices hold it, \"НДС 20 %, руб\" when it is added) and \"Всего к оплате,\n"
         "руб\"; \"Строк без цены\" and \"Итого строк с ошибкой\" (unreadable lines included)\n"
         "when there are such rows; \"Поставщик\" and \"Покупатель\" when given.\n"
         "\n"
         "Pages (caption / key), their modes and the size names of each mode:\n";
  for (const PageInfo& page : Catalogue()) {
    text << "  " << page.caption << " / " << page.key << "\n";
    for (const ModeInfo& mode : page.modes) {
      text << "    " << (mode.caption ? mode.caption : "(single mode)") << ":";
      for (FieldId id : mode.sources) text << ' ' << FieldName(id);
      text << "\n";
    }
  }
  text << "\n"
          "A grade that its list holds more than once (some I-beam grades) is named by its\n"
          "occurrence: \"430058 #2\" is the second \"430058\" of its family's list; the name\n"
          "alone means the first. The program writes such rows the same way.\n";
  return text.str();
}

int RunBillCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Expected<Options> options = ParseOptions(args);
  if (!options) {
    err << "metal-calculator: " << options.Error() << "\nСправка: metal-calculator --help\n";
    return kUsageError;
  }
  if (options->help) {
    out << BillCommandUsage();
    return 0;
  }

  Expected<std::string> text = ReadWholeFile(options->input);
  if (!text) {
    err << "metal-calculator: " << text.Error() << "\n";
    return kUsageError;
  }
  // Rows are computed as they are read, into room made for them at once: a long list is held
  // once, as its computed rows.
  BillOfMaterials bill;
  std::vector<std::string> rowErrors;
  CsvBillTerms terms;
  if (!NoContent(*text)) {
    bill.Reserve(static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) + 1);
    Expected<std::vector<std::string>> read = ReadBillCsv(
        *text, [&bill](ItemInputs item) { bill.AppendAsSaved(std::move(item)); }, &terms);
    if (!read) {
      err << "metal-calculator: " << options->input << ": " << read.Error() << "\n";
      return kUsageError;
    }
    rowErrors = std::move(read).Value();
  }
  text = std::string();
  if (options->vatPercent) terms.vat.percent = *options->vatPercent;
  if (options->pricesIncludeVat) terms.vat.pricesIncludeVat = *options->pricesIncludeVat;
  bill.SetVat(terms.vat);
  bill.SetParties(terms.supplier, terms.customer);

  bool failed = !rowErrors.empty();
  for (const std::string& rowError : rowErrors) {
    err << "metal-calculator: " << options->input << ": " << rowError << "\n";
  }
  for (std::size_t i = 0; i < bill.Size(); ++i) {
    const ItemResult& result = bill.Items()[i].result;
    if (result.Ok()) continue;
    failed = true;
    err << "metal-calculator: " << options->input << ": № "
        << IntegerText(static_cast<std::int64_t>(i + 1)) << ": " << result.error << "\n";
  }

  const std::vector<SheetRow> unread = UnreadRows(rowErrors);
  const SheetProducer rows = [&](const SheetRowSink& sink) { EmitBillSheet(bill, sink, unread); };
  if (options->kind == OutputKind::Stdout) {
    out << kCsvByteOrderMark;
    rows([&out](const SheetRow& row) { out << CsvRowText(row); });
    out.flush();
    if (!out) {
      err << "metal-calculator: не удалось вывести результат (стандартный вывод)\n";
      return kUsageError;
    }
  } else {
    const Status written = options->kind == OutputKind::Csv
                               ? WriteSheetCsvFile(rows, options->output)
                               : WriteSheetXlsx(rows, options->output);
    if (!written) {
      err << "metal-calculator: " << written.Error() << "\n";
      return kUsageError;
    }
  }
  if (bill.Totals().overflow || !ComputeVat(bill.Totals().costKopecks, bill.Vat())) {
    err << "metal-calculator: " << options->input
        << ": итоговая масса или стоимость не помещается в 64 бита; итоги не посчитаны\n";
    failed = true;
  }
  return failed ? 1 : 0;
}
