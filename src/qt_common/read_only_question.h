#pragma once

#include <QString>
#include <functional>

#include "foundation/expected.h"

// What a write the user started from a window came to.
struct AskedWrite {
  Status status;
  // The user chose to keep a read-only file: the write stopped there, and there is nothing to
  // warn them of.
  bool declined = false;
};

// Runs `write`, asking through `ask` (the window's yes/no box, given the question) before it
// replaces a read-only file. On yes the file is replaced and stays read-only: the user agreed to
// new contents, not to lifting the protection they gave it.
AskedWrite WriteAskingAboutReadOnly(const std::function<Status()>& write,
                                    const std::function<bool(const QString& question)>& ask);
