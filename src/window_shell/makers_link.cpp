/*
 * Builds the maker's link: a label that emits clicks, the address behind it, and the opener that
 * checks that address's scheme before the desktop gets it.
 */
#include "window_shell/makers_link.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMouseEvent>

#include "form_logic/page_layouts.h"

MakersLinkLabel::MakersLinkLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(MakersAddress().toDisplayString());
  QFont linkFont = font();
  linkFont.setUnderline(true);
  setFont(linkFont);
}

void MakersLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the label and released elsewhere counts as no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

QString MakersLinkCaption() { return QString::fromUtf8(WindowTexts::kMakersLink); }

QUrl MakersAddress() {
  const QString setting = QStringLiteral(METALCALC_MAKERS_ADDRESS);
  const QUrl address(setting);
  // A setting without a scheme, such as docs/about.html, is relative and resolves against the
  // executable's folder, not the working directory.
  if (address.isValid() && !address.isRelative()) return address;
  const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(setting);
  return QUrl::fromLocalFile(QDir::cleanPath(beside));
}

void OpenMakersAddress(const QUrl& address) {
  const QString scheme = address.scheme().toLower();
  if (scheme != "http" && scheme != "https" && scheme != "file") return;
  QDesktopServices::openUrl(address);
}
