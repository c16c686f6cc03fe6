#pragma once

#include <string>
#include <string_view>

// The one way every CSV the program writes puts down a cell: the text made writable
// (WritableText), then, for a text, an apostrophe first when a spreadsheet would run it as a
// formula, and quotes around it when it holds ";", quotes, line breaks or edge spaces.

enum class CsvCellKind {
  Text,    // anything a user may have typed: defused
  Number,  // a figure the program wrote ("-20,5"), which a spreadsheet must read as one
};

std::string CsvCell(std::string_view text, CsvCellKind kind = CsvCellKind::Text);

// Whether a spreadsheet would run the cell as a formula: it starts with "=", "+", "-" or "@",
// maybe after apostrophes. A text that starts with apostrophes before such a character gets
// one more, so that a reader takes exactly one off.
bool LooksLikeCsvFormula(std::string_view text);
