/*
 * Drives the bill window through the calculator's own controls and checks what its table, totals,
 * menus and plan windows then show. A started session supplies the calculator's window and the
 * bill window; a test sets up a page, PressAdd() sends the add keys, and Cell() reads the
 * resulting row back from the table model. Expected volumes and masses are mostly read from the
 * page's own fields, so the page and the bill are held to one another and not to fixed numbers.
 * Tests share the saved list's path and the clipboard, which are cleared before each of them.
 * Where a restart matters, saveNow() has to come first, and then a second window is built that
 * reads the file.
 */
#include "bill_window/bill_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include "bill_of_materials/trade_name.h"
#include "bill_window/bill_table_model.h"
#include "bill_window_steps.h"
#include "foundation/decimal_text.h"
#include "started_session.h"
#include "support/modal_box_answerer.h"
#include "support/own_home.h"
#include "support/sample_bill_rows.h"
#include "window_shell/multi_row_tab_widget.h"

// The bill window driven from the calculator's window, as the user would: adding, editing,
// undoing and the menus.

using namespace bill_window_test;

// Qt Test runs the private slots as tests, except for the special names: initTestCase() runs once,
// init() runs before every test, and a slot ending in _data fills the table for the test of the
// same name. A new test therefore has to be a private slot to be run.
class BillWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once and before the first init(), so the home is set up by the time init() asks for the
  // storage path and removes files there.
  void initTestCase() { UseOwnHome(); }

  // Also runs before each data row, not just each test. The checks for exactly one row after one
  // add depend on it, as a list kept from the row before would be loaded and counted too.
  void init() { StartWithoutSavedList(); }

  // The page is the name handed to showPage(), the two field columns are the names by which the
  // test looks up that page's volume and mass edits, and the key travels as an int that the test
  // casts back to Qt::Key.
  void addedRowShowsWhatThePageShows_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("volumeField");
    QTest::addColumn<QString>("massField");
    QTest::addColumn<int>("key");
    QTest::newRow("round tube") << "Труба"
                                << "V"
                                << "m" << int(Qt::Key_Return);
    // This row uses Key_Enter, the keypad's key, while the others use Key_Return. Qt treats them
    // as two different keys, so Ctrl with each has to be checked.
    QTest::newRow("rebar, keypad Enter") << "Арматура"
                                         << "va"
                                         << "ma" << int(Qt::Key_Enter);
    QTest::newRow("I-beam, other family") << "Двутавр"
                                          << "vdv"
                                          << "mdv" << int(Qt::Key_Return);
    QTest::newRow("sphere by radius") << "Шар"
                                      << "vsh"
                                      << "msh" << int(Qt::Key_Return);
    QTest::newRow("pyramid") << "Пирамида"
                             << "vp"
                             << "mp" << int(Qt::Key_Return);
  }

  // Changes something on some of the pages, notes the volume and mass shown there, adds the page
  // and expects the same texts in the new row. Comparing text and not numbers also holds the bill
  // to the page's rounding and decimal comma.
  void addedRowShowsWhatThePageShows() {
    QFETCH(QString, page);
    QFETCH(QString, volumeField);
    QFETCH(QString, massField);
    QFETCH(int, key);
    ModalBoxAnswerer answerer;
    StartedSession started;
    started.showPage(page);
    // Both lists are moved off their starting entries, so a row built from the page's defaults
    // would not pass for the chosen one. The check for index 1 proves that the key press reached
    // the family list before the grade is picked.
    if (page == QStringLiteral("Двутавр")) {
      QComboBox* family = started.list("DvutavrTip");
      family->setFocus();
      QTest::keyClick(family, Qt::Key_Down);
      QCOMPARE(family->currentIndex(), 1);
      QComboBox* grades = started.list("ddv");
      grades->setFocus();
      QTest::keyClick(grades, Qt::Key_Down);
    } else if (page == QStringLiteral("Шар")) {
      // The mode is switched before the size is typed, so the row has to follow the radius and not
      // the sphere's diameter. The value 12,5 also passes a decimal comma through to the bill.
      started.clickMode("RadioGroup3", 1);
      TypeInto(started.edit("rsh"), QStringLiteral("12,5"));
    } else if (page == QStringLiteral("Труба")) {
      TypeInto(started.edit("n"), QStringLiteral("3"));
    }
    // Both texts must be non-empty: an empty cell would equal an empty field, and the comparisons
    // below would prove nothing.
    const QString volume = started.edit(volumeField.toLatin1().constData())->text();
    const QString mass = started.edit(massField.toLatin1().constData())->text();
    QVERIFY(!volume.isEmpty());
    QVERIFY(!mass.isEmpty());

    PressAdd(started, static_cast<Qt::Key>(key));
    BillOfMaterialsWindow* bill = started.billWindow();
    QCOMPARE(bill->model()->rowCount(), 1);
    QVERIFY(bill->isVisible());
    QCOMPARE(Cell(bill, 0, BillTableModel::kPage), page);
    QCOMPARE(Cell(bill, 0, BillTableModel::kVolume), volume);
    QCOMPARE(Cell(bill, 0, BillTableModel::kMass), mass);
    QCOMPARE(Cell(bill, 0, BillTableModel::kError), QString());
    // The row just added is left as the one selected row, so commands that work on the selection
    // have a row to act on straight away.
    QCOMPARE(bill->table()->selectionModel()->selectedRows().size(), 1);
    QVERIFY(answerer.boxes.isEmpty());
  }

  // The timer is armed before the menu is asked for, because the request does not return until the
  // menu closes. The lambda notes each item's text, and the check after it prints that list if the
  // wanted item is missing.
  void contextMenuOfAResultFieldAdds() {
    StartedSession started;
    started.showPage(QStringLiteral("Арматура"));
    QLineEdit* mass = started.edit("ma");
    QStringList offered;
    // The menu runs its own loop; pick the item from inside it.
    QTimer::singleShot(50, [&offered] {
      // With no menu open this is null and the lambda returns early. The list of offered items
      // then stays empty, and the check below fails with a message and not with a crash.
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) {
        offered << action->text();
        if (action->text() == QStringLiteral("Добавить в спецификацию")) {
          // The popup is closed before the action runs, so the row is added with no menu holding
          // the keyboard and mouse.
          menu->close();
          action->trigger();
        }
      }
      menu->close();
    });
    // The signal is emitted directly in place of a right click; the point is in the field's own
    // coordinates.
    emit mass->customContextMenuRequested(QPoint(3, 3));
    QVERIFY2(offered.contains(QStringLiteral("Добавить в спецификацию")),
             qPrintable(offered.join(QLatin1Char('|'))));
    BillOfMaterialsWindow* bill = started.billWindow();
    QCOMPARE(bill->model()->rowCount(), 1);
    QCOMPARE(Cell(bill, 0, BillTableModel::kMass), mass->text());
  }

  void closingTheMainWindowClosesTheBillWindow() {
    StartedSession started;
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    QVERIFY(bill->isVisible());
    QVERIFY(bill->isWindow());
    // Qt closes a child together with its parent, but this window has none. The last check
    // therefore shows that closing the main window is passed on to it.
    QVERIFY(!bill->parentWidget());
    started.window().close();
    QVERIFY(!bill->isVisible());
  }

  // Emptying one diameter leaves the tube page without a result. The add must then change neither
  // the bill nor the page: field texts, window size and current page are compared before and
  // after, and the reason goes to the status line and not to a message box.
  void pageWithoutAResultAddsNothingAndSaysWhy() {
    ModalBoxAnswerer answerer;
    StartedSession started;
    TypeInto(started.edit("d1"), QString());
    // Taken after d1 was emptied, so the comparison covers what the add does and not the typing.
    const QStringList before = AllEditTexts(started.window());
    const QSize size = started.window().size();
    const int page = started.window().pageControl()->currentIndex();

    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    QCOMPARE(bill->model()->rowCount(), 0);
    QVERIFY2(bill->statusText().startsWith(QStringLiteral("Не добавлено: ")),
             qPrintable(bill->statusText()));
    // The text must be longer than its fixed beginning, so a refusal that gives no reason fails
    // here.
    QVERIFY(bill->statusText().size() > QStringLiteral("Не добавлено: ").size());
    QCOMPARE(AllEditTexts(started.window()), before);
    QCOMPARE(started.window().size(), size);
    QCOMPARE(started.window().pageControl()->currentIndex(), page);
    QVERIFY(!QFile::exists(BillOfMaterialsWindow::StoragePath()));
    QVERIFY(answerer.boxes.isEmpty());
  }

  void editingTheCountRecomputesTheRow() {
    ModalBoxAnswerer answerer;
    StartedSession started;
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    QCOMPARE(bill->model()->rowCount(), 1);

    // The same count goes into the row and then into the page, so the page works out the expected
    // volume and mass for 7 pieces.
    QVERIFY(bill->model()->setData(bill->model()->index(0, BillTableModel::kCount), "7"));
    TypeInto(started.edit("n"), QStringLiteral("7"));
    QCOMPARE(Cell(bill, 0, BillTableModel::kCount), QStringLiteral("7"));
    QCOMPARE(Cell(bill, 0, BillTableModel::kVolume), started.edit("V")->text());
    QCOMPARE(Cell(bill, 0, BillTableModel::kMass), started.edit("m")->text());

    // A count that cannot be read is kept, unlike a bad price or bad sizes: the row stays with "="
    // as typed, its error cell is filled and the totals count one row with an error. The status
    // line numbers rows from 1, so model row 0 is reported as row 1.
    bill->model()->setData(bill->model()->index(0, BillTableModel::kCount), "=");
    QCOMPARE(bill->model()->rowCount(), 1);
    QCOMPARE(Cell(bill, 0, BillTableModel::kCount), QStringLiteral("="));
    QVERIFY(!Cell(bill, 0, BillTableModel::kError).isEmpty());
    QVERIFY(bill->totalsText().contains(QStringLiteral("строк с ошибкой: 1")));
    QCOMPARE(bill->statusText(),
             QStringLiteral("Строка 1: ") + Cell(bill, 0, BillTableModel::kError));

    // A price that is no price leaves the row alone and says so.
    const BillOfMaterials kept = bill->bill();
    // Two decimal points make this no number. setData() returns false and the whole bill stays
    // equal to the copy taken just before.
    QVERIFY(!bill->model()->setData(bill->model()->index(0, BillTableModel::kPrice), "12.3.4"));
    QVERIFY(bill->bill() == kept);
    QVERIFY(bill->statusText().startsWith(QStringLiteral("Цена не изменена")));
    QVERIFY(answerer.boxes.isEmpty());
  }

  void priceAndSizesEditsAreApplied() {
    StartedSession started;
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    BillTableModel* model = bill->model();
    // Typed with a plain space and one decimal, the price is shown in its standard form: "100
    // 000,5" becomes "100 000,50", with a no-break space between the thousands and two decimals.
    QVERIFY(model->setData(model->index(0, BillTableModel::kPrice), "100 000,5"));
    QCOMPARE(Cell(bill, 0, BillTableModel::kPrice), QStringLiteral("100\u00A0000,50"));
    QVERIFY(!Cell(bill, 0, BillTableModel::kCost).isEmpty());

    const QString sizes = Cell(bill, 0, BillTableModel::kSizes);
    QVERIFY(sizes.contains(QStringLiteral("Внешний диаметр 17 мм")));
    // Sizes are edited as field=value pairs, though the column shows them in words. All three of
    // the tube's sizes are given here, and typing the same ones into the page yields the mass to
    // expect.
    QVERIFY(model->setData(model->index(0, BillTableModel::kSizes),
                           QStringLiteral("l=2, d1=10, d2=20")));
    TypeInto(started.edit("l"), QStringLiteral("2"));
    TypeInto(started.edit("d1"), QStringLiteral("10"));
    TypeInto(started.edit("d2"), QStringLiteral("20"));
    QCOMPARE(Cell(bill, 0, BillTableModel::kMass), started.edit("m")->text());

    const BillOfMaterials kept = bill->bill();
    // With d1 and d2 left out the edit is refused as a whole; the length is not applied on its
    // own, and the row keeps its earlier sizes.
    QVERIFY(!model->setData(model->index(0, BillTableModel::kSizes), QStringLiteral("l=2")));
    QVERIFY(bill->bill() == kept);
    QVERIFY(bill->statusText().startsWith(QStringLiteral("Размеры не изменены")));
  }

  void profileIsPickedFromThePagesList() {
    ModalBoxAnswerer answerer;
    StartedSession started;
    started.showPage(QStringLiteral("Арматура"));
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    const QModelIndex profile = bill->model()->index(0, BillTableModel::kProfile);
    bill->table()->setCurrentIndex(profile);
    bill->table()->edit(profile);
    // The view creates a cell's editor as a child of its viewport, and only once edit() has been
    // called, so the box cannot be looked up any earlier.
    auto* box = bill->table()->viewport()->findChild<QComboBox*>();
    QVERIFY(box);
    QComboBox* grades = started.list("da");
    QCOMPARE(box->count(), grades->count());
    for (int i = 0; i < grades->count(); ++i) QCOMPARE(box->itemText(i), grades->itemText(i));
    QCOMPARE(box->currentText(), grades->currentText());

    // The page's list has not moved yet, so two entries on from its current index is the grade
    // that the two Down keys below will reach. The cell and the page can then be compared on the
    // same choice.
    box->setCurrentIndex(grades->currentIndex() + 2);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::qWait(0);  // the editor is committed from the event loop
    grades->setFocus();
    QTest::keyClick(grades, Qt::Key_Down);
    QTest::keyClick(grades, Qt::Key_Down);
    QCOMPARE(Cell(bill, 0, BillTableModel::kProfile), grades->currentText());
    QCOMPARE(Cell(bill, 0, BillTableModel::kMass), started.edit("ma")->text());
    QVERIFY(answerer.boxes.isEmpty());
  }

  // Four copies of the bill mark the steps: one row, two rows, the second row's count changed to
  // 5, and the first row removed. Undo and redo must land on exactly these states. The copies are
  // values, so later edits to the window's bill leave them as they were.
  void undoAndRedoEveryChange() {
    StartedSession started;
    PressAdd(started);
    const BillOfMaterials one = started.billWindow()->bill();
    started.showPage(QStringLiteral("Арматура"));
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    const BillOfMaterials two = bill->bill();
    QCOMPARE(two.Size(), std::size_t{2});

    bill->model()->setData(bill->model()->index(1, BillTableModel::kCount), "5");
    const BillOfMaterials edited = bill->bill();
    QCOMPARE(edited.Items()[1].inputs.count, std::string("5"));

    SelectRow(bill, 0);
    bill->removeSelected();
    const BillOfMaterials removed = bill->bill();
    QCOMPARE(removed.Size(), std::size_t{1});
    // With row 0 gone, the edited rebar row moves up to index 0 with its count of 5 intact.
    QVERIFY(removed.Items()[0] == edited.Items()[1]);

    bill->undo();
    QVERIFY(bill->bill() == edited);
    bill->undo();
    QVERIFY(bill->bill() == two);
    bill->undo();
    QVERIFY(bill->bill() == one);
    bill->redo();
    QVERIFY(bill->bill() == two);

    // Through the window's keys, and the saved file follows.
    bill->activateWindow();
    // Shortcuts work only in the active window, so the keys below would do nothing without this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(bill));
    // The bill stands at two rows here. Ctrl+Y redoes the count edit, Ctrl+Shift+Z redoes the
    // removal, and Ctrl+Z undoes the removal again, which leaves the edited state to be saved.
    QTest::keyClick(bill->table(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(bill->bill() == edited);
    QTest::keyClick(bill->table(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(bill->bill() == removed);
    QTest::keyClick(bill->table(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(bill->bill() == edited);
    QVERIFY(bill->saveNow());  // the saves are gathered; a restart would find them written
    BillOfMaterialsWindow restarted;
    QVERIFY(restarted.bill() == edited);
  }

  // Starting from first, second, the moves give: up, no change; down, second, first; down, no
  // change; up, the original order. The final undo takes back that last move, so second is on top
  // again.
  void rowsMoveUpAndDown() {
    StartedSession started;
    PressAdd(started);
    started.showPage(QStringLiteral("Пирамида"));
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    const BillOfMaterials original = bill->bill();
    const BillItem first = original.Items()[0];
    const BillItem second = original.Items()[1];

    SelectRow(bill, 0);
    bill->moveSelected(-1);  // already at the top
    QVERIFY(bill->bill() == original);
    bill->moveSelected(1);
    QVERIFY(bill->bill().Items()[0] == second);
    QVERIFY(bill->bill().Items()[1] == first);
    // The selection travels with the moved row. If it stayed on row 0, the next moveSelected()
    // would act on the other item.
    QCOMPARE(bill->table()->selectionModel()->selectedRows().value(0).row(), 1);
    bill->moveSelected(1);  // already at the bottom
    QVERIFY(bill->bill().Items()[1] == first);
    bill->moveSelected(-1);
    QVERIFY(bill->bill() == original);
    bill->undo();
    QVERIFY(bill->bill().Items()[0] == second);
  }

  // One data row per page, with the wording of its name and of its sizes. On the opening tube
  // page, for example, {d2} is replaced by 17 and the last part of the sizes reads "Внешний
  // диаметр 17 мм".
  void nameAndSizesColumnsOnEveryPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");  // {field} stands for the page's text of that field
    QTest::addColumn<QString>("sizes");
    QTest::newRow("tube") << "Труба"
                          << "Труба {d2}×{h}, {Material}"
                          << "Длина {l} м; Внутренний диаметр {d1} мм; Внешний диаметр {d2} мм";
    QTest::newRow("profile tube")
        << "Профильная труба"
        << "Труба профильная {aprof}×{bprof}×{hprof}, {MaterialProf}"
        << "Длина {lprof} м; Ширина {aprof} мм; Высота {bprof} мм; Толщина стенки {hprof} мм";
    QTest::newRow("bar") << "Пруток"
                         << "Круг {ds}, {MaterialS}"
                         << "Длина {ls} м; Диаметр {ds} мм";
    // The name puts the height {bl} before the width {al}, while the sizes column lists width
    // first. The two orders differ on purpose of the wording, so neither can be built from the
    // other by copying.
    QTest::newRow("strip") << "Лента, лист, плита, прямоугольный стержень"
                           << "Лист {bl}×{al}, {MaterialL}"
                           << "Длина {ll} м; Ширина {al} мм; Высота {bl} мм";
    // Rebar, like the channel and the I-beam below, is named by its profile alone, with no
    // material, and the length is its single size.
    QTest::newRow("rebar") << "Арматура"
                           << "Арматура {da}"
                           << "Длина {la} м";
    QTest::newRow("angle")
        << "Уголок"
        << "Уголок {agp}×{bgp}×{hgp}, {MaterialGP}"
        << "Длина {lgp} м; Ширина {agp} мм; Высота {bgp} мм; Толщина полки {hgp} мм";
    QTest::newRow("hexagon") << "Шестигранник"
                             << "Шестигранник {d6}, {Material6}"
                             << "Длина {l6} м; Размер {d6} мм";
    QTest::newRow("channel") << "Швеллер"
                             << "Швеллер {sshvel}"
                             << "Длина {lshvel} м";
    QTest::newRow("I-beam") << "Двутавр"
                            << "Двутавр {ddv}"
                            << "Длина {ldv} м";
    QTest::newRow("sphere") << "Шар"
                            << "Шар {dsh}, {MaterialSh}"
                            << "Диаметр {dsh} мм";
    QTest::newRow("cone") << "Конус"
                          << "Конус Ø{dk}, H {hk}, {MaterialK}"
                          << "Высота {hk} мм; Диаметр основания {dk} мм";
    QTest::newRow("pyramid")
        << "Пирамида"
        << "Пирамида, сторон {np}, основание {ap}, H {hp}, {MaterialP}"
        << "Высота {hp} мм; Количество сторон основания {np}; Длина основания {ap} мм";
  }

  void nameAndSizesColumnsOnEveryPage() {
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, sizes);
    StartedSession started;
    started.showPage(page);
    // Replaces the first placeholder with the page's text and searches again from the start until
    // none is left. A name in the data must belong to a line edit or a combo box, since anything
    // that is not an edit is read as a combo box. List entries are trimmed before they are
    // compared.
    const auto filled = [&started](QString text) {
      const QRegularExpression field(QStringLiteral("\\{(\\w+)\\}"));
      for (QRegularExpressionMatch m = field.match(text); m.hasMatch(); m = field.match(text)) {
        QWidget* widget = started.widget(m.captured(1).toLatin1().constData());
        QString shown = qobject_cast<QLineEdit*>(widget)
                            ? qobject_cast<QLineEdit*>(widget)->text()
                            : qobject_cast<QComboBox*>(widget)->currentText().trimmed();
        text.replace(m.capturedStart(), m.capturedLength(), shown);
      }
      return text;
    };
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    QCOMPARE(bill->model()->rowCount(), 1);
    QCOMPARE(Cell(bill, 0, BillTableModel::kName), filled(name));
    QCOMPARE(Cell(bill, 0, BillTableModel::kSizes), filled(sizes));
    // The equals sign belongs to the form in which sizes are typed, such as "l=2"; the column
    // itself must show words.
    QVERIFY(!Cell(bill, 0, BillTableModel::kSizes).contains(QLatin1Char('=')));
    // The header names the columns by what they hold, never by field codes.
    QCOMPARE(bill->model()->headerData(BillTableModel::kName, Qt::Horizontal).toString(),
             QStringLiteral("Наименование"));
  }

  // A save that fails is a warning that stays, through later actions, until a save succeeds.
  void aNewListAsksFirstAndCanBeUndone() {
    StartedSession started;
    PressAdd(started);
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    const BillOfMaterials two = bill->bill();
    {
      // Each answerer lives in a block of its own, so the one saying No is gone before the one
      // saying Yes takes over.
      ModalBoxAnswerer no(QMessageBox::No);
      bill->newList();
      QCOMPARE(no.boxes.size(), 1);
    }
    QVERIFY(bill->bill() == two);
    {
      ModalBoxAnswerer yes(QMessageBox::Yes);
      bill->newList();
    }
    QCOMPARE(bill->model()->rowCount(), 0);
    // A single undo brings back both rows, so clearing the list counts as one step and not one per
    // row.
    bill->undo();
    QVERIFY(bill->bill() == two);
  }

  // Every action can be found in the menus, with its keys.
  void theMenusOfferEveryAction() {
    StartedSession started;
    BillOfMaterialsWindow* bill = started.billWindow();
    QStringList found;
    // Menu titles are noted as plain text and items as text, a bar and the keys, so an item
    // without a shortcut ends in a bare bar, as "PDF…|" does. toString() gives the portable form
    // by default, so "Ctrl+N" does not depend on the system's language.
    for (QAction* menu : bill->menuBar()->actions()) {
      found << menu->text();
      for (QAction* action : menu->menu()->actions()) {
        // What the user can see and pick.
        if (!action->isSeparator() && action->isVisible())
          found << action->text() + QLatin1Char('|') + action->shortcut().toString();
      }
    }
    for (const char* wanted :
         {"&Файл", "&Правка", "&Вид", "Новый список|Ctrl+N", "Открыть…|Ctrl+O", "Экспорт в Excel…|",
          "PDF…|", "Печать…|Ctrl+P", "Отменить|Ctrl+Z", "Повторить|Ctrl+Y",
          "Добавить в спецификацию|Ctrl+Return", "Спецификация|Ctrl+L", "Раскрой…|Ctrl+R"}) {
      QVERIFY2(found.contains(QString::fromUtf8(wanted)),
               qPrintable(found.join(QLatin1Char('\n'))));
    }
  }

  // "Раскрой…" opens the cut plan for the bill's linear rows, a window of its own.
  void theCutPlanOpensForTheBill() {
    StartedSession started;
    PressAdd(started);  // the opening tube, a linear row
    BillOfMaterialsWindow* bill = started.billWindow();
    // The action is looked up by object name, which here is the same as its caption.
    QAction* cut = bill->findChild<QAction*>(QStringLiteral("Раскрой…"));
    QVERIFY(cut);
    cut->trigger();
    QWidget* plan = nullptr;
    // The plan is a window of its own, so it is searched for among the top-level widgets. Only a
    // visible one counts, as a hidden window would not show that the action opened it.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QStringLiteral("cutPlanWindow") && top->isVisible()) plan = top;
    }
    QVERIFY(plan);
    QVERIFY(plan->findChild<QWidget*>(QStringLiteral("group0")));
    plan->close();
  }

  // "Раскрой листа…" stands right after "Раскрой…" wherever that is offered, is enabled while
  // the bill has strip, sheet or plate rows, and opens the sheet plan for them.
  void theSheetPlanOpensForTheBillsSheetRows() {
    StartedSession started;
    PressAdd(started);  // the opening tube: no sheet
    BillOfMaterialsWindow* bill = started.billWindow();
    QAction* barCut = bill->findChild<QAction*>(QStringLiteral("Раскрой…"));
    QAction* sheetCut = bill->findChild<QAction*>(QStringLiteral("Раскрой листа…"));
    QVERIFY(barCut && sheetCut);
    QCOMPARE(sheetCut->shortcut().toString(), QStringLiteral("Ctrl+Shift+R"));
    // True only if the sheet action is the very next one after the bar action. If the bar action
    // is missing, indexOf() gives -1 and the answer is false.
    const auto followsBarCut = [&](QWidget* widget) {
      const QList<QAction*> actions = widget->actions();
      const qsizetype at = actions.indexOf(barCut);
      return at >= 0 && at + 1 < actions.size() && actions[at + 1] == sheetCut;
    };
    QVERIFY(followsBarCut(bill->findChild<QToolBar*>(QStringLiteral("toolbar"))));
    QVERIFY(followsBarCut(bill->table()));
    QVERIFY(followsBarCut(bill->menuBar()->actions().at(0)->menu()));  // Файл
    // Each toolbar button stays one action, none turned into a menu.
    for (QToolButton* button : bill->findChildren<QToolButton*>())
      QVERIFY2(button->actions().size() <= 1, qPrintable(button->text()));
    QVERIFY(!sheetCut->isEnabled());

    // A strip 1,2 m long, 800 mm wide and 6 mm high, added without going through the page. The
    // values are texts with a decimal comma, as a user would type them.
    QVERIFY(bill->addRow({PageId::Strip,
                          "Сталь Ст 3",
                          "",
                          0,
                          {{FieldId::ll, "1,2"}, {FieldId::al, "800"}, {FieldId::bl, "6"}},
                          "3",
                          {}}));
    QVERIFY(sheetCut->isEnabled());
    sheetCut->trigger();
    QWidget* plan = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QStringLiteral("sheetPlanWindow") && top->isVisible()) plan = top;
    }
    QVERIFY(plan);
    QVERIFY(plan->findChild<QWidget*>(QStringLiteral("group0")));
    // The bill holds a tube and a strip, yet the plan has a single group: the tube must not get
    // one here.
    QVERIFY(!plan->findChild<QWidget*>(QStringLiteral("group1")));
    plan->close();
    // Undo takes the strip away and leaves the tube, so the action has to go back to disabled even
    // though the bill is not empty.
    bill->undo();
    QVERIFY(!sheetCut->isEnabled());
  }

  // The offers stand in their order wherever plans are offered, each enabled while the bill
  // gives it something, and open for the bill as it is; every change of the rows is told.
  void plansAreOfferedInTheirOrderAndFollowTheBill() {
    std::vector<std::pair<std::size_t, QWidget*>> opened;  // the bill's rows, and beside whom
    // Both offers share this callback. It records how many rows the bill had when the plan was
    // opened, which tells a current bill from a stale one, and which window was passed along.
    const auto open = [&opened](const BillOfMaterials& bill, QWidget* near) {
      opened.emplace_back(bill.Size(), near);
    };
    // The first offer has an empty condition and the second asks for at least one row. On an empty
    // bill the first is therefore enabled and the second is not, as checked further down.
    BillOfMaterialsWindow window(
        {{QStringLiteral("Один…"), QKeySequence(Qt::CTRL | Qt::Key_1), QString(), {}, open},
         {QStringLiteral("Другой…"), QKeySequence(Qt::CTRL | Qt::Key_2),
          QStringLiteral("Только для непустого списка"),
          [](const BillOfMaterials& bill) { return bill.Size() > 0; }, open}});
    const std::vector<QAction*>& plans = window.planActions();
    QCOMPARE(plans.size(), std::size_t{2});
    QCOMPARE(plans[0]->text(), QStringLiteral("Один…"));
    QCOMPARE(plans[1]->shortcut().toString(), QStringLiteral("Ctrl+2"));
    QCOMPARE(plans[1]->toolTip(), QStringLiteral("Только для непустого списка"));
    // Right after what comes before them (a separator aside), in their order, in each place.
    const auto offersAfter = [&](QWidget* widget, const QString& before) {
      // Finds the action with the given caption, steps over any separators after it and expects
      // the two plans next. The index stays at -1 when the caption is not found, which makes the
      // result false and keeps the list from being read out of range.
      const QList<QAction*> actions = widget->actions();
      qsizetype at = -1;
      for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->text() == before) at = i;
      }
      while (at >= 0 && at + 1 < actions.size() && actions[at + 1]->isSeparator()) ++at;
      return at >= 0 && at + 2 < actions.size() && actions[at + 1] == plans[0] &&
             actions[at + 2] == plans[1];
    };
    QVERIFY(offersAfter(window.findChild<QToolBar*>(QStringLiteral("toolbar")),
                        QStringLiteral("Печать…")));
    QVERIFY(offersAfter(window.table(), QStringLiteral("Повторить")));
    QVERIFY(offersAfter(window.menuBar()->actions().at(0)->menu(), QStringLiteral("Печать…")));
    QVERIFY(plans[0]->isEnabled());
    QVERIFY(!plans[1]->isEnabled());

    // The spy counts only signals sent after it is attached, so it has to come before the first
    // change. One add must give one signal, and the undo brings the count to two.
    QSignalSpy changed(&window, &BillOfMaterialsWindow::billChanged);
    QVERIFY(window.addRow(SteelTube("1,45", "37")));
    QCOMPARE(changed.size(), 1);
    QVERIFY(plans[1]->isEnabled());
    plans[1]->trigger();
    QCOMPARE(opened.size(), std::size_t{1});
    QCOMPARE(opened[0], (std::pair<std::size_t, QWidget*>(1, &window)));
    window.undo();
    QCOMPARE(changed.size(), 2);
    QVERIFY(!plans[1]->isEnabled());
    // The first plan opens on the empty bill too and is given 0 rows, the state after the undo and
    // not the one row seen earlier.
    plans[0]->trigger();
    QCOMPARE(opened.back(), (std::pair<std::size_t, QWidget*>(0, &window)));
  }

  void theVatRateAndThePricesModeChangeTheTotals() {
    StartedSession started;
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    QVERIFY(bill->model()->setData(bill->model()->index(0, BillTableModel::kPrice), "120000"));
    // The price is set first because a row has a cost to read only once it has a price.
    const std::int64_t cost = *bill->bill().Items()[0].result.costKopecks;
    QVERIFY(bill->totalsText().contains(QStringLiteral("в т. ч. НДС 20 %")));
    auto* rate = bill->findChild<QSpinBox*>(QStringLiteral("vatRate"));
    auto* included = bill->findChild<QComboBox*>(QStringLiteral("vatIncluded"));
    rate->setValue(0);
    QVERIFY(bill->totalsText().contains(QStringLiteral("в т. ч. НДС 0 %: 0,00 руб")));
    rate->setValue(10);
    // Index 1 of the list means prices without VAT; the starting choice has the tax inside the
    // price.
    included->setCurrentIndex(1);
    QCOMPARE(bill->bill().Vat(), (VatSettings{10, false}));
    // The expected sum is worked out from the cost read before the rate and mode were changed. At
    // 10 % on top, a cost of 1000 roubles would make 1100 to pay.
    const auto vat = ComputeVat(cost, {10, false});
    QVERIFY(vat);
    const QString payable = QString::fromStdString(GroupedMoneyText(vat->payable));
    QVERIFY2(bill->totalsText().contains(QStringLiteral("Всего к оплате: ") + payable),
             qPrintable(bill->totalsText()));
    QVERIFY(vat->payable > cost);  // the tax is added on top now
    QCOMPARE(bill->model()->headerData(BillTableModel::kPrice, Qt::Horizontal).toString(),
             QStringLiteral("Цена за тонну без НДС, руб"));
    QVERIFY(bill->saveNow());
    BillOfMaterialsWindow restarted;
    // The rate and the mode are saved with the list, so a new window starts with both and not with
    // the initial 20 % included.
    QCOMPARE(restarted.bill().Vat(), (VatSettings{10, false}));
  }

  void ctrlCCopiesTheSelectedRowsAsTabSeparatedText() {
    StartedSession started;
    PressAdd(started);
    started.showPage(QStringLiteral("Арматура"));
    PressAdd(started);
    started.showPage(QStringLiteral("Пирамида"));
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    bill->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(bill));
    bill->table()->setFocus();
    // Adding leaves the new row selected, so the selection is emptied first. The two select()
    // calls then add rows 0 and 2 without clearing each other, which leaves a gap that the copy
    // must respect.
    bill->table()->clearSelection();
    bill->table()->selectionModel()->select(
        bill->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    bill->table()->selectionModel()->select(
        bill->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(bill->table(), Qt::Key_C, Qt::ControlModifier);

    // Empty parts are dropped so that a line break at the end of the text does not count as a
    // third line.
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
      const int row = i == 0 ? 0 : 2;
      const QStringList cells = lines[i].split(QLatin1Char('\t'));
      QCOMPARE(cells.size(), int(BillTableModel::kColumnCount));
      // A copied row keeps its number from the table: the two lines carry 1 and 3, not 1 and 2.
      QCOMPARE(cells[BillTableModel::kNumber],
               row == 0 ? QStringLiteral("1") : QStringLiteral("3"));
      QCOMPARE(cells[BillTableModel::kPage], Cell(bill, row, BillTableModel::kPage));
      QCOMPARE(cells[BillTableModel::kMass], Cell(bill, row, BillTableModel::kMass));
      // The mass is copied with a decimal comma, just as the table shows it, so no point may
      // appear in it.
      QVERIFY(!cells[BillTableModel::kMass].contains(QLatin1Char('.')));
    }
  }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(BillWindowTest)
#include "bill_window_test.moc"
