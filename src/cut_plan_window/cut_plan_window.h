#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "bill_cutting/bill_cut_groups.h"
#include "bill_cutting/group_plan.h"
#include "bill_of_materials/bill.h"
#include "cutting_plan/solve_control.h"
#include "plan_window_common/group_plan_window.h"

class QCheckBox;
class QLineEdit;
class QVBoxLayout;

// How a group's job is solved; the solver of the cutting plan unless a test gives another.
using CutSolveFunction = std::function<Expected<CutPlan>(const CutJob&, const SolveOptions&)>;

// What became of one group after "Рассчитать".
using GroupOutcome = PlanOutcome<GroupPlan>;

// "Раскрой": the bill's linear rows in groups, cut from stock lengths. The user sets the stock
// lengths, kerf, trim and least offcut (remembered once a plan is run), solves every group on
// a worker thread with a cancellable progress dialog, reads what to buy and the cut map of
// each group, and exports the cutting cards (PDF), Excel or CSV.
class CutPlanWindow : public GroupPlanWindow<BillCutGroup, GroupPlan> {
  Q_OBJECT

 public:
  explicit CutPlanWindow(BillOfMaterials bill, QWidget* parent = nullptr,
                         CutSolveFunction solve = {});

  QLineEdit* stockEdit() const { return stock_; }
  QLineEdit* kerfEdit() const { return kerf_; }
  QLineEdit* trimEdit() const { return trim_; }
  QLineEdit* minOffcutEdit() const { return minOffcut_; }
  QCheckBox* sharedStockBox() const { return sharedStock_; }

  // The bill changed in its window. The groups are made again from its rows, a plan of the
  // old rows is dropped at once (the exports wait for the new one), and when a plan had been
  // asked for it is made again.
  void setBill(const BillOfMaterials& bill);

  // For the files chosen in a dialog; false after telling the user why.
  bool exportPdf(const QString& path);
  bool exportXlsx(const QString& path);
  bool exportCsv(const QString& path);

 private:
  QHBoxLayout* buildSettings();
  void showGroups() override;
  std::optional<GroupsRun> prepareGroupsRun() override;
  void loadSettings();
  void saveSettings() const;
  bool exportWith(const QString& path,
                  const std::function<Status(const std::vector<GroupPlan>&)>& write);

  BillOfMaterials bill_;
  CutSolveFunction solve_;

  QLineEdit* stock_;
  QLineEdit* kerf_;
  QLineEdit* trim_;
  QLineEdit* minOffcut_;
  QCheckBox* sharedStock_;
};
