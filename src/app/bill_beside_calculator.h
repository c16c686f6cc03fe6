#pragma once

#include <QObject>
#include <memory>

class BillOfMaterialsWindow;
class MainWindow;

// The program as the user meets it: the calculator's window, the "Спецификация" window it
// fills (created on first use, beside it) and the "Раскрой" and "Раскрой листа" windows the
// bill opens. Neither window knows the other; this wires the calculator's actions to the bill,
// offers the bill the two plans ("Раскрой листа…" enabled while the bill has strip, sheet or
// plate rows), and hands every change of the bill to the plans open beside it.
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
