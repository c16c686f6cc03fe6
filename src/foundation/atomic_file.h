#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/expected.h"

// A file the program writes is replaced whole or not at all: the new content goes to a
// temporary file in the target's folder, is flushed to disk, and only then renamed over the
// old one. A failure leaves the old file untouched and the temporary one gone.
//
// - The target is the file `path` leads to: through a symbolic link, or a chain of them, to the
//   file at its end, replaced in that file's folder with the links kept; a link to no file yet
//   makes that file. Something that is no regular file (a device, a pipe) is refused.
// - A replaced file keeps its permission bits, and its owner and group where the user may set
//   them.
// - A read-only file (one this user may not write) is refused, "файл только для чтения", unless
//   a ReadOnlyReplacement on the writing thread lets it be replaced.
// - The temporary file has no name while it is written (O_TMPFILE; it is linked in only to be
//   renamed at once), so a killed run leaves nothing. Where the file system has no such files
//   it is a hidden ".NAME.XXXXXXXX", locked by its writer; each write removes those beside its
//   target that no live writer holds.

Status WriteFileAtomically(const std::string& path, std::string_view bytes);

// For writers that want a path of their own to write (a library that opens the file itself):
// `write` fills the temporary path it is given (it may be /proc/self/fd/N, and is to be opened,
// written and closed, never renamed or removed); it is then synced and renamed over `path`.
Status ReplaceFileAtomically(const std::string& path,
                             const std::function<Status(const std::string& temporaryPath)>& write);

// While one lives, a write on its thread that meets a read-only file asks `replace` (given the
// path as the caller gave it) whether to replace it anyway; a replaced file keeps its mode. Made
// by a window that asks the user; where none is made (the command line, the autosave) such a
// file is refused. The innermost one asks.
class ReadOnlyReplacement {
 public:
  explicit ReadOnlyReplacement(std::function<bool(const std::string& path)> replace);
  ~ReadOnlyReplacement();
  ReadOnlyReplacement(const ReadOnlyReplacement&) = delete;
  ReadOnlyReplacement& operator=(const ReadOnlyReplacement&) = delete;

  bool Allows(const std::string& path) const { return replace_(path); }

 private:
  std::function<bool(const std::string& path)> replace_;
  const ReadOnlyReplacement* outer_;
};
