#pragma once

#include <string>

#include "sheet_cutting/sheet_model.h"

// The sheet plan as JSON (docs/sheet-plan-format.md): sizes in millimetres as numbers, every
// pattern with its parts where they lie, its cuts in saw order and its waste. Fails when a
// pattern cannot be cut, saying which.
Expected<std::string> WriteSheetPlanJson(const SheetJob& job, const SheetPlan& plan);
