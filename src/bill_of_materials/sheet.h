#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bill_of_materials/bill.h"
#include "form_logic/expected.h"

// The computed list as a table, for the CSV export and a spreadsheet writer: every cell has its
// text; numeric cells also carry the exact value, units / 10^decimals.

struct SheetCell {
  std::string text;
  std::optional<std::int64_t> units;  // set for numbers
  int decimals = 0;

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

// The header captions, indexed by SheetColumn.
const std::vector<std::string>& SheetColumnCaptions();

// Header, one row per item, a blank row, then the totals: "Итого, кг" and "Итого, т" under the
// mass, "Итого, руб" under the cost, and "Итого строк с ошибкой" when there are such rows.
std::vector<SheetRow> BillSheet(const BillOfMaterials& bill);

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

// The sizes as one text, "l=1, d1=13, d2=17"; inside a size text a backslash is written "\\" and
// a comma followed by a space "\, ", so that the pairs split back unambiguously.
std::string SizesText(const ItemInputs& inputs);
// The pairs of such a text, or why it is not one.
Expected<std::vector<std::pair<std::string, std::string>>> ParseSizesText(const std::string& text);
