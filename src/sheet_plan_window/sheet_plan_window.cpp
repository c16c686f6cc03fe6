#include "sheet_plan_window/sheet_plan_window.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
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

const QString kTitle = QStringLiteral("Раскрой листа");
constexpr int kShowProgressAfterMs = 300;

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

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

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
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
      outcome.error = "Ни одна деталь группы не помещается на листы " +
                      SheetSizesText(job.sheets) + " мм";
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
    : QWidget(parent, Qt::Window),
      bill_(std::move(bill)),
      groups_(BillSheetGroups(bill_)),
      solve_(solve ? std::move(solve)
                   : SheetSolveFunction([](const SheetJob& job, const SolveOptions& options) {
                       return SolveSheetPlan(job, options);
                     })),
      cancel_(std::make_shared<std::atomic<bool>>(false)) {
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("sheetPlanWindow"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  settings_ = new SheetPlanSettingsForm(this);
  settings_->showThicknesses(groups_);
  top->addWidget(settings_, 1);
  buildButtons(top);
  layout->addLayout(top);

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
  connect(&watcher_, &QFutureWatcherBase::finished, this, &SheetPlanWindow::onFinished);
  showGroups();
  setStatus(groups_.empty()
                ? QStringLiteral("В спецификации нет строк листа, ленты или плиты для раскроя")
                : QStringLiteral("Групп для раскроя: %1").arg(groups_.size()));
  resize(1100, 760);
}

SheetPlanWindow::~SheetPlanWindow() {
  // The worker reads this window's groups: stop it before they go.
  cancel_->store(true);
  watcher_.waitForFinished();
}

void SheetPlanWindow::buildButtons(QLayout* row) {
  auto* buttons = new QVBoxLayout;
  solveButton_ = new QPushButton(QStringLiteral("Рассчитать"), this);
  solveButton_->setDefault(true);
  connect(solveButton_, &QPushButton::clicked, this, [this] { solve(); });
  buttons->addWidget(solveButton_);
  const auto exportButton = [&](const QString& text, const QString& caption,
                                const QString& fileName, const QString& filter,
                                bool (SheetPlanWindow::*write)(const QString&)) {
    auto* button = new QPushButton(text, this);
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this,
            [=] { exportChosen(caption, fileName, filter, write); });
    buttons->addWidget(button);
    exportButtons_.push_back(button);
  };
  exportButton(QStringLiteral("Карты раскроя (PDF)…"), QStringLiteral("Карты раскроя листа в PDF"),
               QStringLiteral("Раскрой листа.pdf"), QStringLiteral("PDF (*.pdf)"),
               &SheetPlanWindow::exportPdf);
  exportButton(QStringLiteral("Excel…"), QStringLiteral("Раскрой листа в Excel"),
               QStringLiteral("Раскрой листа.xlsx"), QStringLiteral("Excel (*.xlsx)"),
               &SheetPlanWindow::exportXlsx);
  exportButton(QStringLiteral("CSV…"), QStringLiteral("Раскрой листа в CSV"),
               QStringLiteral("Раскрой листа.csv"), QStringLiteral("CSV (*.csv)"),
               &SheetPlanWindow::exportCsv);
  exportButton(QStringLiteral("DXF…"), QStringLiteral("Раскрой листа в DXF"),
               QStringLiteral("Раскрой листа.dxf"), QStringLiteral("DXF (*.dxf)"),
               &SheetPlanWindow::exportDxf);
  buttons->addStretch();
  row->addItem(buttons);
}

void SheetPlanWindow::showGroups() {
  while (QLayoutItem* item = groupsLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const BillSheetGroup& group = groups_[i];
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
      shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
      shown->setWordWrap(true);
      boxLayout->addWidget(shown);
      return shown;
    };
    QLabel* title = label(group.title, "title");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    label(PartsLine(group), "parts");
    if (i >= outcomes_.size()) {
      for (const LeftOutRow& left : group.leftOut) {
        label("Строка " + IntegerText(static_cast<std::int64_t>(left.row) + 1) +
                  " не вошла в раскрой: " + left.reason,
              "leftOut")
            ->setStyleSheet(QStringLiteral("color: #a0302a"));
      }
      continue;
    }
    const SheetGroupOutcome& outcome = outcomes_[i];
    if (!outcome.plan) {
      label(outcome.error, "error")->setStyleSheet(QStringLiteral("color: #a0302a"));
      continue;
    }
    label(Joined(SheetGroupSummary(*outcome.plan)), "summary");
    auto* map = new SheetMapWidget(*outcome.plan, box);
    map->setObjectName(QStringLiteral("sheetMap"));
    boxLayout->addWidget(map);
  }
  groupsLayout_->addStretch();
}

std::vector<SheetGroupPlan> SheetPlanWindow::plans() const {
  std::vector<SheetGroupPlan> made;
  for (const SheetGroupOutcome& outcome : outcomes_) {
    if (outcome.plan) made.push_back(*outcome.plan);
  }
  return made;
}

QString SheetPlanWindow::statusText() const { return status_->text(); }

