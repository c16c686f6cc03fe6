/*
 * Writes plan rows to an Excel workbook through libxlsxwriter. WritePlanXlsx makes the rows and
 * WritePlanRowsXlsx passes them on through ReplaceWorkbook, which supplies the temporary path that
 * WriteWorkbook writes to. WriteWorkbook keeps the first error, skips the remaining cells and
 * widths after it, and still closes the book. On success it returns how many rows have content.
 */
#include "cutting_plan/plan_xlsx.h"

#include <xlsxwriter.h>

#include <algorithm>

#include "cutting_plan/plan_table.h"
#include "foundation/writable_text.h"
#include "foundation/xlsx_library.h"

namespace {

// The rows with a cell that it wrote.
Expected<std::size_t> WriteWorkbook(const std::vector<PlanTableRow>& rows, const std::string& path,
                                    const std::string& shownPath) {
  // Names the path the user gave, since the one being written is temporary.
  const std::string failure = "Не удалось записать файл «" + shownPath + "»";
  lxw_workbook* book = workbook_new(path.c_str());
  if (!book) return Fail(failure);
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Раскрой");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_format* tenths = workbook_add_format(book);
  format_set_num_format(tenths, "0.#");
  lxw_error error = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
  std::vector<std::size_t> widths;
  std::size_t writtenRows = 0;  // rows with a cell, which the sheet must hold in the end
  for (std::size_t r = 0; r < rows.size() && error == LXW_NO_ERROR; ++r) {
    bool written = false;
    for (std::size_t c = 0; c < rows[r].size() && error == LXW_NO_ERROR; ++c) {
      const PlanTableCell& cell = rows[r][c];
      // Must agree with the branches below that write a cell, or the count of rows would not match
      // the sheet.
      written = written || cell.mm || cell.whole || !cell.text.empty();
      const auto row = static_cast<lxw_row_t>(r);
      const auto column = static_cast<lxw_col_t>(c);
      if (widths.size() <= c) widths.resize(c + 1, 0);
      // Size is in bytes, and a Cyrillic letter takes two in UTF-8, so half is roughly the
      // letters: "Метка" is 10 bytes and gives 7. Rows of one cell are left out, or the long
      // summary lines would stretch the first column.
      if (rows[r].size() > 1) widths[c] = std::max(widths[c], cell.text.size() / 2 + 2);
      if (cell.mm) {
        // Tenths become millimetres: 366 is written as 36.6. Whole values take the default format,
        // because "0.#" would show 1450 with a trailing decimal separator.
        error = worksheet_write_number(sheet, row, column, static_cast<double>(*cell.mm) / 10.0,
                                       *cell.mm % 10 == 0 ? nullptr : tenths);
      } else if (cell.whole) {
        error =
            worksheet_write_number(sheet, row, column, static_cast<double>(*cell.whole), nullptr);
      } else if (!cell.text.empty()) {
        error = worksheet_write_string(sheet, row, column, WritableText(cell.text).c_str(),
                                       cell.strong ? bold : nullptr);
      }
    }
    if (written) ++writtenRows;
  }
  for (std::size_t c = 0; c < widths.size() && error == LXW_NO_ERROR; ++c) {
    error = worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 static_cast<double>(std::clamp<std::size_t>(widths[c], 6, 60)),
                                 nullptr);
  }
  // Closing writes the file and frees the book, so it runs after an error too; its own error
  // counts only if none came before.
  const lxw_error closed = workbook_close(book);
  if (error == LXW_NO_ERROR) error = closed;
  if (error != LXW_NO_ERROR) return Fail(failure + ": " + XlsxErrorText(error));
  return writtenRows;
}

}  // namespace

Status WritePlanXlsx(const CutJob& job, const CutPlan& plan, const std::string& path) {
  return WritePlanRowsXlsx(PlanTable(job, plan), path);
}

Status WritePlanRowsXlsx(const std::vector<PlanTableRow>& rows, const std::string& path) {
  return ReplaceWorkbook(path, [&](const std::string& temporaryPath) {
    return WriteWorkbook(rows, temporaryPath, path);
  });
}
