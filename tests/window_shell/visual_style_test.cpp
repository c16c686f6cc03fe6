/*
 * Puts right and wrong names through FindVisualStyle and ApplyVisualStyle and checks the style,
 * palette, style sheet and message boxes that result. Style and palette belong to the whole
 * application, so each test function starts from the Fusion look that init sets. A
 * ModalBoxAnswerer is in place wherever a name is looked up in the first two tests, and its list
 * of boxes shows whether the user was told. The last test applies the style, builds a real window
 * and measures its radio items.
 */
#include "window_shell/visual_style.h"

#include <QApplication>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "started_window.h"
#include "support/modal_box_answerer.h"
#include "window_shell/aqua_light_slate_style.h"

// The window's style is found by name whatever the case; a wrong name is reported and the
// program goes on in the system's look.
class VisualStyleTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest runs this before each test function and each data row. Without it, a style applied by
  // one row would still be in force in the next, and a row whose name is refused could not tell
  // "unchanged" from "left over".
  void init() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
  }

  void foundWhateverTheCase_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("as named") << "Aqua Light Slate";
    QTest::newRow("lower case") << "aqua light slate";
    QTest::newRow("upper case") << "AQUA LIGHT SLATE";
    QTest::newRow("mixed") << "aQuA lIgHt SlAtE";
  }

  void foundWhateverTheCase() {
    QFETCH(QString, name);
    ModalBoxAnswerer answerer;
    const std::unique_ptr<QStyle> found = FindVisualStyle(name);
    QVERIFY(dynamic_cast<AquaLightSlateStyle*>(found.get()));
    QCOMPARE(found->objectName(), kVisualStyleName);

    QVERIFY(ApplyVisualStyle(name));
    QVERIFY(dynamic_cast<AquaLightSlateStyle*>(QApplication::style()));
    // Drawn by the style and its palette alone: no style sheet re-styles the widgets.
    QCOMPARE(qApp->styleSheet(), QString());
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             found->standardPalette().color(QPalette::Window));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight),
             found->standardPalette().color(QPalette::Highlight));
    QVERIFY(answerer.boxes.isEmpty());
  }

  void wrongNameShowsTheDialogThenRunsInTheSystemLook_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("other style") << "Aqua Dark Slate";
    // The right name with something after it: matching only the beginning is not enough.
    QTest::newRow("name with a prefix") << "Aqua Light Slate 2";
    QTest::newRow("empty") << "";
  }

  void wrongNameShowsTheDialogThenRunsInTheSystemLook() {
    QFETCH(QString, name);
    ModalBoxAnswerer answerer;
    // Kept only to compare addresses: a refused name must leave the very same style object in
    // place, not an equal new one.
    const QStyle* before = QApplication::style();
    const QColor window = QApplication::palette().color(QPalette::Window);
    QVERIFY(!FindVisualStyle(name));
    QVERIFY(!ApplyVisualStyle(name));
    // Two failed calls, but one box: only one of the two functions reports the wrong name.
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.front().text, QStringLiteral("Style '%1' not found").arg(name));
    QCOMPARE(answerer.boxes.front().buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    QCOMPARE(QApplication::style(), before);
    QCOMPARE(QApplication::palette().color(QPalette::Window), window);
    QCOMPARE(qApp->styleSheet(), QString());
  }

  // Under the program's own style every radio item has room for its whole caption.
  void radioItemsShowTheirWholeCaption() {
    QVERIFY(ApplyVisualStyle(kVisualStyleName));
    StartedWindow started;
    for (const char* name : {"RadioGroup1", "RadioGroup2", "RadioGroup3", "RadioGroup4"}) {
      for (QRadioButton* item : started.widget(name)->findChildren<QRadioButton*>()) {
        QVERIFY2(item->width() >= item->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 «%2»: %3 px for %4")
                                .arg(QLatin1String(name), item->text())
                                .arg(item->width())
                                .arg(item->sizeHint().width())));
      }
    }
  }
};

QTEST_MAIN(VisualStyleTest)
#include "visual_style_test.moc"
