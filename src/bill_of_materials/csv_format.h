#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bill_of_materials/bill.h"
#include "bill_of_materials/sheet.h"
#include "foundation/expected.h"

// CSV for spreadsheets: UTF-8 with a byte order mark, ";" between cells, decimal comma, CRLF,
// cells quoted when they hold ";", quotes, line breaks or edge spaces; a text cell starting with
// "=", "+", "-" or "@" is written after an apostrophe, so that no spreadsheet runs it as a
// formula. The rows of BillSheet.

std::string WriteBillCsv(const BillOfMaterials& bill);
// The same for rows already laid out, such as BillSheet's with rows added.
std::string WriteSheetCsv(const std::vector<SheetRow>& rows);
std::string WriteSheetCsv(const SheetProducer& rows);
// Writes the rows straight into the file as they come, replacing it whole or not at all.
Status WriteSheetCsvFile(const SheetProducer& rows, const std::string& path);
// One row of such a file, line end included; files start with the byte order mark.
std::string CsvRowText(const SheetRow& row);
inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";

// What the totals depend on besides the rows, as the program's CSV keeps it: whether prices
// hold the tax (the price column's caption), the rate (the tax line under the totals), and
// the lines "Поставщик" and "Покупатель". A file without them gets the defaults.
struct CsvBillTerms {
  VatSettings vat;
  std::string supplier;
  std::string customer;
};

struct CsvImport {
  std::vector<ItemInputs> items;       // the rows that could be read, in file order
  std::vector<std::string> rowErrors;  // "Строка N: ..." for each row that could not
  std::vector<std::string> warnings;   // header cells that name no column, so were not read
  CsvBillTerms terms;
};

// Reads the inputs back from UTF-8 (with or without the byte order mark) or Windows-1251, as
// Russian Excel saves CSV; other bytes are refused (DecodeTextFile). Columns are found by their
// header captions, blanks and byte order marks around them aside, so result columns may be
// empty or missing; a caption that names no column is a warning, one named twice fails the
// file. Blank lines and the total lines are skipped.
// Sizes are read in every form ReadSizes takes. Row numbers are
// the file's line numbers, the header being line 1. A profile cell "name #k" names the k-th of
// the equal names of its list. Fails when the file as a whole is unusable.
Expected<CsvImport> ReadBillCsv(std::string_view bytes);

// The same, handing each readable row over as it is read, so that a long list is never held
// twice; gives the messages of the rows that could not be read and the warnings.
struct CsvReadNotes {
  std::vector<std::string> rowErrors;
  std::vector<std::string> warnings;
};
using CsvItemSink = std::function<void(ItemInputs)>;
Expected<CsvReadNotes> ReadBillCsv(std::string_view bytes, const CsvItemSink& onItem,
                                   CsvBillTerms* terms = nullptr);
