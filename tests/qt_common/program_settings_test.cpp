#include "qt_common/program_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "support/own_home.h"

namespace {

QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString OldListPath() {
  return DataHome() + QStringLiteral("/metal-calculator/bill-of-materials.json");
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// What earlier versions left: the bill window's layout under QSettings' default organisation
// (beside a group of something else), the cut window's fields in a file of their own, and
// the saved list one folder above today's.
class ProgramSettings : public testing::Test {
 protected:
  void SetUp() override {
    UseOwnHome();
    Clean();
    QSettings oldBill(QStringLiteral("Unknown Organization"), QStringLiteral("metal-calculator"));
    oldBill.setValue(QStringLiteral("bill-window/geometry"), QByteArray("old geometry"));
    oldBill.setValue(QStringLiteral("bill-window/columns"), QByteArray("old columns"));
    oldBill.setValue(QStringLiteral("other/key"), 1);
    QSettings oldCut(QStringLiteral("metal-calculator"), QStringLiteral("cut-plan"));
    oldCut.setValue(QStringLiteral("stock"), QStringLiteral("9000:4"));
    oldCut.setValue(QStringLiteral("sharedStock"), true);
    oldBillFile_ = oldBill.fileName();
    oldCutFile_ = oldCut.fileName();
    Write(OldListPath(), "{\"rows\": []}");
  }
  void TearDown() override { Clean(); }

  static void Clean() {
    program_settings::ForgetAll();
    QSettings(QStringLiteral("Unknown Organization"), QStringLiteral("metal-calculator")).clear();
    QSettings(QStringLiteral("metal-calculator"), QStringLiteral("cut-plan")).clear();
    QFile::remove(OldListPath());
    QFile::remove(program_settings::SavedBillPath());
  }

  static program_settings::CutWindowSettings Defaults() {
    return {QStringLiteral("6000"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("500"),
            false};
  }

  QString oldBillFile_;
  QString oldCutFile_;
};

TEST_F(ProgramSettings, OldSettingsAndSavedListAreFoundAndMoved) {
  program_settings::MoveFromOldPlaces();

  const program_settings::BillWindowLayout layout = program_settings::LoadBillWindowLayout();
  EXPECT_EQ(layout.geometry, QByteArray("old geometry"));
  EXPECT_EQ(layout.columns, QByteArray("old columns"));
  const program_settings::CutWindowSettings cut =
      program_settings::LoadCutWindowSettings(Defaults());
  EXPECT_EQ(cut.stock, QStringLiteral("9000:4"));
  EXPECT_TRUE(cut.sharedStock);
  EXPECT_EQ(cut.kerf, QStringLiteral("2")) << "not remembered before: the default";
  EXPECT_EQ(Read(program_settings::SavedBillPath()), QByteArray("{\"rows\": []}"));
  EXPECT_FALSE(QFileInfo::exists(OldListPath()));
  EXPECT_FALSE(QFileInfo::exists(oldCutFile_));
  // The old file keeps what was not the program's to move.
  QSettings oldBill(QStringLiteral("Unknown Organization"), QStringLiteral("metal-calculator"));
  EXPECT_EQ(oldBill.allKeys(), QStringList{QStringLiteral("other/key")});

  // A second start finds nothing more to move and changes nothing.
  program_settings::MoveFromOldPlaces();
  EXPECT_EQ(program_settings::LoadCutWindowSettings(Defaults()).stock, QStringLiteral("9000:4"));
  EXPECT_EQ(Read(program_settings::SavedBillPath()), QByteArray("{\"rows\": []}"));
}

TEST_F(ProgramSettings, WhatIsAlreadyInTheNewPlaceIsKept) {
  program_settings::SaveCutWindowSettings({QStringLiteral("12000"), QStringLiteral("3"),
                                           QStringLiteral("10"), QStringLiteral("300"), false});
  Write(program_settings::SavedBillPath(), "new list");

  program_settings::MoveFromOldPlaces();

  const program_settings::CutWindowSettings cut =
      program_settings::LoadCutWindowSettings(Defaults());
  EXPECT_EQ(cut.stock, QStringLiteral("12000"));
  EXPECT_FALSE(cut.sharedStock);
  EXPECT_EQ(Read(program_settings::SavedBillPath()), QByteArray("new list"));
  // The older list is not thrown away: it stays where it was.
  EXPECT_EQ(Read(OldListPath()), QByteArray("{\"rows\": []}"));
  // The layout had no new value yet: it is moved all the same.
  EXPECT_EQ(program_settings::LoadBillWindowLayout().geometry, QByteArray("old geometry"));
}

}  // namespace
