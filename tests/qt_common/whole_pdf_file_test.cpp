#include "qt_common/whole_pdf_file.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Each case runs in a process of its own, as the command line does: no Qt application yet.
class QuietQtMessagesTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A PDF written from the command line, outside a desktop session: Qt's English notes (here
// "QStandardPaths: XDG_RUNTIME_DIR not set") never reach the terminal, and the PDF is made.
TEST_F(QuietQtMessagesTest, APdfOutsideADesktopSessionSaysNothing) {
  const fs::path pdf =
      fs::temp_directory_path() / ("quiet-qt-" + std::to_string(::getpid()) + ".pdf");
  EXPECT_EXIT(
      {
        ::unsetenv("XDG_RUNTIME_DIR");
        const Status written = WithGuiApplication([&] {
          return WritePdfWhole(pdf.string(), QStringLiteral("Проба"), [](QPdfWriter& writer) {
            QPainter painter(&writer);
            painter.drawText(100, 100, QStringLiteral("Карта раскроя"));
            return painter.end();
          });
        });
        std::ifstream in(pdf, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::exit(written.Ok() && bytes.rfind("%PDF-", 0) == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "^$");
  fs::remove(pdf);
}

TEST_F(QuietQtMessagesTest, QtsNotesAreDroppedWhileItLivesAndShownAgainAfter) {
  EXPECT_EXIT(
      {
        {
          const QuietQtMessages quiet;
          qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
          qCritical("a critical note");
          qInfo("an informational note");
        }
        qWarning("after");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^after\n$");
}

// A failure that ends the program is still told, in Russian.
TEST_F(QuietQtMessagesTest, AFatalOneIsToldInRussian) {
  EXPECT_DEATH(
      {
        const QuietQtMessages quiet;
        qFatal("Could not load the Qt platform plugin");
      },
      "^metal-calculator: не удалось подготовить PDF: графическая часть Qt не запустилась "
      "\\(Could not load the Qt platform plugin\\)\n$");
}

}  // namespace
