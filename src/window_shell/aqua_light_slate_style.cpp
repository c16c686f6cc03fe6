/*
 * Gives Qt widgets the slate look as a proxy over Fusion. The colours come from the standard
 * palette; polish recolours the result heading and the maker's link and watches the link for
 * hovering. The draw methods hand chosen elements to SlateShapes and leave the rest to Fusion. A
 * combo box is painted with the arrow rectangle that subControlRect gives, so its drawing and its
 * geometry must change together.
 */
#include "window_shell/aqua_light_slate_style.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QStyleFactory>
#include <QStyleOption>

#include "window_shell/slate_palette.h"
#include "window_shell/slate_shapes.h"

namespace {

// Fusion keeps its own caches and draws the same on every desktop.
QStyle* Fusion() { return QStyleFactory::create(QStringLiteral("Fusion")); }

constexpr int kComboButtonWidth = 16;
constexpr int kRadioMarkSize = 13;

// Goes by the class name in the meta-object, which also accepts classes derived from it.
bool IsMakersLink(const QWidget* widget) { return widget->inherits("MakersLinkLabel"); }
bool IsResultHeading(const QWidget* widget) {
  // Both the object name and the type must fit, so another kind of widget with this name keeps its
  // colour.
  return widget->objectName() == QLatin1String("ResultHeading") &&
         qobject_cast<const QLabel*>(widget);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  // With no colour group named, the colour applies to the active, inactive and disabled states
  // alike.
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace

// The proxy takes ownership of the Fusion style and deletes it.
AquaLightSlateStyle::AquaLightSlateStyle() : QProxyStyle(Fusion()) {
  setObjectName(QStringLiteral("Aqua Light Slate"));
}

QPalette AquaLightSlateStyle::standardPalette() const {
  // The constructor derives a full set of roles from one colour; the lines below replace those
  // that the look fixes itself.
  QPalette palette(Slate::kWindow);
  palette.setColor(QPalette::Window, Slate::kWindow);
  palette.setColor(QPalette::Button, Slate::kWindow);
  palette.setColor(QPalette::WindowText, Slate::kText);
  palette.setColor(QPalette::ButtonText, Slate::kText);
  palette.setColor(QPalette::Text, Slate::kText);
  palette.setColor(QPalette::Base, Slate::kBase);
  palette.setColor(QPalette::AlternateBase, Slate::kPage);
  palette.setColor(QPalette::Highlight, Slate::kSelection);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, Slate::kLink);
  palette.setColor(QPalette::LinkVisited, Slate::kLinkHover);
  palette.setColor(QPalette::ToolTipBase, Slate::kToolTip);
  palette.setColor(QPalette::ToolTipText, Slate::kText);
  palette.setColor(QPalette::PlaceholderText, Slate::kDisabledText);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Midlight, Slate::kPage);
  palette.setColor(QPalette::Mid, Slate::kDisabledBorder);
  palette.setColor(QPalette::Dark, Slate::kBorder);
  palette.setColor(QPalette::Shadow, QColor(0x4a, 0x55, 0x66));
  // Must follow the general settings above: a colour set without a group also overwrites the
  // disabled one.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(QPalette::Disabled, role, Slate::kDisabledText);
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, Slate::kDisabledBase);
  return palette;
}

void AquaLightSlateStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (IsResultHeading(widget)) SetTextColour(widget, Slate::kHeading);
  if (IsMakersLink(widget)) {
    SetTextColour(widget, Slate::kLink);
    // The filter reports the mouse entering and leaving; unpolish takes it off again when the
    // style lets go of the widget.
    widget->installEventFilter(this);
  }
}

void AquaLightSlateStyle::unpolish(QWidget* widget) {
  if (IsMakersLink(widget)) widget->removeEventFilter(this);
  QProxyStyle::unpolish(widget);
}

bool AquaLightSlateStyle::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
    // The cast relies on polish, which installs this filter on widgets alone.
    SetTextColour(static_cast<QWidget*>(watched),
                  event->type() == QEvent::Enter ? Slate::kLinkHover : Slate::kLink);
  }
  // The event is not consumed here, so the label still gets its own Enter and Leave.
  return QProxyStyle::eventFilter(watched, event);
}

void AquaLightSlateStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_PanelLineEdit:
      // A line width of zero means an edit without a frame, such as one set inside another
      // control; Fusion draws that one.
      if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
          frame && frame->lineWidth > 0) {
        SlateShapes::LineEditPanel(*option, painter);
        return;
      }
      break;
    case PE_FrameLineEdit:
      return;  // the panel has drawn it
    case PE_FrameGroupBox:
      SlateShapes::GroupFrame(option->rect, painter);
      return;
    case PE_IndicatorRadioButton:
      SlateShapes::RadioMark(*option, painter);
      return;
    case PE_PanelButtonCommand:
      SlateShapes::ButtonPanel(*option, painter);
      return;
    case PE_FrameTabWidget:
      SlateShapes::TabWidgetFrame(option->rect, painter);
      return;
    default:
      break;
  }
  // Reached by each element that did not return above; a case that breaks lands here as well.
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AquaLightSlateStyle::drawControl(ControlElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
  if (element == CE_TabBarTabShape) {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    // Tabs along the top with rounded corners are drawn here; other tab shapes stay with Fusion.
    if (tab && tab->shape == QTabBar::RoundedNorth) {
      SlateShapes::TabShape(*tab, painter);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void AquaLightSlateStyle::drawComplexControl(ComplexControl control,
                                             const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const {
  if (control == CC_ComboBox) {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    // The same test as in subControlRect. If the two differed, a box could be painted by one style
    // and laid out by the other.
    if (combo && !combo->editable) {
      SlateShapes::ComboBox(*combo, subControlRect(control, option, SC_ComboBoxArrow, widget),
                            painter);
      return;
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect AquaLightSlateStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                          SubControl subControl, const QWidget* widget) const {
  if (control == CC_ComboBox) {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (combo && !combo->editable) {
      const QRect rect = combo->rect;
      // Half the width is the limit for a narrow box: at 20 pixels wide the button takes 10
      // instead of 16.
      const int button = qMin(kComboButtonWidth, rect.width() / 2);
      switch (subControl) {
        case SC_ComboBoxArrow:
          // For a box from x 0 to 99 the arrow starts at 99 - 16 = 83 and ends at 98, leaving the
          // last column, and a row above and below, to the border. visualRect mirrors it for
          // right-to-left layouts.
          return visualRect(
              combo->direction, rect,
              QRect(rect.right() - button, rect.top() + 1, button, rect.height() - 2));
        case SC_ComboBoxEditField:
          // In the same box the text runs from 4 to 99 - 19 = 80, two pixels short of the arrow.
          return visualRect(combo->direction, rect, rect.adjusted(4, 1, -(button + 3), -1));
        case SC_ComboBoxFrame:
        case SC_ComboBoxListBoxPopup:
          return rect;
        default:
          break;
      }
    }
  }
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int AquaLightSlateStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                     const QWidget* widget) const {
  switch (metric) {
    case PM_TabBarBaseOverlap:
      return 1;  // the frame's one line, which the selected tab covers
    // Width and height share one value, so the round mark gets a square to be drawn in.
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return kRadioMarkSize;
    case PM_RadioButtonLabelSpacing:
      return 5;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int AquaLightSlateStyle::styleHint(StyleHint hint, const QStyleOption* option,
                                   const QWidget* widget, QStyleHintReturn* returnData) const {
  // Lists drop down below the box with their set number of rows, as on Windows.
  if (hint == SH_ComboBox_Popup) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
