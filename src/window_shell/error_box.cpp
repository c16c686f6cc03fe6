/*
 * Registers a callback with the form that returns only once its box is dismissed.
 */
#include "window_shell/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include "form_logic/form_model.h"
#include "window_shell/main_window.h"

void InstallErrorBox(MainWindow* window) {
  // The guarded pointer turns null when the window is destroyed, leaving no dangling parent.
  window->form().SetErrorReporter([owner = QPointer<QWidget>(window)](const std::string& boxText) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromStdString(boxText), QMessageBox::Ok, owner);
    box.setObjectName("ErrorBox");
    box.exec();
  });
}
