/*
 * Solves the cutting of the bill's groups and shows and exports the result. prepareGroupsRun()
 * checks the settings and returns a function holding copies of all it needs, so that SolveGroups()
 * can run on a worker thread without touching a widget. SolveGroups() gives one outcome per group
 * in the same order, either a priced plan or an error text, and showGroups() pairs groups with
 * outcomes by index. The exports work from plans() and share exportWith().
 */
#include "cut_plan_window/cut_plan_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "bill_cutting/cut_cards_pdf.h"
#include "bill_cutting/group_plans_table.h"
#include "cut_plan_window/cut_map_widget.h"
#include "cutting_plan/cut_solver.h"
#include "cutting_plan/length_text.h"
#include "foundation/atomic_file.h"
#include "foundation/decimal_text.h"
#include "qt_common/program_settings.h"
#include "qt_common/qt_text.h"

// A setting's edit: its object name, the caption beside it and its first text.
struct SettingField {
  const char* name;
  const char* caption;
  // Shown when the edit is built and also handed to LoadCutWindowSettings() by loadSettings().
  const char* byDefault;
};

namespace {

std::string Std(const QString& text) { return text.toStdString(); }

constexpr SettingField kStock{"stock", "Длины заготовок, мм", "6000; 12000"};
constexpr SettingField kKerf{"kerf", "Ширина реза, мм", "2"};
constexpr SettingField kTrim{"trim", "Торцовка, мм", "0"};
constexpr SettingField kMinOffcut{"minOffcut", "Наименьший деловой остаток, мм", "500"};

// Puts the caption and the typed text before the parser's reason, so that one warning box tells
// the user which of the edits to correct.
Expected<Tenths> LengthSetting(const SettingField& field, const QString& text) {
  const Expected<Tenths> length = LengthTenths(Std(text));
  if (!length) {
    return Fail(std::string(field.caption) + ": «" + Std(text) + "» — " + length.Error());
  }
  return *length;
}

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
  // With "12000:4", a group that buys 3 bars leaves a limit of 1 for the next one. Lengths given
  // without a count have no limit and are not reduced.
  for (const StockPurchase& purchase : plan.purchases) {
    for (StockLength& length : stock) {
      if (length.length == purchase.stock && length.limit) *length.limit -= purchase.bars;
    }
  }
  // Used-up lengths are dropped so that later groups are not offered them; an empty list is how
  // SolveGroups() learns that nothing is left.
  stock.erase(
      std::remove_if(stock.begin(), stock.end(),
                     [](const StockLength& length) { return length.limit && *length.limit <= 0; }),
      stock.end());
}

// Solves the groups one after another; runs on a worker thread, touching no widget. With
// `sharedStock`, the bars in stock are the whole bill's, each group taking from what is left.
std::vector<GroupOutcome> SolveGroups(const std::vector<BillCutGroup>& groups,
                                      std::vector<StockLength> stock, bool sharedStock,
                                      const CutSettings& settings, const CutSolveFunction& solve,
                                      const std::atomic<bool>& cancel,
                                      const std::function<void(int)>& progress) {
  // Sized up front, so a skipped group still has its place and the indexes match those of
  // `groups`.
  std::vector<GroupOutcome> outcomes(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    progress(static_cast<int>(i));
    GroupOutcome& outcome = outcomes[i];
    // Goes on instead of breaking off, so that each remaining group gets its own message.
    if (cancel) {
      outcome.error = "Расчёт отменён";
      continue;
    }
    if (groups[i].pieces.empty()) {
      outcome.error = "Нет деталей для раскроя: ни одна строка группы не подходит";
      continue;
    }
    if (stock.empty()) {
      outcome.error = "Заготовок в наличии не осталось: их взяли группы выше";
      continue;
    }
    CutJob job = GroupCutJob(groups[i], stock, settings);
    SolveOptions options;
    // The solver gets the same flag, so a long solve can be stopped midway and not just between
    // groups.
    options.cancel = &cancel;
    Expected<CutPlan> plan = solve(job, options);
    if (!plan) {
      // The flag is read again because a cancelled solve may come back as a failure; the user then
      // sees the cancellation and not the solver's message.
      outcome.error = cancel ? "Расчёт отменён" : plan.Error();
      continue;
    }
    // The job and the plan are moved into the result and must not be used afterwards. showGroups()
    // later reads the cut settings from that stored job.
    Expected<GroupPlan> priced = PriceGroupPlan(groups[i], std::move(job), std::move(*plan));
    if (!priced) {
      outcome.error = priced.Error();
      continue;
    }
    // Has to come before the next line, which moves the plan out of `priced`. Groups that failed
    // never get here and so take no bars.
    if (sharedStock) TakeFromStock(stock, *priced);
    outcome.plan = std::move(*priced);
  }
  return outcomes;
}

}  // namespace

