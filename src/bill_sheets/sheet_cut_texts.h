#pragma once

#include <string>
#include <vector>

#include "sheet_cutting/sheet_cuts.h"
#include "sheet_cutting/sheet_model.h"

// A pattern's cuts and contents in words, for the cutting cards. Positions are millimetres
// from the sheet's corner: x along its length, y across it.

// "кромка" for the edge trim, the stage's number, "подрезка" for a part's own trim.
std::string CutStageText(const GuillotineCut& cut, const SheetSettings& settings);
// The cut table's columns: number, stage, direction, where the kerf starts, the line's extent.
std::vector<std::string> CutTableHeading();
std::vector<std::string> CutTableRow(const GuillotineCut& cut, const SheetSettings& settings);
// What one sheet of the pattern gives: its parts with their rows, the offcuts kept and the
// waste in per cent of the sheet.
std::string OnSheetText(const SheetJob& job, const SheetPattern& pattern, const PatternCuts& cuts);
