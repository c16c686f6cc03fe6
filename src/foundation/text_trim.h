#pragma once

#include <string_view>

// The text without the spaces and tabs around it. Cells, list items and typed lengths all
// come padded one way or another; a tab counts as a space everywhere, so that the same text
// names the same thing wherever it is read.
std::string_view Trimmed(std::string_view text);
