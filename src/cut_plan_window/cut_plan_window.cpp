/*
 * Shows the bill's cutting groups, solves and prices each one, and exports the resulting plans.
 * The base window holds the groups and their outcomes; this code supplies the solving function,
 * the panels and the file writers. solveWith() hands over a function that takes one group at a
 * time through SolveGroup, and showGroups() then matches outcomes to groups by index. With shared
 * stock the groups depend on one another, so the order in which they are solved matters.
 */
#include "cut_plan_window/cut_plan_window.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "bill_cutting/cut_cards_pdf.h"
#include "bill_cutting/group_plans_table.h"
#include "cut_plan_window/cut_map_widget.h"
#include "cutting_plan/cut_solver.h"
#include "foundation/atomic_file.h"
#include "foundation/decimal_text.h"
#include "qt_common/qt_text.h"

namespace {

std::string PiecesLine(const BillCutGroup& group) {
  if (group.pieces.empty()) return "Деталей для раскроя нет";
  std::string text = "Детали: ";
  for (std::size_t i = 0; i < group.pieces.size(); ++i) {
    const PieceDemand& piece = group.pieces[i];
    if (i > 0) text += "; ";
    text += MillimetreText(piece.length) + " мм × " + IntegerText(piece.count) + " (" +
            piece.label + ")";
  }
  return text;
}

// Bars in stock that a group's plan takes: limits of the whole bill shrink with each group.
void TakeFromStock(std::vector<StockLength>& stock, const GroupPlan& plan) {
  // A limit of 4 with 3 bars bought becomes 1; lengths without a limit are never reduced or
  // removed.
  for (const StockPurchase& purchase : plan.purchases) {
    for (StockLength& length : stock) {
      if (length.length == purchase.stock && length.limit) *length.limit -= purchase.bars;
    }
  }
  // Used-up lengths are erased rather than left at zero: SolveGroup takes an empty list to mean
  // that no stock is left.
  stock.erase(
      std::remove_if(stock.begin(), stock.end(),
                     [](const StockLength& length) { return length.limit && *length.limit <= 0; }),
      stock.end());
}

// One group's job solved and priced.
Expected<GroupPlan> SolveGroup(const BillCutGroup& group, const std::vector<StockLength>& stock,
                               const CutSettings& settings, const CutSolveFunction& solve,
                               const std::atomic<bool>& cancel) {
  if (stock.empty()) return Fail("Заготовок в наличии не осталось: их взяли группы выше");
  CutJob job = GroupCutJob(group, stock, settings);
  SolveOptions options;
  // Only a pointer to the flag is passed, so a cancel set while the solver runs can be seen by it;
  // the flag has to outlive the call.
  options.cancel = &cancel;
  Expected<CutPlan> plan = solve(job, options);
  if (!plan) return Fail(plan.Error());
  // The job is moved only here, after the solver has read it; the priced plan keeps it, and the
  // cut map takes its settings from there.
  return PriceGroupPlan(group, std::move(job), std::move(*plan));
}

}  // namespace

// The base class is initialised before the members, so the groups are made from the bill before it
// is moved into bill_. An empty solve function is replaced by SolveCutPlan, so solve_ can be
// called without a check.
CutPlanWindow::CutPlanWindow(BillOfMaterials bill, QWidget* parent, CutSolveFunction solve)
    : GroupPlanWindow(parent,
                      {QStringLiteral("Раскрой"), QStringLiteral("cutPlanWindow"),
                       QStringLiteral("Расчёт раскроя…"),
                       QStringLiteral("В спецификации нет длинномерных строк для раскроя")},
                      BillCutGroups(bill),
                      [](const BillCutGroup& group) { return group.pieces.empty(); }),
      bill_(std::move(bill)),
      solve_(solve ? std::move(solve)
                   : CutSolveFunction([](const CutJob& job, const SolveOptions& options) {
                       return SolveCutPlan(job, options);
                     })) {
  buildWindow(
      new CutPlanSettingsForm(this),
      {{QStringLiteral("Карты раскроя (PDF)…"), QStringLiteral("Карты раскроя в PDF"),
        QStringLiteral("Раскрой.pdf"), QStringLiteral("PDF (*.pdf)"),
        Exporting(this, &CutPlanWindow::exportPdf)},
       {QStringLiteral("Excel…"), QStringLiteral("Раскрой в Excel"), QStringLiteral("Раскрой.xlsx"),
        QStringLiteral("Excel (*.xlsx)"), Exporting(this, &CutPlanWindow::exportXlsx)},
       {QStringLiteral("CSV…"), QStringLiteral("Раскрой в CSV"), QStringLiteral("Раскрой.csv"),
        QStringLiteral("CSV (*.csv)"), Exporting(this, &CutPlanWindow::exportCsv)}});
  showFirst();
  resize(1000, 700);
}

