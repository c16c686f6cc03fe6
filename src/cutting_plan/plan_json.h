#pragma once

#include <string>

#include "cutting_plan/cut_model.h"

// The plan as JSON (docs/cutting-plan-format.md): lengths in millimetres as numbers.
std::string WritePlanJson(const CutJob& job, const CutPlan& plan);
