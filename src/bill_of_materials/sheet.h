#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bill_of_materials/bill.h"
#include "foundation/expected.h"

// The computed list as a table, for the CSV export and a spreadsheet writer: every cell has its
// text; numeric cells also carry the exact value, units / 10^decimals.

struct SheetCell {
  std::string text;
  std::optional<std::int64_t> units;  // set for numbers
  int decimals = 0;
  bool sumOfItems = false;  // a total: the sum of the item rows' cells of its column
  // How a spreadsheet computes the cell from others, so that a buyer's change carries
  // through; empty for a plain value. "{Mass}" and "{Price}" stand for the cells of those
  // columns in the same row, "{up1}" and "{up2}" for the cells one and two rows up.
  std::string formula;

  bool IsNumber() const { return units.has_value(); }
  // The nearest double for units below 2^53 (one rounding); a spreadsheet stores doubles.
  double Number() const;
};

enum class SheetRowKind { Header, Item, Blank, Total };

struct SheetRow {
  SheetRowKind kind;
  std::vector<SheetCell> cells;  // missing trailing cells are empty
};

// Column positions of the table.
enum SheetColumn : int {
  kColumnNumber,
  kColumnName,
  kColumnLength,
  kColumnPage,
  kColumnProfile,
  kColumnFamily,
  kColumnMode,
  kColumnSizes,
  kColumnCount,
  kColumnVolume,
  kColumnMass,
  kColumnMassPerMetre,
  kColumnMetresPerTonne,
  kColumnPrice,
  kColumnCost,
  kColumnError,
  kColumnTotal,
};

// Whether a column holds figures, aligned right wherever the list is shown.
bool IsNumberColumn(SheetColumn column);

// The header captions, indexed by SheetColumn. The price's caption says whether prices hold VAT.
const std::vector<std::string>& SheetColumnCaptions();
std::vector<std::string> SheetColumnCaptions(const VatSettings& vat);
// Other captions readers take for a column: the price's with a word on VAT.
const std::vector<std::string>& AlternativeCaptions(SheetColumn column);

// Header, one row per item, a blank row, then the totals: "Итого, кг" and "Итого, т" under the
// mass; under the cost "Итого, руб", the VAT ("в т. ч. НДС 20 %, руб" or "НДС 20 %, руб") and
// "Всего к оплате, руб"; "Строк без цены" and "Итого строк с ошибкой" when there are such rows;
// "Поставщик" and "Покупатель" when given.
std::vector<SheetRow> BillSheet(const BillOfMaterials& bill);

// The lines after the totals that name the parties, their names in the name column.
inline constexpr const char* kSupplierLabel = "Поставщик";
inline constexpr const char* kCustomerLabel = "Покупатель";

// What a good row without a price shows in its cost cell.
inline constexpr const char* kNoPriceText = "цена не указана";

// The same rows handed over one at a time, so that a long list is written without holding its
// whole table; `extraItems` (lines that could not be read, say) follow the item rows.
using SheetRowSink = std::function<void(const SheetRow&)>;
using SheetProducer = std::function<void(const SheetRowSink&)>;
void EmitBillSheet(const BillOfMaterials& bill, const SheetRowSink& sink,
                   const std::vector<SheetRow>& extraItems = {});

// The radio caption of the mode; empty on single-mode pages.
std::string ModeCaption(PageId page, int mode);

// The profile as the table shows it: its text, and " #k" for the k-th of equal texts when its
// list repeats it, so that a repeated grade is named exactly and reads back to its row.
std::string ProfileCellText(const ItemInputs& inputs);

// The sizes in the form files wrote them before the captions, "l=1, d1=13, d2=17"; inside a size
// text a backslash is written "\\" and a comma followed by a space "\, ", so that the pairs split
// back unambiguously.
std::string SizesText(const ItemInputs& inputs);
// The pairs of such a text, or why it is not one.
Expected<std::vector<std::pair<std::string, std::string>>> ParseSizesText(const std::string& text);
