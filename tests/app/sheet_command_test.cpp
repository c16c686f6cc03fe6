/*
 * Drives the sheet-cutting command as a user would, from deciding whether the arguments are its
 * own to the plan it prints or writes and the refusals it gives. RunWith hands the arguments to
 * the shared planner and gets back an exit code and the texts of the two output streams. The
 * planner's sample parts file, kParts, serves nearly every run, so the part names, row numbers and
 * quantities expected here must follow that file. Refusals are rows of the table at the end, which
 * feeds the parameterised RefusedRun suite with arguments and a piece of the expected message.
 */
#include "app/sheet_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/command_help.h"
#include "app/command_line.h"
#include "plan_command_runs.h"

namespace plan_command_test {
namespace {

namespace fs = std::filesystem;

const std::string kParts = SheetPlanner().file;

CommandRun RunWith(const std::vector<std::string>& args) { return SheetPlanner().Run(args); }

TEST(SheetCommand, WantsOnlyItsArguments) {
  // The option counts wherever it stands, with its value as the next argument or attached by "=".
  // A trailing --help does not take the run away from this command.
  EXPECT_TRUE(WantsSheetCommand({"--cut-sheets", "x.csv"}));
  EXPECT_TRUE(WantsSheetCommand({"--sheet", "1500x3000", "--cut-sheets=x.csv"}));
  EXPECT_TRUE(WantsSheetCommand({"--cut-sheets", "x.csv", "--help"}));
  EXPECT_FALSE(WantsSheetCommand({"--cut", "x.csv"}));
  // A shorter spelling is no match, even though it is a prefix of --cut-sheets.
  EXPECT_FALSE(WantsSheetCommand({"--cut-sheet", "x.csv"}));
  EXPECT_FALSE(WantsSheetCommand({"--help"})) << "the bars' command answers the plain help";
  EXPECT_FALSE(WantsSheetCommand({}));
}

TEST(SheetCommand, PrintsARussianPlanAndItsHelp) {
  // The sides are joined by the sign × here and by a plain x in the runs below, so both must be
  // read as a size.
  const CommandRun run = RunWith({"--cut-sheets", kParts, "--sheet", "1500×3000", "--kerf", "3"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("План раскроя листов"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1500 × 3000 мм — "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("«Щит» — "), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;

  // Both help texts must name the same options and file kinds; the quoted column name "Поворот"
  // has to stay untranslated in the English one.
  for (const HelpLanguage language : {HelpLanguage::Russian, HelpLanguage::English}) {
    const std::string text = CommandLineHelp(language);
    for (const char* part : {"--cut-sheets", "--sheet <", "--stages <2|3>", "--rotate <yes|no>",
                             ".dxf", "docs/sheet-plan-format.md", "\"Поворот\""}) {
      EXPECT_NE(text.find(part), std::string::npos) << part;
    }
  }
}

// The JSON plan cuts every part as often as asked; the shield lies turned, and "--rotate no"
// leaves it on no sheet, as the parts file's "нет" would.
TEST(SheetCommand, WritesTheJsonPlanAndRotatesOnlyWhereAllowed) {
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's plan.
  const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-plan.json");
  const CommandRun run = RunWith({"--cut-sheets=" + kParts, "--sheet", "3000x1500", "--stages", "2",
                                  "--trim=10", "--out", path.string()});
  // A failed run may leave no file, and parsing an empty stream would throw, so the test stops
  // here with the command's own message instead.
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream in(path);
  const nlohmann::json plan = nlohmann::json::parse(in);
  fs::remove(path);
  EXPECT_EQ(plan["stages"], 2);
  EXPECT_EQ(plan["trim_mm"], 10);
  std::int64_t sheets = 0;
  // Pieces cut, by part row. A pattern stands for as many equal sheets as its repeat says, so each
  // part in it adds that number: two pieces of row 1 in a pattern repeated 3 times add 6.
  std::map<int, std::int64_t> cut;
  for (const auto& pattern : plan["patterns"]) {
    sheets += pattern["repeat"].get<std::int64_t>();
    for (const auto& part : pattern["parts"]) {
      cut[part["row"].get<int>()] += pattern["repeat"].get<std::int64_t>();
      // Row 1 may lie either way, so its direction is left unchecked. Of the others, row 3 must be
      // turned and row 2 must not.
      if (part["row"] != 1) {
        EXPECT_EQ(part["rotated"].get<bool>(), part["row"] == 3) << part;
      }
    }
  }
  // The total counts sheets, not patterns: one pattern repeated 4 times is 4 sheets.
  EXPECT_EQ(plan["sheets_used"].get<std::int64_t>(), sheets);
  EXPECT_EQ(cut, (std::map<int, std::int64_t>{{1, 5}, {2, 4}, {3, 2}}));

  // "no" and "yes" in either language and any letter case.
  for (const char* no : {"no", "NO", "нет", "Нет", "НЕТ"}) {
    // Unturned, the shield's 1600 mm lies across the sheet's 1500 mm side and cannot fit. Turned,
    // it takes 1000 of the 1500 and 1600 of the 3000, which is why the "yes" runs below succeed
    // with the same sheet.
    const CommandRun fixed =
        RunWith({"--cut-sheets", kParts, "--sheet", "1500x3000", "--rotate", no});
    EXPECT_EQ(fixed.code, 2) << no;
    EXPECT_NE(fixed.err.find("Деталь 1000 × 1600 «Щит» не помещается ни на один лист"),
              std::string::npos)
        << no << ": " << fixed.err;
  }
  for (const char* yes : {"yes", "YES", "Yes", "да", "Да", "ДА"}) {
    const CommandRun turned =
        RunWith({"--cut-sheets", kParts, "--sheet", "1500x3000", "--rotate", yes});
    EXPECT_EQ(turned.code, 0) << yes << ": " << turned.err;
  }
}

// The sheets' own refusals; those the bars share are in plan_command_test.cpp.
INSTANTIATE_TEST_SUITE_P(
    Sheets, RefusedRun,
    testing::Combine(
        testing::Values(&SheetPlanner()),
        testing::Values(
            BadRun{"no parts file", {"--sheet", "1500x3000"}, "--cut-sheets ДЕТАЛИ.csv"},
            BadRun{
                "one side", {"--cut-sheets", kParts, "--sheet", "1500"}, "--sheet «1500»: нужны"},
            BadRun{"zero side", {"--cut-sheets", kParts, "--sheet", "0x3000"}, "больше нуля"},
            BadRun{"size twice",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--sheet", "3000х1500:2"},
                   "лист 1500 × 3000 указан дважды"},
            BadRun{"four stages",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--stages", "4"},
                   "--stages «4»: нужно 2 или 3"},
            BadRun{"bad rotation",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--rotate", "maybe"},
                   "--rotate «maybe»: нужно yes или no (да или нет)"},
            BadRun{"kerf past the limit",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--kerf", "9999999"},
                   "--kerf «9999999»: не больше 100 м"},
            BadRun{"trim far past the limit",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--trim", "99999999999"},
                   "--trim «99999999999»: не больше 100 м"},
            BadRun{"a kerf as wide as the sheet",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--kerf", "5000"},
                   "Ширина реза 5000 мм не оставляет места деталям"},
            BadRun{"part larger than every sheet",
                   {"--cut-sheets", kParts, "--sheet", "1000x1000"},
                   "Деталь 1250,5 × 80,5 (строка 2) не помещается ни на один лист (1000 × 1000)"},
            BadRun{"limits too small",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000:0"},
                   "не хватит"},
            BadRun{"trim eats the sheet",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--trim", "750"},
                   "Обрезка кромки"},
            BadRun{
                "bad parts file",
                {"--cut-sheets",
                 WriteTemporary("sheet-bad.csv", "Длина, мм;Ширина, мм;Количество, шт\n100;;1\n"),
                 "--sheet", "1500x3000"},
                "sheet-bad.csv: Строка 2, столбец «Ширина, мм»: не указана ширина"},
            BadRun{"output kind",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--out", "plan.txt"},
                   ".json, .csv, .xlsx, .pdf или .dxf"},
            BadRun{"a bar option",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--stock", "6000"},
                   "неизвестный параметр «--stock»"},
            BadRun{"the bar command too",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--cut", kParts},
                   "неизвестный параметр «--cut»"},
            BadRun{"drawing folder missing",
                   {"--cut-sheets", kParts, "--sheet", "1500x3000", "--out", "/nonexistent/p.dxf"},
                   "Не удалось записать"})),
    RefusedRunName);

}  // namespace
}  // namespace plan_command_test
