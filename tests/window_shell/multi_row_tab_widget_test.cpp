/*
 * Builds a tab widget with twelve captioned pages and checks where it puts the tabs, how selection
 * and focus move, and what it asks the style to draw. Before a test runs, init() makes a new
 * hidden window, which the tests reach through tabs_; cleanup() destroys it afterwards. Tests of
 * pure layout work on the hidden window, while those that need focus, hover or visible pages call
 * showAndActivate() first. A selection may turn the rows round, so tab rectangles are asked for
 * again after a change instead of being kept. RecordingStyle stands between the bar and Fusion
 * where a test needs the drawing requests themselves.
 */
#include "window_shell/multi_row_tab_widget.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// The order matters, because tests name tabs by index: 3 is the longest caption, and
// overWideCaptionTakesItsOwnRow() repeats it. The texts are decoded with QString::fromUtf8, so the
// source has to stay UTF-8.
const char* const kCaptions[] = {"Труба",        "Профильная труба",
                                 "Пруток",       "Лента, лист, плита, прямоугольный стержень",
                                 "Арматура",     "Уголок",
                                 "Шестигранник", "Швеллер",
                                 "Двутавр",      "Шар",
                                 "Конус",        "Пирамида"};
constexpr int kTabCount = sizeof(kCaptions) / sizeof(kCaptions[0]);
// QRect counts its right and bottom edges as inside, so this width of 475 ends at x = 474 and the
// height of 330 at y = 329. Hence the "- 1" and "+ 1" in the checks below.
const QRect kGeometry(0, 0, 475, 330);

// Remembers how tabs and focus frames were asked to be drawn.
class RecordingStyle : public QProxyStyle {
 public:
  // QProxyStyle takes ownership of the Fusion style it is given, so the base style goes when this
  // object does.
  RecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  // Notes the request first and then passes it on unchanged, so the widget is still painted as
  // Fusion would paint it.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_TabBarTab) {
      const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
      // A painter without clipping has no useful clip rectangle, so a huge one stands for "no
      // limit". Its top of -10000 lies above any tab here, which makes an unclipped upper tab fail
      // the clip check later.
      const QRect clip = painter->hasClipping()
                             ? painter->clipBoundingRect().toAlignedRect()
                             : QRect(QPoint(-10000, -10000), QSize(20000, 20000));
      tabs.append({tab->tabIndex, tab->state, tab->rect, clip});
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  // Records the rectangle of a focus frame request and lets all primitives through to Fusion.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameFocusRect) focusFrames.append(option->rect);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  // A copy of the values of one request, since the style option and the painter's state are only
  // good during the call.
  struct DrawnTab {
    int index;
    State state;
    QRect rect;
    QRect clip;
  };
  // The drawing functions are const in QStyle, so the lists they fill have to be mutable. Tests
  // clear them right before a grab() to drop the records of earlier paints.
  mutable QList<DrawnTab> tabs;
  mutable QList<QRect> focusFrames;
};

}  // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each run. A slot with
// a _data twin runs once per data row, so its rows start from fresh windows as well.
class MultiRowTabWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void rowsWrapAndSpanTheWidth();
  void tabsFollowAdditionOrder();
  void rowsRotateSoTheSelectedTabTouchesThePage_data();
  void rowsRotateSoTheSelectedTabTouchesThePage();
  void pageAreaLiesBelowTheRows();
  void clickSelectsOnce_data();
  void clickSelectsOnce();
  void tabsAreDrawnInTheirRowsWithTheirState();
  void barKeys_data();
  void barKeys();
  void focusFrameOnlyWhileBarHasFocus();
  void ctrlTabFromPageEdit_data();
  void ctrlTabFromPageEdit();
  void focusStaysOnBarWhenSwitching();
  void overWideCaptionTakesItsOwnRow();
  void layoutFollowsSizeAndFont();
  void styleSheetStylesTheTabs();

 private:
  QLineEdit* firstEdit(int page) const;
  void showAndActivate();

  // Widgets do not own the style they are given; declared first, so it outlives the window.
  std::unique_ptr<QStyle> fusion_{QStyleFactory::create(QStringLiteral("Fusion"))};
  // Owns the tab widget as its child; resetting it destroys the tabs and their bar too.
  std::unique_ptr<QWidget> window_;
  // A plain pointer into window_, valid from init() to cleanup().
  MultiRowTabWidget* tabs_ = nullptr;
};

