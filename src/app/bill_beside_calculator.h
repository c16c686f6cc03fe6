#pragma once

#include <QObject>
#include <memory>

class BillOfMaterialsWindow;
class MainWindow;

// The program as the user meets it: the calculator's window, the "Спецификация" window it
// fills (created on first use, beside it) and the "Раскрой" and "Раскрой листа" windows the
// bill opens. Neither window knows the other; this wires the calculator's actions to the bill,
// the bill's "Раскрой…" to the cut plans, and adds "Раскрой листа…" beside it (enabled while
// the bill has strip, sheet or plate rows) for the sheet plans.
class BillBesideCalculator : public QObject {
 public:
  explicit BillBesideCalculator(MainWindow& calculator);
  ~BillBesideCalculator() override;

  BillOfMaterialsWindow* billWindow();

 private:
  // The program ends with the calculator's window, even while the bill's is open; unless the
  // bill could not be saved and the user keeps it open to save it elsewhere.
  bool mayCloseCalculator();

  MainWindow& calculator_;
  std::unique_ptr<BillOfMaterialsWindow> bill_;
};
