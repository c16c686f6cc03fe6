/*
 * Opens the main window and compares its frame, place, font, start results, lists and lazily made
 * pages with values written out here. Each test builds its own window, so no test depends on
 * another or on their order. Most go through StartedWindow, which hands out widgets by field name
 * and counts how often a handler ran; the last one builds a bare MainWindow to see the state
 * before the first activation. Functions ending in _data supply the rows that the test of the same
 * name fetches by column name.
 */
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "started_window.h"
#include "window_shell/design_scale.h"
#include "window_shell/multi_row_tab_widget.h"

// The window as it opens: its frame, its place, and twelve pages computed by one fill.
class WindowStartupTest : public QObject {
  Q_OBJECT

 private slots:
  void frameIsFixedWithCloseButtonOnly() {
    StartedWindow started;
    MainWindow& window = started.window();
    const DesignScale scale = DesignScale::ForPrimaryScreen();
    QCOMPARE(window.windowTitle(), QStringLiteral("Калькулятор металлопроката"));
    // The design size goes through the same scale as the window, so the expected size fits
    // whatever screen the test runs on.
    QCOMPARE(window.size(), QSize(scale(549), scale(381)));
    // Equal limits are what makes the frame fixed: no drag can resize it.
    QCOMPARE(window.minimumSize(), window.maximumSize());

    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.parentWidget());  // its own taskbar entry
  }

  // The frame, title bar and borders included, sits in the middle of the desktop's free area.
  void opensCentredOnTheDesktop() {
    StartedWindow started;
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = started.window().frameGeometry();
    // The offscreen desktop frames its windows too, so a centred client area would not do.
    QVERIFY(frame.size() != started.window().size());
    // QRectF keeps the half pixel: a width of 550 from 0 has its centre at 275, while QRect would
    // round it to 274.
    const QPointF offCentre = QRectF(frame).center() - QRectF(desktop).center();
    // One pixel is allowed because the space left over may be odd: a frame 551 wide on 1280 leaves
    // 729, and 364 on one side puts it half a pixel off.
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QString("off by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
  }

  void usesTahomaAtTwelveDesignPixels() {
    StartedWindow started;
    const QFont font = started.window().font();
    // QFontInfo names the font really in use, while QFont::family() only repeats the request, so
    // this fails where Tahoma is replaced by another font.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    // pointSizeF() is -1 for a font sized in pixels, so the window's font has to be set in points.
    QCOMPARE(font.pointSizeF(), DesignScale::PointsFromDesignPixels(12));
  }

  void firstPageIsActive() {
    StartedWindow started;
    MultiRowTabWidget* tabs = started.window().pageControl();
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Труба"));
  }

  // A row names up to three widgets of one page, each followed by the text it must show: an input
  // computed from others, the volume and the mass. Texts are compared rather than numbers, so the
  // decimal comma and the missing trailing zeros count too: "1,52", not "1,520".
  void everyPageShowsItsStartResults_data() {
    QTest::addColumn<QString>("derived");
    QTest::addColumn<QString>("derivedText");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("volumeText");
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("massText");
    QTest::newRow("Труба") << "h"
                           << "2"
                           << "V"
                           << "94,2"
                           << "m"
                           << "0,735";
    QTest::newRow("Профильная труба") << ""
                                      << ""
                                      << "vprof"
                                      << "1216"
                                      << "mprof"
                                      << "9,485";
    QTest::newRow("Пруток") << "rs"
                            << "6,5"
                            << "vs"
                            << "132,665"
                            << "ms"
                            << "1,035";
    QTest::newRow("Лента") << ""
                           << ""
                           << "vl"
                           << "225"
                           << "ml"
                           << "1,755";
    QTest::newRow("Арматура") << ""
                              << ""
                              << "va"
                              << "7,07"
                              << "ma"
                              << "0,055";
    QTest::newRow("Уголок") << ""
                            << ""
                            << "vgp"
                            << "114"
                            << "mgp"
                            << "0,889";
    QTest::newRow("Шестигранник") << ""
                                  << ""
                                  << "v6"
                                  << "194,856"
                                  << "m6"
                                  << "1,52";
    QTest::newRow("Швеллер") << ""
                             << ""
                             << "vshvel"
                             << "1090"
                             << "mshvel"
                             << "8,556";
    QTest::newRow("Двутавр") << ""
                             << ""
                             << "vdv"
                             << "1200"
                             << "mdv"
                             << "9,42";
    QTest::newRow("Шар") << "rsh"
                         << "6,5"
                         << "vsh"
                         << "1,15"
                         << "msh"
                         << "0,009";
    QTest::newRow("Конус") << "rk"
                           << "6,5"
                           << "vk"
                           << "4,422"
                           << "mk"
                           << "0,034";
    QTest::newRow("Пирамида") << ""
                              << ""
                              << "vp"
                              << "0,52"
                              << "mp"
                              << "0,004";
  }

  void everyPageShowsItsStartResults() {
    QFETCH(QString, derived);
    QFETCH(QString, derivedText);
    QFETCH(QString, volume);
    QFETCH(QString, volumeText);
    QFETCH(QString, mass);
    QFETCH(QString, massText);
    // No page is picked here; the widgets are asked for by name straight after the start.
    StartedWindow started;
    QCOMPARE(started.edit(qPrintable(volume))->text(), volumeText);
    QCOMPARE(started.edit(qPrintable(mass))->text(), massText);
    // Rows without a computed input skip this part. Where there is one, it must be disabled too,
    // as its value comes from the other inputs.
    if (!derived.isEmpty()) {
      QLineEdit* field = started.edit(qPrintable(derived));
      QCOMPARE(field->text(), derivedText);
      QVERIFY(!field->isEnabled());
    }
  }

  void listsShowTheirDefaults_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("dropDownRows");
    // These nine lists must open alike, with the same entries, the same choice and the same
    // drop-down height, so they share one row text.
    for (const char* material : {"Material", "MaterialProf", "MaterialS", "MaterialL", "MaterialGP",
                                 "Material6", "MaterialSh", "MaterialK", "MaterialP"}) {
      // QTest stores a const char* as QString, which is why the name fits the QString column.
      QTest::newRow(material) << material << 76 << "Сталь Ст 3" << 36;
    }
    QTest::newRow("da") << "da" << 24 << "3" << 8;
    QTest::newRow("sshvel") << "sshvel" << 78 << "10П" << 8;
    QTest::newRow("DvutavrTip") << "DvutavrTip" << 5 << "Стальной горячекатаный" << 36;
    // The grade list is rebuilt at run time, so its 120 entries and its choice hold for the state
    // the window opens in.
    QTest::newRow("ddv") << "ddv" << 120 << "10" << 8;
  }

  void listsShowTheirDefaults() {
    QFETCH(QString, field);
    QFETCH(int, count);
    QFETCH(QString, selected);
    QFETCH(int, dropDownRows);
    StartedWindow started;
    QComboBox* list = started.list(qPrintable(field));
    QCOMPARE(list->count(), count);
    QCOMPARE(list->currentText(), selected);
    // This is an upper limit, so 36 also suits a list of only five entries.
    QCOMPARE(list->maxVisibleItems(), dropDownRows);
    QVERIFY(!list->isEditable());
  }

  // Only the page in front is made at start; another is made, filled from the form and put in
  // the Tab chain as it is first picked, whichever way it is picked.
  void pagesAreMadeWhenFirstPicked_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("firstStop");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("volumeText");
    // Pages count from 0: the I-beam is the ninth tab, so its index is 8.
    QTest::newRow("click, I-beam") << "click" << 8 << "ldv"
                                   << "vdv"
                                   << "1200";
    // Ctrl+Tab moves one page on from the first, so only page 1 can be expected in such a row.
    QTest::newRow("Ctrl+Tab, rectangular tube") << "ctrl+tab" << 1 << "MaterialProf"
                                                << "vprof"
                                                << "1216";
    QTest::newRow("click, pyramid") << "click" << 11 << "MaterialP"
                                    << "vp"
                                    << "0,52";
  }

  void pagesAreMadeWhenFirstPicked() {
    QFETCH(QString, how);
    QFETCH(int, page);
    QFETCH(QString, firstStop);
    QFETCH(QString, volume);
    QFETCH(QString, volumeText);
    StartedWindow started;
    MultiRowTabWidget* tabs = started.window().pageControl();
    QVERIFY(!tabs->widget(0)->findChildren<QLineEdit*>().isEmpty());
    // Starts at 1 because page 0 is the one in front, which the line above requires to be filled.
    // The others must still be bare widgets without children, or the test would not show that
    // picking makes them.
    for (int i = 1; i < tabs->count(); ++i) {
      QVERIFY2(tabs->widget(i)->children().isEmpty(), qPrintable(tabs->tabText(i)));
    }

    if (how == "click") {
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabRect(page).center());
    } else {
      // Sent to the widget that has the focus, not to the tabs, since the key must work from
      // inside a page.
      QTest::keyClick(started.window().focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    }
    QCOMPARE(tabs->currentIndex(), page);
    QWidget* shown = tabs->widget(page);
    // Searched under the picked page itself, so the widget is known to belong to it.
    auto* result = shown->findChild<QLineEdit*>(volume);
    QVERIFY(result);
    // True only if every parent is shown as well, so the page must really be in front.
    QVERIFY(result->isVisible());
    QCOMPARE(result->text(), volumeText);

    // Starting from the tab bar, one Tab must reach the page's first input. Qt chains widgets in
    // the order they are made, so widgets made this late need to be put in their place.
    tabs->tabBar()->setFocus();
    QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
    // Ends the test here if nothing has the focus; the next line would otherwise use a null
    // pointer.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), firstStop);
    // Picked again, the page is the same one, not made twice.
    tabs->setCurrentIndex(0);
    // Leaving and returning would run the making of the page again if it were not remembered; a
    // second copy would show as two widgets of the same name.
    tabs->setCurrentIndex(page);
    QCOMPARE(shown->findChildren<QLineEdit*>(volume).size(), 1);
  }

  // The fill appends to the lists, so a second activation must not run it again.
  void laterActivationsRunNothing() {
    StartedWindow started;
    // Taken before the extra activations, so that a wrong count at the start is not put down to
    // them.
    QCOMPARE(started.runs("CalcDv"), 1);
    QCOMPARE(started.runs("CalcProf"), 1);
    for (int i = 0; i < 3; ++i) {
      // The events are sent straight to the window, so the test needs no second window and no help
      // from a window manager.
      QEvent deactivate(QEvent::WindowDeactivate);
      QCoreApplication::sendEvent(&started.window(), &deactivate);
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(&started.window(), &activate);
    }
    // Gives the event loop time to run anything an activation put off until later; without it a
    // delayed second fill would go unnoticed.
    QTest::qWait(10);
    QCOMPARE(started.runs("CalcDv"), 1);
    QCOMPARE(started.runs("CalcProf"), 1);
    // A second fill would append the entries again and leave 152.
    QCOMPARE(started.list("Material")->count(), 76);
  }

  // Until the fill has run the handlers' lists are empty, so nothing typed may reach them.
  void windowTakesNoInputBeforeItsFirstActivation() {
    MainWindow window;  // built, never shown
    QLineEdit* length = window.findChild<QLineEdit*>("l");
    QVERIFY(length);
    // The field already shows its start text "1", so a key that got through would show as a second
    // digit.
    QTest::keyClick(length, Qt::Key_2);
    QCOMPARE(length->text(), QStringLiteral("1"));
    // The model is tested as well as the widget, since a handler would work from the model's
    // value.
    QCOMPARE(window.form().l.Text(), "1");
    // Still empty because nothing has been computed; after the fill the same field shows "94,2".
    QCOMPARE(window.findChild<QLineEdit*>("V")->text(), QString());
  }
};

QTEST_MAIN(WindowStartupTest)
#include "window_startup_test.moc"
