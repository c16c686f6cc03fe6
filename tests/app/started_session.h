#pragma once

#include "app/bill_beside_calculator.h"
#include "started_window.h"

// The calculator's window as the user first sees it, with the bill and the cut plans wired
// to it as the program wires them.
class StartedSession : public StartedWindow {
 public:
  StartedSession() : composed_(window()) {}

  BillOfMaterialsWindow* billWindow() { return composed_.billWindow(); }

 private:
  BillBesideCalculator composed_;
};
