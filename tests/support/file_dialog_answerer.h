#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Answers every file dialog that opens while it lives as a user would: picks the given file
// and accepts, so that a test drives an export the way the menus do. Remembers the captions.
class FileDialogAnswerer : public QObject {
 public:
  explicit FileDialogAnswerer(QString path);

  QStringList captions;

 private:
  void AnswerOpenDialog();

  QString path_;
  QTimer poll_;
};
