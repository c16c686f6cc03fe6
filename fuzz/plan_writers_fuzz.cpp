// Fuzzes the plan writers with labels of any bytes (text that is not UTF-8, control
// characters, XML's special characters, cells a spreadsheet would run as formulas): a small
// bar job and a small sheet job are made from the input and planned the cheap way (first fit
// for bars, one greedy plan for sheets), and every format is written. The JSON must parse and
// hold UTF-8 strings only, the CSV be UTF-8 with no cell that a spreadsheet runs, every XML
// part of the workbook be UTF-8 and well-formed, the DXF keep its lines and code page. A
// writer may refuse, saying why in Russian.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/first_fit.h"
#include "cutting_plan/plan_assembly.h"
#include "cutting_plan/plan_json.h"
#include "cutting_plan/plan_table.h"
#include "cutting_plan/plan_xlsx.h"
#include "output_checks.h"
#include "sheet_cutting/sheet_frame.h"
#include "sheet_cutting/sheet_plan_assembly.h"
#include "sheet_cutting/sheet_plan_dxf.h"
#include "sheet_cutting/sheet_plan_json.h"
#include "sheet_cutting/sheet_plan_table.h"
#include "sheet_cutting/sheet_plan_xlsx.h"
#include "text_checks.h"

namespace {

constexpr std::size_t kLongestLabel = 48;

// A folder of this process for the workbooks (under TMPDIR, which scripts/fuzz points into its
// scratch folder), removed at exit.
const std::string& WorkbookPath() {
  static const std::string path = [] {
    const char* temporary = std::getenv("TMPDIR");
    static std::string folder =
        std::string(temporary && *temporary ? temporary : "/tmp") + "/plan_writers_fuzz.XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    std::atexit([] {
      unlink((folder + "/plan.xlsx").c_str());
      rmdir(folder.c_str());
    });
    return folder + "/plan.xlsx";
  }();
  return path;
}

template <class T>
void RequireWrittenOrRefused(const char* what, const Expected<T>& written) {
  if (!written) RequireRussianMessage(std::string("The refusal of ") + what, written.Error());
}

