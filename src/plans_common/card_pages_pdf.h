#pragma once

#include <QString>
#include <functional>

class QPainter;
class QPdfWriter;

// The pages of the cutting cards, alike for bars and sheets: A4 landscape, even margins.

// Lays out the writer's pages, starts a painter on them and lets `paint` draw the cards, given
// today's date as the cards print it. False when the painter cannot start or finish.
bool PaintCardPages(QPdfWriter& writer,
                    const std::function<void(QPainter& painter, const QString& date)>& paint);

// What a card painter keeps of its pages: the writer and the painter, the page's size in dots
// and how far down the page it has drawn.
class CardPages {
 protected:
  CardPages(QPdfWriter& writer, QPainter& painter);

  int Mm(double mm) const { return static_cast<int>(mm * mm_); }

  QPdfWriter& writer_;
  QPainter& painter_;
  double mm_;
  int width_ = 0;
  int height_ = 0;
  int y_ = 0;
};
