/*
 * Polls every 5 ms for a visible modal message box, records what it says, then closes it. The
 * timer needs a running event loop, which the box itself provides.
 */
#include "support/modal_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxAnswerer::ModalBoxAnswerer(QMessageBox::StandardButton answer) : answer_(answer) {
  // A timer, since the box runs its own event loop inside the code under test.
  poll_.setInterval(5);
  connect(&poll_, &QTimer::timeout, this, &ModalBoxAnswerer::AnswerOpenBox);
  poll_.start();
}

QStringList ModalBoxAnswerer::texts() const {
  QStringList all;
  for (const Box& box : boxes) all << box.text;
  return all;
}

void ModalBoxAnswerer::AnswerOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
  QAbstractButton* button = answer_ != QMessageBox::NoButton ? box->button(answer_) : nullptr;
  // With several buttons and no match, the box is rejected instead, so the test still moves on.
  if (!button && box->buttons().size() == 1) button = box->buttons().front();
  if (button) {
    button->click();
  } else {
    box->reject();
  }
}
