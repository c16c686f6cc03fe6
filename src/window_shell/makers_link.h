#pragma once

#include <QLabel>
#include <QUrl>

// The maker's label at the foot of every page: a link-styled caption that reports clicks.
class MakersLinkLabel : public QLabel {
  Q_OBJECT
 public:
  MakersLinkLabel(const QString& caption, QWidget* parent);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The caption of the maker's label.
QString MakersLinkCaption();

// The maker's address chosen at build time: an absolute http, https or file address, or a
// path relative to the executable's folder (by default the about page installed with it).
QUrl MakersAddress();

// Asks the desktop to open the address in the user's browser; only http, https and file
// addresses are ever opened. The outcome is not examined.
void OpenMakersAddress(const QUrl& address);
