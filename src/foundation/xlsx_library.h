#pragma once

#include <xlsxwriter.h>

#include <cstddef>
#include <functional>
#include <string>

#include "foundation/expected.h"

// What a libxlsxwriter error means, in Russian.
std::string XlsxErrorText(lxw_error error);

// The one way the program writes a workbook with libxlsxwriter. `write` makes it at the
// temporary path it is given and says how many rows with a cell its first sheet holds; the
// workbook is read back (CheckWrittenWorkbook) before it replaces `path`, whole or not at all.
// While `write` runs its thread is in the C locale, since the library prints numbers with
// printf and the window's locale would make "0,7" of them, and the library's own English
// messages are kept off the terminal: the user gets the Russian reason from the error code.
Status ReplaceWorkbook(
    const std::string& path,
    const std::function<Expected<std::size_t>(const std::string& temporaryPath)>& write);
