#pragma once

#include <QGroupBox>

#include "form_logic/form_model.h"
#include "form_logic/model_subscription.h"

class QAbstractButton;
class QButtonGroup;

// A column of radio buttons that shows its model radio group and hands the user's clicks to
// it. The group is one stop for the Tab key, at its selected button; the arrow keys move the
// selection inside it.
class BoundRadioGroup : public QGroupBox {
 public:
  BoundRadioGroup(TRadioGroup& field, QWidget* parent);

  QList<QAbstractButton*> buttons() const;

 private:
  void FollowModel();

  TRadioGroup& field_;
  QButtonGroup* group_;
  ModelSubscription subscription_;
};
