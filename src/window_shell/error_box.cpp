#include "window_shell/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include "form_logic/form_model.h"

void InstallErrorBox(QWidget* owner) {
  SetErrorReporter([owner = QPointer<QWidget>(owner)](const std::string& boxText) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromStdString(boxText), QMessageBox::Ok, owner);
    box.setObjectName("ErrorBox");
    box.exec();
  });
}
