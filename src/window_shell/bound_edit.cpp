#include "window_shell/bound_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

}  // namespace

BoundEdit::BoundEdit(TEdit& field, QWidget* parent)
    : QLineEdit(parent), field_(field), subscription_(field, [this] { FollowModel(); }) {
  setReadOnly(field_.ReadOnly());
  FollowModel();
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    field_.UserSetText(text.toStdString());
    // The model may refuse the edit (before the window's first activation): show what it holds.
    FollowModel();
  });
}

void BoundEdit::FollowModel() {
  const QString text = QString::fromStdString(field_.Text());
  if (this->text() != text) {
    const QSignalBlocker quiet(this);
    setText(text);
  }
  setEnabled(field_.Enabled());
}

std::optional<char16_t> BoundEdit::TypedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kEnter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      return std::nullopt;
    default:
      break;
  }
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (mods & Qt::ControlModifier) {
    // Ctrl with a letter types a control character (Ctrl+C is 3, Ctrl+V 22), whatever the
    // keyboard layout; Ctrl with anything else types nothing.
    if (mods & Qt::AltModifier) return std::nullopt;
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
      return static_cast<char16_t>(event.key() - Qt::Key_A + 1);
    }
    const QString text = event.text();
    if (text.size() == 1 && text.at(0).unicode() < 0x20) return text.at(0).unicode();
    return std::nullopt;
  }
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  const char16_t first = text.at(0).unicode();
  if (first < 0x20 || first == 0x7F) return std::nullopt;
  return first;
}

void BoundEdit::keyPressEvent(QKeyEvent* event) {
  const std::optional<char16_t> typed = TypedCharacter(*event);
  if (!field_.OnKeyPress || isReadOnly() || !typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  if (*typed >= 0x20) {
    // A key may type several characters at once (a compose sequence): filter each.
    const QString text = event->text();
    for (const QChar c : text) TypeFiltered(c.unicode(), nullptr);
    return;
  }
  TypeFiltered(*typed, event);
}

void BoundEdit::TypeFiltered(char16_t key, QKeyEvent* original) {
  const char16_t typed = key;
  if (!field_.FilterKey(key)) return;
  if (key == kBackspace) {
    backspace();  // the selection, or the character before the caret
  } else if (key >= 0x20) {
    insert(QString(QChar(key)));  // at the caret, over a selection
  } else if (key == typed && original) {
    // A control character the filter let through keeps its usual meaning (copy, undo, ...).
    QLineEdit::keyPressEvent(original);
  }
}

void BoundEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!field_.OnKeyPress || isReadOnly() || commit.isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Characters composed by an input method are typed characters too.
  QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&withoutCommit);
  for (const QChar c : commit) TypeFiltered(c.unicode(), nullptr);
}
