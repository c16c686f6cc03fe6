#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small strict JSON reader and the quoting for a writer. Numbers are integers only: the
// files hold money in kopecks and small counts, never fractions.

struct JsonValue {
  enum class Kind { Null, Bool, Integer, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::int64_t integer = 0;
  std::string string;
  std::vector<JsonValue> array;
  std::vector<std::pair<std::string, JsonValue>> object;  // in file order, names unique

  const JsonValue* Member(std::string_view name) const;
};

// The whole text as one value (a UTF-8 byte order mark is skipped). On failure, empty, with a
// message naming the byte offset.
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);

// The text as a JSON string literal, quotes included; UTF-8 passes through.
std::string JsonQuoted(std::string_view text);
