#include "window_shell/program_icon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

// The program's icon: one picture in five sizes, a shaded ball on a transparent background.
class ProgramIconTest : public QObject {
  Q_OBJECT

 private slots:
  void offersFiveSizes() {
    const QList<QSize> sizes = ProgramIcon().availableSizes();
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
  }

  void drawnAtEachSize_data() {
    QTest::addColumn<int>("side");
    for (int side : {16, 32, 48, 64, 128}) QTest::newRow(qPrintable(QString::number(side))) << side;
  }

  void drawnAtEachSize() {
    QFETCH(int, side);
    const QIcon icon = ProgramIcon();
    const QImage image = icon.pixmap(QSize(side, side)).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    const QColor centre = image.pixelColor(side / 2, side / 2);
    QCOMPARE(centre.alpha(), 255);
    // Grey: no channel far from the others.
    QVERIFY(qAbs(centre.red() - centre.blue()) < 40 && qAbs(centre.red() - centre.green()) < 40);
    // Asked again, the same picture.
    QCOMPARE(icon.pixmap(QSize(side, side)).toImage(), image);
  }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
