// Renders the "Раскрой" window for a sample bill after its plan is made, and writes the
// cutting cards of that plan: OUTPUT_FOLDER/cut-plan-window.png and cut-cards.pdf (turn the PDF
// into pictures with pdftoppm). Runs on any Qt platform; offscreen needs no display.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "bill_cutting/cut_cards_pdf.h"
#include "cut_plan_window/cut_plan_window.h"
#include "qt_common/program_settings.h"
#include "window_shell/visual_style.h"

namespace {

ItemInputs Row(PageId page, std::string profile, std::vector<SizeEntry> sizes, std::string count,
               std::optional<std::int64_t> price = std::nullopt) {
  return {page, std::move(profile), "", 0, std::move(sizes), std::move(count), price};
}

BillOfMaterials SampleBill() {
  BillOfMaterials bill;
  const auto tube = [](std::string length, std::string count) {
    return Row(PageId::RoundTube, "Сталь Ст 3",
               {{FieldId::l, std::move(length)}, {FieldId::d1, "50"}, {FieldId::d2, "57"}},
               std::move(count), 8'500'000);
  };
  bill.Add(tube("1,45", "37"));
  bill.Add(tube("2,3", "12"));
  bill.Add(tube("0,8", "20"));
  const auto profile = [](std::string length, std::string count) {
    return Row(PageId::RectangularTube, "Сталь Ст 3",
               {{FieldId::lprof, std::move(length)},
                {FieldId::aprof, "40"},
                {FieldId::bprof, "20"},
                {FieldId::hprof, "2"}},
               std::move(count), 9'200'000);
  };
  bill.Add(profile("2,75", "16"));
  bill.Add(profile("1,2", "10"));
  bill.Add(
      Row(PageId::Rebar, ProfileItems(PageId::Rebar)[3], {{FieldId::la, "3,1"}}, "24", 6'700'000));
  return bill;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: render_cut_plan OUTPUT_FOLDER\n");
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

  CutPlanWindow window(SampleBill());
  window.resize(1100, 820);
  window.show();
  QEventLoop solved;
  QObject::connect(&window, &CutPlanWindow::solveFinished, &solved, &QEventLoop::quit);
  if (!window.solve()) return 1;
  solved.exec();
  // Let the new panels lay out before the picture is taken.
  QTimer::singleShot(200, &solved, &QEventLoop::quit);
  solved.exec();

  const QString picture = output.filePath(QStringLiteral("cut-plan-window.png"));
  if (!window.grab().save(picture)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
    return 1;
  }
  const Status cards = WriteCutCardsPdf(
      window.plans(), output.filePath(QStringLiteral("cut-cards.pdf")).toStdString());
  if (!cards) {
    std::fprintf(stderr, "%s\n", cards.Error().c_str());
    return 1;
  }
  return 0;
}
