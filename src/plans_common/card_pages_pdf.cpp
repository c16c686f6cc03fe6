/*
 * Sets up a PDF writer's pages, runs a caller's drawing function on them, and gives card painters
 * the page size and a millimetre scale at the same resolution.
 */
#include "plans_common/card_pages_pdf.h"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int kDotsPerInch = 300;
constexpr double kMarginMm = 12;

}  // namespace

bool PaintCardPages(QPdfWriter& writer,
                    const std::function<void(QPainter& painter, const QString& date)>& paint) {
  writer.setResolution(kDotsPerInch);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                   QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                   QPageLayout::Millimeter));
  // Resolution and layout are set before begin(), so the painter starts on pages of the right
  // size.
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  paint(painter, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
  return painter.end();
}

// The painter must already be active on the writer: its viewport is then the area inside the
// margins, in dots.
CardPages::CardPages(QPdfWriter& writer, QPainter& painter)
    : writer_(writer), painter_(painter), mm_(kDotsPerInch / 25.4) {
  const QRect page = painter.viewport();
  width_ = page.width();
  height_ = page.height();
}
