/*
 * Lays the bill out as rows of cells and writes the texts those cells show. EmitBillSheet hands a
 * sink the header, the item rows, the caller's extra rows, a blank row and the totals; BillSheet
 * collects the same stream into a vector. A numeric cell keeps an exact integer beside its text,
 * so a writer need not parse the text. Some totals carry formulas that point at rows above them,
 * so row order is part of the result. SizesText and ParseSizesText must agree on escaping.
 */
#include "bill_of_materials/sheet.h"

#include "bill_of_materials/sizes_text.h"
#include "bill_of_materials/trade_name.h"
#include "foundation/decimal_text.h"

namespace {

SheetCell Text(std::string text) {
  SheetCell cell;
  cell.text = std::move(text);
  return cell;
}

// The value is units / 10^decimals; the text is taken as given, so the caller must keep the two in
// agreement.
SheetCell Number(std::int64_t units, int decimals, std::string text) {
  SheetCell cell;
  cell.text = std::move(text);
  cell.units = units;
  cell.decimals = decimals;
  return cell;
}

// The value stays in the cell: the workbook writer stores it as the cached result of its SUM
// formula.
SheetCell Sum(SheetCell cell) {
  cell.sumOfItems = true;
  return cell;
}

SheetCell Computed(SheetCell cell, std::string formula) {
  cell.formula = std::move(formula);
  return cell;
}

// The tax line and the sum to pay from "Итого, руб" above them, rounded as ComputeVat rounds.
std::string VatFormula(const VatSettings& vat) {
  // At 20 % a price with tax gives {up1}*20/120 and one without gives {up1}*20/100; {up1} must be
  // the sum, so the tax row comes right below it.
  const std::string rate = IntegerText(vat.percent);
  return vat.pricesIncludeVat ? "ROUND({up1}*" + rate + "/" + IntegerText(100 + vat.percent) + ",2)"
                              : "ROUND({up1}*" + rate + "/100,2)";
}

// Two rows up is the sum, one row up the tax; a sum that already holds the tax is itself the
// amount to pay.
std::string PayableFormula(const VatSettings& vat) {
  return vat.pricesIncludeVat ? "{up2}" : "{up2}+{up1}";
}

// A shown result as a number of thousandths when it reads as one, else as text.
SheetCell Shown(const std::string& text) {
  const auto thousandths = ShownThousandths(text);
  return thousandths ? Number(*thousandths, 3, text) : Text(text);
}

// No amount gives an empty text cell, not a zero, so a missing price stays distinct from a price
// of 0.
SheetCell Money(const std::optional<std::int64_t>& kopecks) {
  return kopecks ? Number(*kopecks, 2, GroupedMoneyText(*kopecks)) : Text("");
}

// A count is a whole number of pieces as a rule: it is then stored without decimals.
SheetCell Count(const std::string& text) {
  // "5" reads as 5000 thousandths and is stored as 5 with no decimals; 2500 thousandths would keep
  // three decimals.
  const auto thousandths = ShownThousandths(text);
  if (thousandths && *thousandths % 1000 == 0) return Number(*thousandths / 1000, 0, text);
  return Shown(text);
}

SheetRow TotalRow(const std::string& label, int column, SheetCell value) {
  // The row gets its full width at once, so any SheetColumn below kColumnTotal is a valid index.
  SheetRow row{SheetRowKind::Total, std::vector<SheetCell>(kColumnTotal)};
  row.cells[kColumnNumber] = Text(label);
  row.cells[static_cast<std::size_t>(column)] = std::move(value);
  return row;
}

// The typed inputs are shown for failed rows too; the result columns are filled only when the row
// computed, else they stay empty.
SheetRow ItemRow(std::size_t index, const BillItem& item) {
  const ItemInputs& in = item.inputs;
  const ItemResult& out = item.result;
  SheetRow row{SheetRowKind::Item, std::vector<SheetCell>(kColumnTotal)};
  const auto number = static_cast<std::int64_t>(index + 1);
  row.cells[kColumnNumber] = Number(number, 0, IntegerText(number));
  row.cells[kColumnName] = Text(RowName(in, out));
  row.cells[kColumnLength] = Text(LengthText(in));
  row.cells[kColumnPage] = Text(PageOf(in.page).caption);
  row.cells[kColumnProfile] = Text(ProfileCellText(in));
  row.cells[kColumnFamily] = Text(in.family);
  row.cells[kColumnMode] = Text(ModeCaption(in.page, in.mode));
  row.cells[kColumnSizes] = Text(CaptionedSizesText(in));
  row.cells[kColumnCount] = Count(in.count);
  row.cells[kColumnPrice] = Money(in.pricePerTonneKopecks);
  // A good row uses this column for its notice, so text here does not by itself mean failure.
  row.cells[kColumnError] = Text(out.Ok() ? out.notice : out.error);
  if (out.Ok()) {
    row.cells[kColumnVolume] = Shown(out.volume);
    row.cells[kColumnMass] = Number(out.grams, 3, MassText(out.grams));
    row.cells[kColumnMassPerMetre] = Shown(out.massPerMetre);
    // Only the displayed text is replaced; the exact units set by Shown stay.
    row.cells[kColumnMassPerMetre].text = ShownMassText(out.massPerMetre);
    row.cells[kColumnMetresPerTonne] = Shown(out.metresPerTonne);
    // Mass in kilograms times the price per tonne, to the kopeck.
    row.cells[kColumnCost] = out.costKopecks
                                 ? Computed(Money(out.costKopecks), "ROUND({Mass}*{Price}/1000,2)")
                                 : Text(kNoPriceText);
  }
  return row;
}

}  // namespace

