#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cutting_plan/cut_model.h"
#include "foundation/expected.h"

// Values the cutting commands read from their options alike, each message naming the option
// and the value as given.

// A length in millimetres ("3", "2,5") of at most `most`, the limit of the model it is for:
// "--kerf «3,25»: не больше одного знака…", "--stock «999999999»: не больше 100 км" when not.
Expected<Tenths> LengthOption(const std::string& option, const std::string& text, Tenths most);

// The seconds of --time-limit's last value, from 0,1 to 1 000 000 000, or `fallback` when none
// is given.
Expected<double> TimeLimitOption(const std::vector<std::string>& values, double fallback);

// Yes or no, in English or Russian, in any letter case ("yes", "YES", "Да", "нет"), of the
// option's last value, or `fallback` when none is given.
Expected<bool> YesNoOption(const std::string& option, const std::vector<std::string>& values,
                           bool fallback);
