#include "bill_sheets/sheet_cut_texts.h"

#include <map>

#include "bill_cutting/group_plan.h"
#include "bill_sheets/sheet_map_painter.h"
#include "bill_sheets/sheet_sizes.h"
#include "foundation/decimal_text.h"

std::string CutStageText(const GuillotineCut& cut, const SheetSettings& settings) {
  if (cut.stage == 0) return "кромка";
  if (cut.stage > settings.stages) return "подрезка";
  return IntegerText(cut.stage);
}

std::vector<std::string> CutTableHeading() {
  return {"№", "Стадия", "Рез", "Где, мм", "Линия реза, мм"};
}

std::vector<std::string> CutTableRow(const GuillotineCut& cut, const SheetSettings& settings) {
  const char* at = cut.alongLength ? "y " : "x ";
  const char* along = cut.alongLength ? "x " : "y ";
  return {IntegerText(cut.number), CutStageText(cut, settings),
          cut.alongLength ? "вдоль" : "поперёк", at + MillimetreText(cut.position),
          along + MillimetreText(cut.from) + "–" + MillimetreText(cut.to) + " (" +
              MillimetreText(cut.to - cut.from) + ")"};
}

std::string OnSheetText(const SheetJob& job, const SheetPattern& pattern, const PatternCuts& cuts) {
  std::map<int, std::int64_t> counts;
  std::int64_t partsArea = 0;
  for (const PlacedPart& placed : pattern.parts) {
    ++counts[placed.part];
    partsArea += placed.length * placed.width;
  }
  std::string text = "На листе — детали (длина × ширина, мм):";
  bool first = true;
  for (const auto& [index, count] : counts) {
    const SheetPart& part = job.parts.at(static_cast<std::size_t>(index));
    text += std::string(first ? " " : "; ") + PartSizeText(part) + " × " + IntegerText(count);
    if (!part.label.empty()) text += " (" + part.label + ")";
    first = false;
  }
  std::int64_t keptArea = 0;
  std::string kept;
  for (const WastePiece& piece : cuts.waste) {
    if (!piece.kept) continue;
    keptArea += piece.length * piece.width;
    kept += (kept.empty() ? "" : ", ") + MillimetreText(piece.length) + "×" +
            MillimetreText(piece.width);
  }
  text += ". Деловой остаток: " + (kept.empty() ? std::string("нет") : kept + " мм");
  const SheetSize& sheet = job.sheets.at(static_cast<std::size_t>(pattern.sheet));
  const std::int64_t area = sheet.length * sheet.width;
  const std::int64_t waste = area - partsArea - keptArea;
  text += ". Отход: " + PermilleText(AreaPermille(waste, area)) + ".";
  return text;
}
