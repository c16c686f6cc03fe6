#pragma once

#include <string>

#include "sheet_cutting/sheet_model.h"

// The sheet plan as a drawing for CAD: DXF R12 in ASCII, in millimetres, every pattern one
// below another with a gap. Layers: SHEET (the sheet's outline), PARTS (each part as a closed
// polyline), OFFCUTS (the offcuts worth keeping), CUTS and CUT_NUMBERS (the cut lines where
// each kerf starts, numbered in saw order), LABELS (each part's size and label), COUNTS ("× N"
// sheets cut that way) and TITLES. Texts are in Windows-1251 ($DWGCODEPAGE ANSI_1251), other
// characters as \U+XXXX. Fails when a pattern cannot be cut, saying which.
Expected<std::string> WriteSheetPlanDxf(const SheetJob& job, const SheetPlan& plan);
