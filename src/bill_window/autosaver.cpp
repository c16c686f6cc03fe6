#include "bill_window/autosaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "bill_of_materials/json_format.h"
#include "foundation/atomic_file.h"

Status SaveBillFile(const QString& path, const BillOfMaterials& bill) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  return WriteFileAtomically(QFile::encodeName(path).toStdString(), WriteBillJson(bill));
}

AutoSaver::AutoSaver(QString path, Snapshot snapshot, Report report, QObject* parent)
    : QObject(parent),
      path_(std::move(path)),
      snapshot_(std::move(snapshot)),
      report_(std::move(report)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { start(); });
  connect(&watcher_, &QFutureWatcher<Status>::finished, this, [this] { finished(); });
}

AutoSaver::~AutoSaver() { watcher_.waitForFinished(); }

void AutoSaver::schedule() {
  dirty_ = true;
  // Not restarted by further changes: a steady stream of edits is still saved every moment.
  if (!timer_.isActive() && !running_) timer_.start(kDelayMs);
}

void AutoSaver::saveSoon() {
  dirty_ = true;
  if (!running_) timer_.start(0);
  // When a save is under way, its end starts the next one at once.
  urgent_ = running_;
}

void AutoSaver::start() {
  if (running_ || !dirty_) return;
  dirty_ = false;
  running_ = true;
  // The copy is taken here, on the window's thread; the slow part runs on a worker.
  auto bill = std::make_shared<const BillOfMaterials>(snapshot_());
  const QString path = path_;
  watcher_.setFuture(QtConcurrent::run([path, bill] { return SaveBillFile(path, *bill); }));
}

void AutoSaver::finished() {
  if (!running_) return;  // already handled by flush()
  running_ = false;
  settle(watcher_.result());
  if (dirty_) timer_.start(std::exchange(urgent_, false) ? 0 : kDelayMs);
}

bool AutoSaver::flush() {
  timer_.stop();
  if (running_) {
    watcher_.waitForFinished();
    // The finished signal is queued; handle the outcome here, once.
    if (running_) finished();
    timer_.stop();
  }
  if (dirty_ || failed_) {
    dirty_ = false;
    settle(SaveBillFile(path_, snapshot_()));
  }
  return !failed_;
}

void AutoSaver::settle(const Status& saved) {
  failed_ = !saved;
  // The window shows the message as it is; an empty one clears it.
  report_(saved);
}
