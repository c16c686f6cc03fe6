#include "window_shell/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "form_logic/page_layouts.h"
#include "window_shell/design_scale.h"

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
const char* const kWineFontFolder = "/usr/share/wine/fonts/";

// FreeType's emboldening widens every stroke by this share of the em but leaves the advances.
constexpr double kEmboldeningPerEm = 1.0 / 24;

// Whether the family has a bold face of its own; without one, the font engine emboldens the
// regular outlines and keeps their advances. Asked of the font database, so no font engine
// is loaded for it.
bool HasBoldFace(const QString& family) {
  for (const QString& style : QFontDatabase::styles(family)) {
    if (QFontDatabase::weight(family, style) >= QFont::Bold) return true;
  }
  return false;
}

}  // namespace

bool LoadTahoma() {
  static const bool available = [] {
    // Listing every family costs more than loading the file, so load it first. Wine's Tahoma
    // Bold is the regular strokes set wider apart and reads as regular; without it the font
    // engine emboldens the regular outlines for bold text, which reads as bold.
    const bool loaded =
        QFontDatabase::addApplicationFont(QString(kWineFontFolder) + "tahoma.ttf") >= 0;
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
  if (!HasBoldFace(heading.family())) {
    // Give the thicker strokes the room a bold face would, or the letters run together.
    heading.setLetterSpacing(QFont::AbsoluteSpacing,
                             QFontInfo(heading).pixelSize() * kEmboldeningPerEm);
  }
  return heading;
}
