/*
 * Hands one vector resource and five square sizes to LazySvgIcon.
 */
#include "window_shell/program_icon.h"

#include "window_shell/lazy_svg_icon.h"

QIcon ProgramIcon() {
  return LazySvgIcon(QStringLiteral(":/icon.svg"),
                     {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)});
}
