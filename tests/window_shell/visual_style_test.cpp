#include <QApplication>
#include <QTest>

#include "modal_box_answerer.h"
#include "window_shell/visual_style.h"

// The window's style is found by name whatever the case; a wrong name is reported and the
// program goes on in the system's look.
class VisualStyleTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qApp->setStyleSheet(QString()); }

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
    QVERIFY(!FindStyleSheet(name).isEmpty());
    QVERIFY(ApplyVisualStyle(name));
    QCOMPARE(qApp->styleSheet(), FindStyleSheet(kVisualStyleName));
    QVERIFY(answerer.boxes.isEmpty());
  }

  void wrongNameShowsTheDialogThenRunsInTheSystemLook_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("other style") << "Aqua Dark Slate";
    QTest::newRow("name with a prefix") << "Aqua Light Slate 2";
    QTest::newRow("empty") << "";
  }

  void wrongNameShowsTheDialogThenRunsInTheSystemLook() {
    QFETCH(QString, name);
    ModalBoxAnswerer answerer;
    QVERIFY(FindStyleSheet(name).isEmpty());
    QVERIFY(!ApplyVisualStyle(name));
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.front().text, QStringLiteral("Style '%1' not found").arg(name));
    QCOMPARE(answerer.boxes.front().buttons,
             QMessageBox::StandardButtons(QMessageBox::Close));
    QCOMPARE(qApp->styleSheet(), QString());
  }
};

QTEST_MAIN(VisualStyleTest)
#include "visual_style_test.moc"
