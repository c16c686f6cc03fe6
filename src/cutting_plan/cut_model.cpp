#include "cutting_plan/cut_model.h"

#include <algorithm>
#include <set>

#include "bill_of_materials/decimal_text.h"

Tenths UsableLength(Tenths stock, const CutSettings& settings) { return stock - settings.trim; }

bool PiecesFit(Tenths stock, Tenths piecesLength, std::int64_t pieceCount,
               const CutSettings& settings) {
  if (pieceCount == 0) return true;
  return piecesLength + (pieceCount - 1) * settings.kerf <= UsableLength(stock, settings);
}

Tenths OffcutLength(Tenths stock, Tenths piecesLength, std::int64_t pieceCount,
                    const CutSettings& settings) {
  const Tenths left = UsableLength(stock, settings) - piecesLength - pieceCount * settings.kerf;
  return std::max<Tenths>(left, 0);
}

Status CheckJob(const CutJob& job) {
  const CutSettings& settings = job.settings;
  if (job.pieces.empty()) return Fail("Нет деталей для раскроя");
  if (job.stock.empty()) return Fail("Не задана длина заготовки");
  if (settings.kerf < 0) return Fail("Ширина реза не может быть отрицательной");
  if (settings.trim < 0) return Fail("Торцовка не может быть отрицательной");
  if (settings.minOffcut < 0) return Fail("Деловой остаток не может быть отрицательным");
  Tenths longestUsable = 0;
  for (const StockLength& stock : job.stock) {
    if (stock.length <= 0) return Fail("Длина заготовки должна быть больше нуля");
    if (stock.limit && *stock.limit < 0) {
      return Fail("Число заготовок " + MillimetreText(stock.length) +
                  " мм не может быть отрицательным");
    }
    const Tenths usable = UsableLength(stock.length, settings);
    if (usable <= 0) {
      return Fail("Торцовка " + MillimetreText(settings.trim) +
                  " мм не оставляет от заготовки " + MillimetreText(stock.length) + " мм ничего");
    }
    longestUsable = std::max(longestUsable, usable);
  }
  if (settings.kerf >= longestUsable) {
    return Fail("Ширина реза " + MillimetreText(settings.kerf) +
                " мм не меньше длины заготовки: резать нечего");
  }
  for (const PieceDemand& piece : job.pieces) {
    const std::string name = piece.label.empty() ? "" : " «" + piece.label + "»";
    if (piece.length <= 0) return Fail("Длина детали" + name + " должна быть больше нуля");
    if (piece.count <= 0) return Fail("Количество деталей" + name + " должно быть больше нуля");
    if (piece.length > longestUsable) {
      return Fail("Деталь" + name + " длиной " + MillimetreText(piece.length) +
                  " мм длиннее любой заготовки (с учётом торцовки)");
    }
  }
  return Success();
}

std::int64_t BarsUsed(const std::vector<PlanPattern>& patterns) {
  std::int64_t bars = 0;
  for (const PlanPattern& pattern : patterns) bars += pattern.repeat;
  return bars;
}

Tenths StockTotal(const std::vector<PlanPattern>& patterns) {
  Tenths total = 0;
  for (const PlanPattern& pattern : patterns) total += pattern.stock * pattern.repeat;
  return total;
}

Tenths KeptOffcutTotal(const CutPlan& plan, const CutSettings& settings) {
  Tenths total = 0;
  for (const PlanPattern& pattern : plan.patterns) {
    if (pattern.offcut > 0 && pattern.offcut >= settings.minOffcut) {
      total += pattern.offcut * pattern.repeat;
    }
  }
  return total;
}

Tenths WasteTotal(const CutPlan& plan, const CutSettings& settings) {
  Tenths pieces = 0;
  for (const PlanPattern& pattern : plan.patterns) {
    for (const PlanPiece& piece : pattern.pieces) {
      pieces += piece.length * piece.count * pattern.repeat;
    }
  }
  return plan.stockTotal - pieces - KeptOffcutTotal(plan, settings);
}

std::string MillimetreText(Tenths length) {
  return length % 10 == 0 ? IntegerText(length / 10) : FixedText(length, 1);
}
