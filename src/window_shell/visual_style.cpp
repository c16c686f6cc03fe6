#include "window_shell/visual_style.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyleFactory>

namespace {

const QString kStyleFolder = QStringLiteral(":/styles");

}  // namespace

QString FindStyleSheet(const QString& name) {
  QDirIterator styles(kStyleFolder, {QStringLiteral("*.qss")}, QDir::Files);
  while (styles.hasNext()) {
    const QFileInfo file(styles.next());
    if (file.completeBaseName().compare(name, Qt::CaseInsensitive) != 0) continue;
    QFile sheet(file.filePath());
    if (sheet.open(QIODevice::ReadOnly)) return QString::fromUtf8(sheet.readAll());
  }
  return {};
}

bool ApplyVisualStyle(const QString& name) {
  const QString sheet = FindStyleSheet(name);
  if (sheet.isEmpty()) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close);
    box.setObjectName("StyleNotFoundBox");
    box.exec();
    return false;
  }
  // The sheet is written over Fusion, which draws the same on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  qApp->setStyleSheet(sheet);
  return true;
}
