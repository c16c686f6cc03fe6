#pragma once

#include <QByteArray>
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

// Forgets every remembered setting (the saved list stays); for a fresh start in tests.
void ForgetAll();
// Whether anything at all is remembered.
bool AnythingRemembered();

}  // namespace program_settings
