/*
 * Builds the widgets of one page. Build walks the layout's inputs, then adds the heading, the two
 * results, the picture and two link labels, all at positions run through scale_. BindField picks
 * the widget class from the run-time type of the form's control, and AddLabel ties a caption to
 * it. Tab stops are gathered along the way and sorted at the end into the chain handed back.
 * Measured captions and the fitted heading font stay in mutable members, so later pages of the
 * same builder reuse them.
 */
#include "window_shell/page_builder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "form_logic/form3.h"
#include "window_shell/bound_combo_box.h"
#include "window_shell/bound_edit.h"
#include "window_shell/bound_radio_group.h"
#include "window_shell/makers_link.h"
#include "window_shell/shape_picture.h"

namespace {

struct TabStop {
  int order;
  QWidget* widget;
};

const QString kHeadingCaption = QString::fromUtf8(WindowTexts::kResultHeading);
const QString kModeGroupName = QStringLiteral("Способ задания размеров");

// What adjustSize() gives the label. QLabel's size hints lay a caption out three times; a plain
// one-line caption in a bare label needs it once, with the flags QLabel measures it by.
QSize CaptionSize(QLabel& label) {
  const QString text = label.text();
  // The shortcut counts on QLabel adding nothing to the bare text. Rich text, a possible mnemonic,
  // a second line or any margin, frame or explicit indent (the default is negative) would make its
  // result wrong.
  const bool plainOneLine = !Qt::mightBeRichText(text) && !text.contains(u'&') &&
                            !text.contains(u'\n') && !label.wordWrap() && label.margin() == 0 &&
                            label.indent() < 0 && label.frameWidth() == 0 &&
                            label.contentsMargins().isNull() && label.minimumSize().isNull() &&
                            label.alignment() == (Qt::AlignLeft | Qt::AlignVCenter) &&
                            label.layoutDirection() == Qt::LeftToRight;
  if (!plainOneLine) {
    label.adjustSize();
    return label.size();
  }
  constexpr int kUnbounded = 2000;
  return label.fontMetrics().boundingRect(0, 0, kUnbounded, kUnbounded, Qt::AlignLeft, text).size();
}

}  // namespace

