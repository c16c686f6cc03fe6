#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QStyleOption;
class QStyleOptionComboBox;
class QStyleOptionTab;

// The custom shapes of "Aqua Light Slate". Each draws into the option's rect (or the rects
// given) and leaves the painter as it found it.
namespace SlateShapes {

// A line edit's rounded field: white, greyed when disabled, paler when read-only.
void LineEditPanel(const QStyleOption& option, QPainter* painter);
// A drop-down list's glossy body with its glossy button and arrow at `arrowRect`.
void ComboBox(const QStyleOptionComboBox& option, const QRect& arrowRect, QPainter* painter);
// The slate-blue rounded frame round a radio group.
void GroupFrame(const QRect& rect, QPainter* painter);
// A round radio mark, filled with a blue dot when checked.
void RadioMark(const QStyleOption& option, QPainter* painter);
// A glossy push button.
void ButtonPanel(const QStyleOption& option, QPainter* painter);
// A glossy tab with rounded top corners; the selected one takes the page's colour and opens
// into the page below it, the others sit a little lower on a line of the frame's colour.
void TabShape(const QStyleOptionTab& option, QPainter* painter);
// The frame round the pages of a tab widget, filled with the page colour.
void TabWidgetFrame(const QRect& rect, QPainter* painter);

}  // namespace SlateShapes
