#pragma once

#include <QWidget>

#include "cutting_plan/cut_model.h"

// The cut map of one group: each distinct pattern as a bar to scale with its stock length on
// the left and "× N" (bars cut this way) on the right.
class CutMapWidget : public QWidget {
 public:
  CutMapWidget(CutPlan plan, CutSettings settings, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int RowHeight() const;

  CutPlan plan_;
  CutSettings settings_;
};
