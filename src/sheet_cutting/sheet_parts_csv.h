#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet_cutting/sheet_model.h"

// The parts of a sheet-cutting job from a CSV file with the bar pieces' conventions (UTF-8 with
// or without a byte order mark, or Windows-1251; ";" between cells; decimal comma). The header
// names the columns "Длина, мм", "Ширина, мм" and "Количество, шт" (required), "Метка" and
// "Поворот" (optional), in any order; blank lines are skipped. "Поворот" says whether the part
// may be turned on the sheet: "да" or "нет", empty meaning "да". Any bad row fails the whole
// file, naming its line and column.
struct SheetPartsFile {
  std::vector<SheetPart> parts;
  std::vector<std::string> warnings;  // columns not read, say
};
Expected<SheetPartsFile> ReadSheetPartsCsv(std::string_view bytes);

extern const char kWidthColumn[];
extern const char kRotationColumn[];

// A sheet size as typed: two sizes in millimetres parted by "x", "×" or the Cyrillic "х"
// ("1500x3000", "1500 × 3000", "1250,5х2500"), in either order: the larger is the sheet's
// length, the smaller its width. ":N" after it limits the sheets of that size to N.
Expected<SheetSize> ParseSheetSize(std::string_view text);
