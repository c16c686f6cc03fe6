// Fuzzes the bar pieces' CSV reader: no input crashes it or leaks, a refused file says why in
// Russian, and what it accepts is pieces of positive length and count whose labels are UTF-8
// text without control characters (tab and line ends are text), with warnings in Russian.

#include <cstdint>
#include <string_view>

#include "cutting_plan/pieces_csv.h"
#include "text_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Expected<PiecesFile> read = ReadPiecesCsv(bytes);
  if (!read) {
    RequireRussianMessage("The refusal of ReadPiecesCsv", read.Error());
    return 0;
  }
  if (read->pieces.empty()) FuzzFailure("ReadPiecesCsv accepted a file without pieces", bytes);
  for (const PieceDemand& piece : read->pieces) {
    if (piece.length <= 0 || piece.count <= 0) {
      FuzzFailure("ReadPiecesCsv accepted a length or count not above zero", bytes);
    }
    RequireCleanText("A label ReadPiecesCsv read", piece.label);
  }
  for (const std::string& warning : read->warnings) {
    RequireRussianMessage("A warning of ReadPiecesCsv", warning);
  }
  return 0;
}