// The font size is fixed in pixels before the tab widget is made, so the child inherits it and the
// wrapping does not hang on the desktop's default font size.
void MultiRowTabWidgetTest::init() {
  window_ = std::make_unique<QWidget>();
  window_->setStyle(fusion_.get());
  QFont font = window_->font();
  font.setPixelSize(11);
  window_->setFont(font);
  window_->resize(kGeometry.size() + QSize(20, 20));
  tabs_ = new MultiRowTabWidget(window_.get());
  for (const char* caption : kCaptions) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Two edits give a page a first and a last focus stop; the focus tests use both.
    layout->addWidget(new QLineEdit(page));
    layout->addWidget(new QLineEdit(page));
    tabs_->addTab(page, QString::fromUtf8(caption));
  }
  // The window has no layout, so the tab widget keeps exactly this rectangle until a test changes
  // it.
  tabs_->setGeometry(kGeometry);
}

// Deleting the window deletes tabs_ with it, so the pointer is cleared at once and cannot be used
// after the window has gone.
void MultiRowTabWidgetTest::cleanup() {
  window_.reset();
  tabs_ = nullptr;
}

// findChildren() searches the page's children in the order they were added, so element 0 is the
// upper edit. value(0) gives null instead of failing if the page has no edit.
QLineEdit* MultiRowTabWidgetTest::firstEdit(int page) const {
  return tabs_->widget(page)->findChildren<QLineEdit*>().value(0);
}

