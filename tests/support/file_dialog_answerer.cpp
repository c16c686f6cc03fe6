#include "support/file_dialog_answerer.h"

#include <QApplication>
#include <QFileDialog>
#include <utility>

FileDialogAnswerer::FileDialogAnswerer(QString path) : path_(std::move(path)) {
  // A timer, since the dialog runs its own event loop inside the code under test.
  poll_.setInterval(5);
  connect(&poll_, &QTimer::timeout, this, &FileDialogAnswerer::AnswerOpenDialog);
  poll_.start();
}

void FileDialogAnswerer::AnswerOpenDialog() {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog || !dialog->isVisible()) return;
  captions << dialog->windowTitle();
  dialog->selectFile(path_);
  static_cast<QDialog*>(dialog)->accept();  // the dialog's own check of the name, as "Save" runs it
}
