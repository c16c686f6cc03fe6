#pragma once

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QStackedWidget;
class QStyleOptionTab;

// The rows of tabs of a MultiRowTabWidget. A class of its own so that a style sheet can address
// it as MultiRowTabBar::tab (with :selected and :hover), the tab order chain can hold it and
// assistive technologies see it as a page tab list. It knows captions and the current tab
// only; the owner keeps the pages in step.
class MultiRowTabBar : public QWidget {
  Q_OBJECT

 public:
  explicit MultiRowTabBar(QWidget* parent = nullptr);

  int addTab(const QString& caption);
  int count() const { return tabs_.size(); }
  QString tabText(int index) const;
  int currentIndex() const { return current_; }
  // Marks the tab as current; emits nothing, the owner decides about signals.
  void setCurrentIndex(int index);

  // Picks the tab as the user would, by mouse or keys (assistive technologies use it).
  void pickTab(int index);

  // Fills rows for the given width and returns their total height. As in the native control,
  // the row of the current tab is shown next to the pages: the rows rotate, each keeping its
  // tabs in order.
  int layoutTabs(int width);
  int rowCount() const { return rows_; }
  int rowsHeight() const { return rows_ * rowHeight_; }
  QRect tabRect(int index) const;  // own coordinates
  int tabAt(const QPoint& pos) const;

 signals:
  // The user picked a tab by mouse or arrow keys.
  void tabRequested(int index);
  // The font or style changed, so tab sizes must be measured again.
  void metricsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Tab {
    QString caption;
    QSize natural;  // measured once, until the font or style changes
    QRect rect;
    int row = 0;       // in filling order
    int shownRow = 0;  // from the top, once rotated
  };

  QSize naturalTabSize(const QString& caption) const;
  QSize naturalSize(int index);
  void initTabOption(QStyleOptionTab* option, int index) const;
  void drawFocusFrame(QPainter* painter, const QStyleOptionTab& option);
  void setHovered(int index);
  // Rotates the rows so that the current tab's row is the bottom one.
  void placeRows();
  void announceCurrent();

  QVector<Tab> tabs_;
  int current_ = -1;
  int hovered_ = -1;
  int rows_ = 0;
  int rowHeight_ = 0;
};

// A tab widget whose tabs wrap into several justified rows above a framed page area, for
// windows whose captions do not fit on one QTabBar row. The owner gives it a fixed geometry.
class MultiRowTabWidget : public QWidget {
  Q_OBJECT

 public:
  explicit MultiRowTabWidget(QWidget* parent = nullptr);

  // The widget pages live in: pages made as its children need no reparenting (which would
  // style them a second time).
  QWidget* pageContainer() const;
  // The page is reparented into the page area. The first tab added becomes current.
  int addTab(QWidget* page, const QString& caption);
  int count() const;
  int currentIndex() const;
  QWidget* currentWidget() const;
  QWidget* widget(int index) const;
  QString tabText(int index) const;
  void setCurrentIndex(int index);

  int rowCount() const;            // rows of tabs at the current width
  QRect tabRect(int index) const;  // own coordinates
  QWidget* tabBar() const;         // the focusable row area, for tab-order chains
  QRect pageArea() const;          // the framed area below the rows, own coordinates

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ensureLayout() const;
  void updateGeometries();

  MultiRowTabBar* bar_;
  QStackedWidget* pages_;
};
