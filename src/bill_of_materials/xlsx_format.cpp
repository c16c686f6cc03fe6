#include "bill_of_materials/xlsx_format.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstddef>
#include <map>

#include "foundation/writable_text.h"
#include "foundation/xlsx_library.h"

namespace {

// Excel's column name for a zero-based index below 26, which covers the table.
std::string ColumnLetter(int column) { return std::string(1, static_cast<char>('A' + column)); }

std::string RowNumberText(std::size_t zeroBasedRow) { return std::to_string(zeroBasedRow + 1); }

// The sheet's formula with its placeholders turned into the cells of row `row`.
std::string CellReferences(std::string formula, int column, std::size_t row) {
  const std::pair<std::string, std::string> references[] = {
      {"{Mass}", ColumnLetter(kColumnMass) + RowNumberText(row)},
      {"{Price}", ColumnLetter(kColumnPrice) + RowNumberText(row)},
      {"{up1}", ColumnLetter(column) + RowNumberText(row - 1)},
      {"{up2}", ColumnLetter(column) + RowNumberText(row - 2)},
  };
  for (const auto& [placeholder, cell] : references) {
    for (std::size_t at = formula.find(placeholder); at != std::string::npos;
         at = formula.find(placeholder, at + cell.size())) {
      formula.replace(at, placeholder.size(), cell);
    }
  }
  return formula;
}

// Code points of a UTF-8 text: what a column must be wide enough for, in characters.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

class Workbook {
 public:
  Workbook(const std::string& path, lxw_workbook_options options)
      : options_(options), book_(workbook_new_opt(path.c_str(), &options_)) {}
  ~Workbook() {
    // Only reached without Close() on an early error; the file is then left incomplete.
    if (book_) workbook_close(book_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  lxw_workbook* Get() const { return book_; }
  lxw_error Close() {
    const lxw_error error = workbook_close(book_);
    book_ = nullptr;
    return error;
  }

 private:
  lxw_workbook_options options_;
  lxw_workbook* book_;
};

// What the writer must know before the first row: the item rows the totals sum, and the
// widest text of each column.
struct SheetShape {
  std::size_t firstItem = SIZE_MAX;
  std::size_t lastItem = 0;
  std::vector<std::size_t> widths;
};

SheetShape ShapeOf(const SheetProducer& rows) {
  SheetShape shape;
  std::size_t r = 0;
  rows([&](const SheetRow& row) {
    if (row.kind == SheetRowKind::Item) {
      shape.firstItem = std::min(shape.firstItem, r);
      shape.lastItem = r;
    }
    if (shape.widths.size() < row.cells.size()) shape.widths.resize(row.cells.size(), 0);
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      shape.widths[c] = std::max(shape.widths[c], Characters(row.cells[c].text));
    }
    ++r;
  });
  return shape;
}

// The rows with a cell that it wrote.
Expected<std::size_t> WriteWorkbook(const SheetProducer& rows, const std::string& path,
                                    const std::string& shownPath) {
  const std::string failure = "Не удалось записать файл «" + shownPath + "»";
  const SheetShape shape = ShapeOf(rows);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // rows go to disk as written; a long list stays small
  Workbook book(path, options);
  if (!book.Get()) return Fail(failure);
  lxw_worksheet* sheet = workbook_add_worksheet(book.Get(), "Металлопрокат");
  if (!sheet) return Fail(failure);
  lxw_format* bold = workbook_add_format(book.Get());
  format_set_bold(bold);
  std::map<int, lxw_format*> numberFormats;
  auto numberFormat = [&](int decimals) {
    lxw_format*& format = numberFormats[decimals];
    if (!format) {
      format = workbook_add_format(book.Get());
      format_set_num_format(format,
                            decimals > 0 ? ("0." + std::string(decimals, '0')).c_str() : "0");
    }
    return format;
  };

  // Money in digit groups, as the buyer reads it; Excel shows the group mark of its locale.
  lxw_format* money = workbook_add_format(book.Get());
  format_set_num_format(money, "#,##0.00");
  auto formatOf = [&](int column, int decimals) {
    const bool isMoney = (column == kColumnPrice || column == kColumnCost) && decimals == 2;
    return isMoney ? money : numberFormat(decimals);
  };

  lxw_error error = LXW_NO_ERROR;
  // The header stays in view, and the item rows can be filtered by any column.
  worksheet_freeze_panes(sheet, 1, 0);
  if (shape.firstItem <= shape.lastItem && !shape.widths.empty()) {
    error = worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(shape.lastItem),
                                 static_cast<lxw_col_t>(shape.widths.size() - 1));
  }
  for (std::size_t c = 0; c < shape.widths.size() && error == LXW_NO_ERROR; ++c) {
    // Room for the longest text plus a margin; very long texts are cut off, not the column.
    const double width = static_cast<double>(std::min<std::size_t>(shape.widths[c] + 2, 80));
    error = worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::max(width, 6.0), nullptr);
  }
  // The totals sum the item rows, which are contiguous.
  const std::size_t firstItem = shape.firstItem;
  const std::size_t lastItem = shape.lastItem;
  std::size_t r = 0;
  std::size_t writtenRows = 0;  // rows with a cell, which the sheet must hold in the end
  rows([&](const SheetRow& row) {
    bool written = false;
    for (std::size_t c = 0; c < row.cells.size() && error == LXW_NO_ERROR; ++c) {
      const SheetCell& cell = row.cells[c];
      const auto excelRow = static_cast<lxw_row_t>(r);
      const auto excelColumn = static_cast<lxw_col_t>(c);
      const int column = static_cast<int>(c);
      const bool summed = cell.sumOfItems && cell.IsNumber() && firstItem <= lastItem;
      written = written || cell.IsNumber() || !cell.text.empty();
      if (summed) {
        const std::string range = ColumnLetter(column) + RowNumberText(firstItem) + ":" +
                                  ColumnLetter(column) + RowNumberText(lastItem);
        // The item masses are in kilograms; a total with more decimals is the one in tonnes.
        const bool tonnes = column == kColumnMass && cell.decimals == 6;
        const std::string formula = "=SUM(" + range + ")" + (tonnes ? "/1000" : "");
        error = worksheet_write_formula_num(sheet, excelRow, excelColumn, formula.c_str(),
                                            formatOf(column, cell.decimals), cell.Number());
      } else if (cell.IsNumber() && !cell.formula.empty()) {
        const std::string formula = "=" + CellReferences(cell.formula, column, r);
        error = worksheet_write_formula_num(sheet, excelRow, excelColumn, formula.c_str(),
                                            formatOf(column, cell.decimals), cell.Number());
      } else if (cell.IsNumber()) {
        error = worksheet_write_number(sheet, excelRow, excelColumn, cell.Number(),
                                       formatOf(column, cell.decimals));
      } else if (!cell.text.empty()) {
        error =
            worksheet_write_string(sheet, excelRow, excelColumn, WritableText(cell.text).c_str(),
                                   row.kind == SheetRowKind::Header ? bold : nullptr);
      }
    }
    if (written) ++writtenRows;
    ++r;
  });
  if (error != LXW_NO_ERROR) return Fail(failure + ": " + XlsxErrorText(error));
  error = book.Close();
  if (error != LXW_NO_ERROR) return Fail(failure + ": " + XlsxErrorText(error));
  return writtenRows;
}

}  // namespace

Status WriteBillXlsx(const BillOfMaterials& bill, const std::string& path) {
  return WriteSheetXlsx([&bill](const SheetRowSink& sink) { EmitBillSheet(bill, sink); }, path);
}

Status WriteSheetXlsx(const std::vector<SheetRow>& rows, const std::string& path) {
  return WriteSheetXlsx(
      [&rows](const SheetRowSink& sink) {
        for (const SheetRow& row : rows) sink(row);
      },
      path);
}

Status WriteSheetXlsx(const SheetProducer& rows, const std::string& path) {
  return ReplaceWorkbook(
      path, [&](const std::string& temporary) { return WriteWorkbook(rows, temporary, path); });
}