void SheetPlanWindow::setStatus(const QString& text) { status_->setText(text); }

bool SheetPlanWindow::solve() {
  if (solving()) return false;
  const Expected<SheetPlanChoices> choices = settings_->read();
  if (!choices) {
    QMessageBox::warning(this, kTitle, Text(choices.Error()));
    return false;
  }
  settings_->remember();

  cancel_->store(false);
  solvedVersion_ = billVersion_;
  outcomes_.clear();
  solveButton_->setEnabled(false);
  for (QPushButton* button : exportButtons_) button->setEnabled(false);
  setStatus(QStringLiteral("Расчёт…"));

  progress_ = new QProgressDialog(QStringLiteral("Расчёт раскроя листа…"), QStringLiteral("Отмена"),
                                  0, static_cast<int>(groups_.size()), this);
  progress_->setWindowTitle(kTitle);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(kShowProgressAfterMs);
  progress_->setValue(0);
  connect(progress_, &QProgressDialog::canceled, this, &SheetPlanWindow::cancel);

  const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
  const auto progress = [this](int group) {
    QMetaObject::invokeMethod(
        this, [this, group] { onProgress(group); }, Qt::QueuedConnection);
  };
  watcher_.setFuture(QtConcurrent::run(
      &solverThread_,
      [groups = groups_, choices = *choices, solve = solve_, cancel, progress] {
        return SolveGroups(groups, choices, solve, *cancel, progress);
      }));
  return true;
}

void SheetPlanWindow::setBill(const BillOfMaterials& bill) {
  if (bill.Items() == bill_.Items()) return;
  const bool planWanted = solving() || !outcomes_.empty() || outdated_;
  bill_ = bill;
  ++billVersion_;
  groups_ = BillSheetGroups(bill_);
  settings_->showThicknesses(groups_);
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
    setStatus(QStringLiteral("Спецификация изменилась: прежний раскрой снят; исправьте "
                             "настройки и нажмите «Рассчитать»"));
    return;
  }
  setStatus(QStringLiteral("Спецификация изменилась: прежний раскрой снят, считается новый…"));
}

void SheetPlanWindow::cancel() {
  cancel_->store(true);
  if (progress_) progress_->setLabelText(QStringLiteral("Отмена…"));
}

void SheetPlanWindow::onProgress(int group) {
  if (!progress_ || group >= static_cast<int>(groups_.size())) return;
  if (cancel_->load()) return;
  progress_->setLabelText(QStringLiteral("Группа %1 из %2:\n%3")
                              .arg(group + 1)
                              .arg(groups_.size())
                              .arg(Text(groups_[static_cast<std::size_t>(group)].title)));
  progress_->setValue(group);
}

void SheetPlanWindow::onFinished() {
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
  for (const SheetGroupOutcome& outcome : outcomes_) failed += outcome.plan ? 0 : 1;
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

void SheetPlanWindow::enableExports() {
  const bool any = !plans().empty();
  for (QPushButton* button : exportButtons_) button->setEnabled(any);
}

bool SheetPlanWindow::exportPdf(const QString& path) {
  return exportPlans(path, [&path](const std::vector<SheetGroupPlan>& plans) {
    return WriteSheetCardsPdf(plans, Native(path));
  });
}

bool SheetPlanWindow::exportXlsx(const QString& path) {
  return exportPlans(path, [&path](const std::vector<SheetGroupPlan>& plans) {
    return WriteSheetGroupPlansXlsx(plans, Native(path));
  });
}

bool SheetPlanWindow::exportCsv(const QString& path) {
  return exportPlans(path, [&path](const std::vector<SheetGroupPlan>& plans) -> Status {
    const Expected<std::string> csv = WriteSheetGroupPlansCsv(plans);
    if (!csv) return Fail("Файл «" + Native(path) + "» не записан: " + csv.Error());
    return WriteFileAtomically(Native(path), *csv);
  });
}

bool SheetPlanWindow::exportDxf(const QString& path) {
  return exportPlans(path, [&path](const std::vector<SheetGroupPlan>& plans) {
    return WriteSheetGroupPlansDxf(plans, Native(path));
  });
}

bool SheetPlanWindow::exportPlans(
    const QString& path, const std::function<Status(const std::vector<SheetGroupPlan>&)>& write) {
  // Never a plan older than the bill.
  const Status written =
      outdated_ ? Fail("Файл «" + Native(path) +
                       "» не записан: спецификация изменилась, а раскрой для неё ещё не "
                       "рассчитан")
                : write(plans());
  if (!written) {
    // The writer's message names the file and says why; said once, with nothing before it.
    QMessageBox::warning(this, kTitle, Text(written.Error()));
    return false;
  }
  setStatus(QStringLiteral("Выгружено в %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

void SheetPlanWindow::exportChosen(const QString& caption, const QString& fileName,
                                   const QString& filter,
                                   bool (SheetPlanWindow::*write)(const QString&)) {
  const QString path = QFileDialog::getSaveFileName(this, caption, fileName, filter);
  if (!path.isEmpty()) (this->*write)(path);
}
