#include "window_shell/lazy_page.h"

#include <utility>

LazyPage::LazyPage(Filler fill, QWidget* parent) : QWidget(parent), fill_(std::move(fill)) {}

void LazyPage::ensureFilled() {
  if (!fill_) return;
  // Cleared first: filling may show the page, which must not fill it again.
  const Filler fill = std::exchange(fill_, nullptr);
  fill(*this);
}

void LazyPage::setVisible(bool visible) {
  if (visible) ensureFilled();
  QWidget::setVisible(visible);
}
