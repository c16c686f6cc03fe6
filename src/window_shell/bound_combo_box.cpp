#include "window_shell/bound_combo_box.h"

#include <QSignalBlocker>

BoundComboBox::BoundComboBox(TComboBox& field, QWidget* parent)
    : QComboBox(parent), field_(field), subscription_(field, [this] { FollowModel(); }) {
  setEditable(false);
  FollowModel();
  // Sent for every pick by mouse, keyboard or wheel, also of the item already selected.
  connect(this, &QComboBox::activated, this, [this](int index) {
    field_.UserPick(index);
    FollowModel();
  });
}

void BoundComboBox::FollowModel() {
  const QSignalBlocker quiet(this);
  const std::vector<std::string>& items = field_.Items();
  const int count = static_cast<int>(items.size());
  if (count < shownCount_) {
    clear();
    shownCount_ = 0;
  }
  // The start-up fill appends one item at a time: add only what is new.
  for (; shownCount_ < count; ++shownCount_) addItem(QString::fromStdString(items[shownCount_]));
  if (currentIndex() != field_.ItemIndex()) setCurrentIndex(field_.ItemIndex());
}
