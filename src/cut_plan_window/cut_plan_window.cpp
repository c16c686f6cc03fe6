#include "cut_plan_window/cut_plan_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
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
  const char* byDefault;
};

namespace {

const QString kTitle = QStringLiteral("Раскрой");
constexpr int kShowProgressAfterMs = 300;

std::string Std(const QString& text) { return text.toStdString(); }
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

constexpr SettingField kStock{"stock", "Длины заготовок, мм", "6000; 12000"};
constexpr SettingField kKerf{"kerf", "Ширина реза, мм", "2"};
constexpr SettingField kTrim{"trim", "Торцовка, мм", "0"};
constexpr SettingField kMinOffcut{"minOffcut", "Наименьший деловой остаток, мм", "500"};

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

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// Bars in stock that a group's plan takes: limits of the whole bill shrink with each group.
void TakeFromStock(std::vector<StockLength>& stock, const GroupPlan& plan) {
  for (const StockPurchase& purchase : plan.purchases) {
    for (StockLength& length : stock) {
      if (length.length == purchase.stock && length.limit) *length.limit -= purchase.bars;
    }
  }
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
  std::vector<GroupOutcome> outcomes(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    progress(static_cast<int>(i));
    GroupOutcome& outcome = outcomes[i];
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
    options.cancel = &cancel;
    Expected<CutPlan> plan = solve(job, options);
    if (!plan) {
      outcome.error = cancel ? "Расчёт отменён" : plan.Error();
      continue;
    }
    Expected<GroupPlan> priced = PriceGroupPlan(groups[i], std::move(job), std::move(*plan));
    if (!priced) {
      outcome.error = priced.Error();
      continue;
    }
    if (sharedStock) TakeFromStock(stock, *priced);
    outcome.plan = std::move(*priced);
  }
  return outcomes;
}

}  // namespace

CutPlanWindow::CutPlanWindow(BillOfMaterials bill, QWidget* parent, CutSolveFunction solve)
    : QWidget(parent, Qt::Window),
      bill_(std::move(bill)),
      groups_(BillCutGroups(bill_)),
      solve_(solve ? std::move(solve)
                   : CutSolveFunction([](const CutJob& job, const SolveOptions& options) {
                       return SolveCutPlan(job, options);
                     })),
      cancel_(std::make_shared<std::atomic<bool>>(false)) {
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("cutPlanWindow"));
  auto* layout = new QVBoxLayout(this);
  buildSettings(layout);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  groupsHost_ = new QWidget(scroll);
  groupsLayout_ = new QVBoxLayout(groupsHost_);
  scroll->setWidget(groupsHost_);
  layout->addWidget(scroll, 1);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  layout->addWidget(status_);

  solverThread_.setMaxThreadCount(1);
  connect(&watcher_, &QFutureWatcherBase::finished, this, &CutPlanWindow::onFinished);
  loadSettings();
  showGroups();
  setStatus(groups_.empty() ? QStringLiteral("В спецификации нет длинномерных строк для раскроя")
                            : QStringLiteral("Групп для раскроя: %1").arg(groups_.size()));
  resize(1000, 700);
}

CutPlanWindow::~CutPlanWindow() {
  // The worker reads this window's groups: stop it before they go.
  cancel_->store(true);
  watcher_.waitForFinished();
}

void CutPlanWindow::buildSettings(QVBoxLayout* layout) {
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

  auto* buttons = new QVBoxLayout;
  solveButton_ = new QPushButton(QStringLiteral("Рассчитать"), this);
  solveButton_->setDefault(true);
  connect(solveButton_, &QPushButton::clicked, this, [this] { solve(); });
  buttons->addWidget(solveButton_);
  const auto exportButton = [&](const QString& text, const QString& caption,
                                const QString& fileName, const QString& filter,
                                bool (CutPlanWindow::*write)(const QString&)) {
    auto* button = new QPushButton(text, this);
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this,
            [=] { exportChosen(caption, fileName, filter, write); });
    buttons->addWidget(button);
    exportButtons_.push_back(button);
  };
  exportButton(QStringLiteral("Карты раскроя (PDF)…"), QStringLiteral("Карты раскроя в PDF"),
               QStringLiteral("Раскрой.pdf"), QStringLiteral("PDF (*.pdf)"),
               &CutPlanWindow::exportPdf);
  exportButton(QStringLiteral("Excel…"), QStringLiteral("Раскрой в Excel"),
               QStringLiteral("Раскрой.xlsx"), QStringLiteral("Excel (*.xlsx)"),
               &CutPlanWindow::exportXlsx);
  exportButton(QStringLiteral("CSV…"), QStringLiteral("Раскрой в CSV"),
               QStringLiteral("Раскрой.csv"), QStringLiteral("CSV (*.csv)"),
               &CutPlanWindow::exportCsv);
  buttons->addStretch();
  row->addLayout(buttons);
  layout->addLayout(row);
}

