// Fuzzes the sheet parts' CSV reader: no input crashes it or leaks, a refused file says why in
// Russian, and what it accepts is parts of positive sizes and count whose labels are UTF-8
// text without control characters (tab and line ends are text), with warnings in Russian.

#include <cstdint>
#include <string_view>

#include "sheet_cutting/sheet_parts_csv.h"
#include "text_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Expected<SheetPartsFile> read = ReadSheetPartsCsv(bytes);
  if (!read) {
    RequireRussianMessage("The refusal of ReadSheetPartsCsv", read.Error());
    return 0;
  }
  if (read->parts.empty()) FuzzFailure("ReadSheetPartsCsv accepted a file without parts", bytes);
  for (const SheetPart& part : read->parts) {
    if (part.length <= 0 || part.width <= 0 || part.count <= 0) {
      FuzzFailure("ReadSheetPartsCsv accepted a size or count not above zero", bytes);
    }
    RequireCleanText("A label ReadSheetPartsCsv read", part.label);
  }
  for (const std::string& warning : read->warnings) {
    RequireRussianMessage("A warning of ReadSheetPartsCsv", warning);
  }
  return 0;
}
