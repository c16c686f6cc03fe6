#pragma once

#include <QLineEdit>
#include <optional>

#include "form_logic/form_model.h"
#include "form_logic/model_subscription.h"

// A line edit that shows its model edit and hands the user's editing to it: every typed
// character goes through the field's key filter first, and every edit reaches the model as the
// widget's whole new text.
class BoundEdit : public QLineEdit {
 public:
  BoundEdit(TEdit& field, QWidget* parent);

  // The character a key event types, as the key filters see it; none for keys that only move,
  // delete forwards or leave the field.
  static std::optional<char16_t> TypedCharacter(const QKeyEvent& event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // Runs the key filter and, unless it discards the key, types what it returns at the caret.
  void TypeFiltered(char16_t key, QKeyEvent* original);
  void FollowModel();

  TEdit& field_;
  ModelSubscription subscription_;
};