// The base is initialised before the members, so BillCutGroups() reads `bill` before bill_ is
// moved out of it.
CutPlanWindow::CutPlanWindow(BillOfMaterials bill, QWidget* parent, CutSolveFunction solve)
    : GroupPlanWindow(parent,
                      {QStringLiteral("Раскрой"), QStringLiteral("cutPlanWindow"),
                       QStringLiteral("Расчёт раскроя…"),
                       QStringLiteral("В спецификации нет длинномерных строк для раскроя")},
                      BillCutGroups(bill)),
      bill_(std::move(bill)),
      solve_(solve ? std::move(solve)
                   : CutSolveFunction([](const CutJob& job, const SolveOptions& options) {
                       return SolveCutPlan(job, options);
                     })) {
  // Binds one of the export methods to this window, giving a function that takes just the path.
  const auto exporting = [this](bool (CutPlanWindow::*write)(const QString&)) {
    return [this, write](const QString& path) { return (this->*write)(path); };
  };
  buildWindow(
      buildSettings(),
      {{QStringLiteral("Карты раскроя (PDF)…"), QStringLiteral("Карты раскроя в PDF"),
        QStringLiteral("Раскрой.pdf"), QStringLiteral("PDF (*.pdf)"),
        exporting(&CutPlanWindow::exportPdf)},
       {QStringLiteral("Excel…"), QStringLiteral("Раскрой в Excel"), QStringLiteral("Раскрой.xlsx"),
        QStringLiteral("Excel (*.xlsx)"), exporting(&CutPlanWindow::exportXlsx)},
       {QStringLiteral("CSV…"), QStringLiteral("Раскрой в CSV"), QStringLiteral("Раскрой.csv"),
        QStringLiteral("CSV (*.csv)"), exporting(&CutPlanWindow::exportCsv)}});
  // Needs the edits, which exist only once buildSettings() has run.
  loadSettings();
  showFirst();
  resize(1000, 700);
}

// Creates the four edits and the check box; their members have no value until then, so this must
// run before anything reads or fills them.
QHBoxLayout* CutPlanWindow::buildSettings() {
  auto* row = new QHBoxLayout;
  auto* form = new QFormLayout;
  const auto edit = [&](const SettingField& field, QLineEdit*& target) {
    target = new QLineEdit(Text(field.byDefault), this);
    target->setObjectName(QString::fromLatin1(field.name));
    form->addRow(Text(field.caption), target);
  };
  edit(kStock, stock_);
  stock_->setToolTip(QStringLiteral(
      "Через точку с запятой; после двоеточия — сколько таких заготовок есть: 6000; 12000:4"));
  // Whose the bars in stock are: each group's ("12000:4" for every profile), or the bill's.
  sharedStock_ = new QCheckBox(QStringLiteral("Наличие — на всю спецификацию"), this);
  sharedStock_->setToolTip(QStringLiteral(
      "Без отметки число после двоеточия («12000:4») — сколько заготовок есть для каждой группы; "
      "с отметкой — для всех групп вместе: каждая следующая группа берёт из того, что осталось"));
  sharedStock_->setObjectName(QStringLiteral("sharedStock"));
  form->addRow(QString(), sharedStock_);
  edit(kKerf, kerf_);
  edit(kTrim, trim_);
  edit(kMinOffcut, minOffcut_);
  row->addLayout(form, 1);
  return row;
}

// Rebuilds the panels from nothing on each call. Before a run it shows only the titles, pieces and
// left-out rows.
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
    QLabel* title = label(group.title, "title");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    label(PiecesLine(group), "pieces");
    for (const LeftOutRow& left : group.leftOut) {
      // Rows are counted from 0 in the group and from 1 on screen: row 0 is shown as 1.
      label("Строка " + IntegerText(static_cast<std::int64_t>(left.row) + 1) +
                " не вошла в раскрой: " + left.reason,
            "leftOut")
          ->setStyleSheet(QStringLiteral("color: #a0302a"));
    }
    // There are no outcomes until the groups have been solved, so the panel ends here.
    if (i >= outcomes().size()) continue;
    const GroupOutcome& outcome = outcomes()[i];
    if (!outcome.plan) {
      label(outcome.error, "error")->setStyleSheet(QStringLiteral("color: #a0302a"));
      continue;
    }
    // Cutting the tail off relies on GroupSummary() ending with one line for each left-out row: 7
    // lines with 2 rows left out become 5. With fewer lines than rows the unsigned subtraction
    // would wrap around.
    std::vector<std::string> summary = GroupSummary(*outcome.plan);
    // The left-out rows are already listed above.
    summary.resize(summary.size() - group.leftOut.size());
    label(JoinedLines(summary), "summary");
    // The map takes its plan and settings by value, so it does not depend on the outcome staying
    // alive. The settings are those the plan was solved with, whatever the edits say by now.
    auto* map =
        new CutMapWidget(outcome.plan->plan, outcome.plan->job.settings, panel->parentWidget());
    map->setObjectName(QStringLiteral("cutMap"));
    panel->addWidget(map);
  }
  endGroupPanels();
}

