#include "app/bill_beside_calculator.h"

#include <QAction>

#include "bill_sheets/bill_sheet_groups.h"
#include "bill_window/bill_window.h"
#include "cut_plan_window/show_cut_plan_window.h"
#include "sheet_plan_window/show_sheet_plan_window.h"
#include "window_shell/main_window.h"
#include "window_shell/multi_row_tab_widget.h"

namespace {

// The plans the bill window offers, in the order they stand in its menus and toolbar.
std::vector<PlanOffer> PlanOffers() {
  return {
      // How many stock lengths to buy for the linear rows, and how to cut them.
      {QStringLiteral("Раскрой…"),
       QKeySequence(Qt::CTRL | Qt::Key_R),
       QString(),
       {},
       ShowCutPlanWindow},
      {QStringLiteral("Раскрой листа…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
       QStringLiteral("Сколько листов купить для строк листа, ленты и плиты и как их раскроить"),
       HasSheetRows, ShowSheetPlanWindow},
  };
}

}  // namespace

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

// The hook captures this object, so the calculator must not keep it any longer.
BillBesideCalculator::~BillBesideCalculator() { calculator_.setMayClose({}); }

BillOfMaterialsWindow* BillBesideCalculator::billWindow() {
  if (!bill_) {
    bill_ = std::make_unique<BillOfMaterialsWindow>(PlanOffers());
    BillOfMaterialsWindow* window = bill_.get();
    window->addCalculatorActions(calculator_.addToBillAction(), calculator_.showBillAction());
    // The plans open beside the bill follow its every change.
    connect(window, &BillOfMaterialsWindow::billChanged, window, [window] {
      UpdateCutPlanWindows(window->bill(), window);
      UpdateSheetPlanWindows(window->bill(), window);
    });
    window->placeBeside(calculator_.frameGeometry());
  }
  return bill_.get();
}

bool BillBesideCalculator::mayCloseCalculator() {
  if (!bill_) return true;
  // A refused close keeps the calculator open too; a hidden window skips this step but is still
  // saved below.
  if (bill_->isVisible() && !bill_->close()) return false;
  bill_->saveNow();
  return true;
}
