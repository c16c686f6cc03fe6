#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "bill_cutting/bill_cut_groups.h"
#include "bill_cutting/group_plan.h"
#include "bill_of_materials/bill.h"
#include "cut_plan_window/cut_plan_settings.h"
#include "cutting_plan/solve_control.h"
#include "plan_window_common/group_plan_window.h"

// How a group's job is solved; the solver of the cutting plan unless a test gives another.
using CutSolveFunction = std::function<Expected<CutPlan>(const CutJob&, const SolveOptions&)>;

// "Раскрой": the bill's linear rows in groups, cut from stock lengths. The user sets the stock
// lengths, kerf, trim and least offcut (remembered once a plan is run), solves every group on
// a worker thread with a cancellable progress dialog, reads what to buy and the cut map of
// each group, and exports the cutting cards (PDF), Excel or CSV.
class CutPlanWindow : public GroupPlanWindow<BillCutGroup, GroupPlan, CutPlanSettingsForm> {
  Q_OBJECT

 public:
  explicit CutPlanWindow(BillOfMaterials bill, QWidget* parent = nullptr,
                         CutSolveFunction solve = {});

  QLineEdit* stockEdit() const { return settingsForm()->stockEdit(); }
  QLineEdit* kerfEdit() const { return settingsForm()->kerfEdit(); }
  QLineEdit* trimEdit() const { return settingsForm()->trimEdit(); }
  QLineEdit* minOffcutEdit() const { return settingsForm()->minOffcutEdit(); }
  QCheckBox* sharedStockBox() const { return settingsForm()->sharedStockBox(); }

  // The bill changed in its window. The groups are made again from its rows, a plan of the
  // old rows is dropped at once (the exports wait for the new one), and when a plan had been
  // asked for it is made again.
  void setBill(const BillOfMaterials& bill);

  // For the files chosen in a dialog; false after telling the user why.
  bool exportPdf(const QString& path);
  bool exportXlsx(const QString& path);
  bool exportCsv(const QString& path);

 private:
  void showGroups() override;
  GroupSolve solveWith(const CutPlanChoices& choices) const override;

  BillOfMaterials bill_;
  CutSolveFunction solve_;
};