void CutPlanWindow::showGroups() {
  while (QLayoutItem* item = groupsLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const BillCutGroup& group = groups_[i];
    // A framed panel with a title label: the application's style sheet draws group box titles
    // over their first line.
    auto* box = new QFrame(groupsHost_);
    box->setFrameShape(QFrame::StyledPanel);
    box->setObjectName(QStringLiteral("group%1").arg(i));
    groupsLayout_->addWidget(box);
    auto* boxLayout = new QVBoxLayout(box);
    const auto label = [&](const std::string& text, const char* name) {
      auto* shown = new QLabel(Text(text), box);
      shown->setObjectName(QString::fromLatin1(name));
      // Wrapped labels trade height for width, which a scrolled column cannot settle: lines
      // stay whole and the column scrolls sideways instead.
      shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
      boxLayout->addWidget(shown);
      return shown;
    };
    QLabel* title = label(group.title, "title");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    label(PiecesLine(group), "pieces");
    for (const LeftOutRow& left : group.leftOut) {
      label("Строка " + IntegerText(static_cast<std::int64_t>(left.row) + 1) +
                " не вошла в раскрой: " + left.reason,
            "leftOut")
          ->setStyleSheet(QStringLiteral("color: #a0302a"));
    }
    if (i >= outcomes_.size()) continue;
    const GroupOutcome& outcome = outcomes_[i];
    if (!outcome.plan) {
      label(outcome.error, "error")->setStyleSheet(QStringLiteral("color: #a0302a"));
      continue;
    }
    std::vector<std::string> summary = GroupSummary(*outcome.plan);
    // The left-out rows are already listed above.
    summary.resize(summary.size() - group.leftOut.size());
    label(Joined(summary), "summary");
    auto* map = new CutMapWidget(outcome.plan->plan, outcome.plan->job.settings, box);
    map->setObjectName(QStringLiteral("cutMap"));
    boxLayout->addWidget(map);
  }
  groupsLayout_->addStretch();
}

std::vector<GroupPlan> CutPlanWindow::plans() const {
  std::vector<GroupPlan> made;
  for (const GroupOutcome& outcome : outcomes_) {
    if (outcome.plan) made.push_back(*outcome.plan);
  }
  return made;
}

QString CutPlanWindow::statusText() const { return status_->text(); }

void CutPlanWindow::setStatus(const QString& text) { status_->setText(text); }

bool CutPlanWindow::solve() {
  if (solving()) return false;
  const auto refuse = [this](const std::string& why) {
    QMessageBox::warning(this, kTitle, Text(why));
    return false;
  };
  const Expected<std::vector<StockLength>> stock = ParseStockList(Std(stock_->text()));
  if (!stock) return refuse(stock.Error());
  CutSettings settings;
  const std::pair<const SettingField*, Tenths*> lengths[] = {
      {&kKerf, &settings.kerf}, {&kTrim, &settings.trim}, {&kMinOffcut, &settings.minOffcut}};
  const QLineEdit* edits[] = {kerf_, trim_, minOffcut_};
  for (std::size_t i = 0; i < std::size(lengths); ++i) {
    const Expected<Tenths> length = LengthSetting(*lengths[i].first, edits[i]->text());
    if (!length) return refuse(length.Error());
    *lengths[i].second = *length;
  }
  saveSettings();

  cancel_->store(false);
  solvedVersion_ = billVersion_;
  outcomes_.clear();
  solveButton_->setEnabled(false);
  for (QPushButton* button : exportButtons_) button->setEnabled(false);
  setStatus(QStringLiteral("Расчёт…"));

  progress_ = new QProgressDialog(QStringLiteral("Расчёт раскроя…"), QStringLiteral("Отмена"), 0,
                                  static_cast<int>(groups_.size()), this);
  progress_->setWindowTitle(kTitle);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(kShowProgressAfterMs);
  progress_->setValue(0);
  connect(progress_, &QProgressDialog::canceled, this, &CutPlanWindow::cancel);

  const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
  const auto progress = [this](int group) {
    QMetaObject::invokeMethod(
        this, [this, group] { onProgress(group); }, Qt::QueuedConnection);
  };
  watcher_.setFuture(QtConcurrent::run(
      &solverThread_, [groups = groups_, stock = *stock, shared = sharedStock_->isChecked(),
                       settings, solve = solve_, cancel, progress] {
        return SolveGroups(groups, stock, shared, settings, solve, *cancel, progress);
      }));
  return true;
}

void CutPlanWindow::setBill(const BillOfMaterials& bill) {
  if (bill.Items() == bill_.Items()) return;
  const bool planWanted = solving() || !outcomes_.empty() || outdated_;
  bill_ = bill;
  ++billVersion_;
  groups_ = BillCutGroups(bill_);
  outcomes_.clear();
  for (QPushButton* button : exportButtons_) button->setEnabled(false);
  showGroups();
  if (!planWanted) {
    setStatus(QStringLiteral("Спецификация изменилась; групп для раскроя: %1").arg(groups_.size()));
    return;
  }
  outdated_ = true;
  if (solving()) {
    cancel_->store(true);  // its end starts the run for the new rows
  } else if (!solve()) {
    setStatus(
        QStringLiteral("Спецификация изменилась: прежний раскрой снят; исправьте настройки "
                       "и нажмите «Рассчитать»"));
    return;
  }
  setStatus(QStringLiteral("Спецификация изменилась: прежний раскрой снят, считается новый…"));
}

