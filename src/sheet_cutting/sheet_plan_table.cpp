/*
 * Lays a cutting plan out for people to read, either as table rows or as plain text. Both forms
 * first get the cuts, passing on the error if a pattern cannot be cut, then give the sheets to
 * buy, the patterns and a summary. The CSV writer goes through the table rows, while the terminal
 * text is put together on its own from the same helpers, so a change of content has to be made in
 * both SheetPlanTable and WriteSheetPlanText.
 */
#include "sheet_cutting/sheet_plan_table.h"

#include <cmath>

#include "foundation/decimal_text.h"
#include "foundation/writable_text.h"
#include "sheet_cutting/sheet_plan_totals.h"

namespace {

// A cell carries its text and, in separate places, the length or the count behind it; plain text
// leaves both numbers empty.
PlanTableCell Length(Tenths length) { return {MillimetreText(length), length, std::nullopt}; }
PlanTableCell Count(std::int64_t count) { return {IntegerText(count), std::nullopt, count}; }
PlanTableCell Text(std::string text) { return {std::move(text), std::nullopt, std::nullopt}; }
PlanTableCell Heading(std::string text) {
  PlanTableCell cell = Text(std::move(text));
  cell.strong = true;
  return cell;
}

// True as soon as one size has a cost. Summary then speaks of cost where it would otherwise give
// the bound as an area.
bool Priced(const SheetJob& job) {
  for (const SheetSize& sheet : job.sheets) {
    if (sheet.cost) return true;
  }
  return false;
}

// The sheets of each size the plan buys, in the job's order; sizes it leaves are not named.
std::vector<std::int64_t> SheetsBought(const SheetJob& job, const SheetPlan& plan) {
  // One total for each size of the job, at the size's own index; several patterns may add to the
  // same one. Sizes left at 0 are skipped by the callers.
  std::vector<std::int64_t> bought(job.sheets.size(), 0);
  for (const SheetPattern& pattern : plan.patterns) bought[pattern.sheet] += pattern.repeat;
  return bought;
}

// What one sheet of the pattern leaves as waste, kept offcuts aside.
std::int64_t PatternWaste(const SheetJob& job, const SheetPattern& pattern,
                          const PatternCuts& cuts) {
  // Waste is what remains after parts and kept offcuts, so kerfs and trims are in it without being
  // added up. A sheet of 100000000 square tenths with 80000000 of parts and 15000000 kept has
  // 5000000 of waste, or 5 %.
  std::int64_t waste = SheetArea(job.sheets[pattern.sheet]) - PatternPartsArea(pattern);
  for (const WastePiece& piece : cuts.waste) {
    if (piece.kept) waste -= piece.length * piece.width;
  }
  return waste;
}

std::vector<std::string> Summary(const SheetJob& job, const SheetPlan& plan,
                                 const SheetPlanAreas& areas) {
  const bool priced = Priced(job);
  std::vector<std::string> lines;
  lines.push_back("Листов: " + IntegerText(plan.sheetsUsed) + " шт, площадью " +
                  SquareMetresText(areas.sheets) + " м²" +
                  (priced ? ", стоимостью " + IntegerText(plan.cost) : ""));
  // lowerBoundCost is money in a priced job and an area in square tenths otherwise, so it must be
  // formatted by the same test that chooses the words.
  lines.push_back("Нижняя оценка: не меньше " + IntegerText(plan.lowerBoundSheets) + " шт, " +
                  (priced ? "стоимость не меньше " + IntegerText(plan.lowerBoundCost)
                          : "площадь не меньше " + SquareMetresText(plan.lowerBoundCost) + " м²"));
  lines.push_back(plan.provenOptimal ? "План оптимален: он достигает нижней оценки"
                                     : "Оптимальность не доказана: план больше нижней оценки");
  if (plan.stoppedByTimeLimit) {
    lines.push_back("Расчёт остановлен по ограничению времени: план может быть не лучшим");
  }
  lines.push_back("Детали: " + SquareMetresText(areas.parts) + " м², деловой остаток: " +
                  SquareMetresText(areas.kept) + " м², отход: " + SquareMetresText(areas.waste) +
                  " м² (" + PercentText(areas.waste, areas.sheets) + " %)");
  // Seconds are rounded to whole thousandths first, as FixedText takes an integer and the number
  // of decimals: 0.0426 s is passed as 43 with 3.
  lines.push_back("Время расчёта: " +
                  FixedText(static_cast<std::int64_t>(std::llround(plan.seconds * 1000)), 3) +
                  " с");
  return lines;
}

}  // namespace

