#pragma once

#include <vector>

#include "cutting_plan/cut_model.h"
#include "foundation/expected.h"
#include "plan_window_common/plan_settings_form.h"

class QCheckBox;
class QLineEdit;

// What the settings say, read and checked.
struct CutPlanChoices {
  std::vector<StockLength> stock;
  // Whose the bars in stock are: each group's ("12000:4" for every profile), or the bill's.
  bool sharedStock = false;
  CutSettings settings;
};

// The settings of the "Раскрой" window: the stock lengths (with the bars in stock), whether
// those bars are the whole bill's, the kerf, the trim and the least offcut kept. Remembered
// between runs once a plan is made.
class CutPlanSettingsForm : public PlanSettingsForm {
 public:
  using Choices = CutPlanChoices;

  explicit CutPlanSettingsForm(QWidget* parent = nullptr);

  // The fields read, or the first thing wrong with them, said in Russian.
  Expected<CutPlanChoices> read() const;
  void remember() const override;

  QLineEdit* stockEdit() const { return stock_; }
  QLineEdit* kerfEdit() const { return kerf_; }
  QLineEdit* trimEdit() const { return trim_; }
  QLineEdit* minOffcutEdit() const { return minOffcut_; }
  QCheckBox* sharedStockBox() const { return sharedStock_; }

 private:
  QLineEdit* stock_;
  QCheckBox* sharedStock_;
  QLineEdit* kerf_;
  QLineEdit* trim_;
  QLineEdit* minOffcut_;
};
