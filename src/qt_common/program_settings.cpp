/*
 * Keeps each window's fields as keys in a group of its own within one QSettings store, and gives
 * the path of the saved bill. Each accessor opens a fresh QSettings, enters its group and leaves
 * the writing of changes to the object's destruction. MoveFromOldPlaces() has to run before any
 * window saves as well as before it loads: once the new group holds a key, or a file stands at the
 * new path, the old contents are not copied over it.
 */
#include "qt_common/program_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>

namespace program_settings {

const QString kOrganisation = QStringLiteral("metal-calculator");
const QString kApplication = QStringLiteral("metal-calculator");

namespace {

// These names are part of the stored format: changing one leaves what users have already saved
// under the old name unread.
const QString kBillWindow = QStringLiteral("bill-window");
const QString kCutWindow = QStringLiteral("cut-plan");
const QString kSheetWindow = QStringLiteral("sheet-plan");
const QString kSheetSizes = QStringLiteral("sizes");
const QString kSavedBillName = QStringLiteral("bill-of-materials.json");

QSettings Open() { return QSettings(kOrganisation, kApplication); }

QString DataFolder() {
  // The generic location does not contain the application's names, so the path is the same before
  // and after SetProgramNames().
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
         kOrganisation + QLatin1Char('/') + kApplication;
}

// Copies every key of `from` (under `fromGroup`, empty for all) into `group` of the program's
// settings unless that group holds keys already; then removes the old file once the new one
// is written.
void MoveSettings(QSettings& from, const QString& fromGroup, const QString& group) {
  // No old file means nothing to move, which is the case on each start after a successful move.
  if (!QFileInfo::exists(from.fileName())) return;
  QSettings to = Open();
  to.beginGroup(group);
  if (to.allKeys().isEmpty()) {
    from.beginGroup(fromGroup);
    // allKeys() also lists keys of nested groups, as paths relative to the current group, so
    // nesting survives the copy.
    for (const QString& key : from.allKeys()) to.setValue(key, from.value(key));
    from.endGroup();
  }
  to.endGroup();
  // Writes now rather than at destruction, so that status() can report a failure while the old
  // file is still there.
  to.sync();
  if (to.status() != QSettings::NoError) {
    qWarning("settings not moved from %s: the new file could not be written",
             qPrintable(from.fileName()));
    return;
  }
  // What else the old file holds (another group) stays in it.
  if (!fromGroup.isEmpty()) {
    // Only the moved group is taken out; the file itself goes when no other key is left in it.
    from.remove(fromGroup);
    from.sync();
    if (!from.allKeys().isEmpty()) return;
  }
  QFile::remove(from.fileName());
}

// Moves a file of the old data folder to the new one unless one of that name is there.
void MoveDataFile(const QString& oldFolder, const QString& name) {
  const QString from = oldFolder + QLatin1Char('/') + name;
  const QString to = DataFolder() + QLatin1Char('/') + name;
  if (!QFileInfo::exists(from) || QFileInfo::exists(to)) return;
  // A failed move leaves the old file where it is, so the next start tries again.
  if (!QDir().mkpath(DataFolder()) || !QFile::rename(from, to)) {
    qWarning("%s not moved to %s", qPrintable(from), qPrintable(to));
  }
}

}  // namespace

void SetProgramNames() {
  QCoreApplication::setOrganizationName(kOrganisation);
  QCoreApplication::setApplicationName(kApplication);
}

void MoveFromOldPlaces() {
  // QSettings' default organisation when none was set.
  QSettings oldBill(QStringLiteral("Unknown Organization"), kApplication);
  MoveSettings(oldBill, kBillWindow, kBillWindow);
  QSettings oldCut(kOrganisation, QStringLiteral("cut-plan"));
  // This file belonged to one window alone, so the empty group name takes all its keys and the
  // whole file is then removed.
  MoveSettings(oldCut, QString(), kCutWindow);

  const QString oldFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QLatin1Char('/') + kApplication;
  MoveDataFile(oldFolder, kSavedBillName);
  MoveDataFile(oldFolder, kSavedBillName + QStringLiteral(".unreadable"));
}

QString SavedBillPath() { return DataFolder() + QLatin1Char('/') + kSavedBillName; }

BillWindowLayout LoadBillWindowLayout() {
  QSettings settings = Open();
  settings.beginGroup(kBillWindow);
  // A key not yet saved gives an empty byte array; there are no defaults here.
  return {settings.value(QStringLiteral("geometry")).toByteArray(),
          settings.value(QStringLiteral("columns")).toByteArray()};
}

void SaveBillWindowLayout(const BillWindowLayout& layout) {
  QSettings settings = Open();
  settings.beginGroup(kBillWindow);
  settings.setValue(QStringLiteral("geometry"), layout.geometry);
  settings.setValue(QStringLiteral("columns"), layout.columns);
}

CutWindowSettings LoadCutWindowSettings(const CutWindowSettings& defaults) {
  QSettings settings = Open();
  settings.beginGroup(kCutWindow);
  CutWindowSettings loaded;
  // The default is applied key by key: if only the kerf was remembered, it is loaded and the other
  // fields come from `defaults`.
  loaded.stock = settings.value(QStringLiteral("stock"), defaults.stock).toString();
  loaded.kerf = settings.value(QStringLiteral("kerf"), defaults.kerf).toString();
  loaded.trim = settings.value(QStringLiteral("trim"), defaults.trim).toString();
  loaded.minOffcut = settings.value(QStringLiteral("minOffcut"), defaults.minOffcut).toString();
  loaded.sharedStock = settings.value(QStringLiteral("sharedStock"), defaults.sharedStock).toBool();
  return loaded;
}

void SaveCutWindowSettings(const CutWindowSettings& saved) {
  QSettings settings = Open();
  settings.beginGroup(kCutWindow);
  settings.setValue(QStringLiteral("stock"), saved.stock);
  settings.setValue(QStringLiteral("kerf"), saved.kerf);
  settings.setValue(QStringLiteral("trim"), saved.trim);
  settings.setValue(QStringLiteral("minOffcut"), saved.minOffcut);
  settings.setValue(QStringLiteral("sharedStock"), saved.sharedStock);
}

SheetWindowSettings LoadSheetWindowSettings(const SheetWindowSettings& defaults) {
  QSettings settings = Open();
  settings.beginGroup(kSheetWindow);
  SheetWindowSettings loaded;
  loaded.kerf = settings.value(QStringLiteral("kerf"), defaults.kerf).toString();
  loaded.trim = settings.value(QStringLiteral("trim"), defaults.trim).toString();
  loaded.keep = settings.value(QStringLiteral("keep"), defaults.keep).toString();
  loaded.mayRotate = settings.value(QStringLiteral("mayRotate"), defaults.mayRotate).toBool();
  loaded.stages = settings.value(QStringLiteral("stages"), defaults.stages).toInt();
  // The defaults go in first and the remembered sizes replace them by thickness: with defaults for
  // "2" and "3" and a remembered "3", the result has the default for "2" and the remembered text
  // for "3".
  loaded.sizesByThickness = defaults.sizesByThickness;
  // Groups nest, so the sizes lie under "sheet-plan/sizes", each keyed by its thickness, apart
  // from the window's other fields.
  settings.beginGroup(kSheetSizes);
  for (const QString& thickness : settings.childKeys())
    loaded.sizesByThickness[thickness] = settings.value(thickness).toString();
  return loaded;
}

void SaveSheetWindowSettings(const SheetWindowSettings& saved) {
  QSettings settings = Open();
  settings.beginGroup(kSheetWindow);
  settings.setValue(QStringLiteral("kerf"), saved.kerf);
  settings.setValue(QStringLiteral("trim"), saved.trim);
  settings.setValue(QStringLiteral("keep"), saved.keep);
  settings.setValue(QStringLiteral("mayRotate"), saved.mayRotate);
  settings.setValue(QStringLiteral("stages"), saved.stages);
  settings.beginGroup(kSheetSizes);
  // Sets the given thicknesses one by one without clearing the group first; clearing it would lose
  // the sizes of thicknesses absent from this bill.
  for (auto size = saved.sizesByThickness.cbegin(); size != saved.sizesByThickness.cend(); ++size)
    settings.setValue(size.key(), size.value());
}

// Touches only the settings store; the saved bill is a separate file in the data folder.
void ForgetAll() { Open().clear(); }

bool AnythingRemembered() { return !Open().allKeys().isEmpty(); }

}  // namespace program_settings