void CutPlanWindow::cancel() {
  cancel_->store(true);
  if (progress_) progress_->setLabelText(QStringLiteral("Отмена…"));
}

void CutPlanWindow::onProgress(int group) {
  if (!progress_ || group >= static_cast<int>(groups_.size())) return;
  if (cancel_->load()) return;
  progress_->setLabelText(QStringLiteral("Группа %1 из %2:\n%3")
                              .arg(group + 1)
                              .arg(groups_.size())
                              .arg(Text(groups_[static_cast<std::size_t>(group)].title)));
  progress_->setValue(group);
}

void CutPlanWindow::onFinished() {
  // Later, not now: a modal dialog's setValue runs the event loop, so this may be called from
  // within it.
  if (progress_) {
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  solveButton_->setEnabled(true);
  if (solvedVersion_ != billVersion_) {
    // Made for rows the bill no longer has: never shown, never exported.
    solve();
    return;
  }
  const bool wasOutdated = std::exchange(outdated_, false);
  outcomes_ = watcher_.result();
  showGroups();
  enableExports();
  int failed = 0;
  for (const GroupOutcome& outcome : outcomes_) failed += outcome.plan ? 0 : 1;
  if (cancel_->load()) {
    setStatus(QStringLiteral("Расчёт отменён"));
  } else if (failed > 0) {
    setStatus(QStringLiteral("Рассчитано групп: %1 из %2")
                  .arg(outcomes_.size() - failed)
                  .arg(outcomes_.size()));
  } else {
    setStatus(QStringLiteral("Рассчитано групп: %1").arg(outcomes_.size()));
  }
  if (wasOutdated)
    setStatus(QStringLiteral("Спецификация изменилась, раскрой пересчитан. ") + statusText());
  emit solveFinished();
}

void CutPlanWindow::enableExports() {
  const bool any = !plans().empty();
  for (QPushButton* button : exportButtons_) button->setEnabled(any);
}

void CutPlanWindow::loadSettings() {
  const program_settings::CutWindowSettings loaded = program_settings::LoadCutWindowSettings(
      {Text(kStock.byDefault), Text(kKerf.byDefault), Text(kTrim.byDefault),
       Text(kMinOffcut.byDefault), false});
  stock_->setText(loaded.stock);
  kerf_->setText(loaded.kerf);
  trim_->setText(loaded.trim);
  minOffcut_->setText(loaded.minOffcut);
  sharedStock_->setChecked(loaded.sharedStock);
}

void CutPlanWindow::saveSettings() const {
  program_settings::SaveCutWindowSettings({stock_->text(), kerf_->text(), trim_->text(),
                                           minOffcut_->text(), sharedStock_->isChecked()});
}

bool CutPlanWindow::exportPdf(const QString& path) {
  return exportPlans(path, [&path](const std::vector<GroupPlan>& plans) {
    return WriteCutCardsPdf(plans, Native(path));
  });
}

bool CutPlanWindow::exportXlsx(const QString& path) {
  return exportPlans(path, [&path](const std::vector<GroupPlan>& plans) {
    return WriteGroupPlansXlsx(plans, Native(path));
  });
}

bool CutPlanWindow::exportCsv(const QString& path) {
  return exportPlans(path, [&path](const std::vector<GroupPlan>& plans) {
    return WriteFileAtomically(Native(path), WriteGroupPlansCsv(plans));
  });
}

bool CutPlanWindow::exportPlans(const QString& path,
                                const std::function<Status(const std::vector<GroupPlan>&)>& write) {
  // Never a plan older than the bill.
  if (outdated_) {
    return reportWritten(path, Fail("Файл «" + Native(path) +
                                    "» не записан: спецификация изменилась, а раскрой для неё "
                                    "ещё не рассчитан"));
  }
  return reportWritten(path, write(plans()));
}

bool CutPlanWindow::reportWritten(const QString& path, const Status& written) {
  if (!written) {
    // The writer's message names the file and says why; said once, with nothing before it.
    QMessageBox::warning(this, kTitle, Text(written.Error()));
    return false;
  }
  setStatus(QStringLiteral("Выгружено в %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

void CutPlanWindow::exportChosen(const QString& caption, const QString& fileName,
                                 const QString& filter,
                                 bool (CutPlanWindow::*write)(const QString&)) {
  const QString path = QFileDialog::getSaveFileName(this, caption, fileName, filter);
  if (!path.isEmpty()) (this->*write)(path);
}
