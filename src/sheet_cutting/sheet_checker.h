#pragma once

#include "sheet_cutting/sheet_model.h"

// Whether a plan does what the job asks: every part cut exactly as often as asked, each
// pattern's parts inside its trimmed sheet, apart and separable by guillotine cuts of the
// stated stages and direction, rotation only where allowed, sheet limits kept, totals as the
// patterns give them, the bound not above the plan. The message says what is wrong.
Status CheckSheetPlan(const SheetJob& job, const SheetPlan& plan);
