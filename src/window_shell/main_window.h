#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>
#include <memory>

#include "form_logic/form3.h"

class LazyPage;
class MultiRowTabWidget;
class PageBuilder;
class QAction;
class QLineEdit;

// The calculator's one window, "Form3": a fixed-size frame holding the tab control with the
// twelve pages, every widget bound to the form model of the same name. Assistive technologies
// see it as a frame. A page's widgets are made when it is first shown; the form behind them
// computes every page from the start.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  TForm3& form() { return *form_; }
  MultiRowTabWidget* pageControl() const { return pageControl_; }
  // The page of the given tab, its widgets made if they are not yet.
  QWidget* page(int index);

  // The window offers to keep the current page's piece (Ctrl+Return, the page's link, the
  // result fields' menu) and to show the list kept (Ctrl+L); whoever keeps the list connects
  // to these actions, the window knows nothing of it.
  QAction* addToBillAction() const { return addToBill_; }
  QAction* showBillAction() const { return showBill_; }
  // Asked when the window is closed; a false answer keeps it open.
  void setMayClose(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }

  // The click handler shared by the maker's labels of all pages.
  void Label93Click(QObject* Sender);

 protected:
  bool event(QEvent* event) override;

 private:
  void AddPages();
  void FillPage(int index, LazyPage& page);
  void AddToBillFromResultMenu(QLineEdit* result);
  // Runs the start-up fill on the first call; tells the start-up log once it has.
  void ActivateForm();
  // Centres the frame, title bar and borders included, on the desktop's available area.
  void CentreOnDesktop();
  // Centres again when the desktop turns out to frame the window otherwise than assumed.
  void KeepCentredWhileFramed();
  void AddBillActions();

  std::unique_ptr<TForm3> form_;
  std::unique_ptr<PageBuilder> pageBuilder_;
  MultiRowTabWidget* pageControl_;
  QAction* addToBill_ = nullptr;
  QMargins centredForFrame_;
  QAction* showBill_ = nullptr;
  std::function<bool()> mayClose_;
};
