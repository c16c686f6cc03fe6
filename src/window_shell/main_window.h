#pragma once

#include <QWidget>
#include <memory>

#include "form_logic/form3.h"

class MultiRowTabWidget;

// The calculator's one window, "Form3": a fixed-size frame holding the tab control with the
// twelve pages, every widget bound to the form model of the same name.
class MainWindow : public QWidget {
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  TForm3& form() { return *form_; }
  MultiRowTabWidget* pageControl() const { return pageControl_; }

  // The click handler shared by the maker's labels of all pages.
  void Label93Click(QObject* Sender);

 protected:
  bool event(QEvent* event) override;

 private:
  void BuildPages();
  // Runs the start-up fill on the first call; tells the start-up log once it has.
  void ActivateForm();
  void CentreOnDesktop();

  std::unique_ptr<TForm3> form_;
  MultiRowTabWidget* pageControl_;
  bool formActivated_ = false;
};
