#include "window_shell/bound_combo_box.h"

#include <QSignalBlocker>
#include <algorithm>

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
  if (items != shownItems_) {
    // The start-up fill appends one item at a time: add only what is new.
    const bool appended =
        items.size() > shownItems_.size() &&
        std::equal(shownItems_.begin(), shownItems_.end(), items.begin());
    if (!appended) {
      clear();
      shownItems_.clear();
    }
    for (std::size_t i = shownItems_.size(); i < items.size(); ++i) {
      addItem(QString::fromStdString(items[i]));
    }
    shownItems_ = items;
  }
  if (currentIndex() != field_.ItemIndex()) setCurrentIndex(field_.ItemIndex());
}
