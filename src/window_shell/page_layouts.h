#pragma once

#include <QRect>
#include <vector>

#include "form_logic/page_catalogue.h"

// Where each field of the page catalogue and its label sit (in design pixels, relative to the
// page) and the order the Tab key visits them; captions and everything else come from the
// catalogue. One builder turns these into widgets.

struct FieldPlacement {
  FieldId field;
  int labelTop;           // of the label at the row's left; radio groups have none
  QRect rect;
  int tabOrder;
  int dropDownRows = 8;   // combo boxes only
};

struct PageLayout {
  PageId page;
  const char* sheetName;
  std::vector<FieldPlacement> inputs;
  int volumeTabOrder;
  int massTabOrder;
  const char* picture;    // resource path of the shape drawing
};

// Widgets that stand at the same place on every page.
namespace CommonPlacement {
constexpr int kLabelLeft = 11;
inline const QRect kHeading{11, 198, 132, 17};
constexpr int kHeadingCellHeight = 17;
constexpr int kVolumeLabelTop = 228;
inline const QRect kVolume{161, 225, 68, 22};
constexpr int kMassLabelTop = 258;
inline const QRect kMass{161, 255, 69, 22};
inline const QRect kPicture{387, 168, 110, 110};
constexpr int kPictureDrawing = 100;
inline const QPoint kMakersLabel{355, 289};
}  // namespace CommonPlacement

// The window's frame and its tab control.
namespace WindowPlacement {
inline const QSize kClientArea{549, 381};
inline const QRect kPageControl{8, 8, 525, 365};
constexpr int kFontHeight = 12;
}  // namespace WindowPlacement

const std::vector<PageLayout>& PageLayouts();
