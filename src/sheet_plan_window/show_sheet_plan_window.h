#pragma once

#include "bill_of_materials/bill.h"

class QWidget;

// Opens the "Раскрой листа" window for a copy of the bill, beside `near` (which may be null);
// the window deletes itself when closed. The bill window's "Раскрой листа…" calls this.
void ShowSheetPlanWindow(const BillOfMaterials& bill, QWidget* near);

// Hands the bill as it now is to the "Раскрой листа" windows opened beside `near`, so that none
// shows or exports a plan of rows the bill no longer has.
void UpdateSheetPlanWindows(const BillOfMaterials& bill, QWidget* near);
