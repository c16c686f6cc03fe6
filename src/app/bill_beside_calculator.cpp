/*
 * Builds the bill window on first demand and connects it to the calculator's actions and to the
 * cut plan and sheet plan windows. Adding to the bill and showing it both go through one accessor,
 * so whichever comes first creates the window. One callback handed to that window refreshes the
 * plan windows and the sheet action's enabled state. The calculator consults this object before
 * closing, through a hook the destructor takes back.
 */
#include "app/bill_beside_calculator.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "bill_sheets/bill_sheet_groups.h"
#include "bill_window/bill_window.h"
#include "cut_plan_window/show_cut_plan_window.h"
#include "sheet_plan_window/show_sheet_plan_window.h"
#include "window_shell/main_window.h"
#include "window_shell/multi_row_tab_widget.h"

namespace {

// "Раскрой листа…" in the bill window wherever its "Раскрой…" is offered (the toolbar, the
// File menu, the table's context menu), right after it.
QAction* OfferSheetCutting(BillOfMaterialsWindow* window) {
  auto* action = new QAction(QStringLiteral("Раскрой листа…"), window);
  action->setObjectName(action->text());
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  action->setShortcutContext(Qt::WindowShortcut);
  action->setToolTip(QStringLiteral("Сколько листов купить для строк листа, ленты и плиты и как "
                                    "их раскроить"));
  // Looked up by object name; when nothing is found, no widget matches and the action goes on the
  // window itself.
  QAction* barCutting = window->findChild<QAction*>(QStringLiteral("Раскрой…"));
  bool offered = false;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // Only where actions are offered to pick: a tool button lists its own action too, and one
    // more there would make it a menu.
    const bool offers = qobject_cast<QMenu*>(widget) || qobject_cast<QToolBar*>(widget) ||
                        widget->contextMenuPolicy() == Qt::ActionsContextMenu;
    if (!offers) continue;
    const QList<QAction*> actions = widget->actions();
    const qsizetype at = actions.indexOf(barCutting);
    if (!barCutting || at < 0) continue;
    // Inserting before the next action puts it right after; with the match at index 4 of 5, 5 < 5
    // fails and the null pointer appends it.
    widget->insertAction(at + 1 < actions.size() ? actions[at + 1] : nullptr, action);
    offered = true;
  }
  if (!offered) window->addAction(action);  // its keys work all the same
  QObject::connect(action, &QAction::triggered, window,
                   [window] { ShowSheetPlanWindow(window->bill(), window); });
  return action;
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
    bill_ = std::make_unique<BillOfMaterialsWindow>();
    BillOfMaterialsWindow* window = bill_.get();
    window->addCalculatorActions(calculator_.addToBillAction(), calculator_.showBillAction());
    QAction* sheetCutting = OfferSheetCutting(window);
    const auto billChanged = [window, sheetCutting] {
      UpdateCutPlanWindows(window->bill(), window);
      UpdateSheetPlanWindows(window->bill(), window);
      sheetCutting->setEnabled(HasSheetRows(window->bill()));
    };
    window->setCutter({[window] { ShowCutPlanWindow(window->bill(), window); }, billChanged});
    // Run once by hand, because a new action starts enabled even if the bill has no sheet rows.
    billChanged();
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
