#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "form_logic/form_model.h"
#include "window_shell/model_subscription.h"

// A drop-down list that shows its model combo box (items and selection) and hands the user's
// picks to it.
class BoundComboBox : public QComboBox {
 public:
  BoundComboBox(TComboBox& field, QWidget* parent);

 private:
  void FollowModel();

  TComboBox& field_;
  std::vector<std::string> shownItems_;
  ModelSubscription subscription_;
};
