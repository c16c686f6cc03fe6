/*
 * Puts a pattern's cuts and contents into Russian words for the cutting cards. Sizes come in as
 * tenths of a millimetre and are written in millimetres.
 */
#include "bill_sheets/sheet_cut_texts.h"

#include "bill_sheets/sheet_sizes.h"
#include "foundation/decimal_text.h"
#include "sheet_cutting/sheet_plan_totals.h"

// With three stages set, stage 0 gives "кромка", 1 to 3 give their number and 4 gives "подрезка".
std::string CutStageText(const GuillotineCut& cut, const SheetSettings& settings) {
  if (cut.stage == 0) return "кромка";
  if (cut.stage > settings.stages) return "подрезка";
  return IntegerText(cut.stage);
}

std::vector<std::string> CutTableHeading() {
  return {"№", "Стадия", "Рез", "Где, мм", "Линия реза, мм"};
}

// The cells follow the order of CutTableHeading. A cut along the length has a fixed y and extends
// over x, a cross cut the reverse: one along the length at 500 mm over a 6000 mm sheet has "y"
// before 500 and "x" before 0–6000.
std::vector<std::string> CutTableRow(const GuillotineCut& cut, const SheetSettings& settings) {
  const char* at = cut.alongLength ? "y " : "x ";
  const char* along = cut.alongLength ? "x " : "y ";
  return {IntegerText(cut.number), CutStageText(cut, settings),
          cut.alongLength ? "вдоль" : "поперёк", at + MillimetreText(cut.position),
          along + MillimetreText(cut.from) + "–" + MillimetreText(cut.to) + " (" +
              MillimetreText(cut.to - cut.from) + ")"};
}

std::string OnSheetText(const SheetJob& job, const SheetPattern& pattern, const PatternCuts& cuts) {
  std::string text = "На листе — детали (длина × ширина, мм):";
  bool first = true;
  for (const PartCount& counted : PatternPartCounts(pattern)) {
    const SheetPart& part = job.parts.at(static_cast<std::size_t>(counted.part));
    text += std::string(first ? " " : "; ") + PartSizeText(part) + " — " +
            IntegerText(counted.count) + " шт";
    if (!part.label.empty()) text += " (" + part.label + ")";
    first = false;
  }
  std::int64_t keptArea = 0;
  std::string kept;
  for (const WastePiece& piece : cuts.waste) {
    if (!piece.kept) continue;
    keptArea += piece.length * piece.width;
    kept += (kept.empty() ? "" : ", ") + OffcutSizeText(piece.length, piece.width);
  }
  text += ". Деловой остаток: " + (kept.empty() ? std::string("нет") : kept + " мм");
  const std::int64_t area = SheetArea(job.sheets.at(static_cast<std::size_t>(pattern.sheet)));
  // Waste is what remains, so kerf, trim and pieces not kept all fall into it: a 9 m² sheet with 7
  // m² of parts and 1 m² kept has 1/9 waste.
  const std::int64_t waste = area - PatternPartsArea(pattern) - keptArea;
  return text + ". Отход: " + PercentText(waste, area) + " %.";
}
