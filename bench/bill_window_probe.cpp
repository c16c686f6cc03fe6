// Measures the bill window on a long list: opening it, then adding, editing and undoing one
// row, each to the point where the window has repainted. Prints one line of key=value pairs
// (milliseconds). Meant for QT_QPA_PLATFORM=offscreen; the list is written to a test folder.
//   bill_window_probe [ROWS]

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTableView>
#include <QUndoStack>
#include <cstdio>
#include <cstdlib>

#include "bill_of_materials/bill.h"
#include "bill_window/autosaver.h"
#include "bill_window/bill_table_model.h"
#include "bill_window/bill_window.h"

namespace {

ItemInputs Row(int i) {
  const std::string length = std::to_string(i % 12 + 1);
  const std::string count = std::to_string(i % 50 + 1);
  switch (i % 4) {
    case 0:
      return {PageId::RoundTube,
              "Сталь Ст 3",
              "",
              0,
              {{FieldId::l, length}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
              count,
              8'500'000};
    case 1:
      return {PageId::Channel, "10П", "", 0, {{FieldId::lshvel, length}}, count, 9'000'000};
    case 2:
      return {
          PageId::Angle,
          "Сталь Ст 3",
          "",
          0,
          {{FieldId::lgp, length}, {FieldId::agp, "25"}, {FieldId::bgp, "16"}, {FieldId::hgp, "3"}},
          count,
          {}};
    default:
      return {PageId::Sphere, "Медь М1", "", 0, {{FieldId::dsh, length}}, count, {}};
  }
}

double Painted(BillOfMaterialsWindow& window, const QElapsedTimer& clock) {
  window.repaint();
  QApplication::processEvents();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100'000;
  QApplication application(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  {
    std::vector<ItemInputs> items;
    for (int i = 0; i < rows; ++i) items.push_back(Row(i));
    const Status saved =
        SaveBillFile(BillOfMaterialsWindow::StoragePath(), BillOfMaterials(std::move(items), {}));
    if (!saved) {
      std::fprintf(stderr, "bill_window_probe: %s\n", saved.Error().c_str());
      return 2;
    }
  }

  QElapsedTimer clock;
  clock.start();
  BillOfMaterialsWindow window;
  window.show();
  const double open = Painted(window, clock);
  if (window.model()->rowCount() != rows) return 2;

  double add = 0, edit = 0, undo = 0;
  constexpr int kRepeats = 5;
  for (int k = 0; k < kRepeats; ++k) {
    clock.restart();
    BillTableModel* model = window.model();
    // An edit of one row through the table, as the user would make it.
    model->setData(model->index(k, BillTableModel::kCount), QString::number(k + 7));
    edit += Painted(window, clock);
    clock.restart();
    window.undo();
    undo += Painted(window, clock);
  }
  // Adding goes the way of the calculator's Ctrl+Enter: one row appended by the window.
  window.table()->scrollToBottom();
  for (int k = 0; k < kRepeats; ++k) {
    clock.restart();
    window.addRow(Row(k));
    add += Painted(window, clock);
  }
  clock.restart();
  const bool saved = window.saveNow();
  const double save = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  std::printf(
      "rows=%d open_ms=%.1f add_ms=%.1f edit_ms=%.1f undo_ms=%.1f final_save_ms=%.1f saved=%d\n",
      rows, open, add / kRepeats, edit / kRepeats, undo / kRepeats, save, saved ? 1 : 0);
  return 0;
}