// Focus checks mean nothing until the window is active, so this waits for it. A timeout marks the
// running test as failed.
void MultiRowTabWidgetTest::showAndActivate() {
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// Sorts the tabs into rows by their top edge, then checks the rows as wholes: no overlaps, full
// width and even stacking.
void MultiRowTabWidgetTest::rowsWrapAndSpanTheWidth() {
  QCOMPARE(tabs_->count(), kTabCount);
  QVERIFY(tabs_->rowCount() > 1);

  const QFontMetrics metrics(tabs_->tabBar()->font());
  QMap<int, int> rowWidths;  // row top -> summed tab widths
  QMap<int, int> rowLefts, rowRights;
  for (int i = 0; i < kTabCount; ++i) {
    const QRect rect = tabs_->tabRect(i);
    QVERIFY2(QRect(0, 0, kGeometry.width(), kGeometry.height()).contains(rect),
             qPrintable(QString::number(i)));
    // Never elided: every caption fits its tab.
    QVERIFY(rect.width() > metrics.horizontalAdvance(tabs_->tabText(i)));
    // Compares a tab with the later ones only, which still covers each pair once.
    for (int j = i + 1; j < kTabCount; ++j) QVERIFY(!rect.intersects(tabs_->tabRect(j)));
    rowWidths[rect.top()] += rect.width();
    // The fallback in value() is the tab's own edge, so the first tab seen in a row starts the
    // minimum. A default of 0 would hide a row that begins further right.
    rowLefts[rect.top()] = qMin(rowLefts.value(rect.top(), rect.left()), rect.left());
    rowRights[rect.top()] = qMax(rowRights.value(rect.top(), rect.right()), rect.right());
  }
  // A row adds one key however many tabs it holds, so the number of keys is the number of rows.
  QCOMPARE(rowWidths.size(), tabs_->rowCount());
  for (int top : rowWidths.keys()) {
    // Justified and without gaps: the row is exactly the full width.
    QCOMPARE(rowLefts[top], 0);
    QCOMPARE(rowRights[top], kGeometry.width() - 1);
    // With no overlaps and the outer edges at 0 and 474, a sum of 475 leaves no room for a gap.
    QCOMPARE(rowWidths[top], kGeometry.width());
  }
  // Rows are stacked without gaps from the top, all of one height.
  const int rowHeight = tabs_->tabRect(0).height();
  QVERIFY(rowHeight > metrics.height());
  const QList<int> tops = rowWidths.keys();
  // QMap returns its keys in ascending order, so row 0 must be at 0, row 1 at one row height, row
  // 2 at two, and so on.
  for (int row = 0; row < tops.size(); ++row) QCOMPARE(tops[row], row * rowHeight);
}

// Checks that a tab stands in one of three places relative to the one before it: right beside it,
// at the start of the row below, or at the start of the top row after the bottom one.
void MultiRowTabWidgetTest::tabsFollowAdditionOrder() {
  for (int i = 0; i < kTabCount; ++i) QCOMPARE(tabs_->tabText(i), QString::fromUtf8(kCaptions[i]));
  // The rows are rotated, so reading on from the bottom row wraps round to the top one.
  const int bottomRowTop = tabs_->pageArea().top() - tabs_->tabRect(0).height();
  int wraps = 0;
  for (int i = 1; i < kTabCount; ++i) {
    const QRect before = tabs_->tabRect(i - 1);
    const QRect rect = tabs_->tabRect(i);
    const bool sameRowToTheRight = rect.top() == before.top() && rect.left() == before.right() + 1;
    const bool startsNextRow = rect.top() == before.bottom() + 1 && rect.left() == 0;
    const bool wrapsToTopRow = before.top() == bottomRowTop && rect.top() == 0 && rect.left() == 0;
    // The bool counts as 0 or 1, so this counts the jumps from the bottom row to the top.
    wraps += wrapsToTopRow;
    QVERIFY2(sameRowToTheRight || startsNextRow || wrapsToTopRow, qPrintable(tabs_->tabText(i)));
  }
  // One jump is a rotated layout, none is a layout whose last row is already at the bottom. Two
  // would mean the rows are out of order and not merely turned.
  QVERIFY(wraps <= 1);
}

void MultiRowTabWidgetTest::rowsRotateSoTheSelectedTabTouchesThePage_data() {
  QTest::addColumn<bool>("byMouse");
  QTest::newRow("mouse") << true;
  QTest::newRow("keyboard") << false;
}

// Selects the tabs one after another and compares every layout with the first one, so an error
// that builds up over many turns shows as well.
void MultiRowTabWidgetTest::rowsRotateSoTheSelectedTabTouchesThePage() {
  QFETCH(bool, byMouse);
  showAndActivate();
  const int rows = tabs_->rowCount();
  const int rowHeight = tabs_->tabRect(0).height();
  // With two rows, turning up and turning down give the same picture; at least three are needed to
  // tell a rotation from a swap.
  QVERIFY(rows > 2);
  // The rectangles before any pick serve as the fixed reference for the whole loop.
  QList<QRect> initial;
  for (int i = 0; i < kTabCount; ++i) initial.append(tabs_->tabRect(i));
  const QRect pageArea = tabs_->pageArea();
  QWidget* bar = tabs_->tabBar();
  bar->setFocus(Qt::TabFocusReason);
  // Along the tabs to the last and back, so every row comes to the bottom from above and
  // from below.
  QList<int> picks;
  for (int i = 1; i < kTabCount; ++i) picks << i;
  // The picks run 1 to 11 and then 10 back to 0. Neighbouring picks differ by one, so a single
  // arrow key reaches the next one.
  for (int i = kTabCount - 2; i >= 0; --i) picks << i;
  for (int selected : picks) {
    if (byMouse) {
      // The rectangle is read at the moment of the click, because the previous pick may have moved
      // this tab's row.
      QTest::mouseClick(bar, Qt::LeftButton, {}, tabs_->tabRect(selected).center());
    } else {
      QTest::keyClick(bar, selected < tabs_->currentIndex() ? Qt::Key_Left : Qt::Key_Right);
    }
    QCOMPARE(tabs_->currentIndex(), selected);
    // bottom() is the tab's last pixel line, so the page area has to begin on the very next one.
    QCOMPARE(tabs_->tabRect(selected).bottom() + 1, pageArea.top());
    QCOMPARE(tabs_->pageArea(), pageArea);
    // The rows only turn round: every tab keeps its place in its row, and every row moves
    // down by the same number of rows.
    const int shift = (tabs_->tabRect(0).top() - initial[0].top()) / rowHeight;
    for (int i = 0; i < kTabCount; ++i) {
      const QRect rect = tabs_->tabRect(i);
      QCOMPARE(rect.left(), initial[i].left());
      QCOMPARE(rect.size(), initial[i].size());
      const int row = initial[i].top() / rowHeight;
      // The shift may be negative, and % keeps the sign in C++, so rows is added first. With 4
      // rows and tab 0 moving from row 3 to row 0, shift is -3, and a tab from row 1 belongs in (1
      // - 3 + 4) % 4 = row 2.
      QCOMPARE(rect.top(), ((row + shift + rows) % rows) * rowHeight);
    }
  }
}

void MultiRowTabWidgetTest::pageAreaLiesBelowTheRows() {
  showAndActivate();
  int rowsBottom = 0;
  // The lowest edge of all tabs is searched for, since rotation means the last tab need not be in
  // the bottom row.
  for (int i = 0; i < kTabCount; ++i) rowsBottom = qMax(rowsBottom, tabs_->tabRect(i).bottom());
  const QRect area = tabs_->pageArea();
  QCOMPARE(area.top(), rowsBottom + 1);
  QCOMPARE(area.left(), 0);
  QCOMPARE(area.right(), kGeometry.width() - 1);
  QCOMPARE(area.bottom(), kGeometry.height() - 1);
  for (int index : {0, 3, kTabCount - 1}) {
    tabs_->setCurrentIndex(index);
    QWidget* page = tabs_->currentWidget();
    QCOMPARE(page, tabs_->widget(index));
    QVERIFY(page->isVisible());
    // mapTo() adds up the offsets of any widgets between the page and the tab widget, so the
    // result is in the same coordinates as pageArea().
    const QRect pageRect(page->mapTo(tabs_, QPoint(0, 0)), page->size());
    // Inside with a margin, so the frame round the pages stays visible.
    QVERIFY(area.adjusted(1, 1, -1, -1).contains(pageRect));
    // The other side of the margin check: less than 10 pixels may be lost in width and in height,
    // so a page that is far too small fails too.
    QVERIFY(pageRect.width() > area.width() - 10 && pageRect.height() > area.height() - 10);
  }
}

void MultiRowTabWidgetTest::clickSelectsOnce_data() {
  QTest::addColumn<int>("index");
  QTest::newRow("second tab, top row") << 1;
  QTest::newRow("long caption") << 3;
  QTest::newRow("last tab, bottom row") << kTabCount - 1;
}

// Follows one click through everything it should change: signal, index, visible page and
// accessible description. Two further clicks must then change nothing.
void MultiRowTabWidgetTest::clickSelectsOnce() {
  QFETCH(int, index);
  showAndActivate();
  QCOMPARE(tabs_->tabBar()->accessibleName(), QStringLiteral("Вкладки"));
  // Created after the window is shown, so that it counts the changes from the clicks alone.
  QSignalSpy changed(tabs_, &MultiRowTabWidget::currentChanged);
  const QPoint centre = tabs_->tabRect(index).center();

  QTest::mouseClick(tabs_->tabBar(), Qt::LeftButton, {}, centre);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.at(0).at(0).toInt(), index);
  QCOMPARE(tabs_->currentIndex(), index);
  QCOMPARE(tabs_->currentWidget(), tabs_->widget(index));
  QVERIFY(tabs_->widget(index)->isVisible());
  // Page 0 was in front before, and none of the data rows picks it, so it has to be hidden now.
  QVERIFY(!tabs_->widget(0)->isVisible());
  QCOMPARE(tabs_->tabBar()->accessibleDescription(), tabs_->tabText(index));

  // Its row may have moved down to the page; a click on it where it now is changes nothing.
  QTest::mouseClick(tabs_->tabBar(), Qt::LeftButton, {}, tabs_->tabRect(index).center());
  QCOMPARE(changed.count(), 1);

  // Only the left button picks tabs.
  QTest::mouseClick(tabs_->tabBar(), Qt::RightButton, {}, tabs_->tabRect(0).center());
  QCOMPARE(tabs_->currentIndex(), index);
}

