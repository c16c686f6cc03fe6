// Renders the "Раскрой листа" window for a sample bill after its plan is made, and writes the
// cutting cards of that plan: OUTPUT_FOLDER/sheet-plan-window.png and sheet-cards.pdf (turn the
// PDF into pictures with pdftoppm). Runs on any Qt platform; offscreen needs no display.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "bill_sheets/sheet_cards_pdf.h"
#include "qt_common/program_settings.h"
#include "sheet_plan_window/sheet_plan_window.h"
#include "window_shell/visual_style.h"

namespace {

ItemInputs Sheet(std::string material, std::string length, std::string width,
                 std::string thickness, std::string count, std::optional<std::int64_t> price) {
  return {PageId::Strip, std::move(material), "", 0,
          {{FieldId::ll, std::move(length)}, {FieldId::al, std::move(width)},
           {FieldId::bl, std::move(thickness)}},
          std::move(count), price};
}

BillOfMaterials SampleBill() {
  BillOfMaterials bill;
  const auto steel = [](std::string length, std::string width, std::string count) {
    return Sheet("Сталь Ст 3", std::move(length), std::move(width), "6", std::move(count),
                 9'500'000);
  };
  bill.Add(steel("1,2", "800", "5"));
  bill.Add(steel("0,6", "400", "9"));
  bill.Add(steel("2,4", "300", "4"));
  bill.Add({PageId::RoundTube, "Сталь Ст 3", "", 0,
            {{FieldId::l, "2"}, {FieldId::d1, "50"}, {FieldId::d2, "57"}}, "4", 8'500'000});
  bill.Add(Sheet("Алюминий АД1", "1", "500", "2", "6", 32'000'000));
  bill.Add(Sheet("Алюминий АД1", "0,35", "250", "2", "12", 32'000'000));
  return bill;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: render_sheet_plan OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir output(args[1]);
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(args[1]));
    return 1;
  }
  ApplyVisualStyle(kVisualStyleName);
  // The defaults, whatever this user last ran, and the user's own settings left alone.
  QStandardPaths::setTestModeEnabled(true);
  program_settings::ForgetAll();

  SheetPlanWindow window(SampleBill());
  window.resize(1100, 900);
  window.show();
  QEventLoop solved;
  QObject::connect(&window, &SheetPlanWindow::solveFinished, &solved, &QEventLoop::quit);
  if (!window.solve()) return 1;
  solved.exec();
  // Let the new panels lay out before the picture is taken.
  QTimer::singleShot(200, &solved, &QEventLoop::quit);
  solved.exec();

  const QString picture = output.filePath(QStringLiteral("sheet-plan-window.png"));
  if (!window.grab().save(picture)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
    return 1;
  }
  const Status cards = WriteSheetCardsPdf(
      window.plans(), output.filePath(QStringLiteral("sheet-cards.pdf")).toStdString());
  if (!cards) {
    std::fprintf(stderr, "%s\n", cards.Error().c_str());
    return 1;
  }
  return 0;
}
