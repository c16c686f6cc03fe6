/*
 * Runs one solve at a time on a separate thread and brings its result back to the widget thread.
 * solve() has prepareRun() read the settings, then starts the run; progress returns as queued
 * calls, and the end reaches onFinished(), which takes in the outcomes and shows them, or solves
 * again if the bill changed meanwhile. Two version counts, the outdated flag and a cancel flag
 * shared with the run tie these steps together. buildWindow() has to come before showFirst(),
 * solve() or groupsChanged(), which use the widgets it makes.
 */
#include "plan_window_common/plan_window.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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

#include "qt_common/qt_text.h"
#include "qt_common/read_only_question.h"

namespace {

// Qt holds the dialog back for runs expected to be shorter than this, so that a quick solve does
// not flash it.
constexpr int kShowProgressAfterMs = 300;

}  // namespace

PlanWindow::PlanWindow(QWidget* parent, PlanWindowTexts texts)
    : QWidget(parent, Qt::Window),
      texts_(std::move(texts)),
      cancel_(std::make_shared<std::atomic<bool>>(false)) {
  setWindowTitle(texts_.title);
  setObjectName(texts_.objectName);
  solverThread_.setMaxThreadCount(1);
  connect(&watcher_, &QFutureWatcherBase::finished, this, &PlanWindow::onFinished);
}

PlanWindow::~PlanWindow() { stopRun(); }

// The flag only asks the run to end; the wait makes sure it has. A derived class whose members a
// run may use has to call this in its own destructor, as GroupPlanWindow does: when the base
// destructor runs, those members are already gone.
void PlanWindow::stopRun() {
  cancel_->store(true);
  watcher_.waitForFinished();
}

void PlanWindow::buildWindow(QWidget* settings, const std::vector<PlanExport>& exports) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(settings, 1);
  auto* buttons = new QVBoxLayout;
  solveButton_ = new QPushButton(QStringLiteral("Рассчитать"), this);
  solveButton_->setDefault(true);
  connect(solveButton_, &QPushButton::clicked, this, [this] { solve(); });
  buttons->addWidget(solveButton_);
  for (const PlanExport& chosen : exports) {
    auto* button = new QPushButton(chosen.text, this);
    button->setEnabled(false);
    // `chosen` is captured by copy, since `exports` need not outlive this call.
    connect(button, &QPushButton::clicked, this, [this, chosen] { exportChosen(chosen); });
    buttons->addWidget(button);
    exportButtons_.push_back(button);
  }
  buttons->addStretch();
  top->addLayout(buttons);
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
}

void PlanWindow::showFirst() {
  showGroups();
  setStatus(groupCount() == 0 ? texts_.noGroups
                              : QStringLiteral("Групп для раскроя: %1").arg(groupCount()));
}