// Compares what the style was asked to draw with tabRect(), both the rectangles and the selected
// and hovered flags.
void MultiRowTabWidgetTest::tabsAreDrawnInTheirRowsWithTheirState() {
  RecordingStyle style;
  tabs_->tabBar()->setStyle(&style);
  showAndActivate();
  tabs_->setCurrentIndex(2);
  // Different from the selected tab 2, so that the two flags can be told apart.
  const int hovered = 6;
  // Comes after the selection, because choosing tab 2 may turn the rows and move tab 6 from under
  // an earlier position.
  QTest::mouseMove(tabs_->tabBar(), tabs_->tabRect(hovered).center());
  QTRY_VERIFY(!style.tabs.isEmpty());  // let pending paints arrive before recording afresh
  style.tabs.clear();
  // Renders the bar at once, so the list holds exactly this one painting when grab() returns.
  tabs_->tabBar()->grab();

  // One request per tab: a tab skipped or drawn twice changes the count.
  QCOMPARE(style.tabs.size(), kTabCount);
  const int frameTop = tabs_->pageArea().top();
  for (const RecordingStyle::DrawnTab& tab : style.tabs) {
    QCOMPARE(bool(tab.state & QStyle::State_MouseOver), tab.index == hovered);
    QCOMPARE(bool(tab.state & QStyle::State_Selected), tab.index == 2);
    const QRect rect = tabs_->tabRect(tab.index);
    if (rect.bottom() + 1 == frameTop) {
      // The bottom row reaches into the frame, so a selected tab there merges with it.
      QCOMPARE(tab.rect.top(), rect.top());
      // The tab itself ends one pixel above frameTop, so the drawn rectangle has to reach at least
      // two pixels further down.
      QVERIFY(tab.rect.bottom() > frameTop);
    } else {
      // Upper rows: nothing a style draws past the tab may spill into the row below.
      QCOMPARE(tab.rect, rect);
      QVERIFY(tab.clip.top() >= rect.top() && tab.clip.bottom() <= rect.bottom());
    }
  }
  // The recording style is a local object, so the bar must let go of it before the function ends.
  tabs_->tabBar()->setStyle(nullptr);
}

