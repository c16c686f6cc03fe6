#pragma once

#include <QObject>
#include <memory>

class BillOfMaterialsWindow;
class MainWindow;

// The program as the user meets it: the calculator's window, the "Спецификация" window it
// fills (created on first use, beside it) and the "Раскрой" windows the bill opens. Neither
// window knows the other; this wires the calculator's actions to the bill and the bill's
// "Раскрой…" to the cut plans.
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
