#pragma once

#include <QPointF>
#include <QSizeF>

#include "sheet_cutting/sheet_cuts.h"
#include "sheet_cutting/sheet_model.h"

class QPainter;

// One sheet pattern drawn to scale, its length across and its width down: the parts in blue,
// each labelled with its size and bill row; kept offcuts green with their size; everything
// else (trim, kerf, small pieces) hatched grey as waste; every cut a red line with its number
// in saw order. The window's sheet maps and the PDF cutting cards draw with it. A label that
// does not fit its box is left out (the cards list every part and cut in words).

// Pixels per tenth of a millimetre at which the largest sheet of the plan fills `room`.
double SheetScale(const SheetJob& job, const SheetPlan& plan, const QSizeF& room);

// The sheet's top-left corner at `origin`, `perTenth` as SheetScale gives it. `cuts` may be
// empty (no cut lines are drawn then). Labels use the painter's font.
void PaintSheetPattern(QPainter& painter, const QPointF& origin, double perTenth,
                       const SheetJob& job, const SheetPattern& pattern, const PatternCuts& cuts);
