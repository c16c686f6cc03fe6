/*
 * Narrows a view to the span between its first and last non-blank characters; the result points
 * into the caller's text.
 */
#include "foundation/text_trim.h"

namespace {

constexpr std::string_view kBlanks = " \t";

}  // namespace

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}