// Deleting a layout item does not delete its widget, so both go, and a panel's labels go with its
// frame. The closing stretch has no widget, and deleting null does nothing.
void PlanWindow::clearGroupPanels() {
  while (QLayoutItem* item = groupsLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

QVBoxLayout* PlanWindow::addGroupPanel(std::size_t index) {
  // A framed panel with a title label: the application's style sheet draws group box titles
  // over their first line.
  auto* box = new QFrame(groupsHost_);
  box->setFrameShape(QFrame::StyledPanel);
  box->setObjectName(QStringLiteral("group%1").arg(index));
  groupsLayout_->addWidget(box);
  return new QVBoxLayout(box);
}

QLabel* PlanWindow::AddLabel(QVBoxLayout* panel, const std::string& text, const char* name) {
  auto* shown = new QLabel(Text(text), panel->parentWidget());
  shown->setObjectName(QString::fromLatin1(name));
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  panel->addWidget(shown);
  return shown;
}

QLabel* PlanWindow::ShowAsWarning(QLabel* label) {
  label->setStyleSheet(QStringLiteral("color: #a0302a"));
  return label;
}

// The break goes before a line, and only once there is text: "a", "b" give "a\nb", with no break
// at the end.
std::string PlanWindow::JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// The stretch takes the spare height, so that the panels keep to the top.
void PlanWindow::endGroupPanels() { groupsLayout_->addStretch(); }

QString PlanWindow::statusText() const { return status_->text(); }

void PlanWindow::setStatus(const QString& text) { status_->setText(text); }

void PlanWindow::enableExports(bool enabled) {
  for (QPushButton* button : exportButtons_) button->setEnabled(enabled);
}

// Also false when a run is already under way, which goes on undisturbed. The settings are read
// before anything is changed, so bad ones leave the plan on show as it was.
bool PlanWindow::solve() {
  if (solving()) return false;
  std::optional<Run> run = prepareRun();
  if (!run) return false;

  // The same flag serves every run; left set by an earlier cancel, it would stop this one at once.
  cancel_->store(false);
  solvedVersion_ = billVersion_;
  clearOutcomes();
  solveButton_->setEnabled(false);
  enableExports(false);
  setStatus(QStringLiteral("Расчёт…"));

  progress_ = new QProgressDialog(texts_.progressLabel, QStringLiteral("Отмена"), 0,
                                  static_cast<int>(groupCount()), this);
  progress_->setWindowTitle(texts_.title);
  progress_->setWindowModality(Qt::WindowModal);
  // Reaching the last value must not close or reset the dialog; onFinished() takes it down.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(kShowProgressAfterMs);
  progress_->setValue(0);
  connect(progress_, &QProgressDialog::canceled, this, &PlanWindow::cancel);

  // The run holds its own share of the flag, so the reference it is given stays valid for as long
  // as it runs.
  const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
  const auto progress = [this](int group) {
    // Called on the solver thread, where widgets must not be touched; queuing moves the update to
    // the window's thread.
    QMetaObject::invokeMethod(
        this, [this, group] { onProgress(group); }, Qt::QueuedConnection);
  };
  watcher_.setFuture(QtConcurrent::run(&solverThread_, [run = std::move(*run), cancel, progress] {
    return run(*cancel, progress);
  }));
  return true;
}

// `planWanted` has to be worked out before this call, since clearOutcomes() erases part of what it
// is judged by. With a run under way, say for version 0, the count becomes 1 and the run is
// cancelled; onFinished() then sees 0 against 1 and solves again.
void PlanWindow::groupsChanged(bool planWanted) {
  ++billVersion_;
  clearOutcomes();
  enableExports(false);
  showGroups();
  if (!planWanted) {
    setStatus(QStringLiteral("Спецификация изменилась; групп для раскроя: %1").arg(groupCount()));
    return;
  }
  // Stays set until a run for the current rows ends. If bad settings stop solve(), exports are
  // still refused and the next change of the bill still counts a plan as wanted.
  outdated_ = true;
  if (solving()) {
    cancel_->store(true);  // its end starts the run for the new rows
  } else if (!solve()) {
    setStatus(
        QStringLiteral("Спецификация изменилась: прежний раскрой снят; исправьте "
                       "настройки и нажмите «Рассчитать»"));
    return;
  }
  // Set last, over the status solve() may just have written.
  setStatus(QStringLiteral("Спецификация изменилась: прежний раскрой снят, считается новый…"));
}

// Returns at once; the run ends when it notices the flag. Plans made by then are kept and can
// still be exported.
void PlanWindow::cancel() {
  cancel_->store(true);
  if (progress_) progress_->setLabelText(QStringLiteral("Отмена…"));
}

void PlanWindow::onProgress(int group) {
  // A queued call may arrive after the dialog is gone or the groups have become fewer.
  if (!progress_ || group >= static_cast<int>(groupCount())) return;
  // Otherwise a late call would overwrite the label that cancel() has set.
  if (cancel_->load()) return;
  // `group` counts from zero: 0 of 3 reads as 1 of 3, with the bar at 0 finished. The title goes
  // in last, so that a "%1" inside it is not taken for a placeholder.
  progress_->setLabelText(QStringLiteral("Группа %1 из %2:\n%3")
                              .arg(group + 1)
                              .arg(groupCount())
                              .arg(Text(groupTitle(static_cast<std::size_t>(group)))));
  progress_->setValue(group);
}

void PlanWindow::onFinished() {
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
  // Reached only by a run for the current rows; a superseded one returns above with the flag still
  // set.
  const bool wasOutdated = std::exchange(outdated_, false);
  // The run's result is itself a function. Calling it here stores the outcomes on the widget
  // thread, before the panels and counts below read them.
  watcher_.result()();
  showGroups();
  const std::size_t planned = plannedCount();
  const std::size_t outcomes = outcomeCount();
  // One plan is enough: with 2 of 3 groups planned, the 2 can be exported.
  enableExports(planned > 0);
  if (cancel_->load()) {
    setStatus(QString::fromUtf8(kCancelled));
  } else if (planned < outcomes) {
    setStatus(QStringLiteral("Рассчитано групп: %1 из %2").arg(planned).arg(outcomes));
  } else {
    setStatus(QStringLiteral("Рассчитано групп: %1").arg(outcomes));
  }
  if (wasOutdated)
    setStatus(QStringLiteral("Спецификация изменилась, раскрой пересчитан. ") + statusText());
  emit solveFinished();
}

std::string PlanWindow::NativePath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// Gives the chosen path back as the only file written, so that the status names it.
bool PlanWindow::exportPlans(const QString& path, const std::function<Status()>& write) {
  return exportPlanFiles(path, [&]() -> Expected<std::vector<std::string>> {
    const Status written = write();
    if (!written) return Fail(written.Error());
    return std::vector<std::string>{NativePath(path)};
  });
}

bool PlanWindow::exportPlanFiles(const QString& path,
                                 const std::function<Expected<std::vector<std::string>>()>& write) {
  // A read-only file is replaced only when the user says so.
  const ReadOnlyQuestion question([this](const QString& text) {
    return QMessageBox::question(this, texts_.title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  });
  // Never a plan older than the bill.
  const Expected<std::vector<std::string>> written =
      outdated_ ? Fail("Файл «" + NativePath(path) +
                       "» не записан: спецификация изменилась, а раскрой для неё ещё не "
                       "рассчитан")
                : write();
  if (question.declined()) {
    // The user knows why; the status still says what was and was not written.
    setStatus(Text(written.Error()));
    return false;
  }
  if (!written) {
    // The writer's message names the file and says why; said once, with nothing before it.
    QMessageBox::warning(this, texts_.title, Text(written.Error()));
    return false;
  }
  if (written->size() == 1) {
    setStatus(QStringLiteral("Выгружено в %1")
                  .arg(QDir::toNativeSeparators(QFile::decodeName(written->front().c_str()))));
  } else {
    // They lie beside the one chosen, named after their groups.
    setStatus(QStringLiteral("Выгружено файлов: %1, в папку %2")
                  .arg(written->size())
                  .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
  }
  return true;
}

void PlanWindow::exportChosen(const PlanExport& chosen) {
  const QString path =
      QFileDialog::getSaveFileName(this, chosen.caption, chosen.fileName, chosen.filter);
  // The path is empty when the dialog was dismissed. The result is ignored, since the writer has
  // already told the user of a failure.
  if (!path.isEmpty()) chosen.write(path);
}
