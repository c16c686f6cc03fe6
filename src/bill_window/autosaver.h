#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "bill_of_materials/bill.h"
#include "foundation/expected.h"

// Keeps the list's file up to date without holding up the window: changes are gathered for a
// moment, then the list is copied and written on a worker thread, whole and crash-safe (a new
// file renamed over the old one). Every outcome is reported, so that a failure stays visible
// until a save succeeds.
class AutoSaver : public QObject {
 public:
  using Snapshot = std::function<BillOfMaterials()>;
  using Report = std::function<void(const Status& saved)>;

  AutoSaver(QString path, Snapshot snapshot, Report report, QObject* parent = nullptr);
  ~AutoSaver() override;

  // The list changed: save it soon.
  void schedule();
  // The same, at once: the write starts as soon as the window's events allow.
  void saveSoon();
  // Writes any pending change now and waits for it; true when the file holds the list.
  bool flush();
  // Whether the file is behind the list (a change not yet written, or a failed write).
  bool unsaved() const { return dirty_ || running_ || failed_; }

  static constexpr int kDelayMs = 300;

 private:
  void start();
  void finished();
  void settle(const Status& saved);

  QString path_;
  Snapshot snapshot_;
  Report report_;
  QTimer timer_;
  QFutureWatcher<Status> watcher_;
  bool dirty_ = false;
  bool running_ = false;
  bool failed_ = false;
  bool urgent_ = false;  // a save asked for at once while another was running
};

// Writes the list to the path, creating its folder.
Status SaveBillFile(const QString& path, const BillOfMaterials& bill);