// The four arrow keys step through the tabs by index, whatever the rows look like: Down from 3
// gives 4, not the tab underneath. At both ends the selection stays put, unlike the wrapping
// Ctrl+Tab.
void MultiRowTabWidgetTest::barKeys_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("expected");
  QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
  QTest::newRow("down") << 3 << int(Qt::Key_Down) << 4;
  QTest::newRow("left") << 5 << int(Qt::Key_Left) << 4;
  QTest::newRow("up across rows") << 3 << int(Qt::Key_Up) << 2;
  QTest::newRow("left stops at first") << 0 << int(Qt::Key_Left) << 0;
  QTest::newRow("right stops at last") << kTabCount - 1 << int(Qt::Key_Right) << kTabCount - 1;
  QTest::newRow("home") << 7 << int(Qt::Key_Home) << 0;
  QTest::newRow("end") << 2 << int(Qt::Key_End) << kTabCount - 1;
}

void MultiRowTabWidgetTest::barKeys() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(int, expected);
  showAndActivate();
  tabs_->setCurrentIndex(start);
  QWidget* bar = tabs_->tabBar();
  bar->setFocus(Qt::TabFocusReason);
  QVERIFY(bar->hasFocus());
  // Starts after setCurrentIndex(), so the move to the start tab is not counted.
  QSignalSpy changed(tabs_, &MultiRowTabWidget::currentChanged);

  QTest::keyClick(bar, Qt::Key(key));
  QCOMPARE(tabs_->currentIndex(), expected);
  // A key that stops at an end must not send the signal: Left on tab 0 expects no signal, Right on
  // tab 0 expects one.
  QCOMPARE(changed.count(), expected == start ? 0 : 1);
  QCOMPARE(tabs_->currentWidget(), tabs_->widget(expected));
  QCOMPARE(tabs_->tabRect(expected).bottom() + 1, tabs_->pageArea().top());
  QVERIFY(bar->hasFocus());
}

// Paints the bar once with the focus in a page and once with the focus on the bar, and compares
// the focus frames asked for.
void MultiRowTabWidgetTest::focusFrameOnlyWhileBarHasFocus() {
  RecordingStyle style;
  QWidget* bar = tabs_->tabBar();
  bar->setStyle(&style);
  showAndActivate();
  QCOMPARE(bar->focusPolicy(), Qt::StrongFocus);
  tabs_->setCurrentIndex(4);

  firstEdit(4)->setFocus();
  // Dropped right before the grab, since paints during showing and switching may have left frames
  // in the list.
  style.focusFrames.clear();
  bar->grab();
  QVERIFY(style.focusFrames.isEmpty());

  // Tab from the last edit of the window wraps round to the bar, the first stop in the chain.
  tabs_->widget(4)->findChildren<QLineEdit*>().value(1)->setFocus();
  // Sent to whichever widget has the focus, as a real key press would be, so the window's own
  // focus chain decides where it goes.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QVERIFY(bar->hasFocus());
  style.focusFrames.clear();
  bar->grab();
  QCOMPARE(style.focusFrames.size(), 1);
  const QRect tab = tabs_->tabRect(4);
  QVERIFY(tab.contains(style.focusFrames[0]));
  const int captionWidth = QFontMetrics(bar->font()).horizontalAdvance(tabs_->tabText(4));
  // Round the caption, not the whole tab.
  QVERIFY(style.focusFrames[0].width() >= captionWidth);
  // More than 4 pixels narrower than the tab. Together with the lower limit above, this ties the
  // frame to the caption.
  QVERIFY(style.focusFrames[0].width() < tab.width() - 4);
  // Gives the bar its normal style back before the local one is destroyed.
  bar->setStyle(nullptr);
}

