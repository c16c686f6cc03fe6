#pragma once

#include <QUndoCommand>
#include <functional>
#include <utility>

// An undoable change of a few rows: what to do and how to take it back, each touching only the
// rows concerned, so that undo stays quick on a long list.
class RowCommand : public QUndoCommand {
 public:
  RowCommand(const QString& text, std::function<void()> redo, std::function<void()> undo)
      : QUndoCommand(text), redo_(std::move(redo)), undo_(std::move(undo)) {}

  void redo() override { redo_(); }
  void undo() override { undo_(); }

 private:
  std::function<void()> redo_;
  std::function<void()> undo_;
};