// Builds all panels anew on each call, so the old ones are cleared first. The title, the pieces
// and the left-out rows appear with or without a plan; the summary and the map need a successful
// outcome.
void CutPlanWindow::showGroups() {
  clearGroupPanels();
  for (std::size_t i = 0; i < groups().size(); ++i) {
    const BillCutGroup& group = groups()[i];
    QVBoxLayout* panel = addGroupPanel(i);
    // Wrapped labels trade height for width, which a scrolled column cannot settle: lines
    // stay whole and the column scrolls sideways instead.
    const auto label = [&](const std::string& text, const char* name) {
      return AddLabel(panel, text, name);
    };
    AddTitle(label(group.title, "title"));
    label(PiecesLine(group), "pieces");
    AddLeftOut(group, label);
    // There may be fewer outcomes than groups: with 3 groups and 1 outcome, the second and third
    // panels end here.
    if (i >= outcomes().size()) continue;
    const Outcome& outcome = outcomes()[i];
    // A failed group shows its error in its own panel, and the groups after it are still shown.
    if (!outcome) {
      ShowAsWarning(label(outcome.Error(), "error"));
      continue;
    }
    // The trimming below relies on the summary ending with one line for each left-out row: of 7
    // lines with 2 rows left out, the first 5 stay.
    std::vector<std::string> summary = GroupSummary(*outcome);
    // The left-out rows are already listed above.
    summary.resize(summary.size() - group.leftOut.size());
    label(JoinedLines(summary), "summary");
    // The map gets its own copy of the plan, so it does not depend on the outcomes staying alive.
    auto* map = new CutMapWidget(outcome->plan, outcome->job.settings, panel->parentWidget());
    map->setObjectName(QStringLiteral("cutMap"));
    panel->addWidget(map);
  }
  endGroupPanels();
}

CutPlanWindow::GroupSolve CutPlanWindow::solveWith(const CutPlanChoices& choices) const {
  // With shared stock, the bars in stock are the whole bill's, each group taking from what the
  // groups above it left.
  return [stock = choices.stock, shared = choices.sharedStock, settings = choices.settings,
          solve = solve_](const BillCutGroup& group,
                          const std::atomic<bool>& cancel) mutable -> Expected<GroupPlan> {
    // The stock is the function's own copy and shrinks from call to call, which is why the lambda
    // is mutable. With "12000:4" shared and 3 bars bought by the first group, the second is
    // offered 1. Calls must follow the order of the groups, and a new run needs a new function
    // from solveWith() to start with the full stock.
    Expected<GroupPlan> plan = SolveGroup(group, stock, settings, solve, cancel);
    // A group that failed takes nothing, so the next one sees the same stock.
    if (plan && shared) TakeFromStock(stock, *plan);
    return plan;
  };
}

void CutPlanWindow::setBill(const BillOfMaterials& bill) {
  // Only the rows are compared: a change elsewhere in the bill leaves the groups and their plan as
  // they are.
  if (bill.Items() == bill_.Items()) return;
  bill_ = bill;
  setGroups(BillCutGroups(bill_));
}

bool CutPlanWindow::exportPdf(const QString& path) {
  // The path is captured by reference, so the writer has to run before exportWith returns; the
  // same holds for the two exports below.
  return exportWith(path, [&path](const std::vector<GroupPlan>& plans) {
    return WriteCutCardsPdf(plans, NativePath(path));
  });
}

bool CutPlanWindow::exportXlsx(const QString& path) {
  return exportWith(path, [&path](const std::vector<GroupPlan>& plans) {
    return WriteGroupPlansXlsx(plans, NativePath(path));
  });
}

bool CutPlanWindow::exportCsv(const QString& path) {
  return exportWith(path, [&path](const std::vector<GroupPlan>& plans) {
    // The CSV is made in full as text before the file is written, while the PDF and Excel writers
    // take the path themselves.
    return WriteFileAtomically(NativePath(path), WriteGroupPlansCsv(plans));
  });
}
