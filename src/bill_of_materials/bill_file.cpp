/*
 * Opens a saved list by looking at its first meaningful byte, then hands the bytes to the JSON or
 * CSV reader and returns one OpenedBill either way.
 */
#include "bill_of_materials/bill_file.h"

#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/json_format.h"

namespace {

// JSON starts with a brace, after white space; a CSV never does.
bool LooksLikeJson(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    bytes.remove_prefix(kByteOrderMark.size());
  // Blank input finds no character and so goes to the CSV reader.
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '{';
}

}  // namespace

Expected<OpenedBill> ReadBillFile(std::string_view bytes) {
  if (LooksLikeJson(bytes)) {
    Expected<BillOfMaterials> bill = ReadBillJson(bytes);
    if (!bill) return Fail(bill.Error());
    return OpenedBill{std::move(bill).Value(), {}, {}};
  }
  OpenedBill opened;
  CsvBillTerms terms;
  // Rows enter the bill as they are read; AppendAsSaved keeps a missing price missing instead of
  // filling it from price memory.
  Expected<CsvReadNotes> notes = ReadBillCsv(
      bytes, [&opened](ItemInputs item) { opened.bill.AppendAsSaved(std::move(item)); }, &terms);
  if (!notes) return Fail(notes.Error());
  opened.bill.SetVat(terms.vat);
  opened.bill.SetParties(std::move(terms.supplier), std::move(terms.customer));
  opened.unreadLines = std::move(notes->rowErrors);
  opened.warnings = std::move(notes->warnings);
  return opened;
}
