/*
 * Puts awkward texts into bar plans, sheet plans and bills, writes the files and looks for the
 * text in what is read back. Each text is a parameter of AnyLabel, and Readable gives the form it
 * should have in a file. CheckCsv, CheckWorkbook and CheckDxf hold the rules of their formats and
 * are shared by the tests; JSON is parsed again in the tests themselves. The bill's CSV and JSON
 * also go through the program's own readers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/json_format.h"
#include "bill_of_materials/xlsx_format.h"
#include "cutting_plan/cut_solver.h"
#include "cutting_plan/plan_json.h"
#include "cutting_plan/plan_table.h"
#include "cutting_plan/plan_xlsx.h"
#include "foundation/csv_cell.h"
#include "foundation/csv_records.h"
#include "foundation/text_encoding.h"
#include "foundation/writable_text.h"
#include "sheet_cutting/sheet_plan_dxf.h"
#include "sheet_cutting/sheet_plan_json.h"
#include "sheet_cutting/sheet_plan_table.h"
#include "sheet_cutting/sheet_plan_xlsx.h"
#include "sheet_cutting/sheet_solver.h"
#include "support/workbook_reading.h"

// Whatever text a label or a party's name holds, every file the program writes takes it:
// UTF-8 out, well-formed XML, no CSV cell that a spreadsheet would run as a formula, a DXF
// value on one line, and the bill's own files read back as written.

namespace {

namespace fs = std::filesystem;

// The name becomes part of a test name and of file names, so it must be unique and hold only
// letters, digits and underscores. The text is a std::string so that it can contain a zero byte.
struct Label {
  const char* name;
  std::string text;
};

// The first text is split into two literals because the letter b would otherwise be read as one
// more hexadecimal digit of the escape. The control characters are given with a length, as a plain
// literal would end at its zero byte.
const Label kLabels[] = {
    {"not_utf8",
     "a\xFF"
     "b"},
    {"windows_1251", "\xCA\xEE\xF1\xFB\xED\xEA\xE0"},
    {"cut_short", "Ребро\xD0"},
    {"surrogate", "x\xED\xA0\x80y"},
    {"control_characters", std::string("\x01\x02\x1B[31m\0z", 8)},
    {"xml_noncharacter", "\xEF\xBF\xBF"},
    {"formula", "=HYPERLINK(\"http://example.com\";\"x\")"},
    {"plus", "+7 999"},
    {"minus", "-5"},
    {"at", "@SUM(A1:A9)"},
    {"apostrophe_formula", "'=1+1"},
    {"markup", "<t>&amp;]]></t>"},
    {"line_breaks_and_quotes", "a\r\nb;\"c\"\td"},
    {"plain", "Косынка №3"},
};

class AnyLabel : public testing::TestWithParam<Label> {
 protected:
  // What a reader should find: the text made writable.
  std::string Readable() const { return WritableText(GetParam().text); }

  // The process id keeps test processes running side by side apart; the label and the suffix do so
  // for the files of one process.
  std::string TemporaryPath(const std::string& suffix) const {
    return (fs::path(testing::TempDir()) /
            (std::to_string(::getpid()) + "-" + GetParam().name + suffix))
        .string();
  }
};

// A figure the program wrote ("-20,5", "1 234,567"), which a spreadsheet reads as a number.
bool Figure(const std::string& cell) {
  // The pattern is static because it is costly to build and the function is called for many cells.
  // It works on bytes, so the no-break space in the brackets stands for its two UTF-8 bytes.
  static const std::regex figure("^-?[0-9][0-9\u00A0 ]*(,[0-9]+)?$");
  return std::regex_match(cell, figure);
}

bool ControlFree(const std::string& text) {
  for (const char c : text) {
    // Where char is signed, the bytes of Cyrillic letters are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') return false;
  }
  return true;
}

void CheckCsv(const std::string& csv, const std::string& expected) {
  EXPECT_TRUE(IsValidUtf8(csv));
  EXPECT_TRUE(ControlFree(csv));
  bool found = false;
  // The byte order mark is taken off first, or it would become part of the first cell.
  for (const CsvRecord& record : SplitCsvRecords(StripUtf8Bom(csv))) {
    EXPECT_FALSE(record.unterminated) << record.line;
    for (const std::string& cell : record.cells) {
      const bool defused = !cell.empty() && cell.front() == '\'';
      // A cell that looks like a formula is accepted only with a leading apostrophe or as a plain
      // figure: "-20,5" starts with a minus but is just a number.
      EXPECT_TRUE(!LooksLikeCsvFormula(cell) || defused || Figure(cell))
          << "line " << record.line << ": " << cell;
      // The apostrophe comes off only if the cell as a whole still looks like a formula; otherwise
      // it is left as part of the text.
      const std::string shown = defused && LooksLikeCsvFormula(cell) ? cell.substr(1) : cell;
      // One cell is enough, and it may hold more than the expected text.
      found = found || shown.find(expected) != std::string::npos;
    }
  }
  EXPECT_TRUE(found) << expected << "\n" << csv;
}

void CheckWorkbook(const std::string& path, const std::string& expected) {
  const ReadWorkbook read = ReadWorkbookBack(path);
  for (const std::string& problem : read.problems) ADD_FAILURE() << problem;
  bool found = false;
  for (const WorkbookCell& cell : read.cells) {
    // The text must be in a cell that is not a number, so a label such as "-5" has to stay text in
    // the workbook.
    found = found || (!cell.number && cell.value.find(expected) != std::string::npos);
  }
  EXPECT_TRUE(found) << expected;
  // The file is deleted here, so a caller cannot use the path again afterwards.
  fs::remove(path);
}

// Every value of the drawing on a line of its own, in pairs, to the end.
void CheckDxf(const std::string& dxf) {
  std::size_t lines = 0;
  // Lines are split at the pair \r\n only. A lone \r or \n inside a value therefore stays in its
  // line, where the check below finds it.
  for (std::size_t at = 0; at < dxf.size();) {
    const std::size_t end = dxf.find("\r\n", at);
    // This has to stop the function: with npos, end + 2 would wrap round to 1 and the loop would
    // start over without end.
    ASSERT_NE(end, std::string::npos);
    const std::string line = dxf.substr(at, end - at);
    // The length of 4 brings the zero byte into the set of characters; a plain literal would stop
    // before it.
    EXPECT_EQ(line.find_first_of(std::string("\r\n\t\0", 4)), std::string::npos) << line;
    EXPECT_TRUE(ControlFree(line)) << line;
    ++lines;
    at = end + 2;
  }
  // A DXF file is made of pairs, a group code on one line and its value on the next, so the count
  // of lines is even.
  EXPECT_EQ(lines % 2, 0u);
  // The closing pair, code 0 with the value EOF, takes 10 characters with its line ends.
  EXPECT_EQ(dxf.substr(dxf.size() - 10), "  0\r\nEOF\r\n");
}

TEST_P(AnyLabel, BarPlanFiles) {
  CutJob job;
  // The pieces add up to 3 × 15 000 + 2 × 20 005 = 85 010 tenths, more than one bar of 60 000, so
  // the plan needs at least two bars.
  job.pieces = {{15'000, 3, GetParam().text}, {20'005, 2, "Ребро"}};
  job.stock = {{60'000, std::nullopt}};
  job.settings.kerf = 30;
  const Expected<CutPlan> plan = SolveCutPlan(job);
  ASSERT_TRUE(plan.Ok()) << plan.Error();

  const std::string json = WritePlanJson(job, *plan);
  EXPECT_TRUE(IsValidUtf8(json));
  const nlohmann::json read = nlohmann::json::parse(json);  // refuses what is not UTF-8
  bool found = false;
  for (const auto& pattern : read["patterns"]) {
    for (const auto& piece : pattern["pieces"]) {
      // A piece holds a list of labels and the text need not be in every pattern, so one match
      // anywhere is enough.
      for (const auto& label : piece["labels"]) found = found || label == Readable();
    }
  }
  EXPECT_TRUE(found) << json;

  CheckCsv(WritePlanCsv(job, *plan), Readable());
  const std::string xlsx = TemporaryPath("-plan.xlsx");
  ASSERT_TRUE(WritePlanXlsx(job, *plan, xlsx).Ok());
  CheckWorkbook(xlsx, Readable());
}

TEST_P(AnyLabel, SheetPlanFiles) {
  SheetJob job;
  job.parts = {{6'000, 4'000, 2, GetParam().text, true}, {3'000, 2'000, 1, "Ребро", true}};
  job.sheets = {{30'000, 15'000, std::nullopt, std::nullopt}};
  job.settings.kerf = 30;
  const Expected<SheetPlan> plan = SolveSheetPlan(job);
  ASSERT_TRUE(plan.Ok()) << plan.Error();

  const Expected<std::string> json = WriteSheetPlanJson(job, *plan);
  ASSERT_TRUE(json.Ok()) << json.Error();
  EXPECT_TRUE(IsValidUtf8(*json));
  const nlohmann::json read = nlohmann::json::parse(*json);
  // The parts are expected in the order of the job, so the label under test is the first.
  EXPECT_EQ(read["parts"][0]["label"], Readable());

  const Expected<std::string> csv = WriteSheetPlanCsv(job, *plan);
  ASSERT_TRUE(csv.Ok()) << csv.Error();
  CheckCsv(*csv, Readable());
  const Expected<std::string> text = WriteSheetPlanText(job, *plan);
  ASSERT_TRUE(text.Ok()) << text.Error();
  EXPECT_TRUE(IsValidUtf8(*text));
  EXPECT_TRUE(ControlFree(*text));
  const Expected<std::string> dxf = WriteSheetPlanDxf(job, *plan);
  ASSERT_TRUE(dxf.Ok()) << dxf.Error();
  CheckDxf(*dxf);
  const std::string xlsx = TemporaryPath("-sheets.xlsx");
  ASSERT_TRUE(WriteSheetPlanXlsx(job, *plan, xlsx).Ok());
  CheckWorkbook(xlsx, Readable());
}

TEST_P(AnyLabel, BillFiles) {
  BillOfMaterials bill;
  // The count of "-3" brings a value with a leading minus into the bill, the case Figure allows
  // for in CheckCsv.
  bill.Add({PageId::RoundTube,
            "Сталь Ст 3",
            "",
            0,
            {{FieldId::l, "1,45"}, {FieldId::d1, "10"}, {FieldId::d2, "20"}},
            "-3",
            8'500'000});
  // The text goes in as the supplier's name, and the readers below must give it back in the same
  // place.
  bill.SetParties(GetParam().text, "ООО «Покупатель»");

  // The list's own files read back as written.
  const std::string csv = WriteBillCsv(bill);
  CheckCsv(csv, Readable());
  const Expected<CsvImport> fromCsv = ReadBillCsv(csv);
  ASSERT_TRUE(fromCsv.Ok()) << fromCsv.Error();
  // Here the match is exact: an apostrophe put before a formula on writing must be gone after
  // reading, while "'=1+1" must keep its own.
  EXPECT_EQ(fromCsv->terms.supplier, Readable());
  const std::string json = WriteBillJson(bill);
  EXPECT_TRUE(IsValidUtf8(json));
  const Expected<BillOfMaterials> fromJson = ReadBillJson(json);
  ASSERT_TRUE(fromJson.Ok()) << fromJson.Error();
  EXPECT_EQ(fromJson->Supplier(), Readable());

  const std::string xlsx = TemporaryPath("-bill.xlsx");
  ASSERT_TRUE(WriteBillXlsx(bill, xlsx).Ok());
  CheckWorkbook(xlsx, Readable());
}

// Each label runs through all three tests. The function names them after the label, as in
// Labels/AnyLabel.BillFiles/plus, so a failure shows which text caused it.
INSTANTIATE_TEST_SUITE_P(Labels, AnyLabel, testing::ValuesIn(kLabels),
                         [](const testing::TestParamInfo<Label>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
