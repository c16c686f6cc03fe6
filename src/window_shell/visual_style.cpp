/*
 * Looks a style up by name in a table of factories and installs it with its palette on the whole
 * application. A new style needs only a row in that table. ApplyVisualStyle needs a running
 * QApplication, since an unknown name opens a modal dialog.
 */
#include "window_shell/visual_style.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <functional>

#include "window_shell/aqua_light_slate_style.h"

namespace {

struct NamedStyle {
  QString name;
  std::function<QStyle*()> create;
};

const NamedStyle kStyles[] = {
    {kVisualStyleName, [] { return new AquaLightSlateStyle; }},
};

}  // namespace

std::unique_ptr<QStyle> FindVisualStyle(const QString& name) {
  for (const NamedStyle& style : kStyles) {
    if (style.name.compare(name, Qt::CaseInsensitive) == 0)
      return std::unique_ptr<QStyle>(style.create());
  }
  return nullptr;
}

bool ApplyVisualStyle(const QString& name) {
  std::unique_ptr<QStyle> style = FindVisualStyle(name);
  if (!style) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close);
    box.setObjectName("StyleNotFoundBox");
    box.exec();
    return false;
  }
  // Read before release(), which leaves the pointer null.
  const QPalette palette = style->standardPalette();
  QApplication::setStyle(style.release());  // the application owns it from here
  QApplication::setPalette(palette);
  return true;
}
