/*
 * Starts the real main window for a test and gives access to its fields by name, its pages by
 * caption and its radio items by position. The run counter is hooked in before the window is
 * shown, so runs caused by showing it count too. Lookup failures end the test program instead of
 * returning null.
 */
#include "started_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "window_shell/error_box.h"
#include "window_shell/multi_row_tab_widget.h"

StartedWindow::StartedWindow() : window_(std::make_unique<MainWindow>()) {
  // Captures this, so the object must stay where it is while the form can still call back.
  form().OnCalculatorRun = [this](std::string_view name) { runs_.emplace_back(name); };
  InstallErrorBox(window_.get());
  window_->show();
  window_->activateWindow();
  if (!QTest::qWaitForWindowActive(window_.get())) qWarning("the window was not activated");
  // Lets events that are already queued run before the test begins.
  QTest::qWait(0);
}

StartedWindow::~StartedWindow() = default;

QWidget* StartedWindow::widget(const char* field) const {
  const QString name = QString::fromLatin1(field);
  auto* found = window_->findChild<QWidget*>(name);
  // A page not yet shown has no widgets yet.
  for (int i = 0; !found && i < window_->pageControl()->count(); ++i) {
    // Asking for page i is what fills it, so pages are tried in order until the name turns up.
    found = window_->page(i)->findChild<QWidget*>(name);
  }
  if (!found) qFatal("no widget for the field %s", field);
  return found;
}

QLineEdit* StartedWindow::edit(const char* field) const {
  // Gives null if the field exists but is not a line edit.
  return qobject_cast<QLineEdit*>(widget(field));
}

QComboBox* StartedWindow::list(const char* field) const {
  return qobject_cast<QComboBox*>(widget(field));
}

void StartedWindow::showPage(const QString& caption) {
  MultiRowTabWidget* tabs = window_->pageControl();
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabText(i) == caption) {
      tabs->setCurrentIndex(i);
      return;
    }
  }
  qFatal("no page %s", qPrintable(caption));
}

void StartedWindow::clickMode(const char* group, int item) {
  QAbstractButton* button = widget(group)->findChildren<QRadioButton*>().at(item);
  // The button takes clicks on its mark and caption, not on the empty space beside them.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

int StartedWindow::runs(const std::string& calculator) const {
  return static_cast<int>(std::count(runs_.begin(), runs_.end(), calculator));
}
