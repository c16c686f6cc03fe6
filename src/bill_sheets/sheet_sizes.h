#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/expected.h"
#include "sheet_cutting/sheet_model.h"

// The sheet sizes to cut from and the least offcut worth keeping, as the user types them.

// Sheet sizes, ";" between them, each as sheet cutting reads one (ParseSheetSize: width ×
// length in millimetres, either order, maybe ":N" sheets in stock): "1250×2500; 1500×3000:4".
Expected<std::vector<SheetSize>> ParseSheetSizes(std::string_view text);
std::string SheetSizesText(const std::vector<SheetSize>& sheets);
// The sizes a sheet of that thickness (tenths of a millimetre; 0 when not known) is commonly
// sold in: thin cold-rolled sheet 1250×2500, plate up to 2000×6000.
std::vector<SheetSize> DefaultSheetSizes(Tenths thickness);

// The least offcut worth keeping: "300×500" (either way round), or "0" to keep none.
struct KeepSize {
  Tenths length = 0;
  Tenths width = 0;
};
Expected<KeepSize> ParseKeepSize(std::string_view text);

// "1500 × 3000 мм": a sheet of that length and width, for people.
std::string SheetMillimetres(Tenths length, Tenths width);
// "1188 × 610": an offcut (or the least one kept), its longer side first whichever way it lies,
// the same on the map, the card and in the summary.
std::string OffcutSizeText(Tenths side, Tenths otherSide);
// "12,35 м²".
std::string SquareMetresUnitText(std::int64_t area);
