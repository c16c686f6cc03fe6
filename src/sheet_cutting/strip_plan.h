#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/solve_control.h"
#include "sheet_cutting/sheet_plan_assembly.h"

// A whole plan the other way round: every part first put into strips as if the sheet never
// ended, then the strips packed onto sheets by their heights, which is bar cutting with the
// sheet's width as the bar: the bar solver packs them as tightly as it can (`exactPacking`),
// or first-fit decreasing does, quickly. Nothing for jobs of too many parts to lay out one by
// one.
std::optional<ColumnPlan> BuildPlanByStrips(const SheetJob& job, const Frame& frame,
                                            StripChoice rule, const std::vector<double>& values,
                                            std::int64_t* work, const SolveOptions& options,
                                            bool exactPacking);
