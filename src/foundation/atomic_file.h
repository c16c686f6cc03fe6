#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/expected.h"

// A file the program writes is replaced whole or not at all: the new content goes to a
// temporary file in the same folder, is flushed to disk, and only then renamed over the old
// one. A failure leaves the old file untouched and removes the temporary one.

Status WriteFileAtomically(const std::string& path, std::string_view bytes);

// For writers that want a path of their own to write (a library that opens the file itself):
// `write` fills the temporary path it is given; it is then synced and renamed over `path`.
Status ReplaceFileAtomically(const std::string& path,
                             const std::function<Status(const std::string& temporaryPath)>& write);
