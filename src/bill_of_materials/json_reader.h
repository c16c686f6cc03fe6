#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "foundation/expected.h"

// Strict JSON through nlohmann-json: the file's text as every reader takes it (DecodeTextFile:
// UTF-8, a byte order mark skipped, no control characters; JSON is never Windows-1251), the whole
// text one value, names unique within each object (kept in file order), numbers whole, no
// control character in a name or a text even as an escape (\u0007) but tab and line ends.
// Failures say in Russian what is wrong and, for the syntax, at which byte of the text.
Expected<nlohmann::ordered_json> ParseStrictJson(std::string_view bytes);
