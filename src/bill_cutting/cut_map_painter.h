#pragma once

#include <QRectF>

#include "cutting_plan/cut_model.h"

class QPainter;

// One cutting pattern drawn as a bar to scale: the trim dark at the start, each piece a
// labelled box, each saw cut a red line, the offcut green when it is kept and hatched grey when
// it is waste. The window's cut map and the PDF cutting cards draw with it.

// `area` is the room for the longest bar of the plan, `scaleLength` that bar's length: shorter
// stock is drawn shorter. The labels use the painter's font; a label that does not fit its box
// is left out (the pieces are also written out in words beside the bar).
void PaintPattern(QPainter& painter, const QRectF& area, const PlanPattern& pattern,
                  Tenths scaleLength, const CutSettings& settings);

// The longest stock length the plan cuts (1 for an empty plan, so it can divide).
Tenths LongestStock(const CutPlan& plan);
