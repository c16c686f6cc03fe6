#pragma once

#include <vector>

#include "form_logic/page_catalogue.h"

// Where each field of the page catalogue and its label sit (in design pixels at 106 dpi,
// relative to the page) and the order the Tab key visits them; captions and everything else
// come from the catalogue. Each window shell turns these into its widgets.

class DesignPoint {
 public:
  constexpr DesignPoint(int x, int y) : x_(x), y_(y) {}
  constexpr int x() const { return x_; }
  constexpr int y() const { return y_; }

 private:
  int x_, y_;
};

class DesignSize {
 public:
  constexpr DesignSize(int width, int height) : width_(width), height_(height) {}
  constexpr int width() const { return width_; }
  constexpr int height() const { return height_; }

 private:
  int width_, height_;
};

class DesignRect {
 public:
  constexpr DesignRect(int left, int top, int width, int height)
      : left_(left), top_(top), width_(width), height_(height) {}
  constexpr int left() const { return left_; }
  constexpr int top() const { return top_; }
  constexpr int width() const { return width_; }
  constexpr int height() const { return height_; }

 private:
  int left_, top_, width_, height_;
};

struct FieldPlacement {
  FieldId field;
  int labelTop;  // of the label at the row's left; radio groups have none
  DesignRect rect;
  int tabOrder;
  int dropDownRows = 8;  // combo boxes only
};

struct PageLayout {
  PageId page;
  const char* sheetName;
  std::vector<FieldPlacement> inputs;
  int volumeTabOrder;
  int massTabOrder;
  const char* picture;  // the shape drawing's name, as "round_tube"
};

// Widgets that stand at the same place on every page.
namespace CommonPlacement {
constexpr int kLabelLeft = 11;
constexpr DesignRect kHeading{11, 198, 132, 17};
constexpr int kHeadingCellHeight = 17;
constexpr int kVolumeLabelTop = 228;
constexpr DesignRect kVolume{161, 225, 68, 22};
constexpr int kMassLabelTop = 258;
constexpr DesignRect kMass{161, 255, 69, 22};
constexpr DesignRect kPicture{387, 168, 110, 110};
constexpr int kPictureDrawing = 100;
constexpr DesignPoint kMakersLabel{355, 289};
}  // namespace CommonPlacement

// The window's frame and its tab control.
namespace WindowPlacement {
constexpr DesignSize kClientArea{549, 381};
constexpr DesignRect kPageControl{8, 8, 525, 365};
constexpr int kFontHeight = 12;
}  // namespace WindowPlacement

// The texts of the window that are not a field's.
namespace WindowTexts {
inline constexpr const char* kCaption = "Калькулятор металлопроката";
inline constexpr const char* kResultHeading = "Результат расчёта";
inline constexpr const char* kMakersLink = "Подробнее о программе";
}  // namespace WindowTexts

const std::vector<PageLayout>& PageLayouts();