// Units 12345 with 2 decimals give 123.45. A cell without units gives 0, so ask IsNumber first to
// tell it from a real zero.
double SheetCell::Number() const {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return static_cast<double>(units.value_or(0)) / scale;
}

const std::vector<std::string>& SheetColumnCaptions() {
  // The order must follow SheetColumn, since the captions are looked up by its values.
  static const std::vector<std::string> captions = {
      "№",         "Наименование",  "Длина",          "Страница",           "Материал или профиль",
      "Семейство", "Способ",        "Размеры",        "Количество, шт",     "Объем, см³",
      "Масса, кг", "Масса 1 м, кг", "Метров в тонне", "Цена за тонну, руб", "Стоимость, руб",
      "Ошибка"};
  return captions;
}

std::vector<std::string> SheetColumnCaptions(const VatSettings& vat) {
  // A copy, so the shared list keeps its neutral price caption.
  std::vector<std::string> captions = SheetColumnCaptions();
  captions[kColumnPrice] =
      vat.pricesIncludeVat ? "Цена за тонну с НДС, руб" : "Цена за тонну без НДС, руб";
  return captions;
}

const std::vector<std::string>& AlternativeCaptions(SheetColumn column) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> price = {"Цена за тонну с НДС, руб",
                                                 "Цена за тонну без НДС, руб"};
  return column == kColumnPrice ? price : none;
}

std::vector<SheetRow> BillSheet(const BillOfMaterials& bill) {
  std::vector<SheetRow> rows;
  // Only a size hint: the header, the blank row and the totals may exceed it, and the vector then
  // grows.
  rows.reserve(bill.Size() + 6);
  EmitBillSheet(bill, [&rows](const SheetRow& row) { rows.push_back(row); });
  return rows;
}

void EmitBillSheet(const BillOfMaterials& bill, const SheetRowSink& sink,
                   const std::vector<SheetRow>& extraItems) {
  SheetRow header{SheetRowKind::Header, {}};
  for (const std::string& caption : SheetColumnCaptions(bill.Vat())) {
    header.cells.push_back(Text(caption));
  }
  sink(header);
  // Item rows go out without a gap, because the workbook writer sums the whole range from the
  // first item row to the last.
  for (std::size_t i = 0; i < bill.Items().size(); ++i) sink(ItemRow(i, bill.Items()[i]));
  for (const SheetRow& row : extraItems) sink(row);
  sink({SheetRowKind::Blank, {}});

  const BillTotals totals = bill.Totals();
  // Totals that overflowed are not passed on to ComputeVat; its own overflow also leaves this
  // empty, so one test below covers both cases.
  const std::optional<VatTotals> vat =
      totals.overflow ? std::nullopt : ComputeVat(totals.costKopecks, bill.Vat());
  if (!vat) {
    sink(TotalRow("Итого, кг", kColumnMass, Text("переполнение")));
    sink(TotalRow("Итого, руб", kColumnCost, Text("переполнение")));
    // The line still names the rate, which a reader of the file takes back.
    sink(TotalRow(VatCaption(bill.Vat()) + ", руб", kColumnCost, Text("переполнение")));
  } else {
    sink(TotalRow("Итого, кг", kColumnMass, Sum(Number(totals.grams, 3, MassText(totals.grams)))));
    // The same grams read with six decimals are tonnes: 2500000 is 2500.000 kg above and 2.500000
    // t here. The workbook writer also takes the six decimals as its cue to divide the SUM by
    // 1000.
    sink(TotalRow("Итого, т", kColumnMass,
                  Sum(Number(totals.grams, 6, GroupedFixedText(totals.grams, 6)))));
    // This row and the next two must stay adjacent and in this order, as the tax formula reads one
    // row up and the payable formula one and two rows up.
    sink(TotalRow("Итого, руб", kColumnCost, Sum(Money(vat->sum))));
    sink(TotalRow(VatCaption(bill.Vat()) + ", руб", kColumnCost,
                  Computed(Money(vat->vat), VatFormula(bill.Vat()))));
    sink(TotalRow("Всего к оплате, руб", kColumnCost,
                  Computed(Money(vat->payable), PayableFormula(bill.Vat()))));
  }
  if (totals.unpricedRows > 0) {
    sink(TotalRow("Строк без цены (в сумму не вошли)", kColumnCount,
                  Number(totals.unpricedRows, 0, IntegerText(totals.unpricedRows))));
  }
  // Lines that could not be read are failures as much as rows that could not be computed.
  const std::int64_t errorRows = totals.errorRows + static_cast<std::int64_t>(extraItems.size());
  if (errorRows > 0) {
    sink(TotalRow("Итого строк с ошибкой", kColumnCount,
                  Number(errorRows, 0, IntegerText(errorRows))));
  }
  // Who sells and who buys travel with the list, as the tax does in the lines above.
  if (!bill.Supplier().empty()) sink(TotalRow(kSupplierLabel, kColumnName, Text(bill.Supplier())));
  if (!bill.Customer().empty()) sink(TotalRow(kCustomerLabel, kColumnName, Text(bill.Customer())));
}

