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
#include "bill_sheets/bill_sheet_groups.h"
#include "bill_sheets/sheet_group_plan.h"
#include "cutting_plan/solve_control.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class SheetPlanSettingsForm;

// How a group's job is solved; the sheet solver unless a test gives another.
using SheetSolveFunction =
    std::function<Expected<SheetPlan>(const SheetJob&, const SolveOptions&)>;

// What became of one group after "Рассчитать".
struct SheetGroupOutcome {
  std::optional<SheetGroupPlan> plan;
  std::string error;  // Russian; empty when planned
};

// "Раскрой листа": the bill's strip, sheet and plate rows in groups of one material and
// thickness, cut from sheets. The user sets the sheet sizes of each thickness, the kerf, the
// edge trim, the least offcut kept, rotation and stages (remembered once a plan is run),
// solves every group on the window's own thread with a cancellable progress dialog, reads what
// to buy and the sheet maps of each group, and exports the cutting cards (PDF), Excel, CSV
// or DXF.
class SheetPlanWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SheetPlanWindow(BillOfMaterials bill, QWidget* parent = nullptr,
                           SheetSolveFunction solve = {});
  ~SheetPlanWindow() override;

  const std::vector<BillSheetGroup>& groups() const { return groups_; }
  const std::vector<SheetGroupOutcome>& outcomes() const { return outcomes_; }
  // The plans of the last run that were made, in group order.
  std::vector<SheetGroupPlan> plans() const;

  SheetPlanSettingsForm* settingsForm() const { return settings_; }
  QPushButton* solveButton() const { return solveButton_; }
  QProgressDialog* progressDialog() const { return progress_; }
  QString statusText() const;
  bool solving() const { return watcher_.isRunning(); }

  // The bill changed in its window: the groups are made again from its rows, a plan of the old
  // rows is dropped at once (the exports wait for the new one), and when a plan had been asked
  // for it is made again.
  void setBill(const BillOfMaterials& bill);
  bool planOutdated() const { return outdated_; }

  // Starts solving every group; false (after telling the user why) when the settings are bad.
  bool solve();
  void cancel();

  // For the files chosen in a dialog; false after telling the user why.
  bool exportPdf(const QString& path);
  bool exportXlsx(const QString& path);
  bool exportCsv(const QString& path);
  bool exportDxf(const QString& path);

 signals:
  void solveFinished();

 private:
  void buildButtons(QLayout* row);
  void showGroups();
  void onProgress(int group);
  void onFinished();
  bool exportPlans(const QString& path,
                   const std::function<Status(const std::vector<SheetGroupPlan>&)>& write);
  void exportChosen(const QString& caption, const QString& fileName, const QString& filter,
                    bool (SheetPlanWindow::*write)(const QString&));
  void setStatus(const QString& text);
  void enableExports();

  BillOfMaterials bill_;
  std::vector<BillSheetGroup> groups_;
  std::vector<SheetGroupOutcome> outcomes_;
  SheetSolveFunction solve_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  // A thread of the window's own: a solve that takes the shared pool's only thread (on one
  // core) would stall Qt's painting, which uses that pool too.
  QThreadPool solverThread_;
  QFutureWatcher<std::vector<SheetGroupOutcome>> watcher_;

  SheetPlanSettingsForm* settings_;
  QPushButton* solveButton_ = nullptr;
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
