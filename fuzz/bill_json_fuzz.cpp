// Fuzzes the saved list's JSON reader: no input crashes it or leaks, a refused file says why,
// and a list it accepts is written and read back to the same list, results included.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bill_of_materials/json_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Expected<BillOfMaterials> read = ReadBillJson(text);
  if (!read) {
    if (read.Error().empty()) std::abort();
    return 0;
  }
  const Expected<BillOfMaterials> again = ReadBillJson(WriteBillJson(*read));
  if (!again || !(*again == *read)) std::abort();
  return 0;
}
