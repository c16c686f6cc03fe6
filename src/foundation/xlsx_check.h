#pragma once

#include <cstddef>
#include <string>

#include "foundation/expected.h"

// Reads back a workbook just written: its zip is whole and its first worksheet holds `rows`
// rows up to its closing tag. libxlsxwriter keeps a long sheet in a temporary file and does not
// notice when writing it fails (a full disk), so that what it packs may be cut short without
// a word: the file is checked before it replaces the old one. `shownPath` names it in the
// message.
Status CheckWrittenWorkbook(const std::string& path, std::size_t rows,
                            const std::string& shownPath);
