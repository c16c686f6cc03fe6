#pragma once

#include <QFutureWatcher>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "bill_of_materials/bill.h"
#include "bill_cutting/bill_cut_groups.h"
#include "bill_cutting/group_plan.h"
#include "cutting_plan/solve_control.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// How a group's job is solved; the solver of the cutting plan unless a test gives another.
using CutSolveFunction = std::function<Expected<CutPlan>(const CutJob&, const SolveOptions&)>;

// What became of one group after "Рассчитать".
struct GroupOutcome {
  std::optional<GroupPlan> plan;
  std::string error;  // Russian; empty when planned
};

// "Раскрой": the bill's linear rows in groups, cut from stock lengths. The user sets the stock
// lengths, kerf, trim and least offcut (remembered once a plan is run), solves every group on
// a worker thread with a cancellable progress dialog, reads what to buy and the cut map of
// each group, and exports the cutting cards (PDF), Excel or CSV.
class CutPlanWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CutPlanWindow(BillOfMaterials bill, QWidget* parent = nullptr,
                         CutSolveFunction solve = {});
  ~CutPlanWindow() override;

  const std::vector<BillCutGroup>& groups() const { return groups_; }
  const std::vector<GroupOutcome>& outcomes() const { return outcomes_; }
  // The plans of the last run that were made, in group order.
  std::vector<GroupPlan> plans() const;

  QLineEdit* stockEdit() const { return stock_; }
  QLineEdit* kerfEdit() const { return kerf_; }
  QLineEdit* trimEdit() const { return trim_; }
  QLineEdit* minOffcutEdit() const { return minOffcut_; }
  QCheckBox* sharedStockBox() const { return sharedStock_; }
  QPushButton* solveButton() const { return solveButton_; }
  QProgressDialog* progressDialog() const { return progress_; }
  QString statusText() const;
  bool solving() const { return watcher_.isRunning(); }

  // The bill changed in its window. The groups are made again from its rows, a plan of the
  // old rows is dropped at once (the exports wait for the new one), and when a plan had been
  // asked for it is made again.
  void setBill(const BillOfMaterials& bill);
  // Whether the groups are newer than the plan shown: a run for them is pending or under way.
  bool planOutdated() const { return outdated_; }

  // Starts solving every group; false (after telling the user why) when the settings are bad.
  bool solve();
  void cancel();

  // For the files chosen in a dialog; false after telling the user why.
  bool exportPdf(const QString& path);
  bool exportXlsx(const QString& path);
  bool exportCsv(const QString& path);

 signals:
  void solveFinished();

 private:
  void buildSettings(QVBoxLayout* layout);
  void showGroups();
  void onProgress(int group);
  void onFinished();
  void loadSettings();
  void saveSettings() const;
  bool exportPlans(const QString& path,
                   const std::function<Status(const std::vector<GroupPlan>&)>& write);
  bool reportWritten(const QString& path, const Status& written);
  void exportChosen(const QString& caption, const QString& fileName, const QString& filter,
                    bool (CutPlanWindow::*write)(const QString&));
  void setStatus(const QString& text);

  void enableExports();

  BillOfMaterials bill_;
  std::vector<BillCutGroup> groups_;
  std::vector<GroupOutcome> outcomes_;
  CutSolveFunction solve_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  // A thread of the window's own: a solve that takes the shared pool's only thread (on one
  // core) would stall Qt's painting, which uses that pool too.
  QThreadPool solverThread_;
  QFutureWatcher<std::vector<GroupOutcome>> watcher_;

  QLineEdit* stock_;
  QLineEdit* kerf_;
  QLineEdit* trim_;
  QLineEdit* minOffcut_;
  QCheckBox* sharedStock_;
  QPushButton* solveButton_;
  std::vector<QPushButton*> exportButtons_;
  QWidget* groupsHost_;
  QVBoxLayout* groupsLayout_;
  QLabel* status_;
  QPointer<QProgressDialog> progress_;
  // Counts the bill's changes; a run made for an older count is thrown away when it ends.
  int billVersion_ = 0;
  int solvedVersion_ = 0;
  bool outdated_ = false;
};
