#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "form_logic/expected.h"

// A file is replaced whole or not at all: the bytes go to a temporary file in the same folder,
// which is flushed to disk and renamed over the target.
Status WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same for a writer that needs a path of its own (libxlsxwriter): it writes the temporary
// path it is given, which then replaces the target; on failure the target is untouched.
Status ReplaceFileFromWriter(const std::string& path,
                             const std::function<Status(const std::string& temporaryPath)>& write);
