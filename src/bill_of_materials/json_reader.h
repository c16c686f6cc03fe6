#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/expected.h"

// Strict JSON through nlohmann-json: the whole text one value, a UTF-8 byte order mark
// skipped, names unique within each object (kept in file order), numbers whole. Failures say
// in Russian what is wrong and, for the syntax, at which byte.
Expected<nlohmann::ordered_json> ParseStrictJson(std::string_view text);
