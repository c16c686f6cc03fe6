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
  // Lists only grow while running (the I-beam grades are cleared first): add what is new.
  if (shownCount_ < count) {
    QStringList added;
    added.reserve(count - shownCount_);
    for (int i = shownCount_; i < count; ++i)
      added << QString::fromStdString(items[static_cast<std::size_t>(i)]);
    addItems(added);
    shownCount_ = count;
  }
  if (currentIndex() != field_.ItemIndex()) setCurrentIndex(field_.ItemIndex());
}
