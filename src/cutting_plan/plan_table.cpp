/*
 * Lays a plan out for people, as rows of cells, as CSV and as plain text. PlanTable builds the
 * rows, and PlanRowsCsv writes such rows whatever they hold. The plain text is built straight from
 * the patterns, but shares PiecesText, OffcutKind and PlanSummary with the table, so the wording
 * agrees.
 */
#include "cutting_plan/plan_table.h"

#include <cmath>

#include "foundation/csv_cell.h"
#include "foundation/decimal_text.h"

namespace {

// These three set the cell's type along with its text: a length fills mm, a count fills whole, and
// plain text neither. Writers choose number or text by that, not by looking at the characters.
PlanTableCell Length(Tenths length) { return {MillimetreText(length), length, std::nullopt}; }
PlanTableCell Count(std::int64_t count) { return {IntegerText(count), std::nullopt, count}; }
PlanTableCell Text(std::string text) { return {std::move(text), std::nullopt, std::nullopt}; }

// Zero is answered first, since with a minimum of 0 it would otherwise be named a kept offcut.
std::string OffcutKind(const PlanPattern& pattern, const CutSettings& settings) {
  if (pattern.offcut == 0) return "";
  return pattern.offcut >= settings.minOffcut ? "деловой" : "отход";
}

// Labels of all the bar's pieces run together in piece order; one that belongs to two lengths
// appears twice.
std::string Labels(const PlanPattern& pattern) {
  std::string text;
  for (const PlanPiece& piece : pattern.pieces) {
    for (const std::string& label : piece.labels) text += (text.empty() ? "" : ", ") + label;
  }
  return text;
}

}  // namespace

std::string PiecesText(const PlanPattern& pattern) {
  std::string text;
  for (const PlanPiece& piece : pattern.pieces) {
    if (!text.empty()) text += " + ";
    text += MillimetreText(piece.length);
    // A single piece goes without a multiplier, so one of 1450 mm and two of 500 mm read "1450 +
    // 500 × 2".
    if (piece.count > 1) text += " × " + IntegerText(piece.count);
  }
  return text;
}

std::vector<PlanTableRow> PlanTable(const CutJob& job, const CutPlan& plan) {
  std::vector<PlanTableRow> rows;
  rows.push_back({Text("№"), Text("Заготовка, мм"), Text("Заготовок, шт"),
                  Text("Детали с одной заготовки, мм"), Text("Остаток, мм"), Text("Остаток"),
                  Text("Метки")});
  // Must run while the header is still the last row.
  for (PlanTableCell& cell : rows.back()) cell.strong = true;
  std::int64_t number = 0;
  for (const PlanPattern& pattern : plan.patterns) {
    rows.push_back({Count(++number), Length(pattern.stock), Count(pattern.repeat),
                    Text(PiecesText(pattern)), Length(pattern.offcut),
                    Text(OffcutKind(pattern, job.settings)), Text(Labels(pattern))});
  }
  // A row with no cells, which the CSV writes as a bare line break.
  rows.push_back({});
  // Summary lines are rows of one cell, under the number column.
  for (const std::string& line : PlanSummary(job, plan)) rows.push_back({Text(line)});
  return rows;
}

std::vector<std::string> PlanSummary(const CutJob& job, const CutPlan& plan) {
  std::vector<std::string> lines;
  lines.push_back("Заготовок: " + IntegerText(plan.barsUsed) + " шт, общей длиной " +
                  MillimetreText(plan.stockTotal) + " мм");
  lines.push_back("Нижняя оценка: " + MillimetreText(plan.lowerBoundLength) + " мм (не меньше " +
                  IntegerText(plan.lowerBoundBars) + " шт)");
  lines.push_back(plan.provenOptimal ? "План оптимален: он достигает нижней оценки"
                                     : "Оптимальность не доказана: план длиннее нижней оценки");
  // The number of bars is judged only among plans of the least length, so nothing is said of it
  // until that length is proven.
  if (plan.provenOptimal) {
    lines.push_back(plan.provenFewestBars
                        ? "Число заготовок наименьшее при этой длине (доказано)"
                        : "Наименьшее число заготовок при этой длине не доказано");
  }
  if (plan.stoppedByTimeLimit) {
    lines.push_back("Расчёт остановлен по ограничению времени: план может быть не лучшим");
  }
  lines.push_back("Деловой остаток: " + MillimetreText(KeptOffcutTotal(plan, job.settings)) +
                  " мм, отход: " + MillimetreText(WasteTotal(plan, job.settings)) + " мм");
  // Rounded to whole thousandths first: 1.2346 s becomes 1235, shown with three decimals.
  lines.push_back("Время расчёта: " +
                  FixedText(static_cast<std::int64_t>(std::llround(plan.seconds * 1000)), 3) +
                  " с");
  return lines;
}

std::string WritePlanCsv(const CutJob& job, const CutPlan& plan) {
  return PlanRowsCsv(PlanTable(job, plan));
}

std::string PlanRowsCsv(const std::vector<PlanTableRow>& rows) {
  std::string out = "\xEF\xBB\xBF";
  for (const PlanTableRow& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += ';';
      const PlanTableCell& cell = row[c];
      // The optionals are tested for being set, not for their value, so an offcut of zero is still
      // a number.
      out += CsvCell(cell.text, cell.mm || cell.whole ? CsvCellKind::Number : CsvCellKind::Text);
    }
    out += "\r\n";
  }
  return out;
}

std::string WritePlanText(const CutJob& job, const CutPlan& plan) {
  std::string out = "План раскроя\n\n";
  // Numbered in the order of plan.patterns, as in the table, so a number means the same pattern in
  // both.
  std::int64_t number = 0;
  for (const PlanPattern& pattern : plan.patterns) {
    out += IntegerText(++number) + ". Заготовка " + MillimetreText(pattern.stock) + " мм × " +
           IntegerText(pattern.repeat) + " шт: " + PiecesText(pattern);
    // A bar used up exactly gets no offcut note.
    if (pattern.offcut > 0) {
      out += "; остаток " + MillimetreText(pattern.offcut) + " мм (" +
             OffcutKind(pattern, job.settings) + ")";
    }
    out += "\n";
  }
  out += "\n";
  for (const std::string& line : PlanSummary(job, plan)) out += line + "\n";
  return out;
}
