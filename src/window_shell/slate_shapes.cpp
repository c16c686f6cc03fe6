/*
 * Paints the theme's controls as vector shapes, picking fills and borders from the state flags of
 * the style option. A typical function reads the flags through Has, insets the rect so thin lines
 * stay crisp, then fills the body and strokes the border last or together with it. Painter state
 * is guarded by AntialiasedPainter; TabWidgetFrame, which needs no smoothing, saves and restores
 * by hand. Nothing is kept between calls, so the functions may be called in any order.
 */
#include "window_shell/slate_shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyleOption>

#include "window_shell/slate_palette.h"

namespace {

// The "aqua" gloss: a bright upper half and a deeper lower half split by a sharp edge.
QLinearGradient Gloss(const QRectF& rect, const QColor& top, const QColor& upper,
                      const QColor& lower, const QColor& bottom) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0, top);
  // The stops at 0.5 and 0.51 lie so close that the colour seems to jump: on a rect 20 pixels high
  // the change takes 0.2 pixel. They must differ, since a second colour set at the same position
  // replaces the first.
  gradient.setColorAt(0.5, upper);
  gradient.setColorAt(0.51, lower);
  gradient.setColorAt(1, bottom);
  return gradient;
}

// Lines of one device pixel fall on pixel centres when a rect is inset by half a pixel.
QRectF Inset(const QRect& rect) { return QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5); }

bool Has(const QStyleOption& option, QStyle::StateFlag flag) { return option.state & flag; }

// Scope guard: saves the painter when built and restores it when destroyed, so an early return, as
// in RadioMark, leaves no pen, brush or hint behind. It borrows the painter, and any further save
// made through it must be matched before the scope ends.
class AntialiasedPainter {
 public:
  explicit AntialiasedPainter(QPainter* painter) : painter_(painter) {
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing);
  }
  ~AntialiasedPainter() { painter_->restore(); }
  QPainter* operator->() const { return painter_; }

 private:
  QPainter* painter_;
};

}  // namespace

