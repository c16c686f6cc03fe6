#pragma once

#include <cstdint>
#include <vector>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/cut_model.h"

// The plan as cut from repeated patterns that cover the demand (perhaps more than it): pieces
// beyond the demand are left uncut (they become offcut), bars left with no piece are not
// bought, equal patterns are merged, and two bars whose pieces fit one bar as long as both are
// cut from that one.
RepeatedPatterns NetPlan(const CutInstance& instance, const std::vector<Pattern>& patterns,
                         const std::vector<std::int64_t>& repeats);

// The net plan in the job's terms, labels given: longest stock and fullest bars first.
std::vector<PlanPattern> AssemblePatterns(const CutJob& job, const CutInstance& instance,
                                          const std::vector<Pattern>& patterns,
                                          const std::vector<std::int64_t>& repeats);