void WriteBarPlan(FuzzedDataProvider& input) {
  CutJob job;
  const int stockKinds = input.ConsumeIntegralInRange(1, 2);
  for (int s = 0; s < stockKinds; ++s) {
    job.stock.push_back({input.ConsumeIntegralInRange<Tenths>(1'000, 120'000), std::nullopt});
  }
  job.settings.kerf = input.ConsumeIntegralInRange<Tenths>(0, 50);
  job.settings.trim = input.ConsumeIntegralInRange<Tenths>(0, 200);
  job.settings.minOffcut = input.ConsumeIntegralInRange<Tenths>(0, 10'000);
  Tenths longest = 0;
  for (const StockLength& stock : job.stock) {
    longest = std::max(longest, UsableLength(stock.length, job.settings));
  }
  const int pieceKinds = input.ConsumeIntegralInRange(1, 4);
  for (int p = 0; p < pieceKinds; ++p) {
    PieceDemand piece;
    piece.length = input.ConsumeIntegralInRange<Tenths>(1, longest);
    piece.count = input.ConsumeIntegralInRange(1, 4);
    piece.label = input.ConsumeRandomLengthString(kLongestLabel);
    job.pieces.push_back(std::move(piece));
  }
  if (!CheckJob(job)) return;

  const CutInstance instance = GroupJob(job);
  std::vector<std::int64_t> demand;
  for (const CutItem& item : instance.items) demand.push_back(item.demand);
  std::vector<std::optional<std::int64_t>> limits(instance.stocks.size());
  const std::optional<RepeatedPatterns> fit = FirstFitDecreasing(instance, demand, limits);
  if (!fit) FuzzFailure("first fit found no plan for a job without limits", "");
  CutPlan plan;
  plan.patterns = AssemblePatterns(job, instance, fit->patterns, fit->repeats);
  plan.barsUsed = BarsUsed(plan.patterns);
  plan.stockTotal = StockTotal(plan.patterns);
  plan.lowerBoundLength = plan.stockTotal;
  plan.lowerBoundBars = plan.barsUsed;
  plan.provenOptimal = input.ConsumeBool();
  plan.provenFewestBars = plan.provenOptimal && input.ConsumeBool();
  plan.seconds = input.ConsumeIntegralInRange(0, 100'000) / 1000.0;

  RequireSoundJson("WritePlanJson", WritePlanJson(job, plan));
  RequireSafeCsv("WritePlanCsv", WritePlanCsv(job, plan));
  const Status workbook = WritePlanXlsx(job, plan, WorkbookPath());
  RequireWrittenOrRefused("WritePlanXlsx", workbook);
  if (workbook) RequireSoundWorkbook("WritePlanXlsx", WorkbookPath());
}

void WriteSheetPlan(FuzzedDataProvider& input) {
  SheetJob job;
  const int sizes = input.ConsumeIntegralInRange(1, 2);
  for (int s = 0; s < sizes; ++s) {
    SheetSize sheet;
    const Tenths a = input.ConsumeIntegralInRange<Tenths>(500, 30'000);
    const Tenths b = input.ConsumeIntegralInRange<Tenths>(500, 30'000);
    sheet.length = std::max(a, b);
    sheet.width = std::min(a, b);
    job.sheets.push_back(sheet);
  }
  job.settings.kerf = input.ConsumeIntegralInRange<Tenths>(0, 50);
  job.settings.trim = input.ConsumeIntegralInRange<Tenths>(0, 100);
  job.settings.stages = input.ConsumeBool() ? 3 : 2;
  job.settings.firstCut =
      input.PickValueInArray({FirstCut::Either, FirstCut::AlongLength, FirstCut::AcrossLength});
  job.settings.keepLength = input.ConsumeIntegralInRange<Tenths>(0, 3'000);
  job.settings.keepWidth = input.ConsumeIntegralInRange<Tenths>(0, 3'000);
  const SheetSize& first = job.sheets.front();
  const Tenths room = 2 * job.settings.trim + job.settings.kerf;
  if (first.width <= room) return;
  const int partKinds = input.ConsumeIntegralInRange(1, 3);
  for (int p = 0; p < partKinds; ++p) {
    SheetPart part;
    part.length = input.ConsumeIntegralInRange<Tenths>(1, first.length - room);
    part.width = input.ConsumeIntegralInRange<Tenths>(1, first.width - room);
    part.count = input.ConsumeIntegralInRange(1, 3);
    part.mayRotate = input.ConsumeBool();
    part.label = input.ConsumeRandomLengthString(kLongestLabel);
    job.parts.push_back(std::move(part));
  }
  if (!CheckSheetJob(job)) return;

  std::vector<std::vector<Frame>> frames;
  for (std::size_t s = 0; s < job.sheets.size(); ++s) {
    frames.push_back(SheetFrames(job, static_cast<int>(s)));
  }
  const StripChoice rule =
      input.PickValueInArray({StripChoice::Tallest, StripChoice::Densest, StripChoice::Fullest});
  const std::optional<ColumnPlan> greedy = BuildPlanGreedily(job, frames, rule);
  if (!greedy) FuzzFailure("no greedy sheet plan for a job without limits", "");
  SheetPlan plan;
  plan.patterns = AssemblePatterns(job, greedy->columns, greedy->repeats);
  plan.sheetsUsed = SheetsUsed(plan.patterns);
  plan.cost = PlanCost(job, plan.patterns);
  plan.lowerBoundCost = plan.cost;
  plan.lowerBoundSheets = plan.sheetsUsed;
  plan.provenOptimal = input.ConsumeBool();

  const Expected<std::string> json = WriteSheetPlanJson(job, plan);
  RequireWrittenOrRefused("WriteSheetPlanJson", json);
  if (json) RequireSoundJson("WriteSheetPlanJson", *json);
  const Expected<std::string> csv = WriteSheetPlanCsv(job, plan);
  RequireWrittenOrRefused("WriteSheetPlanCsv", csv);
  if (csv) RequireSafeCsv("WriteSheetPlanCsv", *csv);
  const Status workbook = WriteSheetPlanXlsx(job, plan, WorkbookPath());
  RequireWrittenOrRefused("WriteSheetPlanXlsx", workbook);
  if (workbook) RequireSoundWorkbook("WriteSheetPlanXlsx", WorkbookPath());
  const Expected<std::string> dxf = WriteSheetPlanDxf(job, plan);
  RequireWrittenOrRefused("WriteSheetPlanDxf", dxf);
  if (dxf) RequireSoundDxf("WriteSheetPlanDxf", *dxf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Which job comes first varies, so each gets the labels at the front of the input too.
  if (input.ConsumeBool()) {
    WriteBarPlan(input);
    WriteSheetPlan(input);
  } else {
    WriteSheetPlan(input);
    WriteBarPlan(input);
  }
  return 0;
}
