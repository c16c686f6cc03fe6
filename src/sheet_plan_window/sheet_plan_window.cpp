/*
 * Shows a bill's sheet parts in groups, plans the sheets of each group and exports the plans. The
 * bill is split into groups, the settings form gets a sizes field for each thickness among them,
 * and solveWith makes the function that turns one group and the choices into a priced plan or an
 * error. showGroups then draws a panel per group, pairing groups and outcomes by index. The sizes
 * fields and the groups must come from the same bill, since solving looks up the sizes by the
 * group's thickness.
 */
#include "sheet_plan_window/sheet_plan_window.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "bill_sheets/sheet_cards_pdf.h"
#include "bill_sheets/sheet_group_exports.h"
#include "bill_sheets/sheet_group_summary.h"
#include "bill_sheets/sheet_sizes.h"
#include "foundation/atomic_file.h"
#include "foundation/decimal_text.h"
#include "qt_common/qt_text.h"
#include "sheet_cutting/sheet_plan_totals.h"
#include "sheet_cutting/sheet_solver.h"
#include "sheet_plan_window/sheet_map_widget.h"
#include "sheet_plan_window/sheet_plan_settings.h"

namespace {

std::string PartsLine(const BillSheetGroup& group) {
  if (group.parts.empty()) return "Деталей для раскроя нет";
  std::string text = "Детали (длина × ширина, мм): ";
  for (std::size_t i = 0; i < group.parts.size(); ++i) {
    const SheetPart& part = group.parts[i];
    if (i > 0) text += "; ";
    text += PartSizeText(part) + " — " + IntegerText(part.count) + " шт (" + part.label + ")";
  }
  return text;
}

// One group's job made for the sheets of its thickness, solved and priced.
Expected<SheetGroupPlan> SolveGroup(const BillSheetGroup& group, const SheetPlanChoices& choices,
                                    const SheetSolveFunction& solve,
                                    const std::atomic<bool>& cancel) {
  // The lookup throws if the choices lack this thickness, so they must be read from a form showing
  // these groups.
  SheetJob job = SheetGroupJob(group, choices.sizesByThickness.at(group.thicknessText),
                               choices.settings, choices.mayRotate);
  // A group with parts can still give a job with none, when no part fits the sheets chosen; it
  // ends here with the sizes named, before the solver is called.
  if (job.parts.empty()) {
    return Fail("Ни одна деталь группы не помещается на листы " + SheetSizesText(job.sheets) +
                " мм");
  }
  SolveOptions options;
  // Only the address is kept, so the flag has to outlive the solve; the caller's reference does,
  // as the solve ends within this call.
  options.cancel = &cancel;
  Expected<SheetPlan> plan = solve(job, options);
  if (!plan) return Fail(plan.Error());
  // The job is given away only now, because the solver worked on it by reference.
  return PriceSheetGroupPlan(group, std::move(job), std::move(*plan));
}

}  // namespace

// The base is built before the members, so the groups are read from the bill before it is moved
// into bill_. An empty solve function selects SolveSheetPlan; a caller may pass another to replace
// it.
SheetPlanWindow::SheetPlanWindow(BillOfMaterials bill, QWidget* parent, SheetSolveFunction solve)
    : GroupPlanWindow(
          parent,
          {QStringLiteral("Раскрой листа"), QStringLiteral("sheetPlanWindow"),
           QStringLiteral("Расчёт раскроя листа…"),
           QStringLiteral("В спецификации нет строк листа, ленты или плиты для раскроя")},
          BillSheetGroups(bill), [](const BillSheetGroup& group) { return group.parts.empty(); }),
      bill_(std::move(bill)),
      solve_(solve ? std::move(solve)
                   : SheetSolveFunction([](const SheetJob& job, const SolveOptions& options) {
                       return SolveSheetPlan(job, options);
                     })) {
  // The sizes fields are made before the window is built around the form and the first groups are
  // shown.
  auto* settings = new SheetPlanSettingsForm(this);
  settings->showThicknesses(groups());
  buildWindow(settings,
              {{QStringLiteral("Карты раскроя (PDF)…"), QStringLiteral("Карты раскроя листа в PDF"),
                QStringLiteral("Раскрой листа.pdf"), QStringLiteral("PDF (*.pdf)"),
                Exporting(this, &SheetPlanWindow::exportPdf)},
               {QStringLiteral("Excel…"), QStringLiteral("Раскрой листа в Excel"),
                QStringLiteral("Раскрой листа.xlsx"), QStringLiteral("Excel (*.xlsx)"),
                Exporting(this, &SheetPlanWindow::exportXlsx)},
               {QStringLiteral("CSV…"), QStringLiteral("Раскрой листа в CSV"),
                QStringLiteral("Раскрой листа.csv"), QStringLiteral("CSV (*.csv)"),
                Exporting(this, &SheetPlanWindow::exportCsv)},
               {QStringLiteral("DXF…"), QStringLiteral("Раскрой листа в DXF"),
                QStringLiteral("Раскрой листа.dxf"), QStringLiteral("DXF (*.dxf)"),
                Exporting(this, &SheetPlanWindow::exportDxf)}});
  showFirst();
  resize(1100, 760);
}

