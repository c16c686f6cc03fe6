#include "bill_of_materials/csv_format.h"

#include <optional>

#include "bill_of_materials/csv_records.h"
#include "bill_of_materials/decimal_text.h"
#include "bill_of_materials/sheet.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

class RowReader {
 public:
  explicit RowReader(const CsvRecord& header) {
    const auto& captions = SheetColumnCaptions();
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
      for (std::size_t k = 0; k < captions.size(); ++k) {
        if (header.cells[c] == captions[k] && !positions_[k]) positions_[k] = c;
      }
    }
  }

  // The caption of the first required column the header lacks, or empty.
  std::string MissingColumn() const {
    for (int column : {kColumnPage, kColumnProfile, kColumnSizes, kColumnCount}) {
      if (!positions_[static_cast<std::size_t>(column)]) {
        return SheetColumnCaptions()[static_cast<std::size_t>(column)];
      }
    }
    return "";
  }

  // The inputs of a row, or an error message.
  std::optional<ItemInputs> Read(const CsvRecord& record, std::string& error) const {
    const std::string pageText = Cell(record, kColumnPage);
    const PageInfo* info = PageByCaption(pageText);
    if (!info) info = PageByKey(pageText);
    if (!info) {
      error = "неизвестная страница «" + pageText + "»";
      return std::nullopt;
    }
    ItemInputs inputs;
    inputs.page = info->page;
    inputs.profile = Cell(record, kColumnProfile);
    inputs.family = Cell(record, kColumnFamily);
    const std::string modeText = Cell(record, kColumnMode);
    const auto& modes = ModeCaptions(info->page);
    bool modeFound = modeText.empty();
    for (std::size_t k = 0; k < modes.size() && !modeFound; ++k) {
      if (modes[k] == modeText) {
        inputs.mode = static_cast<int>(k);
        modeFound = true;
      }
    }
    if (!modeFound) {
      error = "неизвестный способ «" + modeText + "»";
      return std::nullopt;
    }
    const auto sizes = ParseSizesText(Cell(record, kColumnSizes), error);
    if (!sizes) return std::nullopt;
    inputs.sizes = *sizes;
    inputs.count = Cell(record, kColumnCount);
    const std::string priceText = Cell(record, kColumnPrice);
    if (!priceText.empty()) {
      inputs.pricePerTonneKopecks = ParsePrice(priceText);
      if (!inputs.pricePerTonneKopecks) {
        error = "цена «" + priceText + "» не читается";
        return std::nullopt;
      }
    }
    error = CheckShape(inputs);
    if (!error.empty()) return std::nullopt;
    return inputs;
  }

 private:
  std::string Cell(const CsvRecord& record, int column) const {
    const auto& position = positions_[static_cast<std::size_t>(column)];
    if (!position || *position >= record.cells.size()) return "";
    return record.cells[*position];
  }

  std::optional<std::size_t> positions_[kColumnTotal];
};

}  // namespace

std::string WriteBillCsv(const BillOfMaterials& bill) { return WriteSheetCsv(BillSheet(bill)); }

std::string WriteSheetCsv(const std::vector<SheetRow>& rows) {
  std::string out(kBom);
  for (const SheetRow& row : rows) {
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      if (c > 0) out += ';';
      out += CsvQuotedCell(row.cells[c].text);
    }
    out += "\r\n";
  }
  return out;
}

CsvImport ReadBillCsv(std::string_view text) {
  CsvImport result;
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  const std::vector<CsvRecord> records = SplitCsvRecords(text);
  std::size_t first = 0;
  while (first < records.size() && BlankCsvRecord(records[first])) ++first;
  if (first == records.size()) {
    result.error = "Файл пуст";
    return result;
  }
  const RowReader reader(records[first]);
  if (const std::string missing = reader.MissingColumn(); !missing.empty()) {
    result.error = "В первой строке нет столбца «" + missing + "»";
    return result;
  }
  for (std::size_t r = first + 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    if (BlankCsvRecord(record) || record.cells[0].rfind("Итого", 0) == 0) continue;
    std::string error;
    std::optional<ItemInputs> inputs;
    if (record.unterminated) {
      error = "кавычка не закрыта до конца файла";
    } else {
      inputs = reader.Read(record, error);
    }
    if (inputs) {
      result.items.push_back(std::move(*inputs));
    } else {
      result.rowErrors.push_back("Строка " + IntegerText(record.line) + ": " + error);
    }
  }
  return result;
}
