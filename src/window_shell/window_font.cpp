#include "window_shell/window_font.h"

#include <QFontDatabase>

#include "window_shell/design_scale.h"
#include "window_shell/page_layouts.h"

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
const char* const kWineFontFolder = "/usr/share/wine/fonts/";

}  // namespace

bool LoadTahoma() {
  static const bool available = [] {
    // Listing every family costs more than loading the two files, so load them first.
    bool loaded = false;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
      loaded = QFontDatabase::addApplicationFont(QString(kWineFontFolder) + file) >= 0 || loaded;
    }
    return loaded || QFontDatabase::hasFamily(kTahoma);
  }();
  return available;
}

QFont WindowFont(bool tahomaAvailable) {
  QFont font;
  if (tahomaAvailable) {
    font.setFamily(kTahoma);
  } else {
    // DejaVu Sans runs wider than Tahoma; condensed it is close enough for the captions.
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::SemiCondensed);
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(DesignScale::PointsFromDesignPixels(WindowPlacement::kFontHeight));
  return font;
}

QFont HeadingFont(const QFont& base, int cellHeightDesignPixels) {
  QFont heading = base;
  heading.setBold(true);
  // The cell is measured as Windows does, with Tahoma's Windows ascent and descent (2049 and
  // 423 units of 2048). Fonts report other metrics here (Wine's Tahoma gives 0.97 em), so the
  // em is derived from Tahoma's own ratio rather than measured.
  constexpr double kTahomaCellPerEm = (2049.0 + 423.0) / 2048.0;
  heading.setPointSizeF(
      DesignScale::PointsFromDesignPixels(cellHeightDesignPixels / kTahomaCellPerEm));
  return heading;
}
