/*
 * Runs the bar-cutting command with argument lists and checks its exit code, its two output
 * streams and the JSON plan it writes. Most runs go through RunWith, which hands the arguments to
 * the shared bar planner fixture and returns a CommandRun to inspect. Two tests work below that
 * level: one asks WantsCutCommand which argument lists belong to this command, the other maps
 * locale variables to a help language. Bad input is a table of BadRun rows, each pairing arguments
 * with text expected from the refusal, fed to the parameterized RefusedRun suite.
 */
#include "app/cut_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/command_help.h"
#include "app/command_line.h"
#include "app/plan_command_run.h"
#include "plan_command_runs.h"

namespace plan_command_test {
namespace {

namespace fs = std::filesystem;

// Stands above the tests and the refusal table because objects at namespace scope in one source
// file are initialized from top to bottom.
const std::string kPieces = BarPlanner().file;

CommandRun RunWith(const std::vector<std::string>& args) { return BarPlanner().Run(args); }

// An option counts both as a separate word and joined to its value by "=", but not as a mere
// prefix: "--cutting" is refused. Help is claimed only while no --bom is present in either
// spelling, so that exactly one command answers it.
TEST(CutCommand, WantsOnlyItsArguments) {
  EXPECT_TRUE(WantsCutCommand({"--cut", "x.csv"}));
  EXPECT_TRUE(WantsCutCommand({"--cut=x.csv"}));
  EXPECT_TRUE(WantsCutCommand({"--help"}));
  EXPECT_TRUE(WantsCutCommand({"-h"}));
  EXPECT_FALSE(WantsCutCommand({"--cutting", "x.csv"}));
  EXPECT_FALSE(WantsCutCommand({"--bom", "x.csv"}));
  EXPECT_FALSE(WantsCutCommand({"--bom", "x.csv", "--help"})) << "the bill's command helps";
  EXPECT_FALSE(WantsCutCommand({"--bom=x.csv", "-h"}));
  EXPECT_FALSE(WantsCutCommand({}));
}

TEST(CutCommand, PrintsARussianPlan) {
  const CommandRun run = RunWith({"--cut", kPieces, "--stock", "6000", "--kerf", "3"});
  // The captured error text is streamed into the check, so a failing run shows its own message.
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Заготовка 6000 мм"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("План оптимален"), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
}

// A null pointer means the variable is not set, which is a different input from an empty string.
struct LocaleCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  HelpLanguage language;
};

TEST(CutCommand, HelpLanguageFollowsTheLocalesVariables) {
  // The first non-empty value of LC_ALL, LC_MESSAGES and LANG decides alone. With LC_ALL "C" and
  // LANG "ru_RU.UTF-8" the help is English, since LANG is not reached; with the first two empty,
  // "ru_UA.UTF-8" is reached and gives Russian.
  const LocaleCase cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", HelpLanguage::Russian},
      {nullptr, nullptr, "C", HelpLanguage::English},
      {nullptr, nullptr, nullptr, HelpLanguage::English},
      {nullptr, nullptr, "en_US.UTF-8", HelpLanguage::English},
      {"C", nullptr, "ru_RU.UTF-8", HelpLanguage::English},
      {"ru_RU.UTF-8", "C", "C", HelpLanguage::Russian},
      {nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", HelpLanguage::Russian},
      {nullptr, "C.UTF-8", "ru_RU.UTF-8", HelpLanguage::English},
      {"", "", "ru_UA.UTF-8", HelpLanguage::Russian},  // set but empty counts as not set
      {nullptr, nullptr, "POSIX", HelpLanguage::English},
  };
  for (const LocaleCase& c : cases) {
    // A null pointer cannot be turned into a std::string, so "-" is printed for it; an empty value
    // prints as nothing, which keeps the two apart in a failure message.
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") +
                 " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(HelpLanguageOf(c.lcAll, c.lcMessages, c.lang), c.language);
    // Has to be a named object: a temporary would be destroyed at the end of this statement,
    // before the environment is read below.
    const LocaleVariables locale(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(HelpLanguageFromEnvironment(), c.language);
  }
}

struct HelpCase {
  const char* lang;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

// Both helps come from the parser's list of options, in the language of the locale, and cover
// both modes.
TEST(CutCommand, HelpCoversBothModesInTheLocalesLanguage) {
  // The space after "--vat" matters: without it "--vat-included" would satisfy the search even if
  // the plain option were gone from the help.
  const std::vector<std::string> both = {
      "  -h, --help", "--bom",        "--out",   "--vat ",      "--vat-included",
      "--vat-on-top", "--cut",        "--stock", "--kerf",      "--trim",
      "--min-offcut", "--time-limit", "UTF-8",   "Windows-1251"};
  const HelpCase cases[] = {
      {"ru_RU.UTF-8",
       {"Запуск:", "Параметры:", "--cut ДЕТАЛИ.csv", "--stock <ДЛИНА[:ЧИСЛО]>",
        "--bom <СПИСОК.csv>", "Коды выхода", "десятичная запятая", "Показать эту справку"},
       {"Usage", "Options", "Exit codes", "decimal comma", "Displays"}},
      {"C",
       {"Usage:", "Options:", "--cut PIECES.csv", "--stock <LEN[:LIMIT]>", "--bom <ITEMS.csv>",
        "Exit codes", "decimal comma", "Show this help"},
       {"Параметры", "Коды выхода", "десятичная запятая", "<executable_name>"}},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.lang);
    const LocaleVariables locale(nullptr, nullptr, c.lang);
    const CommandRun run = RunWith({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // Equality with the whole help text shows that the command prints nothing around it; the
    // searches below then check what that text says.
    EXPECT_EQ(run.out, CommandLineHelp(HelpLanguageFromEnvironment()));
    for (const std::string& part : both) EXPECT_NE(run.out.find(part), std::string::npos) << part;
    for (const std::string& part : c.present) {
      EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
    for (const std::string& part : c.absent) {
      EXPECT_EQ(run.out.find(part), std::string::npos) << part;
    }
  }
}

// Values attached with "=", --stock repeated, and a file name that is not UTF-8 reach the
// command as given.
TEST(CutCommand, TakesOptionsAsGiven) {
  // The bytes FF and FE never occur in valid UTF-8. The dot also ends the second escape, as a
  // hexadecimal escape takes in every hex digit that follows it.
  const std::string oddName = WriteTemporary("pieces-\xff\xfe.csv", ReadAll(kPieces));
  const CommandRun run =
      RunWith({"--cut=" + oddName, "--stock=6000", "--stock", "12000:1", "--kerf=3"});
  EXPECT_EQ(run.code, 0) << run.err;
  // Looking for both lengths shows that the repeated --stock adds a stock and does not replace the
  // earlier one.
  EXPECT_NE(run.out.find("Заготовка 6000 мм"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Заготовка 12000 мм"), std::string::npos) << run.out;
  std::filesystem::remove(oddName);
}

TEST(CutCommand, WritesTheJsonPlan) {
  const fs::path path = fs::temp_directory_path() / "cut-command-plan.json";
  // A plan left by an earlier run would otherwise be parsed as if this run had written it.
  fs::remove(path);
  const CommandRun run =
      RunWith({"--cut", kPieces, "--stock", "6000", "--stock", "12000:1", "--out", path.string()});
  // Stops the test here on failure, since parsing a file that was not written would throw and hide
  // the command's own message.
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream in(path);
  const nlohmann::json plan = nlohmann::json::parse(in);
  fs::remove(path);
  EXPECT_TRUE(plan["proven_optimal"].get<bool>());
  EXPECT_TRUE(plan["seconds"].is_number());
  std::int64_t bars = 0;
  double pieces1450 = 0;
  for (const auto& pattern : plan["patterns"]) {
    // A pattern is one way to cut a bar, used "repeat" times, so bars are the sum of repeats and
    // not the number of patterns.
    bars += pattern["repeat"].get<std::int64_t>();
    EXPECT_TRUE(pattern["stock_mm"].is_number());
    EXPECT_TRUE(pattern["offcut_mm"].is_number());
    for (const auto& piece : pattern["pieces"]) {
      if (piece["length_mm"].get<double>() == 1450) {
        // Piece counts are per bar: 4 pieces in a pattern repeated 9 times make 36, and one more
        // on another bar makes 37. Whole numbers this small are exact in a double, so the equality
        // check below holds.
        pieces1450 += piece["count"].get<double>() * pattern["repeat"].get<double>();
      }
    }
  }
  EXPECT_EQ(plan["bars_used"].get<std::int64_t>(), bars);
  EXPECT_EQ(pieces1450, 37);
  // Only "not below" is required, because a lower bound may be smaller than the best achievable
  // number of bars.
  EXPECT_GE(bars, plan["lower_bound"].get<std::int64_t>());
}

// The bars' own refusals; those the sheets share are in plan_command_test.cpp.
INSTANTIATE_TEST_SUITE_P(
    Bars, RefusedRun,
    testing::Combine(
        testing::Values(&BarPlanner()),
        testing::Values(
            BadRun{"no pieces file", {"--stock", "6000"}, "--cut"},
            BadRun{"bad stock", {"--cut", kPieces, "--stock", "6 м"}, "--stock «6 м»"},
            BadRun{"zero stock", {"--cut", kPieces, "--stock", "0"}, "больше нуля"},
            BadRun{"piece longer than every stock",
                   {"--cut", kPieces, "--stock", "2000"},
                   "«Ригель» длиной 2300 мм длиннее любой заготовки"},
            BadRun{"limits too small", {"--cut", kPieces, "--stock", "6000:3"}, "не хватит"},
            BadRun{"trim eats the bar",
                   {"--cut", kPieces, "--stock", "6000", "--trim", "6000"},
                   "Торцовка"},
            BadRun{"kerf eats the bar",
                   {"--cut", kPieces, "--stock", "6000", "--kerf", "7000"},
                   "Ширина реза"},
            BadRun{"output kind",
                   {"--cut", kPieces, "--stock", "6000", "--out", "plan.txt"},
                   ".json, .csv, .xlsx или .pdf"},
            BadRun{"single-dash long name", {"-cut", kPieces, "--stock", "6000"}, "«-cut»"},
            // One limit, said one way, whether or not the number could be read.
            BadRun{"stock past the limit",
                   {"--cut", kPieces, "--stock", "999999999"},
                   "--stock «999999999»: не больше 100 км"},
            BadRun{"stock far past the limit",
                   {"--cut", kPieces, "--stock", "99999999999:2"},
                   "--stock «99999999999»: не больше 100 км"},
            BadRun{"kerf past the limit",
                   {"--cut", kPieces, "--stock", "6000", "--kerf", "99999999999"},
                   "--kerf «99999999999»: не больше 100 км"},
            BadRun{"no pieces",
                   {"--cut", WriteTemporary("cut-no-pieces.csv", "Длина, мм;Количество, шт\n"),
                    "--stock", "6000"},
                   "нет ни одной детали"},
            BadRun{"zero length",
                   {"--cut", WriteTemporary("cut-zero.csv", "Длина, мм;Количество, шт\n0;2\n"),
                    "--stock", "6000"},
                   "больше нуля"})),
    RefusedRunName);

}  // namespace
}  // namespace plan_command_test
