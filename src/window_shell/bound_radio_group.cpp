#include "window_shell/bound_radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

BoundRadioGroup::BoundRadioGroup(TRadioGroup& field, QWidget* parent)
    : QGroupBox(parent),
      field_(field),
      group_(new QButtonGroup(this)),
      subscription_(field, [this] { FollowModel(); }) {
  auto* column = new QVBoxLayout(this);
  // One pixel less on the right than the frame's usual two: the longest caption of the round
  // tube needs it under the program's style, and the items stay where they were.
  column->setContentsMargins(6, 1, 1, 1);
  column->setSpacing(0);
  int id = 0;
  for (const std::string& caption : field_.Items()) {
    auto* button = new QRadioButton(QString::fromStdString(caption), this);
    group_->addButton(button, id++);
    column->addWidget(button, 1);
  }
  FollowModel();
  // Clicks by mouse, Space and the arrow keys all come here.
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    field_.UserClick(id);
    FollowModel();
  });
}

QList<QAbstractButton*> BoundRadioGroup::buttons() const { return group_->buttons(); }

void BoundRadioGroup::FollowModel() {
  const QSignalBlocker quiet(group_);
  for (QAbstractButton* button : group_->buttons()) {
    const bool selected = group_->id(button) == field_.ItemIndex();
    if (selected) button->setChecked(true);
    // Only the selected button is a Tab stop; the others are reached with the arrow keys.
    button->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
  }
}
