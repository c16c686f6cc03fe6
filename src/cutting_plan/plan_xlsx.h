#pragma once

#include <string>

#include "cutting_plan/cut_model.h"

// The plan table as an Excel workbook, replacing the file whole or not at all.
Status WritePlanXlsx(const CutJob& job, const CutPlan& plan, const std::string& path);
