#pragma once

#include <string>
#include <vector>

#include "bill_cutting/group_plan.h"

// Cutting cards for the saw: one card per group (continued on further pages when it has many
// patterns), A4 landscape. The header names the group, the date, the stock to take and the
// saw settings; each pattern is a bar drawn to scale with its pieces labelled, its repeat
// count in large type and the pieces written out. The file is replaced whole or not at all.
// Needs a QGuiApplication.
Status WriteCutCardsPdf(const std::vector<GroupPlan>& plans, const std::string& path);

// The same where no Qt application exists yet (the command line): one is made for the call on
// the offscreen platform, so no display is needed.
Status WriteCutCardsPdfAnywhere(const std::vector<GroupPlan>& plans, const std::string& path);
