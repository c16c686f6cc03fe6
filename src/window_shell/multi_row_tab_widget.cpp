#include "multi_row_tab_widget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>

#include "window_shell/multi_row_tab_accessible.h"

namespace {

// Rows are a little taller than the text, like the native multi-line tab control.
constexpr int kRowExtraHeight = 5;
// Pages sit this far inside the frame so that it stays visible round them.
constexpr int kPageMargin = 2;

// The style draws captions with mnemonics; ours are plain text.
QString plainCaption(const QString& text) {
  QString escaped = text;
  return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// MultiRowTabBar

MultiRowTabBar::MultiRowTabBar(QWidget* parent) : QWidget(parent) {
  InstallMultiRowTabAccessible();
  // Like the native control: a click on a tab leaves the focus on the tabs, so the next Tab
  // press goes to the page's first stop.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

int MultiRowTabBar::addTab(const QString& caption) {
  tabs_.append(Tab{caption, QSize(), QRect(), 0});
  return tabs_.size() - 1;
}

QString MultiRowTabBar::tabText(int index) const {
  return index >= 0 && index < tabs_.size() ? tabs_[index].caption : QString();
}

void MultiRowTabBar::setCurrentIndex(int index) {
  if (index == current_ || index < 0 || index >= tabs_.size()) return;
  current_ = index;
  placeRows();
  announceCurrent();
  update();
}

void MultiRowTabBar::pickTab(int index) {
  if (index >= 0 && index < tabs_.size() && index != current_) emit tabRequested(index);
}

void MultiRowTabBar::placeRows() {
  const int pivot = current_ >= 0 && rows_ > 0 ? tabs_[current_].row + 1 : 0;
  for (Tab& tab : tabs_) {
    tab.shownRow = rows_ > 0 ? (tab.row - pivot + rows_) % rows_ : 0;
    tab.rect.moveTop(tab.shownRow * rowHeight_);
  }
  if (hovered_ >= 0) setHovered(-1);
}

void MultiRowTabBar::announceCurrent() {
  if (!QAccessible::isActive() || current_ < 0) return;
  if (hasFocus()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(current_);
    QAccessible::updateAccessibility(&focus);
  }
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(current_);
  QAccessible::updateAccessibility(&selection);
}

QSize MultiRowTabBar::naturalTabSize(const QString& caption) const {
  // Measured as QTabBar does, so that style sheet padding and borders count; always as an
  // unselected tab, because rows must not change when the current tab does.
  QStyleOptionTab option;
  option.initFrom(this);
  option.state &= ~QStyle::State_Selected;
  option.shape = QTabBar::RoundedNorth;
  option.text = plainCaption(caption);
  const int textWidth = fontMetrics().horizontalAdvance(caption);
  const int padding = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
  const QSize size = style()->sizeFromContents(
      QStyle::CT_TabBarTab, &option, QSize(textWidth + padding, fontMetrics().height()), this);
  return QSize(size.width(), qMax(size.height(), fontMetrics().height() + kRowExtraHeight));
}

QSize MultiRowTabBar::naturalSize(int index) {
  Tab& tab = tabs_[index];
  if (!tab.natural.isValid()) tab.natural = naturalTabSize(tab.caption);
  return tab.natural;
}

int MultiRowTabBar::layoutTabs(int width) {
  QVector<int> widths;
  rowHeight_ = 0;
  for (int i = 0; i < tabs_.size(); ++i) {
    const QSize size = naturalSize(i);
    widths.append(size.width());
    rowHeight_ = qMax(rowHeight_, size.height());
  }
  rows_ = 0;
  int first = 0;
  while (first < tabs_.size()) {
    // Greedy fill; a tab wider than the whole width still takes a row alone.
    int end = first + 1;
    int used = widths[first];
    while (end < tabs_.size() && used + widths[end] <= width) used += widths[end++];
    // Justify: share the free space evenly so the row spans the full width.
    const int inRow = end - first;
    const int spare = width - used;
    int x = 0;
    for (int i = first; i < end; ++i) {
      int w = widths[i];
      if (spare < 0) {
        w = qMax(width, 0);  // the lone over-wide tab, elided when painted
      } else {
        w += spare / inRow + (i - first < spare % inRow ? 1 : 0);
      }
      tabs_[i].rect = QRect(x, 0, w, rowHeight_);
      tabs_[i].row = rows_;
      x += w;
    }
    ++rows_;
    first = end;
  }
  placeRows();
  update();
  return rowsHeight();
}

QRect MultiRowTabBar::tabRect(int index) const {
  return index >= 0 && index < tabs_.size() ? tabs_[index].rect : QRect();
}

int MultiRowTabBar::tabAt(const QPoint& pos) const {
  for (int i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i].rect.contains(pos)) return i;
  }
  return -1;
}

void MultiRowTabBar::initTabOption(QStyleOptionTab* option, int index) const {
  const Tab& tab = tabs_[index];
  option->initFrom(this);
  // Focus is shown by our own frame round the caption, hover per tab.
  option->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  if (index == current_) option->state |= QStyle::State_Selected;
  if (index == hovered_ && isEnabled()) option->state |= QStyle::State_MouseOver;

  option->shape = QTabBar::RoundedNorth;
  option->documentMode = false;
  option->features = QStyleOptionTab::HasFrame;
  option->row = tab.shownRow;
  option->tabIndex = index;
  option->rect = tab.rect;
  // The bottom row reaches into the page frame, as QTabWidget overlaps bar and frame, so the
  // selected tab there merges with the frame.
  if (tab.shownRow == rows_ - 1) {
    option->rect.setBottom(option->rect.bottom() +
                           style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this));
  }

