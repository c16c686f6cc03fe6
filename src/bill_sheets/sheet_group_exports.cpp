/*
 * Turns the plans of several groups into tables and drawings. CSV and Excel are both written from
 * the rows of SheetGroupPlansTable, so they hold the same content. Drawings take their names from
 * SheetGroupDxfPaths, whose paths match the plans index by index, and are written one after
 * another.
 */
#include "bill_sheets/sheet_group_exports.h"

#include "bill_sheets/sheet_group_summary.h"
#include "cutting_plan/plan_xlsx.h"
#include "foundation/atomic_file.h"
#include "foundation/writable_text.h"
#include "sheet_cutting/sheet_plan_dxf.h"
#include "sheet_cutting/sheet_plan_table.h"

namespace {

const std::string kDxfSuffix = ".dxf";

// A group's title as part of a file name: UTF-8, no folder separators, no line breaks.
std::string FileNamePart(const std::string& title) {
  std::string part = WritableText(title);
  // Going byte by byte is sound in UTF-8: the characters replaced are ASCII, and the bytes of
  // longer characters are never in that range.
  for (char& c : part) {
    if (c == '/' || c == '\\' || c == ':') c = '-';
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return part;
}

}  // namespace

Expected<std::vector<PlanTableRow>> SheetGroupPlansTable(const std::vector<SheetGroupPlan>& plans) {
  std::vector<PlanTableRow> rows;
  for (const SheetGroupPlan& plan : plans) {
    PlanTableCell title{plan.title, std::nullopt, std::nullopt};
    title.strong = true;
    rows.push_back({title});
    for (const std::string& line : SheetGroupSummary(plan)) {
      rows.push_back({PlanTableCell{line, std::nullopt, std::nullopt}});
    }
    Expected<std::vector<PlanTableRow>> table = SheetPlanTable(plan.job, plan.plan);
    if (!table) return Fail(plan.title + ": " + table.Error());
    // The patterns only: the sheets to buy and the totals are in the summary above, with
    // their masses.
    bool patterns = false;
    // Relies on SheetPlanTable putting a blank row before and after the patterns: the first blank
    // starts the copying, the second ends it. From sheets, blank, A, B, blank, totals only A and B
    // are taken.
    for (PlanTableRow& row : *table) {
      if (row.empty()) {
        if (patterns) break;
        patterns = true;
        continue;
      }
      if (patterns) rows.push_back(std::move(row));
    }
    rows.push_back({});
  }
  return rows;
}

Expected<std::string> WriteSheetGroupPlansCsv(const std::vector<SheetGroupPlan>& plans) {
  const Expected<std::vector<PlanTableRow>> rows = SheetGroupPlansTable(plans);
  if (!rows) return Fail(rows.Error());
  return PlanRowsCsv(*rows);
}

Status WriteSheetGroupPlansXlsx(const std::vector<SheetGroupPlan>& plans, const std::string& path) {
  const Expected<std::vector<PlanTableRow>> rows = SheetGroupPlansTable(plans);
  // The table's error knows the group but not the file, so the path is added here; an error from
  // the writing itself is passed on as it is.
  if (!rows) return Fail("Файл «" + path + "» не записан: " + rows.Error());
  return WritePlanRowsXlsx(*rows, path);
}

std::vector<std::string> SheetGroupDxfPaths(const std::vector<SheetGroupPlan>& plans,
                                            const std::string& path) {
  // A single group gets the chosen path untouched, whatever its ending.
  if (plans.size() == 1) return {path};
  std::string stem = path;
  // The size is checked first, or the subtraction would wrap around for a path shorter than the
  // suffix. Case counts: "a.dxf" is cut to "a", while "a.DXF" stays whole and gets the title and
  // ".dxf" after it.
  if (stem.size() >= kDxfSuffix.size() &&
      stem.compare(stem.size() - kDxfSuffix.size(), kDxfSuffix.size(), kDxfSuffix) == 0) {
    stem.resize(stem.size() - kDxfSuffix.size());
  }
  std::vector<std::string> paths;
  for (const SheetGroupPlan& plan : plans) {
    paths.push_back(stem + " — " + FileNamePart(plan.title) + kDxfSuffix);
  }
  return paths;
}

Expected<std::vector<std::string>> WriteSheetGroupPlansDxf(const std::vector<SheetGroupPlan>& plans,
                                                           const std::string& path) {
  const std::vector<std::string> paths = SheetGroupDxfPaths(plans, path);
  std::vector<std::string> written;
  // Nothing written is left unsaid: a failure names the drawings already in place.
  const auto failed = [&written](std::string message) {
    std::string before;
    for (const std::string& done : written) {
      before += (before.empty() ? "«" : ", «") + done + "»";
    }
    return Fail(written.empty() ? message : message + "; уже записаны: " + before);
  };
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const Expected<std::string> drawing = WriteSheetPlanDxf(plans[i].job, plans[i].plan);
    if (!drawing) return failed("Файл «" + paths[i] + "» не записан: " + drawing.Error());
    if (Status done = WriteFileAtomically(paths[i], *drawing); !done) return failed(done.Error());
    written.push_back(paths[i]);
  }
  return written;
}
