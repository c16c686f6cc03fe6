#pragma once

#include <string>
#include <vector>

#include "cutting_plan/cut_model.h"
#include "foundation/expected.h"

// Values the cutting commands read from their options alike, each message naming the option
// and the value as given.

// A length in millimetres ("3", "2,5"): "--kerf «3,25»: не больше одного знака…" when not.
Expected<Tenths> LengthOption(const std::string& option, const std::string& text);

// The seconds of --time-limit's last value, more than zero, or `fallback` when none is given.
Expected<double> TimeLimitOption(const std::vector<std::string>& values, double fallback);
