#pragma once

// What the bill window tests share: typing, adding the page, reading cells.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "bill_window/bill_table_model.h"
#include "bill_window/bill_window.h"
#include "started_window.h"

namespace bill_window_test {

// The damaged saved lists put aside beside the list, oldest first.
inline QStringList ListsPutAside() {
  const QFileInfo saved(BillOfMaterialsWindow::StoragePath());
  QStringList paths;
  for (const QString& name : QDir(saved.absolutePath())
                                 .entryList({saved.fileName() + QStringLiteral(".unreadable*")},
                                            QDir::Files, QDir::Name)) {
    paths << saved.absolutePath() + QLatin1Char('/') + name;
  }
  return paths;
}

// Each test starts as a first run would: no list kept from before, an empty clipboard.
inline void StartWithoutSavedList() {
  QFile::remove(BillOfMaterialsWindow::StoragePath());
  for (const QString& aside : ListsPutAside()) QFile::remove(aside);
  QApplication::clipboard()->clear();
}

inline void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Ctrl+Return belongs to the main window, which the user brings back to the front first.
inline void PressAdd(StartedWindow& started, Qt::Key key = Qt::Key_Return) {
  started.window().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&started.window()));
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &started.window();
  QTest::keyClick(target, key, Qt::ControlModifier);
}

inline QString Cell(BillOfMaterialsWindow* bill, int row, int column) {
  return bill->model()->index(row, column).data().toString();
}

inline QStringList AllEditTexts(QWidget& window) {
  QStringList texts;
  for (QLineEdit* edit : window.findChildren<QLineEdit*>())
    texts << edit->objectName() + QLatin1Char('=') + edit->text();
  return texts;
}

inline void SelectRow(BillOfMaterialsWindow* bill, int row) {
  bill->table()->selectionModel()->setCurrentIndex(
      bill->model()->index(row, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace bill_window_test
