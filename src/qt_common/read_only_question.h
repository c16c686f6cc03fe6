#pragma once

#include <QString>
#include <functional>

#include "foundation/atomic_file.h"

// While one lives, a write the user started from a window asks, through `ask` (the window's
// yes/no box, given the question), before it replaces a read-only file. On yes the file is
// replaced and stays read-only: the user agreed to new contents, not to lifting the protection
// they gave it. On no that write fails and the file stays as it was; declined() then tells the
// window there is nothing more to warn of.
class ReadOnlyQuestion {
 public:
  explicit ReadOnlyQuestion(std::function<bool(const QString& question)> ask);

  bool declined() const { return declined_; }

 private:
  std::function<bool(const QString& question)> ask_;
  bool declined_ = false;
  ReadOnlyReplacement replacement_;
};