// Sizes are taken from the job and not from the placed parts, so a part reads the same whether or
// not it was rotated. A part without a label gets no empty quotation marks.
std::string PatternPartsText(const SheetJob& job, const SheetPattern& pattern) {
  std::string text;
  for (const PartCount& counted : PatternPartCounts(pattern)) {
    const SheetPart& part = job.parts[counted.part];
    if (!text.empty()) text += ", ";
    text += PartSizeText(part);
    if (!part.label.empty()) text += " «" + part.label + "»";
    text += " — " + IntegerText(counted.count) + " шт";
  }
  return text;
}

Expected<std::vector<PlanTableRow>> SheetPlanTable(const SheetJob& job, const SheetPlan& plan) {
  const Expected<std::vector<PatternCuts>> cuts = PlanCuts(job, plan);
  if (!cuts) return Fail(cuts.Error());
  std::vector<PlanTableRow> rows;
  rows.push_back({Heading("Листы к покупке")});
  rows.push_back({Heading("Ширина листа, мм"), Heading("Длина листа, мм"), Heading("Листов, шт"),
                  Heading("Площадь, м²")});
  const std::vector<std::int64_t> bought = SheetsBought(job, plan);
  for (std::size_t s = 0; s < job.sheets.size(); ++s) {
    if (bought[s] == 0) continue;
    const SheetSize& sheet = job.sheets[s];
    // The area is multiplied out before it is turned into text, so it is rounded once for the row
    // and not once for each sheet.
    rows.push_back({Length(sheet.width), Length(sheet.length), Count(bought[s]),
                    Text(SquareMetresText(bought[s] * SheetArea(sheet)))});
  }
  // An empty row sets the sections apart.
  rows.push_back({});
  rows.push_back({Heading("Схемы раскроя")});
  rows.push_back({Heading("№"), Heading("Ширина листа, мм"), Heading("Длина листа, мм"),
                  Heading("Листов, шт"), Heading("Деталей с листа, шт"),
                  Heading("Детали с одного листа (длина × ширина, мм)"), Heading("Отход, %")});
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    const SheetPattern& pattern = plan.patterns[p];
    const SheetSize& sheet = job.sheets[pattern.sheet];
    // The number of parts and the waste are for one sheet, not multiplied by the repeat. The cells
    // must follow the order of the seven headings above.
    rows.push_back({Count(static_cast<std::int64_t>(p) + 1), Length(sheet.width),
                    Length(sheet.length), Count(pattern.repeat),
                    Count(static_cast<std::int64_t>(pattern.parts.size())),
                    Text(PatternPartsText(job, pattern)),
                    Text(PercentText(PatternWaste(job, pattern, (*cuts)[p]), SheetArea(sheet)))});
  }
  rows.push_back({});
  // The summary lines go into the first column, one to a row.
  for (const std::string& line : Summary(job, plan, PlanAreas(job, plan, *cuts))) {
    rows.push_back({Text(line)});
  }
  return rows;
}

Expected<std::string> WriteSheetPlanCsv(const SheetJob& job, const SheetPlan& plan) {
  const Expected<std::vector<PlanTableRow>> rows = SheetPlanTable(job, plan);
  if (!rows) return Fail(rows.Error());
  return PlanRowsCsv(*rows);
}

// Numbers the patterns from 1 as the table does, so the two outputs can be compared line by line.
Expected<std::string> WriteSheetPlanText(const SheetJob& job, const SheetPlan& plan) {
  const Expected<std::vector<PatternCuts>> cuts = PlanCuts(job, plan);
  if (!cuts) return Fail(cuts.Error());
  std::string out = "План раскроя листов\n\nЛисты к покупке:\n";
  const std::vector<std::int64_t> bought = SheetsBought(job, plan);
  for (std::size_t s = 0; s < job.sheets.size(); ++s) {
    if (bought[s] == 0) continue;
    out += "  " + SheetSizeText(job.sheets[s]) + " мм — " + IntegerText(bought[s]) + " шт\n";
  }
  out += "\n";
  // Here, too, the waste is a share of one sheet's area, whatever the repeat.
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    const SheetPattern& pattern = plan.patterns[p];
    const SheetSize& sheet = job.sheets[pattern.sheet];
    out += IntegerText(static_cast<std::int64_t>(p) + 1) + ". Лист " + SheetSizeText(sheet) +
           " мм × " + IntegerText(pattern.repeat) + " шт: " + PatternPartsText(job, pattern) +
           "; отход " + PercentText(PatternWaste(job, pattern, (*cuts)[p]), SheetArea(sheet)) +
           " %\n";
  }
  out += "\n";
  for (const std::string& line : Summary(job, plan, PlanAreas(job, plan, *cuts))) {
    out += line + "\n";
  }
  return WritableText(out);  // the labels are the user's
}
