/*
 * Gives assistive technologies a tab list with one child for each tab of the bar. Qt calls the
 * installed factory to create the list; the list creates tab interfaces on request and keeps their
 * ids until it is destroyed. A tab stores just the bar and its index, reads name, geometry and
 * state live, and passes a press back to the bar.
 */
#include "window_shell/multi_row_tab_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <map>

#include "window_shell/multi_row_tab_widget.h"

namespace {

// One tab of the rows. It has no QObject of its own, so the list owns it.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PageTabAccessible(MultiRowTabBar* bar, int index) : bar_(bar), index_(index) {}

  // The guarded pointer turns null when the bar is destroyed, and a bar with fewer tabs leaves
  // higher indexes behind; either makes the tab invalid.
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(bar_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? bar_->tabText(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect tab = bar_->tabRect(index_);
    return QRect(bar_->mapToGlobal(tab.topLeft()), tab.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.selectable = true;
    state.focusable = true;
    const bool current = bar_->currentIndex() == index_;
    state.selected = current;
    // Keyboard focus belongs to the bar, so its current tab reports it.
    state.focused = current && bar_->hasFocus();
    state.invisible = !bar_->isVisible();
    state.disabled = !bar_->isEnabled();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The caller gets an untyped pointer, so the cast must select the action base first; the two
    // bases lie at different addresses.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid()) bar_->pickTab(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<MultiRowTabBar> bar_;
  int index_;
};

class PageTabListAccessible : public QAccessibleWidget {
 public:
  explicit PageTabListAccessible(MultiRowTabBar* bar)
      : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~PageTabListAccessible() override {
    // Tabs have no QObject whose destruction would drop them from Qt's registry, so they are
    // removed and deleted here.
    for (const auto& [index, id] : tabs_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= bar()->count()) return nullptr;
    auto found = tabs_.find(index);
    // A second request for an index finds its stored id, so clients keep seeing one object per
    // tab.
    if (found == tabs_.end()) {
      // Registered, so the bridge can keep an id for it; freed with the list.
      auto* tab = new PageTabAccessible(bar(), index);
      found = tabs_.emplace(index, QAccessible::registerAccessibleInterface(tab)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only tabs that child() has already made can match; anything else gives -1.
    for (const auto& [index, id] : tabs_) {
      if (QAccessible::accessibleInterface(id) == child) return index;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The point arrives in screen coordinates, while the bar's hit test takes its own.
    const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
  }

 private:
  MultiRowTabBar* bar() const { return static_cast<MultiRowTabBar*>(widget()); }

  mutable std::map<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
  // A null answer for other classes lets Qt go on to its other factories.
  if (className == QLatin1String("MultiRowTabBar") && object && object->isWidgetType()) {
    return new PageTabListAccessible(static_cast<MultiRowTabBar*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallMultiRowTabAccessible() {
  // The static's initialiser runs once, so repeated calls install a single factory.
  static const bool installed = [] {
    QAccessible::installFactory(CreateAccessible);
    return true;
  }();
  (void)installed;
}
