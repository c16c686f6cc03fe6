#pragma once

#include <QMap>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "bill_sheets/bill_sheet_groups.h"
#include "foundation/expected.h"
#include "plan_window_common/plan_settings_form.h"
#include "sheet_cutting/sheet_model.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

// What the settings say, read and checked.
struct SheetPlanChoices {
  SheetSettings settings;
  bool mayRotate = true;
  std::map<std::string, std::vector<SheetSize>> sizesByThickness;  // by the thickness as typed
};

// The settings of the "Раскрой листа" window: the sheet sizes of each thickness the bill has
// (the sizes usually sold for it until the user types others), the kerf, the edge trim, the
// least offcut worth keeping, whether parts may turn, and the stages of cutting. Remembered
// between runs once a plan is made.
class SheetPlanSettingsForm : public PlanSettingsForm {
 public:
  using Choices = SheetPlanChoices;

  explicit SheetPlanSettingsForm(QWidget* parent = nullptr);

  // One sizes field per thickness of these groups, in their order; what was typed for a
  // thickness stays while it is shown again.
  void showThicknesses(const std::vector<BillSheetGroup>& groups);

  // The fields read, or the first thing wrong with them, said in Russian.
  Expected<SheetPlanChoices> read() const;
  void remember() const override;

  QLineEdit* kerfEdit() const { return kerf_; }
  QLineEdit* trimEdit() const { return trim_; }
  QLineEdit* keepEdit() const { return keep_; }
  QCheckBox* rotateBox() const { return rotate_; }
  QComboBox* stagesBox() const { return stages_; }
  // The sizes field of that thickness (as typed in the bill), or null.
  QLineEdit* sizesEdit(const std::string& thickness) const;

 private:
  QFormLayout* sizesForm_;
  QLineEdit* kerf_;
  QLineEdit* trim_;
  QLineEdit* keep_;
  QCheckBox* rotate_;
  QComboBox* stages_;
  // Sizes as typed, by thickness: those remembered, and those typed in this window.
  QMap<QString, QString> sizes_;
  std::vector<std::pair<std::string, QLineEdit*>> sizeEdits_;
};
