#pragma once

#include <QPoint>
#include <QWidget>

// Shows a plan window beside `near` (which may be null), `offset` down and right of it but
// wholly on the screen `near` is on, and brings it to the front; it deletes itself when closed.
void ShowPlanWindowBeside(QWidget* window, QWidget* near, QPoint offset);

// Hands the bill as it now is to the `Window`s opened beside `near`, so that none shows or
// exports a plan of rows the bill no longer has.
template <class Window, class Bill>
void UpdatePlanWindowsBeside(const Bill& bill, QWidget* near) {
  if (!near) return;
  for (Window* window : near->findChildren<Window*>(Qt::FindDirectChildrenOnly))
    window->setBill(bill);
}
