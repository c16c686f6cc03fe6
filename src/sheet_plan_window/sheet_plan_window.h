#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "bill_of_materials/bill.h"
#include "bill_sheets/bill_sheet_groups.h"
#include "bill_sheets/sheet_group_plan.h"
#include "cutting_plan/solve_control.h"
#include "plan_window_common/group_plan_window.h"
#include "sheet_plan_window/sheet_plan_settings.h"

// How a group's job is solved; the sheet solver unless a test gives another.
using SheetSolveFunction = std::function<Expected<SheetPlan>(const SheetJob&, const SolveOptions&)>;

// "Раскрой листа": the bill's strip, sheet and plate rows in groups of one material and
// thickness, cut from sheets. The user sets the sheet sizes of each thickness, the kerf, the
// edge trim, the least offcut kept, rotation and stages (remembered once a plan is run),
// solves every group on the window's own thread with a cancellable progress dialog, reads what
// to buy and the sheet maps of each group, and exports the cutting cards (PDF), Excel, CSV
// or DXF.
class SheetPlanWindow
    : public GroupPlanWindow<BillSheetGroup, SheetGroupPlan, SheetPlanSettingsForm> {
  Q_OBJECT

 public:
  explicit SheetPlanWindow(BillOfMaterials bill, QWidget* parent = nullptr,
                           SheetSolveFunction solve = {});

  // The bill changed in its window: the groups are made again from its rows, a plan of the old
  // rows is dropped at once (the exports wait for the new one), and when a plan had been asked
  // for it is made again.
  void setBill(const BillOfMaterials& bill);

  // For the files chosen in a dialog; false after telling the user why.
  bool exportPdf(const QString& path);
  bool exportXlsx(const QString& path);
  bool exportCsv(const QString& path);
  bool exportDxf(const QString& path);

 private:
  void showGroups() override;
  GroupSolve solveWith(const SheetPlanChoices& choices) const override;

  BillOfMaterials bill_;
  SheetSolveFunction solve_;
};