namespace SlateShapes {

void LineEditPanel(const QStyleOption& option, QPainter* painter) {
  const bool enabled = Has(option, QStyle::State_Enabled);
  QColor fill = Slate::kBase;
  // Disabled is tested first, so a field both disabled and read-only gets the disabled fill.
  // Likewise the focus border below needs an enabled field.
  if (!enabled) {
    fill = Slate::kDisabledBase;
  } else if (Has(option, QStyle::State_ReadOnly)) {
    fill = Slate::kReadOnlyBase;
  }
  QColor border = enabled ? Slate::kBorder : Slate::kDisabledBorder;
  if (enabled && Has(option, QStyle::State_HasFocus)) border = Slate::kFocusBorder;
  AntialiasedPainter p(painter);
  p->setPen(border);
  p->setBrush(fill);
  p->drawRoundedRect(Inset(option.rect), 3, 3);
}

void ComboBox(const QStyleOptionComboBox& option, const QRect& arrowRect, QPainter* painter) {
  const bool enabled = Has(option, QStyle::State_Enabled);
  const QRectF body = Inset(option.rect);
  QPainterPath outline;
  outline.addRoundedRect(body, 3, 3);

  AntialiasedPainter p(painter);
  p->setPen(Qt::NoPen);
  p->setBrush(enabled ? Gloss(body, QColor(0xff, 0xff, 0xff), QColor(0xf1, 0xf4, 0xf9),
                              QColor(0xe3, 0xe9, 0xf2), QColor(0xed, 0xf1, 0xf7))
                      : QBrush(Slate::kDisabledBase));
  p->drawPath(outline);

  // The button: a deeper gloss, brighter under the mouse, darker while the list is open.
  p->save();
  // The button is a plain rectangle; clipping to the outline keeps it from painting over the
  // body's rounded corners.
  p->setClipPath(outline);
  // Grown by a pixel at the top, right and bottom so that the gloss reaches under the border; the
  // clip cuts off what sticks out.
  const QRectF button = QRectF(arrowRect).adjusted(0, -1, 1, 1);
  if (!enabled) {
    p->setBrush(QColor(0xd4, 0xdb, 0xe6));
  } else if (Has(option, QStyle::State_On) || Has(option, QStyle::State_Sunken)) {
    p->setBrush(Gloss(button, QColor(0x9c, 0xb2, 0xd4), QColor(0x8a, 0xa3, 0xc9),
                      QColor(0x7b, 0x96, 0xc0), QColor(0x9f, 0xb4, 0xd6)));
  } else if (Has(option, QStyle::State_MouseOver)) {
    p->setBrush(Gloss(button, QColor(0xda, 0xe5, 0xf4), QColor(0xbb, 0xcc, 0xe6),
                      QColor(0xa1, 0xb8, 0xdb), QColor(0xc3, 0xd3, 0xea)));
  } else {
    p->setBrush(Gloss(button, QColor(0xc9, 0xd6, 0xea), QColor(0xa9, 0xbc, 0xd9),
                      QColor(0x8f, 0xa7, 0xcc), QColor(0xb4, 0xc5, 0xdf)));
  }
  // The pen is still NoPen here, so the button gets no outline of its own; only the dividing line
  // at its left is stroked afterwards.
  p->drawRect(button);
  p->setPen(QColor(0xa7, 0xb5, 0xca));
  p->drawLine(QPointF(button.left() + 0.5, body.top()),
              QPointF(button.left() + 0.5, body.bottom()));
  // Drops the clip and brings back NoPen, so the arrow is filled without an outline.
  p->restore();

  // The arrow: a small solid triangle, as wide as two thirds of the button.
  const qreal width = qMin<qreal>(arrowRect.width() * 0.5, arrowRect.height() * 0.6);
  // An arrow rect 16 wide and 20 high gives a width of min(8, 12) = 8 and a height of 5; the
  // smaller limit keeps the triangle inside a narrow or a low button.
  const qreal height = width * 5 / 8;
  const QPointF centre = QRectF(arrowRect).center() + QPointF(0.5, 0.5);
  const QPointF corners[] = {centre + QPointF(-width / 2, -height / 2),
                             centre + QPointF(width / 2, -height / 2),
                             centre + QPointF(0, height / 2)};
  p->setBrush(enabled ? Slate::kArrow : Slate::kDisabledText);
  p->drawPolygon(corners, 3);

  // The border comes last, over the edges of both the body and the button.
  QColor border = enabled ? Slate::kBorder : Slate::kDisabledBorder;
  if (enabled && Has(option, QStyle::State_HasFocus)) border = Slate::kFocusBorder;
  p->setPen(border);
  p->setBrush(Qt::NoBrush);
  p->drawPath(outline);
}

void GroupFrame(const QRect& rect, QPainter* painter) {
  AntialiasedPainter p(painter);
  p->setPen(QPen(Slate::kGroupFrame, 1));
  // Alpha 0x40 is about a quarter, so the fill only lightens the background behind the group.
  p->setBrush(QColor(0xff, 0xff, 0xff, 0x40));
  p->drawRoundedRect(Inset(rect), 4, 4);
}

void RadioMark(const QStyleOption& option, QPainter* painter) {
  const bool enabled = Has(option, QStyle::State_Enabled);
  const int side = qMin(option.rect.width(), option.rect.height());
  // The mark is a square at the left of the rect, centred vertically. In a rect 13 wide and 17
  // high the side is 13 and the shift (17 - 13) / 2 = 2; whole-number division keeps the ring on
  // the pixel grid.
  const QRectF ring = Inset(QRect(option.rect.topLeft(), QSize(side, side))
                                .translated(0, (option.rect.height() - side) / 2));
  AntialiasedPainter p(painter);
  QColor border = enabled ? QColor(0x6f, 0x84, 0xa6) : Slate::kDisabledBorder;
  if (enabled && Has(option, QStyle::State_MouseOver)) border = Slate::kHoverBorder;
  QLinearGradient face(ring.topLeft(), ring.bottomLeft());
  face.setColorAt(0, enabled ? QColor(0xe3, 0xe9, 0xf2) : Slate::kDisabledBase);
  face.setColorAt(1, enabled ? QColor(0xff, 0xff, 0xff) : Slate::kDisabledBase);
  p->setPen(border);
  p->setBrush(face);
  p->drawEllipse(ring);
  if (!Has(option, QStyle::State_On)) return;

  // The dot takes a little over half the ring: a mark of side 13 has a ring 12 wide and a dot of
  // radius 3.24.
  const qreal radius = ring.width() * 0.27;
  const QPointF centre = ring.center();
  // The focal point is moved up and left, still inside the dot, so the highlight looks lit from
  // that corner.
  QRadialGradient dot(centre, radius, centre - QPointF(radius * 0.35, radius * 0.35));
  dot.setColorAt(0, enabled ? QColor(0x8d, 0xab, 0xd8) : QColor(0xb8, 0xc2, 0xd0));
  dot.setColorAt(1, enabled ? QColor(0x2f, 0x4e, 0x80) : Slate::kDisabledText);
  p->setPen(Qt::NoPen);
  p->setBrush(dot);
  p->drawEllipse(centre, radius, radius);
}

void ButtonPanel(const QStyleOption& option, QPainter* painter) {
  const bool enabled = Has(option, QStyle::State_Enabled);
  // A checked button looks the same as one held down. Being down also wins over hovering in the
  // choice of fill below.
  const bool down = Has(option, QStyle::State_Sunken) || Has(option, QStyle::State_On);
  const QRectF body = Inset(option.rect);
  AntialiasedPainter p(painter);
  if (!enabled) {
    p->setBrush(Slate::kDisabledBase);
  } else if (down) {
    // Darker at the top and without the sharp middle edge, so the face looks pushed in.
    QLinearGradient pressed(body.topLeft(), body.bottomLeft());
    pressed.setColorAt(0, QColor(0xc4, 0xd2, 0xe8));
    pressed.setColorAt(1, QColor(0xdb, 0xe4, 0xf1));
    p->setBrush(pressed);
  } else if (Has(option, QStyle::State_MouseOver)) {
    p->setBrush(Gloss(body, QColor(0xff, 0xff, 0xff), QColor(0xec, 0xf2, 0xfa),
                      QColor(0xd8, 0xe4, 0xf4), QColor(0xea, 0xf0, 0xf8)));
  } else {
    p->setBrush(Gloss(body, QColor(0xfd, 0xfe, 0xff), QColor(0xe6, 0xec, 0xf5),
                      QColor(0xd3, 0xde, 0xee), QColor(0xe4, 0xeb, 0xf5)));
  }
  QColor border = enabled ? QColor(0x71, 0x87, 0xaa) : Slate::kDisabledBorder;
  if (enabled && Has(option, QStyle::State_MouseOver)) border = Slate::kFocusBorder;
  if (enabled && Has(option, QStyle::State_HasFocus)) border = Slate::kHoverBorder;
  p->setPen(border);
  p->drawRoundedRect(body, 4, 4);
}

void TabShape(const QStyleOptionTab& option, QPainter* painter) {
  const bool selected = Has(option, QStyle::State_Selected);
  const bool hovered = Has(option, QStyle::State_MouseOver) && Has(option, QStyle::State_Enabled);
  // Neighbours share their edge: every tab but the row's last leaves its right line out.
  const bool last =
      option.position == QStyleOptionTab::End || option.position == QStyleOptionTab::OnlyOneTab;
  // Unselected tabs start two pixels lower. A tab on columns 0 to 49 that is not the last is
  // widened by one, which puts its right line on column 50, where its neighbour's left line goes.
  QRect rect = option.rect.adjusted(0, selected ? 0 : 2, last ? 0 : 1, 0);
  if (!selected) rect.setBottom(rect.bottom() - 1);  // the row's base line goes below it

  QRectF shape = Inset(rect);
  // With a rect 20 high starting at 0, a selected tab's sides run to 21, past the rect and into
  // the page; the others stop at 19, where their base line begins.
  shape.setBottom(shape.bottom() + (selected ? 1.5 : 0.5));  // open at the bottom
  QPainterPath outline;
  const qreal r = 3;
  // The path is never closed: filling closes it implicitly, but stroking draws no line along the
  // bottom.
  outline.moveTo(shape.bottomLeft());
  outline.lineTo(shape.left(), shape.top() + r);
  outline.quadTo(shape.topLeft(), QPointF(shape.left() + r, shape.top()));
  outline.lineTo(shape.right() - r, shape.top());
  outline.quadTo(shape.topRight(), QPointF(shape.right(), shape.top() + r));
  outline.lineTo(shape.bottomRight());

  AntialiasedPainter p(painter);
  if (selected) {
    QLinearGradient face(shape.topLeft(), shape.bottomLeft());
    face.setColorAt(0, QColor(0xff, 0xff, 0xff));
    face.setColorAt(1, Slate::kPage);
    p->setBrush(face);
  } else if (hovered) {
    p->setBrush(Gloss(shape, QColor(0xfa, 0xfc, 0xff), QColor(0xe8, 0xef, 0xfa),
                      QColor(0xcf, 0xdc, 0xf0), QColor(0xdd, 0xe7, 0xf5)));
  } else {
    p->setBrush(Gloss(shape, QColor(0xf6, 0xf8, 0xfb), QColor(0xe4, 0xe9, 0xf1),
                      QColor(0xd2, 0xda, 0xe7), QColor(0xdc, 0xe2, 0xec)));
  }
  p->setPen(Qt::NoPen);
  p->drawPath(outline);
  p->setPen(selected ? Slate::kBorder : QColor(0x98, 0xa8, 0xc0));
  p->setBrush(Qt::NoBrush);
  p->drawPath(outline);
  if (selected) {
    // A slate-blue accent along the top, as the native control marks the selected tab.
    p->setPen(QPen(Slate::kSelection, 2));
    // Both ends stop one corner radius short, so the accent does not stick out of the rounded
    // corners.
    p->drawLine(QPointF(shape.left() + r, shape.top() + 1),
                QPointF(shape.right() - r, shape.top() + 1));
  } else {
    p->setPen(Slate::kBorder);
    // Only unselected tabs draw this line, at the middle of the rect's last pixel row; the gap
    // under the selected one joins it to the page.
    const qreal base = option.rect.bottom() + 0.5;
    p->drawLine(QPointF(option.rect.left(), base), QPointF(option.rect.right() + 1, base));
  }
}

void TabWidgetFrame(const QRect& rect, QPainter* painter) {
  painter->save();
  painter->setPen(Slate::kBorder);
  painter->setBrush(Slate::kPage);
  // Without antialiasing a one-pixel outline covers one column and row more than the size given: a
  // rect 100 wide must be drawn as 99 to stay within its bounds.
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

}  // namespace SlateShapes
