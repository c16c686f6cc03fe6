#include "sheet_plan_window/sheet_plan_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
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

// Solves the groups one after another; runs on the window's thread, touching no widget.
std::vector<SheetGroupOutcome> SolveGroups(const std::vector<BillSheetGroup>& groups,
                                           const SheetPlanChoices& choices,
                                           const SheetSolveFunction& solve,
                                           const std::atomic<bool>& cancel,
                                           const std::function<void(int)>& progress) {
  std::vector<SheetGroupOutcome> outcomes(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    progress(static_cast<int>(i));
    SheetGroupOutcome& outcome = outcomes[i];
    if (cancel) {
      outcome.error = "Расчёт отменён";
      continue;
    }
    if (groups[i].parts.empty()) {
      outcome.error = "Нет деталей для раскроя: ни одна строка группы не подходит";
      continue;
    }
    SheetJob job = SheetGroupJob(groups[i], choices.sizesByThickness.at(groups[i].thicknessText),
                                 choices.settings, choices.mayRotate);
    if (job.parts.empty()) {
      outcome.error =
          "Ни одна деталь группы не помещается на листы " + SheetSizesText(job.sheets) + " мм";
      continue;
    }
    SolveOptions options;
    options.cancel = &cancel;
    Expected<SheetPlan> plan = solve(job, options);
    if (!plan) {
      outcome.error = cancel ? "Расчёт отменён" : plan.Error();
      continue;
    }
    Expected<SheetGroupPlan> priced =
        PriceSheetGroupPlan(groups[i], std::move(job), std::move(*plan));
    if (!priced) {
      outcome.error = priced.Error();
      continue;
    }
    outcome.plan = std::move(*priced);
  }
  return outcomes;
}

}  // namespace

SheetPlanWindow::SheetPlanWindow(BillOfMaterials bill, QWidget* parent, SheetSolveFunction solve)
    : GroupPlanWindow(
          parent,
          {QStringLiteral("Раскрой листа"), QStringLiteral("sheetPlanWindow"),
           QStringLiteral("Расчёт раскроя листа…"),
           QStringLiteral("В спецификации нет строк листа, ленты или плиты для раскроя")},
          BillSheetGroups(bill)),
      bill_(std::move(bill)),
      solve_(solve ? std::move(solve)
                   : SheetSolveFunction([](const SheetJob& job, const SolveOptions& options) {
                       return SolveSheetPlan(job, options);
                     })) {
  auto* top = new QHBoxLayout;
  settings_ = new SheetPlanSettingsForm(this);
  settings_->showThicknesses(groups());
  top->addWidget(settings_, 1);
  const auto exporting = [this](bool (SheetPlanWindow::*write)(const QString&)) {
    return [this, write](const QString& path) { return (this->*write)(path); };
  };
  buildWindow(top,
              {{QStringLiteral("Карты раскроя (PDF)…"), QStringLiteral("Карты раскроя листа в PDF"),
                QStringLiteral("Раскрой листа.pdf"), QStringLiteral("PDF (*.pdf)"),
                exporting(&SheetPlanWindow::exportPdf)},
               {QStringLiteral("Excel…"), QStringLiteral("Раскрой листа в Excel"),
                QStringLiteral("Раскрой листа.xlsx"), QStringLiteral("Excel (*.xlsx)"),
                exporting(&SheetPlanWindow::exportXlsx)},
               {QStringLiteral("CSV…"), QStringLiteral("Раскрой листа в CSV"),
                QStringLiteral("Раскрой листа.csv"), QStringLiteral("CSV (*.csv)"),
                exporting(&SheetPlanWindow::exportCsv)},
               {QStringLiteral("DXF…"), QStringLiteral("Раскрой листа в DXF"),
                QStringLiteral("Раскрой листа.dxf"), QStringLiteral("DXF (*.dxf)"),
                exporting(&SheetPlanWindow::exportDxf)}});
  showFirst();
  resize(1100, 760);
}

void SheetPlanWindow::showGroups() {
  clearGroupPanels();
  for (std::size_t i = 0; i < groups().size(); ++i) {
    const BillSheetGroup& group = groups()[i];
    QVBoxLayout* panel = addGroupPanel(i);
    const auto label = [&](const std::string& text, const char* name) {
      QLabel* shown = AddLabel(panel, text, name);
      shown->setWordWrap(true);
      return shown;
    };
    QLabel* title = label(group.title, "title");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    label(PartsLine(group), "parts");
    if (i >= outcomes().size()) {
      for (const LeftOutRow& left : group.leftOut) {
        label("Строка " + IntegerText(static_cast<std::int64_t>(left.row) + 1) +
                  " не вошла в раскрой: " + left.reason,
              "leftOut")
            ->setStyleSheet(QStringLiteral("color: #a0302a"));
      }
      continue;
    }
    const SheetGroupOutcome& outcome = outcomes()[i];
    if (!outcome.plan) {
      label(outcome.error, "error")->setStyleSheet(QStringLiteral("color: #a0302a"));
      continue;
    }
    label(JoinedLines(SheetGroupSummary(*outcome.plan)), "summary");
    auto* map = new SheetMapWidget(*outcome.plan, panel->parentWidget());
    map->setObjectName(QStringLiteral("sheetMap"));
    panel->addWidget(map);
  }
  endGroupPanels();
}

std::optional<SheetPlanWindow::GroupsRun> SheetPlanWindow::prepareGroupsRun() {
  const Expected<SheetPlanChoices> choices = settings_->read();
  if (!choices) {
    QMessageBox::warning(this, title(), Text(choices.Error()));
    return std::nullopt;
  }
  settings_->remember();
  return GroupsRun([choices = *choices, solve = solve_](const std::vector<BillSheetGroup>& groups,
                                                        const std::atomic<bool>& cancel,
                                                        const std::function<void(int)>& progress) {
    return SolveGroups(groups, choices, solve, cancel, progress);
  });
}

void SheetPlanWindow::setBill(const BillOfMaterials& bill) {
  if (bill.Items() == bill_.Items()) return;
  bill_ = bill;
  std::vector<BillSheetGroup> groups = BillSheetGroups(bill_);
  settings_->showThicknesses(groups);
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
  return exportWith(path, [&path](const std::vector<SheetGroupPlan>& plans) -> Status {
    const Expected<std::string> csv = WriteSheetGroupPlansCsv(plans);
    if (!csv) return Fail("Файл «" + NativePath(path) + "» не записан: " + csv.Error());
    return WriteFileAtomically(NativePath(path), *csv);
  });
}

bool SheetPlanWindow::exportDxf(const QString& path) {
  // Several groups get a drawing each, beside the file chosen.
  return exportPlanFiles(path, [&] { return WriteSheetGroupPlansDxf(plans(), NativePath(path)); });
}

bool SheetPlanWindow::exportWith(
    const QString& path, const std::function<Status(const std::vector<SheetGroupPlan>&)>& write) {
  return exportPlans(path, [&] { return write(plans()); });
}
