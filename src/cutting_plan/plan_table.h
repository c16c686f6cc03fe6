#pragma once

#include <string>
#include <vector>

#include "cutting_plan/cut_model.h"

// The plan as a table for people: one row per pattern, then the totals. Shared by the CSV
// and Excel outputs and the text printed to the terminal.

struct PlanTableCell {
  std::string text;                   // as shown, decimal comma
  std::optional<Tenths> mm;           // set when the cell is a length (Excel writes it as a number)
  std::optional<std::int64_t> whole;  // set when the cell is a count
  bool strong = false;                // a heading: bold in Excel
};

using PlanTableRow = std::vector<PlanTableCell>;

// Header first, then a row per pattern, a blank row and the totals.
std::vector<PlanTableRow> PlanTable(const CutJob& job, const CutPlan& plan);

// "1450 × 3 + 36,6" for the pieces of one bar.
std::string PiecesText(const PlanPattern& pattern);

// A summary for people: bars bought, stock length, the bound and whether it is met.
std::vector<std::string> PlanSummary(const CutJob& job, const CutPlan& plan);

// CSV for spreadsheets (UTF-8 with a byte order mark, ";", CRLF), its cells written by CsvCell:
// a text that a spreadsheet would run as a formula after an apostrophe, lengths and counts as
// they are.
std::string WritePlanCsv(const CutJob& job, const CutPlan& plan);
// Any rows of plan cells as that CSV.
std::string PlanRowsCsv(const std::vector<PlanTableRow>& rows);

// Readable Russian text for the terminal.
std::string WritePlanText(const CutJob& job, const CutPlan& plan);