// The tabs form a ring here: forward from the last gives 0, back from 0 gives the last.
void MultiRowTabWidgetTest::ctrlTabFromPageEdit_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("expected");
  const int ctrl = Qt::ControlModifier;
  const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  QTest::newRow("ctrl+tab") << 3 << int(Qt::Key_Tab) << ctrl << 4;
  QTest::newRow("ctrl+tab wraps") << kTabCount - 1 << int(Qt::Key_Tab) << ctrl << 0;
  QTest::newRow("ctrl+shift+tab") << 5 << int(Qt::Key_Tab) << ctrlShift << 4;
  QTest::newRow("ctrl+shift+tab wraps") << 0 << int(Qt::Key_Tab) << ctrlShift << kTabCount - 1;
  // Shift+Tab can arrive as Key_Backtab instead of Key_Tab with Shift, so both forms are tried.
  QTest::newRow("ctrl+backtab wraps") << 0 << int(Qt::Key_Backtab) << ctrlShift << kTabCount - 1;
  QTest::newRow("ctrl+pagedown wraps") << kTabCount - 1 << int(Qt::Key_PageDown) << ctrl << 0;
  QTest::newRow("ctrl+pageup") << 7 << int(Qt::Key_PageUp) << ctrl << 6;
}

void MultiRowTabWidgetTest::ctrlTabFromPageEdit() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, expected);
  showAndActivate();
  tabs_->setCurrentIndex(start);
  firstEdit(start)->setFocus();
  QVERIFY(firstEdit(start)->hasFocus());
  QSignalSpy changed(tabs_, &MultiRowTabWidget::currentChanged);

  // The key goes to the edit inside the page, not to the bar, so the tab widget has to pick it up
  // from a child that has the focus.
  QTest::keyClick(firstEdit(start), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(tabs_->currentIndex(), expected);
  QCOMPARE(changed.count(), 1);
  // Focus moves along into the new page rather than being lost with the hidden one.
  QVERIFY(firstEdit(expected)->hasFocus());
}

// Switching by key or click keeps the focus on the bar if it was there, and a click brings it
// there from a page.
void MultiRowTabWidgetTest::focusStaysOnBarWhenSwitching() {
  showAndActivate();
  QWidget* bar = tabs_->tabBar();
  bar->setFocus(Qt::TabFocusReason);
  QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(tabs_->currentIndex(), 1);
  QVERIFY(bar->hasFocus());
  QTest::mouseClick(bar, Qt::LeftButton, {}, tabs_->tabRect(8).center());
  QCOMPARE(tabs_->currentIndex(), 8);
  QVERIFY(bar->hasFocus());

  // A click on a tab while typing in a page takes the focus to the tabs, as the native control
  // does, so the next Tab press reaches the new page's first stop.
  firstEdit(8)->setFocus();
  QTest::mouseClick(bar, Qt::LeftButton, {}, tabs_->tabRect(10).center());
  QCOMPARE(tabs_->currentIndex(), 10);
  QVERIFY(bar->hasFocus());
  // A plain Tab, without Ctrl, leaves the bar and has to enter page 10, not a page hidden earlier.
  QTest::keyClick(bar, Qt::Key_Tab);
  QVERIFY(firstEdit(10)->hasFocus());
}