  const bool firstInRow = index == 0 || tabs_[index - 1].row != tab.row;
  const bool lastInRow = index == tabs_.size() - 1 || tabs_[index + 1].row != tab.row;
  if (firstInRow && lastInRow) {
    option->position = QStyleOptionTab::OnlyOneTab;
  } else if (firstInRow) {
    option->position = QStyleOptionTab::Beginning;
  } else if (lastInRow) {
    option->position = QStyleOptionTab::End;
  } else {
    option->position = QStyleOptionTab::Middle;
  }
  option->selectedPosition = QStyleOptionTab::NotAdjacent;
  if (current_ >= 0 && tabs_[current_].row == tab.row) {
    if (current_ == index - 1) option->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    if (current_ == index + 1) option->selectedPosition = QStyleOptionTab::NextIsSelected;
  }

  QString caption = tab.caption;
  const int natural = tab.natural.isValid() ? tab.natural.width() : naturalTabSize(caption).width();
  if (natural > tab.rect.width()) {
    const int room = fontMetrics().horizontalAdvance(caption) - (natural - tab.rect.width());
    caption = fontMetrics().elidedText(caption, Qt::ElideRight, room);
  }
  option->text = plainCaption(caption);
}

void MultiRowTabBar::drawFocusFrame(QPainter* painter, const QStyleOptionTab& option) {
  const QRect textRect = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
  const QString shown = QString(option.text).replace(QLatin1String("&&"), QLatin1String("&"));
  const QSize textSize(fontMetrics().horizontalAdvance(shown), fontMetrics().height());
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  frame.rect = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, textSize, textRect)
                   .adjusted(-2, -1, 2, 1)
                   .intersected(option.rect.adjusted(1, 1, -1, -1));
  frame.backgroundColor = palette().color(backgroundRole());
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, this);
}

void MultiRowTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int bottom = rowsHeight();

  // Style sheet background, kept off the strip where the bottom row overlaps the page frame.
  QStyleOption background;
  background.initFrom(this);
  painter.save();
  painter.setClipRect(0, 0, width(), bottom);
  style()->drawPrimitive(QStyle::PE_Widget, &background, &painter, this);
  painter.restore();

  for (int row = 0; row < rows_; ++row) {
    // Styles draw tab shapes a few pixels past the rect; keep them out of the next row.
    const QRect band(0, row * rowHeight_, width(), row == rows_ - 1 ? height() : rowHeight_);
    int selectedHere = -1;
    for (int i = 0; i < tabs_.size(); ++i) {
      if (tabs_[i].shownRow != row) continue;
      if (i == current_) {
        selectedHere = i;  // drawn last, over its neighbours, as QTabBar does
        continue;
      }
      QStyleOptionTab option;
      initTabOption(&option, i);
      painter.save();
      painter.setClipRect(band);
      style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
      painter.restore();
    }
    if (selectedHere >= 0) {
      QStyleOptionTab option;
      initTabOption(&option, selectedHere);
      painter.save();
      painter.setClipRect(band);
      style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
      if (hasFocus()) drawFocusFrame(&painter, option);
      painter.restore();
    }
  }
}

void MultiRowTabBar::mousePressEvent(QMouseEvent* event) {
  const int index = event->button() == Qt::LeftButton ? tabAt(event->position().toPoint()) : -1;
  if (index < 0) {
    event->ignore();
    return;
  }
  pickTab(index);
}

