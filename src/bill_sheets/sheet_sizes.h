#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/expected.h"
#include "sheet_cutting/sheet_model.h"

// Sheet sizes as typed and shown: the sizes to cut from, the least offcut worth keeping, areas.

// Sheet sizes in millimetres, width × length, ";" between them, each maybe with the sheets in
// stock after a colon: "1250×2500; 1500×3000:4" (× or x between the sides). The longer side is
// the sheet's length whichever is typed first.
Expected<std::vector<SheetSize>> ParseSheetSizes(std::string_view text);
std::string SheetSizesText(const std::vector<SheetSize>& sheets);
// The sizes a sheet of that thickness (tenths of a millimetre) is commonly sold in: thin
// cold-rolled sheet 1250×2500, plate up to 2000×6000.
std::vector<SheetSize> DefaultSheetSizes(Tenths thickness);

// The least offcut worth keeping: "300×500" (either way round), or "0" to keep none.
struct KeepSize {
  Tenths length = 0;
  Tenths width = 0;
};
Expected<KeepSize> ParseKeepSize(std::string_view text);

// For people: "1500 × 3000 мм", "12,35 м²".
std::string SheetSizeText(Tenths length, Tenths width);
std::string SquareMetreText(std::int64_t area);
// `part` per thousand of `whole`, rounded half up; 0 for no whole.
std::int64_t AreaPermille(std::int64_t part, std::int64_t whole);
