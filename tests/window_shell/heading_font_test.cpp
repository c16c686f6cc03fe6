#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QTest>

#include "form_logic/page_layouts.h"
#include "started_window.h"
#include "window_shell/design_scale.h"
#include "window_shell/multi_row_tab_widget.h"
#include "window_shell/window_font.h"

namespace {

const QString kHeading = QStringLiteral("Результат расчёта");

// Tahoma's cell as Windows measures it: ascent 2049 and descent 423 units of a 2048 em.
constexpr double kTahomaCellPerEm = (2049.0 + 423.0) / 2048.0;

QRect HeadingRect() { return DesignScale::ForPrimaryScreen()(CommonPlacement::kHeading); }

// Summed darkness, in fully dark pixels, of the heading drawn black on white in a label of the
// given size, as a screen of the given device pixel ratio shows it.
double InkOf(const QFont& font, qreal pixelRatio, QSize size = HeadingRect().size()) {
  QLabel label(kHeading);
  label.setFont(font);
  label.setAlignment(Qt::AlignCenter);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Window, Qt::white);
  label.setPalette(palette);
  label.resize(size);
  QPixmap pixmap(label.size() * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::white);
  label.render(&pixmap);
  const QImage image = pixmap.toImage();
  double ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += (255 - qGray(image.pixel(x, y))) / 255.0;
  }
  return ink;
}

QFont Regular(QFont font) {
  font.setBold(false);
  font.setLetterSpacing(QFont::PercentageSpacing, 100);
  return font;
}

}  // namespace

// "Результат расчёта" reads as bold in its 17-pixel cell, whatever the font and the screen.
class HeadingFontTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTahoma()); }

  void readsBoldInsideItsLabel_data() {
    QTest::addColumn<bool>("tahoma");
    QTest::addColumn<qreal>("pixelRatio");
    QTest::newRow("Tahoma, 96 dpi") << true << 1.0;
    QTest::newRow("Tahoma, 144 dpi") << true << 1.5;
    QTest::newRow("fallback, 96 dpi") << false << 1.0;
    QTest::newRow("fallback, 144 dpi") << false << 1.5;
  }

  void readsBoldInsideItsLabel() {
    QFETCH(bool, tahoma);
    QFETCH(qreal, pixelRatio);
    const QFont heading = HeadingFont(WindowFont(tahoma), CommonPlacement::kHeadingCellHeight);
    QVERIFY(heading.bold());
    QCOMPARE(QFontInfo(heading).family(), QFontInfo(WindowFont(tahoma)).family());

    const double bold = InkOf(heading, pixelRatio);
    const double regular = InkOf(Regular(heading), pixelRatio);
    // Wine's Tahoma Bold puts on no more ink than the regular face; real bold faces put on
    // half as much again.
    QVERIFY2(bold >= 1.3 * regular,
             qPrintable(QString("bold %1, regular %2").arg(bold).arg(regular)));

    // Nothing cut off: with room to spare round it the heading shows no more ink. The fallback
    // runs wider and is narrowed to its label by the page, so only its height is checked here.
    const QSize room = HeadingRect().size() + QSize(tahoma ? 40 : 0, 20);
    const double unclipped = InkOf(heading, pixelRatio, room);
    QVERIFY2(bold >= 0.995 * unclipped,
             qPrintable(QString("in its label %1, with room %2").arg(bold).arg(unclipped)));
  }

  // Tahoma's cell, at 17 design pixels, with the em rounded to whole pixels by the font engine.
  void cellIsSeventeenDesignPixels() {
    const QFont heading = HeadingFont(WindowFont(true), CommonPlacement::kHeadingCellHeight);
    const double em = QRawFont::fromFont(heading).pixelSize();
    const double expected = DesignScale::ForPrimaryScreen().factor() * 17 / kTahomaCellPerEm;
    QVERIFY2(qAbs(em - expected) <= 0.5,
             qPrintable(QString("em %1, expected %2").arg(em).arg(expected)));
  }

  // On every page the heading keeps the font it was given: it fits without shrinking.
  void everyPageShowsTheFullSizeHeading() {
    StartedWindow started;
    const QFont expected =
        HeadingFont(started.window().font(), CommonPlacement::kHeadingCellHeight);
    QList<QLabel*> headings;
    for (int page = 0; page < started.window().pageControl()->count(); ++page) {
      headings << started.window().page(page)->findChildren<QLabel*>("ResultHeading");
    }
    QCOMPARE(headings.size(), 12);
    for (const QLabel* heading : headings) {
      QCOMPARE(heading->text(), kHeading);
      QCOMPARE(heading->font().pointSizeF(), expected.pointSizeF());
      QVERIFY(heading->font().bold());
      QCOMPARE(heading->geometry(), HeadingRect());
    }
  }
};

QTEST_MAIN(HeadingFontTest)
#include "heading_font_test.moc"