void MultiRowTabBar::mouseMoveEvent(QMouseEvent* event) {
  setHovered(tabAt(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void MultiRowTabBar::leaveEvent(QEvent* event) {
  setHovered(-1);
  QWidget::leaveEvent(event);
}

void MultiRowTabBar::setHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  update();
}

void MultiRowTabBar::keyPressEvent(QKeyEvent* event) {
  int target;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      target = current_ - 1;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      target = current_ + 1;
      break;
    case Qt::Key_Home:
      target = 0;
      break;
    case Qt::Key_End:
      target = tabs_.size() - 1;
      break;
    default:
      // Ignored, so Ctrl+Tab and the like go on to the tab widget.
      QWidget::keyPressEvent(event);
      return;
  }
  pickTab(target);
}

void MultiRowTabBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    for (Tab& tab : tabs_) tab.natural = QSize();
    emit metricsChanged();
  }
  QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// MultiRowTabWidget

MultiRowTabWidget::MultiRowTabWidget(QWidget* parent)
    : QWidget(parent), bar_(new MultiRowTabBar(this)), pages_(new QStackedWidget(this)) {
  bar_->setAccessibleName(QStringLiteral("Вкладки"));
  connect(bar_, &MultiRowTabBar::tabRequested, this, &MultiRowTabWidget::setCurrentIndex);
  connect(bar_, &MultiRowTabBar::metricsChanged, this, &MultiRowTabWidget::updateGeometries);
}

QWidget* MultiRowTabWidget::pageContainer() const { return pages_; }

int MultiRowTabWidget::addTab(QWidget* page, const QString& caption) {
  const int index = bar_->addTab(caption);
  pages_->addWidget(page);
  updateGeometries();
  if (currentIndex() < 0) setCurrentIndex(index);
  return index;
}

int MultiRowTabWidget::count() const { return bar_->count(); }

int MultiRowTabWidget::currentIndex() const { return bar_->currentIndex(); }

QWidget* MultiRowTabWidget::currentWidget() const { return pages_->currentWidget(); }

QWidget* MultiRowTabWidget::widget(int index) const { return pages_->widget(index); }

QString MultiRowTabWidget::tabText(int index) const { return bar_->tabText(index); }

void MultiRowTabWidget::setCurrentIndex(int index) {
  if (index < 0 || index >= count() || index == currentIndex()) return;
  bar_->setCurrentIndex(index);
  // The stacked layout carries focus from the old page into the new one, as in QTabWidget;
  // focus on the bar stays there.
  pages_->setCurrentIndex(index);
  bar_->setAccessibleDescription(bar_->tabText(index));
  update();  // the frame opens under a selected tab of the bottom row only
  emit currentChanged(index);
}

int MultiRowTabWidget::rowCount() const {
  ensureLayout();
  return bar_->rowCount();
}

QRect MultiRowTabWidget::tabRect(int index) const {
  ensureLayout();
  return bar_->tabRect(index).translated(bar_->pos());
}

QWidget* MultiRowTabWidget::tabBar() const { return bar_; }

QRect MultiRowTabWidget::pageArea() const {
  ensureLayout();
  const int top = bar_->pos().y() + bar_->rowsHeight();
  return QRect(0, top, width(), qMax(0, height() - top));
}

void MultiRowTabWidget::ensureLayout() const {
  // A hidden widget gets its resize event only when shown; answer for the new size already.
  if (bar_->width() != width()) const_cast<MultiRowTabWidget*>(this)->updateGeometries();
}

void MultiRowTabWidget::updateGeometries() {
  const int rowsHeight = bar_->layoutTabs(width());
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  bar_->setGeometry(0, 0, width(), rowsHeight + overlap);
  pages_->setGeometry(pageArea().adjusted(kPageMargin, kPageMargin, -kPageMargin, -kPageMargin));
  update();
}

void MultiRowTabWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.rect = pageArea();
  frame.shape = QTabBar::RoundedNorth;
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  frame.tabBarRect = QRect(0, 0, width(), bar_->rowsHeight());
  frame.tabBarSize = frame.tabBarRect.size();
  const QRect selected = tabRect(currentIndex());
  if (selected.isValid() && selected.bottom() == frame.tabBarRect.bottom()) {
    frame.selectedTabRect = selected;
  }
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void MultiRowTabWidget::resizeEvent(QResizeEvent* event) {
  updateGeometries();
  QWidget::resizeEvent(event);
}

void MultiRowTabWidget::keyPressEvent(QKeyEvent* event) {
  // Reaches us from anywhere inside, since line edits and the bar leave these keys alone.
  if ((event->modifiers() & Qt::ControlModifier) && count() > 1) {
    int step = 0;
    switch (event->key()) {
      case Qt::Key_Tab:
        step = (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        break;
      case Qt::Key_Backtab:
      case Qt::Key_PageUp:
        step = -1;
        break;
      case Qt::Key_PageDown:
        step = 1;
        break;
      default:
        break;
    }
    if (step != 0) {
      setCurrentIndex((currentIndex() + step + count()) % count());
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void MultiRowTabWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    updateGeometries();
  }
  QWidget::changeEvent(event);
}
