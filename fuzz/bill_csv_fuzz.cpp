// Fuzzes the bill's CSV reader: no input crashes it or leaks, a refused file says why, every
// unreadable line says why, and a list the program writes reads back to the same list, its
// tax and parties included.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bill_of_materials/bill.h"
#include "bill_of_materials/csv_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Expected<CsvImport> read = ReadBillCsv(text);
  if (!read) {
    if (read.Error().empty()) std::abort();
    return 0;
  }
  for (const std::string& error : read->rowErrors) {
    if (error.empty()) std::abort();
  }
  BillOfMaterials bill(read->items, {});
  bill.SetVat(read->terms.vat);
  bill.SetParties(read->terms.supplier, read->terms.customer);
  const Expected<CsvImport> again = ReadBillCsv(WriteBillCsv(bill));
  if (!again || !again->rowErrors.empty() || again->items.size() != bill.Size()) std::abort();
  // The tax and the parties come back as they went out.
  if (again->terms.vat != read->terms.vat || again->terms.supplier != read->terms.supplier ||
      again->terms.customer != read->terms.customer) {
    std::abort();
  }
  for (std::size_t i = 0; i < bill.Size(); ++i) {
    if (!(again->items[i] == bill.Items()[i].inputs)) std::abort();
  }
  return 0;
}
