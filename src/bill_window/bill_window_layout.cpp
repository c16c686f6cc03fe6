// Where the bill window opens and how wide its columns are: fitted to their contents once,
// then as the user left them, remembered between runs.
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "bill_window/bill_table_model.h"
#include "bill_window/bill_window.h"
#include "qt_common/program_settings.h"
#include "qt_common/window_placement.h"

void BillOfMaterialsWindow::placeBeside(const QRect& calculator) {
  if (restoreLayout()) return;
  const QScreen* screen = QGuiApplication::screenAt(calculator.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // As wide as the columns ask, as tall as the window's contents need.
  int wanted = 40;
  for (int column = 0; column < BillTableModel::kColumnCount; ++column)
    wanted += table_->columnWidth(column);
  // The frame is measured once shown; before, the style's title bar and a border stand for it.
  const int border = 4;
  const QMargins decorations =
      isVisible() ? QMargins(geometry().left() - frameGeometry().left(),
                             geometry().top() - frameGeometry().top(),
                             frameGeometry().right() - geometry().right(),
                             frameGeometry().bottom() - geometry().bottom())
                  : QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border,
                             border, border);
  const QRect frame =
      PlaceBeside(calculator, screen->availableGeometry(),
                  QSize(wanted, std::max(minimumSizeHint().height(), 440)), decorations);
  resize(frame.width() - decorations.left() - decorations.right(),
         frame.height() - decorations.top() - decorations.bottom());
  move(frame.topLeft());
}

void BillOfMaterialsWindow::rememberLayout() const {
  program_settings::SaveBillWindowLayout({saveGeometry(), table_->horizontalHeader()->saveState()});
}

bool BillOfMaterialsWindow::restoreLayout() {
  const program_settings::BillWindowLayout layout = program_settings::LoadBillWindowLayout();
  if (!layout.columns.isEmpty() && table_->horizontalHeader()->restoreState(layout.columns))
    columnsFitted_ = true;
  return !layout.geometry.isEmpty() && restoreGeometry(layout.geometry);
}

void BillOfMaterialsWindow::fitColumns() {
  // Once, and on request: widths set by the user are theirs.
  if (columnsFitted_) return;
  columnsFitted_ = model_->rowCount() > 0;
  table_->resizeColumnsToContents();
  fitHeaders();
  // The name and the sizes get the room first; very long size lists and errors would still
  // push the numbers out of sight, and their tooltip has them whole.
  const int digit = table_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  const std::pair<int, int> widest[] = {{BillTableModel::kName, 48},
                                        {BillTableModel::kSizes, 56},
                                        {BillTableModel::kProfile, 32},
                                        {BillTableModel::kError, 40}};
  for (const auto& [column, characters] : widest)
    table_->setColumnWidth(column, std::min(table_->columnWidth(column), digit * characters));
}

void BillOfMaterialsWindow::fitHeaders() {
  // Every header whole, "№" too, at any font size, and the price's when it says "без НДС".
  QHeaderView* header = table_->horizontalHeader();
  const int padding =
      2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
  for (int column = 0; column < BillTableModel::kColumnCount; ++column) {
    const QString caption = model_->headerData(column, Qt::Horizontal).toString();
    table_->setColumnWidth(column,
                           std::max(table_->columnWidth(column),
                                    header->fontMetrics().horizontalAdvance(caption) + padding));
  }
}
