#include "app/bill_beside_calculator.h"

#include <QAction>

#include "bill_window/bill_window.h"
#include "cut_plan_window/show_cut_plan_window.h"
#include "window_shell/main_window.h"
#include "window_shell/multi_row_tab_widget.h"

BillBesideCalculator::BillBesideCalculator(MainWindow& calculator) : calculator_(calculator) {
  connect(calculator_.addToBillAction(), &QAction::triggered, this, [this] {
    billWindow()->addFromPage(calculator_.form(), calculator_.pageControl()->currentIndex());
  });
  connect(calculator_.showBillAction(), &QAction::triggered, this, [this] {
    BillOfMaterialsWindow* window = billWindow();
    window->show();
    window->raise();
    window->activateWindow();
  });
  calculator_.setMayClose([this] { return mayCloseCalculator(); });
}

BillBesideCalculator::~BillBesideCalculator() { calculator_.setMayClose({}); }

BillOfMaterialsWindow* BillBesideCalculator::billWindow() {
  if (!bill_) {
    bill_ = std::make_unique<BillOfMaterialsWindow>();
    BillOfMaterialsWindow* window = bill_.get();
    window->addCalculatorActions(calculator_.addToBillAction(), calculator_.showBillAction());
    window->setCutter({[window] { ShowCutPlanWindow(window->bill(), window); },
                       [window] { UpdateCutPlanWindows(window->bill(), window); }});
    window->placeBeside(calculator_.frameGeometry());
  }
  return bill_.get();
}

bool BillBesideCalculator::mayCloseCalculator() {
  if (!bill_) return true;
  if (bill_->isVisible() && !bill_->close()) return false;
  bill_->saveNow();
  return true;
}