// Rebuilds every panel from scratch. With three groups and one outcome, the first panel shows its
// plan or error and the other two show their parts and what was left out.
void SheetPlanWindow::showGroups() {
  clearGroupPanels();
  for (std::size_t i = 0; i < groups().size(); ++i) {
    const BillSheetGroup& group = groups()[i];
    QVBoxLayout* panel = addGroupPanel(i);
    // Also handed to AddLeftOut, so the labels made there wrap like the rest.
    const auto label = [&](const std::string& text, const char* name) {
      QLabel* shown = AddLabel(panel, text, name);
      shown->setWordWrap(true);
      return shown;
    };
    AddTitle(label(group.title, "title"));
    label(PartsLine(group), "parts");
    if (i >= outcomes().size()) {
      // Once planned, the summary names them.
      AddLeftOut(group, label);
      continue;
    }
    const Outcome& outcome = outcomes()[i];
    // A failed group shows its own message and the loop goes on, so the plans of the others still
    // appear.
    if (!outcome) {
      ShowAsWarning(label(outcome.Error(), "error"));
      continue;
    }
    label(JoinedLines(SheetGroupSummary(*outcome)), "summary");
    // The widget takes a copy of the plan and does not depend on the outcomes afterwards.
    auto* map = new SheetMapWidget(*outcome, panel->parentWidget());
    map->setObjectName(QStringLiteral("sheetMap"));
    panel->addWidget(map);
  }
  endGroupPanels();
}

// The choices and the solve function are captured by value and the window is not captured, so the
// result does not touch the window or follow later edits of the settings.
SheetPlanWindow::GroupSolve SheetPlanWindow::solveWith(const SheetPlanChoices& choices) const {
  return [choices, solve = solve_](const BillSheetGroup& group, const std::atomic<bool>& cancel) {
    return SolveGroup(group, choices, solve, cancel);
  };
}

void SheetPlanWindow::setBill(const BillOfMaterials& bill) {
  // Equal items leave the groups, the fields and the plans as they are.
  if (bill.Items() == bill_.Items()) return;
  bill_ = bill;
  std::vector<BillSheetGroup> groups = BillSheetGroups(bill_);
  // The form needs the groups before they are moved away on the next line.
  settingsForm()->showThicknesses(groups);
  setGroups(std::move(groups));
}

bool SheetPlanWindow::exportPdf(const QString& path) {
  return exportWith(path, [&path](const std::vector<SheetGroupPlan>& plans) {
    return WriteSheetCardsPdf(plans, NativePath(path));
  });
}

bool SheetPlanWindow::exportXlsx(const QString& path) {
  return exportWith(path, [&path](const std::vector<SheetGroupPlan>& plans) {
    return WriteSheetGroupPlansXlsx(plans, NativePath(path));
  });
}

bool SheetPlanWindow::exportCsv(const QString& path) {
  // The whole text is made in memory first, so a failure there leaves the file at the path
  // untouched. The return type is spelled out because the returns go through different functions
  // and must all become a Status.
  return exportWith(path, [&path](const std::vector<SheetGroupPlan>& plans) -> Status {
    const Expected<std::string> csv = WriteSheetGroupPlansCsv(plans);
    if (!csv) return Fail("Файл «" + NativePath(path) + "» не записан: " + csv.Error());
    return WriteFileAtomically(NativePath(path), *csv);
  });
}

// Unlike the other exports this one may write several files, so it goes through exportPlanFiles
// and its function fetches the plans itself.
bool SheetPlanWindow::exportDxf(const QString& path) {
  // Several groups get a drawing each, beside the file chosen.
  return exportPlanFiles(path, [&] { return WriteSheetGroupPlansDxf(plans(), NativePath(path)); });
}