std::string ModeCaption(PageId page, int mode) {
  const PageInfo& info = PageOf(page);
  // A mode outside the page's list gives an empty caption instead of an index past its end.
  if (!info.modeGroup || mode < 0 || mode >= info.ModeCount()) return "";
  return info.modes[static_cast<std::size_t>(mode)].caption;
}

std::string ProfileCellText(const ItemInputs& inputs) {
  // Placing works on a copy, so the caller's row is left as it was.
  ItemInputs placed = inputs;
  // A row that took the first of a repeated name by its text alone is written the same way.
  if (!PlaceItem(placed) || !RepeatedInItsList(placed) || placed.firstOfRepeated) {
    return inputs.profile;
  }
  return inputs.profile + " #" + IntegerText(ProfileOccurrence(placed));
}

std::string SizesText(const ItemInputs& inputs) {
  std::string text;
  for (const auto& [field, value] : inputs.sizes) {
    if (!text.empty()) text += ", ";
    text += std::string(FieldName(field)) + "=";
    for (std::size_t i = 0; i < value.size(); ++i) {
      // "a, b" becomes "a\, b", while the comma in "2,5" stays bare because no space follows it. A
      // comma ending a value needs no escape either: "l=2,, d1=13" still splits at the second
      // comma.
      if (value[i] == '\\' || (value[i] == ',' && i + 1 < value.size() && value[i + 1] == ' ')) {
        text += '\\';
      }
      text += value[i];
    }
  }
  return text;
}

// Pairs come back in text order, with names neither matched to fields nor checked for repeats. An
// empty text gives an empty list, not an error.
Expected<std::vector<std::pair<std::string, std::string>>> ParseSizesText(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> sizes;
  std::size_t i = 0;
  while (i < text.size()) {
    // A name runs to the first "=", a value to the first unescaped ", ".
    const std::size_t equals = text.find('=', i);
    const std::string name =
        text.substr(i, equals == std::string::npos ? std::string::npos : equals - i);
    // A ", " inside the name means an entry without "=": "l, d1=13" would otherwise yield a size
    // named "l, d1".
    if (equals == std::string::npos || name.empty() || name.find(", ") != std::string::npos ||
        name.find('\\') != std::string::npos) {
      return Fail("размеры «" + text + "» не в виде имя=значение, имя=значение");
    }
    std::string value;
    std::size_t j = equals + 1;
    while (j < text.size() && !(text[j] == ',' && j + 1 < text.size() && text[j + 1] == ' ')) {
      // The character after a backslash is taken literally, so an escaped comma does not end the
      // value; a lone backslash at the very end is kept as it is.
      if (text[j] == '\\' && j + 1 < text.size()) ++j;
      value += text[j++];
    }
    sizes.emplace_back(name, std::move(value));
    i = j < text.size() ? j + 2 : j;
    // After "l=1, " the loop would simply end and accept the text, so a separator with nothing
    // behind it is caught here.
    if (j < text.size() && i == text.size()) {
      return Fail("размеры «" + text + "» оканчиваются запятой");
    }
  }
  return sizes;
}

// A column added to the enum counts as text until it is listed here.
bool IsNumberColumn(SheetColumn column) {
  switch (column) {
    case kColumnNumber:
    case kColumnCount:
    case kColumnMass:
    case kColumnPrice:
    case kColumnCost:
    case kColumnVolume:
    case kColumnMassPerMetre:
    case kColumnMetresPerTonne:
      return true;
    default:
      return false;
  }
}
