#include "app/bill_command.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/command_files.h"
#include "app/command_help.h"
#include "app/command_line.h"
#include "app/plan_command_run.h"
#include "bill_of_materials/bill.h"
#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/sheet.h"
#include "bill_of_materials/xlsx_format.h"
#include "foundation/atomic_file.h"
#include "foundation/decimal_text.h"

namespace {

struct Options {
  std::string input;
  std::string output;
  std::optional<FileFormat> format;  // none: CSV to standard output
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
  const Expected<GivenOptions> given =
      ParseCommandLine(args, {"bom", "out", "vat", "vat-included", "vat-on-top"});
  if (!given) return Fail(given.Error());
  for (const std::string name : {"bom", "out", "vat"}) {
    if (given->Values(name).size() > 1) return Fail("--" + name + " указан дважды");
  }
  Options options;
  options.help = given->Has("help");
  if (given->Has("vat")) {
    const Expected<int> percent = ParseVatPercent(given->Values("vat").front());
    if (!percent) return Fail(percent.Error());
    options.vatPercent = *percent;
  }
  if (given->Has("vat-included") && given->Has("vat-on-top")) {
    return Fail("--vat-included и --vat-on-top вместе: выберите одно");
  }
  if (given->Has("vat-included") || given->Has("vat-on-top")) {
    options.pricesIncludeVat = given->Has("vat-included");
  }
  if (options.help) return options;
  const bool haveOutput = given->Has("out");
  if (!given->Has("bom")) {
    return Fail(haveOutput ? "--out без --bom: нужен --bom СПИСОК.csv" : "нужен --bom СПИСОК.csv");
  }
  options.input = given->Values("bom").front();
  if (haveOutput) {
    options.output = given->Values("out").front();
    options.format = FormatByExtension(options.output, {FileFormat::Xlsx, FileFormat::Csv});
    if (!options.format) {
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
    if (IsOneOf(arg,
                {"--bom", "--out", "--help", "-h", "--vat", "--vat-included", "--vat-on-top"})) {
      return true;
    }
  }
  return false;
}

namespace {

int RunBill(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Expected<Options> options = ParseOptions(args);
  if (!options) {
    err << "metal-calculator: " << options.Error() << "\nСправка: metal-calculator --help\n";
    return kUsageError;
  }
  if (options->help) {
    out << CommandLineHelp(HelpLanguageFromEnvironment());
    out.flush();
    return out ? 0 : kUsageError;
  }

  Expected<std::string> text = ReadInputFile(options->input);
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
    Expected<CsvReadNotes> read = ReadBillCsv(
        *text, [&bill](ItemInputs item) { bill.AppendAsSaved(std::move(item)); }, &terms);
    if (!read) {
      err << "metal-calculator: " << options->input << ": " << read.Error() << "\n";
      return kUsageError;
    }
    PrintReadWarnings(err, options->input, read->warnings);
    rowErrors = std::move(read->rowErrors);
  }
  if (bill.Size() == 0 && rowErrors.empty()) {
    // An empty list is still written, but a file that gave nothing is said to.
    PrintReadWarnings(err, options->input,
                      {"в файле нет ни одной строки списка; записан пустой список"});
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
  if (!options->format) {
    out << kCsvByteOrderMark;
    rows([&out](const SheetRow& row) { out << CsvRowText(row); });
    out.flush();
    if (!out) {
      err << "metal-calculator: не удалось вывести результат (стандартный вывод)\n";
      return kUsageError;
    }
  } else {
    const Status written = *options->format == FileFormat::Csv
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

}  // namespace

int RunBillCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunWithinMemory(err, [&] { return RunBill(args, out, err); });
}
