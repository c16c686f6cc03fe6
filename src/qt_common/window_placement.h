#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// A window's frame moved, and if need be shrunk, to lie wholly within the screen's free
// area (the available geometry, without panels), so that no edge of it is out of reach.
QRect FittedInto(QRect frame, const QRect& free);

// The frame of a window of the `wanted` client size (`decorations` are the title bar and
// borders around it) beside the calculator when there is room for a useful table, else
// below it when the whole window fits there, else over it; always wholly within `free`.
QRect PlaceBeside(const QRect& calculator, const QRect& free, QSize wanted,
                  const QMargins& decorations);