// Runs before the work starts. The first setting that does not parse is reported and ends it with
// nullopt, leaving the saved settings untouched.
std::optional<CutPlanWindow::GroupsRun> CutPlanWindow::prepareGroupsRun() {
  const auto refuse = [this](const std::string& why) {
    QMessageBox::warning(this, title(), Text(why));
    return std::nullopt;
  };
  const Expected<std::vector<StockLength>> stock = ParseStockList(Std(stock_->text()));
  if (!stock) return refuse(stock.Error());
  CutSettings settings;
  const std::pair<const SettingField*, Tenths*> lengths[] = {
      {&kKerf, &settings.kerf}, {&kTrim, &settings.trim}, {&kMinOffcut, &settings.minOffcut}};
  // Must keep the order and number of `lengths`, since the loop pairs the two by index.
  const QLineEdit* edits[] = {kerf_, trim_, minOffcut_};
  for (std::size_t i = 0; i < std::size(lengths); ++i) {
    const Expected<Tenths> length = LengthSetting(*lengths[i].first, edits[i]->text());
    if (!length) return refuse(length.Error());
    *lengths[i].second = *length;
  }
  // Only after every setting has parsed, so that text with a mistake is not remembered.
  saveSettings();
  // Everything is captured by value, the check box's state included, because the function runs on
  // a worker thread where the widgets must not be read.
  return GroupsRun([stock = *stock, shared = sharedStock_->isChecked(), settings, solve = solve_](
                       const std::vector<BillCutGroup>& groups, const std::atomic<bool>& cancel,
                       const std::function<void(int)>& progress) {
    // The stock is passed by value, so the limits shrink in a copy and the captured list stays
    // whole.
    return SolveGroups(groups, stock, shared, settings, solve, cancel, progress);
  });
}

void CutPlanWindow::setBill(const BillOfMaterials& bill) {
  // Only the items count: a bill that differs in anything else keeps its plan.
  if (bill.Items() == bill_.Items()) return;
  bill_ = bill;
  setGroups(BillCutGroups(bill_));
}

void CutPlanWindow::loadSettings() {
  const program_settings::CutWindowSettings loaded = program_settings::LoadCutWindowSettings(
      {Text(kStock.byDefault), Text(kKerf.byDefault), Text(kTrim.byDefault),
       Text(kMinOffcut.byDefault), false});
  // Saved texts are shown as they are; prepareGroupsRun() checks them when a plan is asked for.
  stock_->setText(loaded.stock);
  kerf_->setText(loaded.kerf);
  trim_->setText(loaded.trim);
  minOffcut_->setText(loaded.minOffcut);
  sharedStock_->setChecked(loaded.sharedStock);
}

// Keeps the raw texts and not the parsed values, so "12000:4" returns as it was typed. The values
// go by position, in the order loadSettings() gives its defaults.
void CutPlanWindow::saveSettings() const {
  program_settings::SaveCutWindowSettings({stock_->text(), kerf_->text(), trim_->text(),
                                           minOffcut_->text(), sharedStock_->isChecked()});
}

bool CutPlanWindow::exportPdf(const QString& path) {
  // The lambda refers to `path` and so has to run before this method returns.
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
    // The CSV is built as one text and written atomically here, while the PDF and Excel writers
    // take the path themselves.
    return WriteFileAtomically(NativePath(path), WriteGroupPlansCsv(plans));
  });
}

bool CutPlanWindow::exportWith(const QString& path,
                               const std::function<Status(const std::vector<GroupPlan>&)>& write) {
  // plans() is called inside the lambda, so the plans are fetched only when exportPlans() gets to
  // the writing.
  return exportPlans(path, [&] { return write(plans()); });
}
