#pragma once

#include "cutting_plan/cut_model.h"

// Whether a plan does what the job asks: every piece length cut exactly as often as asked, no
// pattern longer than its bar (kerf and trim counted), stock limits kept, offcuts and totals
// as the patterns give them, the bound not above the plan. The message says what is wrong.
Status CheckPlan(const CutJob& job, const CutPlan& plan);