// Fonts whose bold face runs wider than Tahoma's would cut the caption at both ends.
const QFont& PageBuilder::FittedHeadingFont(const QString& caption, int width) const {
  // The first call settles the font, and later calls return it whatever they pass. That holds
  // while callers use one caption and one width, as Build does.
  if (!fittedHeadingFont_) {
    QFont font = headingFont_;
    // Shrinks in quarter points until the caption fits: from 10 pt, one that needs 9.3 ends at
    // 9.25. The loop also stops once the size is no longer above 6, even if the caption is still
    // too wide.
    while (QFontMetrics(font).horizontalAdvance(caption) > width && font.pointSizeF() > 6) {
      font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    fittedHeadingFont_ = font;
  }
  return *fittedHeadingFont_;
}

void PageBuilder::SizeToCaption(QLabel* label) const {
  // Polishing applies a style sheet's font. Without it both the key and the measurement could use
  // a font the label is not shown in.
  label->ensurePolished();
  // Font and text alone form the key, so labels passed here must not differ in margins, indent or
  // wrapping, or one would get the other's size.
  const QString key = label->font().key() + QChar(u'\n') + label->text();
  auto known = captionSizes_.constFind(key);
  if (known == captionSizes_.constEnd()) known = captionSizes_.insert(key, CaptionSize(*label));
  label->resize(*known);
}

PageBuilder::PageBuilder(TForm3& form, DesignScale scale, QFont headingFont)
    : form_(form), scale_(scale), headingFont_(std::move(headingFont)) {}

QWidget* PageBuilder::BindField(FieldId id, QWidget* page) const {
  TControl* field = &form_.Control(id);
  const char* name = FieldName(id);
  QWidget* widget = nullptr;
  if (auto* edit = dynamic_cast<TEdit*>(field)) {
    widget = new BoundEdit(*edit, page);
  } else if (auto* list = dynamic_cast<TComboBox*>(field)) {
    widget = new BoundComboBox(*list, page);
  } else if (auto* group = dynamic_cast<TRadioGroup*>(field)) {
    widget = new BoundRadioGroup(*group, page);
    // A group gets its spoken name directly, not through a buddy label as in AddLabel.
    widget->setAccessibleName(kModeGroupName);
  } else {
    throw std::logic_error(std::string("the form has no field ") + name);
  }
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

void PageBuilder::AddLabel(const QString& caption, int top, QWidget* buddy, QWidget* page) const {
  auto* label = new QLabel(caption, page);
  label->move(scale_(CommonPlacement::kLabelLeft), scale_(top));
  SizeToCaption(label);  // labels take the size of their caption
  // Screen readers name the field by its buddy label, so it needs no accessible name of its own.
  label->setBuddy(buddy);
}

BuiltPage PageBuilder::Build(const PageLayout& layout, QWidget* page) const {
  const PageInfo& info = PageOf(layout.page);
  std::vector<TabStop> stops;

  for (const FieldPlacement& input : layout.inputs) {
    QWidget* widget = BindField(input.field, page);
    widget->setGeometry(scale_(input.rect));
    if (auto* list = qobject_cast<QComboBox*>(widget)) list->setMaxVisibleItems(input.dropDownRows);
    if (const char* caption = Field(input.field).caption) {
      AddLabel(QString::fromUtf8(caption), input.labelTop, widget, page);
    }
    stops.push_back({input.tabOrder, widget});
  }

  auto* heading = new QLabel(kHeadingCaption, page);
  heading->setObjectName("ResultHeading");
  heading->setAlignment(Qt::AlignCenter);
  heading->setGeometry(scale_(CommonPlacement::kHeading));
  // Must follow setGeometry, since the heading's width is the limit the font is fitted to.
  heading->setFont(FittedHeadingFont(kHeadingCaption, heading->width()));

  QWidget* volume = BindField(info.volume, page);
  volume->setGeometry(scale_(CommonPlacement::kVolume));
  AddLabel(QString::fromUtf8(Field(info.volume).caption), CommonPlacement::kVolumeLabelTop, volume,
           page);
  stops.push_back({layout.volumeTabOrder, volume});

  QWidget* mass = BindField(info.mass, page);
  mass->setGeometry(scale_(CommonPlacement::kMass));
  AddLabel(QString::fromUtf8(Field(info.mass).caption), CommonPlacement::kMassLabelTop, mass, page);
  stops.push_back({layout.massTabOrder, mass});

  auto* picture =
      new ShapePicture(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(layout.picture)),
                       scale_(CommonPlacement::kPictureDrawing), page);
  picture->setObjectName("Picture");
  picture->setGeometry(scale_(CommonPlacement::kPicture));

  auto* makers = new MakersLinkLabel(MakersLinkCaption(), page);
  makers->move(scale_(CommonPlacement::kMakersLabel.x()),
               scale_(CommonPlacement::kMakersLabel.y()));
  SizeToCaption(makers);

  auto* toBill = new MakersLinkLabel(QStringLiteral("В спецификацию (Ctrl+Enter)"), page);
  toBill->setObjectName(QStringLiteral("AddToBillLink"));
  toBill->setToolTip(QStringLiteral("Добавить деталь этой страницы в спецификацию"));
  SizeToCaption(toBill);
  // Placed from its right edge, so makers must already be moved and toBill already sized. With
  // makers at 400, a gap of 12 and a width of 150, it starts at 238.
  toBill->move(makers->x() - scale_(12) - toBill->width(), makers->y());

  // Stops were pushed as inputs, volume, mass; the stable sort keeps that sequence for equal
  // orders.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const TabStop& a, const TabStop& b) { return a.order < b.order; });
  BuiltPage built{
      {}, makers, toBill, qobject_cast<QLineEdit*>(volume), qobject_cast<QLineEdit*>(mass)};
  for (const TabStop& stop : stops) {
    // The group itself is not a stop: its buttons take its place in the chain, which can therefore
    // be longer than stops.
    if (auto* group = dynamic_cast<BoundRadioGroup*>(stop.widget)) {
      for (QAbstractButton* button : group->buttons()) built.tabChain.push_back(button);
    } else {
      built.tabChain.push_back(stop.widget);
    }
  }
  return built;
}