void MultiRowTabWidgetTest::overWideCaptionTakesItsOwnRow() {
  MultiRowTabWidget tabs;
  // This widget has no parent to inherit from, so the test window's font is handed over by hand.
  tabs.setFont(tabs_->font());
  const QString wide = QString::fromUtf8(kCaptions[3]).repeated(3);
  tabs.addTab(new QWidget, QStringLiteral("Шар"));
  tabs.addTab(new QWidget, wide);
  tabs.addTab(new QWidget, QStringLiteral("Конус"));
  tabs.setGeometry(kGeometry);
  // Makes sure the case is real: if the caption fitted the width, the checks below would prove
  // nothing about captions that are too wide.
  QVERIFY(QFontMetrics(tabs.tabBar()->font()).horizontalAdvance(wide) > kGeometry.width());

  // The wide caption leaves no room beside it, so the short ones before and after it get rows of
  // their own: three tabs, three rows.
  QCOMPARE(tabs.rowCount(), 3);
  const QRect rect = tabs.tabRect(1);
  QCOMPARE(rect.left(), 0);
  QCOMPARE(rect.width(), kGeometry.width());
  // The current first tab's row is next to the page; the rows after it wrap round above.
  QCOMPARE(rect.top(), 0);
  QVERIFY(tabs.tabRect(2).top() > rect.bottom());
  // From top to bottom the rows hold tabs 1, 2 and 0, which is the order 0, 1, 2 turned until the
  // current tab 0 is at the page.
  QVERIFY(tabs.tabRect(0).top() > tabs.tabRect(2).bottom());
  // A short caption alone in its row is stretched to the full width as well.
  QCOMPARE(tabs.tabRect(0).width(), kGeometry.width());
  QCOMPARE(tabs.tabText(1), wide);
}

void MultiRowTabWidgetTest::layoutFollowsSizeAndFont() {
  // Hidden, so resize events are still pending: answers must already fit the new size.
  const int narrowRows = tabs_->rowCount();
  // Wide enough for all twelve captions in one row, whose last pixel is then at x = 1999.
  tabs_->setGeometry(0, 0, 2000, kGeometry.height());
  QCOMPARE(tabs_->rowCount(), 1);
  QCOMPARE(tabs_->tabRect(kTabCount - 1).right(), 1999);

  tabs_->setGeometry(kGeometry);
  // Going back to the old width must give the old number of rows, so nothing of the wide layout
  // may linger.
  QCOMPARE(tabs_->rowCount(), narrowRows);
  const int rowHeight = tabs_->tabRect(0).height();

  showAndActivate();
  QFont bigger = tabs_->font();
  bigger.setPixelSize(16);
  tabs_->setFont(bigger);
  QVERIFY(tabs_->rowCount() > narrowRows);
  QVERIFY(tabs_->tabRect(0).height() > rowHeight);
  // The larger font changes both the number of rows and their height, and the page area has to
  // start below the new total.
  QCOMPARE(tabs_->pageArea().top(), tabs_->rowCount() * tabs_->tabRect(0).height());
  const QRect page(tabs_->currentWidget()->mapTo(tabs_, QPoint(0, 0)),
                   tabs_->currentWidget()->size());
  QVERIFY(tabs_->pageArea().contains(page));
}

// Looks at painted pixels, since with a style sheet the colours are what shows that the tab,
// selected and hover rules were applied.
void MultiRowTabWidgetTest::styleSheetStylesTheTabs() {
  tabs_->setStyleSheet(
      QStringLiteral("MultiRowTabBar::tab { background: rgb(0, 0, 255); color: white; }"
                     "MultiRowTabBar::tab:selected { background: rgb(255, 0, 0); }"
                     "MultiRowTabBar::tab:hover { background: rgb(0, 255, 0); }"));
  showAndActivate();
  tabs_->setCurrentIndex(1);
  // The hovered tab's place is read after tab 1 is selected, because that selection may turn the
  // rows.
  QTest::mouseMove(tabs_->tabBar(), tabs_->tabRect(4).center());

  const QImage image = tabs_->tabBar()->grab().toImage();
  const qreal scale = image.devicePixelRatio();
  // A point near the left edge of a tab, clear of the centred caption.
  auto colourIn = [&](int index) {
    const QRect rect = tabs_->tabRect(index);
    // tabRect() is in logical pixels but the image is in device pixels: at a ratio of 2, x = 6 is
    // found at image column 12.
    return image.pixelColor(QPoint(rect.left() + 6, rect.center().y()) * scale);
  };
  QCOMPARE(colourIn(1), QColor(255, 0, 0));
  QCOMPARE(colourIn(4), QColor(0, 255, 0));
  QCOMPARE(colourIn(0), QColor(0, 0, 255));
  // Tabs 0 and the last are neither selected nor hovered, so they must show the plain rule's
  // colour.
  QCOMPARE(colourIn(kTabCount - 1), QColor(0, 0, 255));
}

QTEST_MAIN(MultiRowTabWidgetTest)
#include "multi_row_tab_widget_test.moc"
