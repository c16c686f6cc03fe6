#pragma once

#include <QWidget>

#include "bill_sheets/sheet_group_plan.h"

// The sheet maps of one group: each distinct pattern drawn to one scale, as many side by side
// as the width holds, captioned with its number, the sheet's size and "× N" sheets cut so.
class SheetMapWidget : public QWidget {
 public:
  explicit SheetMapWidget(SheetGroupPlan plan, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  // Where each pattern is drawn at this widget's width: the sheet's rectangle.
  std::vector<QRectF> sheetRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Layout {
    int columns = 1;
    double scale = 1;  // pixels per tenth
    int cellWidth = 0;
    int cellHeight = 0;
  };
  Layout layoutFor(int width) const;
  int captionHeight() const;

  SheetGroupPlan plan_;
};
