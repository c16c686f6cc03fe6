#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cutting_plan/cut_model.h"
#include "foundation/expected.h"

// A length in millimetres as typed, in tenths: "1450", "36,6" (or "36.6"), spaces around
// allowed. Positive or zero, at most one decimal, at most 10^9 mm. Independent of the locale.
std::optional<Tenths> ParseLengthTenths(std::string_view text);
// The same, or why the text is no length, in Russian ("нужно число миллиметров", "не больше
// одного знака после запятой", "не больше 1 000 000 000 мм").
Expected<Tenths> LengthTenths(std::string_view text);
// The same, at most `most` (not above 10^9 mm): a length above it, whether or not the parser
// holds it, says the one limit, "не больше 100 км" (LengthLimitText).
Expected<Tenths> LengthTenthsAtMost(std::string_view text, Tenths most);

// A whole count of pieces or bars: digits only, at most 10^12.
std::optional<std::int64_t> ParseWholeCount(std::string_view text);
