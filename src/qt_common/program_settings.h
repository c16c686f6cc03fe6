#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What the program remembers between runs, declared once: the names its settings file and data
// folder derive from, and an accessor for every key. Every window reads and writes through
// these, never through keys of its own.
namespace program_settings {

// "metal-calculator" for both: ~/.config/metal-calculator/metal-calculator.conf and
// ~/.local/share/metal-calculator/metal-calculator/.
extern const QString kOrganisation;
extern const QString kApplication;

// Sets the application's organisation and application names; once, at start.
void SetProgramNames();

// Earlier versions kept the bill window's layout under "Unknown Organization", the cut
// window's settings in a file of their own and the saved list one folder up. Moves what is
// found there to the places above, unless something is already there, so that no user loses
// a list or a layout; an old file is removed only after its contents are safely in the new
// place. Call once at start, before any window reads its settings.
void MoveFromOldPlaces();

// The bill kept between runs, and the folder it is kept in.
QString SavedBillPath();

struct BillWindowLayout {
  QByteArray geometry;  // QWidget::saveGeometry
  QByteArray columns;   // the table header's saveState
};
BillWindowLayout LoadBillWindowLayout();
void SaveBillWindowLayout(const BillWindowLayout& layout);

// The "Раскрой" window's fields as typed, and whether the stock limits hold for the bill.
struct CutWindowSettings {
  QString stock;
  QString kerf;
  QString trim;
  QString minOffcut;
  bool sharedStock = false;
};
// Each field not yet remembered is taken from `defaults`.
CutWindowSettings LoadCutWindowSettings(const CutWindowSettings& defaults);
void SaveCutWindowSettings(const CutWindowSettings& settings);

// The "Раскрой листа" window's fields as typed: kerf, edge trim, the least offcut kept, whether
// parts may turn, the stages, and the sheet sizes of each thickness (its text as typed, "1,5").
struct SheetWindowSettings {
  QString kerf;
  QString trim;
  QString keep;
  bool mayRotate = true;
  int stages = 3;
  QMap<QString, QString> sizesByThickness;
};
// Each field not yet remembered is taken from `defaults`; the sizes are those remembered
// (thicknesses not among them keep their defaults, which the window knows).
SheetWindowSettings LoadSheetWindowSettings(const SheetWindowSettings& defaults);
// Remembers the fields and the sizes given, keeping those of other thicknesses.
void SaveSheetWindowSettings(const SheetWindowSettings& settings);

// Forgets every remembered setting (the saved list stays); for a fresh start in tests.
void ForgetAll();
// Whether anything at all is remembered.
bool AnythingRemembered();

}  // namespace program_settings
