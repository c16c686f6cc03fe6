#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "window_shell/main_window.h"

class QLineEdit;
class QComboBox;
class QWidget;

// The calculator's window as the user first sees it: built, shown, activated and filled, with
// the error box installed. Counts the calculator runs from the start.
class StartedWindow {
 public:
  StartedWindow();
  ~StartedWindow();

  MainWindow& window() { return *window_; }
  TForm3& form() { return window_->form(); }

  // The bound widget of a field, found by the field's name; its page is filled if need be.
  QLineEdit* edit(const char* field) const;
  QComboBox* list(const char* field) const;
  QWidget* widget(const char* field) const;

  // Brings the page of the given tab caption to the front.
  void showPage(const QString& caption);

  // Clicks the item of a radio group with the mouse, on its round button.
  void clickMode(const char* group, int item);

  int runs(const std::string& calculator) const;

 private:
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> runs_;
};
