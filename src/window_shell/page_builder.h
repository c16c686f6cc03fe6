#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QSize>
#include <optional>

#include "form_logic/page_layouts.h"
#include "window_shell/design_scale.h"

class QLabel;
class QLineEdit;
class QWidget;
class TForm3;
class MakersLinkLabel;

struct BuiltPage {
  // The widgets the Tab key visits, in order (a radio group by its buttons).
  QList<QWidget*> tabChain;
  MakersLinkLabel* makersLabel;
  // "В спецификацию (Ctrl+Enter)", left of the maker's label, where no field of the page is.
  MakersLinkLabel* addToBillLink;
  QLineEdit* volume;
  QLineEdit* mass;
};

// Turns one page's layout into widgets bound to the form's fields of the same names.
class PageBuilder {
 public:
  PageBuilder(TForm3& form, DesignScale scale, QFont headingFont);

  // Fills the page, already named and in its place, with the layout's widgets.
  BuiltPage Build(const PageLayout& layout, QWidget* page) const;

 private:
  QWidget* BindField(FieldId id, QWidget* page) const;
  void AddLabel(const QString& caption, int top, QWidget* buddy, QWidget* page) const;
  // adjustSize(), remembered per caption: every page repeats the result captions and links,
  // and laying text out is most of what building a page costs.
  void SizeToCaption(QLabel* label) const;
  const QFont& FittedHeadingFont(const QString& caption, int width) const;

  TForm3& form_;
  DesignScale scale_;
  QFont headingFont_;
  mutable QHash<QString, QSize> captionSizes_;
  mutable std::optional<QFont> fittedHeadingFont_;
};
