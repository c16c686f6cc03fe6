#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every modal message box that opens while it lives, so no test waits on one, and
// remembers what each box said.
class ModalBoxAnswerer : public QObject {
 public:
  struct Box {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
  };

  // Answers with the given button (or the box's only button when it has one).
  explicit ModalBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton);

  QList<Box> boxes;
  QStringList texts() const;

 private:
  void AnswerOpenBox();

  QMessageBox::StandardButton answer_;
  QTimer poll_;
};
