#pragma once

#include <QWidget>
#include <functional>

// A tab page whose widgets are made the first time it is shown or asked for. The window starts
// with only the page the user sees; the others cost nothing until picked.
class LazyPage : public QWidget {
 public:
  using Filler = std::function<void(LazyPage& page)>;

  LazyPage(Filler fill, QWidget* parent);

  // Makes the page's widgets now, if they are not made yet.
  void ensureFilled();
  bool isFilled() const { return !fill_; }

  // Filled before it shows, so its new widgets show with it.
  void setVisible(bool visible) override;

 private:
  Filler fill_;
};
