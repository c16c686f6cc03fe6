#pragma once

#include <string>
#include <vector>

#include "bill_sheets/sheet_group_plan.h"
#include "foundation/expected.h"

// Cutting cards for the shear or panel saw: one card per distinct pattern, A4 landscape: the
// sheet drawn to scale with its parts labelled (size and row), the cuts numbered in saw order
// with their positions, "× N" sheets cut that way. The file is replaced whole or not at all.
// Needs a QGuiApplication.
Status WriteSheetCardsPdf(const std::vector<SheetGroupPlan>& plans, const std::string& path);

// The same where no Qt application exists yet (the command line): one is made for the call on
// the offscreen platform.
Status WriteSheetCardsPdfAnywhere(const std::vector<SheetGroupPlan>& plans,
                                  const std::string& path);
