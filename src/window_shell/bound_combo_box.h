#pragma once

#include <QComboBox>

#include "form_logic/form_model.h"
#include "form_logic/model_subscription.h"

// A drop-down list that shows its model combo box (items and selection) and hands the user's
// picks to it.
class BoundComboBox : public QComboBox {
 public:
  BoundComboBox(TComboBox& field, QWidget* parent);

 private:
  void FollowModel();

  TComboBox& field_;
  // How many of the model's items the widget shows: the model only appends or clears.
  int shownCount_ = 0;
  ModelSubscription subscription_;
};
