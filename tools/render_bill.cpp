// Renders the "Спецификация" window with a sample list, each of its menus opened, and its PDF,
// without a display: render_bill OUTPUT_FOLDER (run with QT_QPA_PLATFORM=offscreen).

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "app/bill_beside_calculator.h"
#include "bill_window/bill_document.h"
#include "bill_window/bill_window.h"
#include "window_shell/main_window.h"

namespace {

// Rows of different pages, with sizes and counts kept as typed text, decimal comma included. The
// I-beam and strip rows have no price, so the pictures also show unpriced rows.
const ItemInputs kSample[] = {
    {PageId::RoundTube,
     "Сталь Ст 3",
     "",
     0,
     {{FieldId::l, "2,5"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
     "40",
     8'500'000},
    {PageId::RectangularTube,
     "Сталь Ст 3",
     "",
     0,
     {{FieldId::lprof, "6"}, {FieldId::aprof, "80"}, {FieldId::bprof, "80"}, {FieldId::hprof, "4"}},
     "12",
     9'200'000},
    {PageId::Rebar, "12", "", 0, {{FieldId::la, "11,7"}}, "150", 7'000'000},
    {PageId::Channel, "10П", "", 0, {{FieldId::lshvel, "12"}}, "8", 9'000'000},
    {PageId::IBeam, "20Б1 ", "Стальной горячекатаный", 0, {{FieldId::ldv, "12"}}, "4", {}},
    {PageId::Angle,
     "Сталь Ст 3",
     "",
     0,
     {{FieldId::lgp, "6"}, {FieldId::agp, "25"}, {FieldId::bgp, "16"}, {FieldId::hgp, "3"}},
     "30",
     8'800'000},
    {PageId::Strip,
     "Алюминий АД1",
     "",
     0,
     {{FieldId::ll, "1"}, {FieldId::al, "40"}, {FieldId::bl, "0"}},
     "10",
     {}},
};

// Reports a failure and carries on, so one picture that cannot be written does not stop the rest.
void Save(const QImage& image, const QString& path) {
  if (!image.save(path)) std::fprintf(stderr, "render_bill: cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Must come before a standard location is asked for: test mode points QStandardPaths at separate
  // folders, away from the user's own data.
  QStandardPaths::setTestModeEnabled(true);
  // Done before the windows are built, so that a bill left by an earlier run cannot mix with the
  // sample.
  QFile::remove(BillOfMaterialsWindow::StoragePath());
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);

  MainWindow calculator;  // sets the window font, and offers its actions in the bill's menus
  BillBesideCalculator composed(calculator);
  BillOfMaterialsWindow* bill = composed.billWindow();
  BillOfMaterials sample;
  for (const ItemInputs& inputs : kSample) sample.Add(inputs);
  // The first and the second "430058" of the aluminium I-beams: named and summed apart.
  for (int occurrence : {1, 2}) {
    ItemInputs beam{PageId::IBeam,         "430058", IBeamFamilies()[1], 0,
                    {{FieldId::ldv, "6"}}, "2",      35'000'000};
    // Both beams have the same text, so only profileRow tells them apart. Occurrences count from
    // 1, and familyRow must stay the index used for IBeamFamilies() above.
    beam.familyRow = 1;
    beam.profileRow = RowOfOccurrence(PageId::IBeam, 1, "430058", occurrence);
    sample.Add(beam);
  }
  sample.SetParties("ООО «Металлобаза»", "ИП Иванов И. И.");
  bill->change(sample, QStringLiteral("Образец"));
  bill->resize(1400, 520);
  bill->show();
  // Lets the pending layout and paint events run before the window is grabbed.
  QApplication::processEvents();
  Save(bill->grab().toImage(), out + QStringLiteral("/bill-window.png"));

  // Each menu drawn open below its title, on a picture of the window.
  int index = 0;
  for (QAction* title : bill->menuBar()->actions()) {
    QMenu* menu = title->menu();
    // popup() returns at once, where exec() would wait for a choice. It takes screen coordinates,
    // hence mapToGlobal.
    menu->popup(bill->mapToGlobal(bill->menuBar()->actionGeometry(title).bottomLeft()));
    QApplication::processEvents();
    QImage image = bill->grab().toImage();
    QPainter painter(&image);
    // An open menu is a window of its own and is missing from the bill's grab, so it is painted
    // on.
    painter.drawPixmap(bill->menuBar()->actionGeometry(title).bottomLeft(), menu->grab());
    // The painter has to let go of the image before it is saved.
    painter.end();
    Save(image, out + QStringLiteral("/bill-menu-%1.png").arg(++index));
    menu->close();
  }
  const QString pdf = out + QStringLiteral("/bill.pdf");
  // A fixed date keeps the PDF from changing with the day it is made.
  const Status written = WriteBillPdf(bill->bill(), QDate(2025, 3, 14), pdf);
  if (!written) std::fprintf(stderr, "render_bill: %s\n", written.Error().c_str());
  return 0;
}
