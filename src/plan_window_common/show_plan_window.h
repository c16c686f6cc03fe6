#pragma once

#include <QPoint>

class QWidget;

// Shows a plan window beside `near` (which may be null), `offset` down and right of it but
// wholly on the screen `near` is on, and brings it to the front; it deletes itself when closed.
void ShowPlanWindowBeside(QWidget* window, QWidget* near, QPoint offset);
