#include "app/cut_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "app/command_help.h"
#include "app/command_line.h"
#include "app/plan_command_run.h"
#include "cutting_plan/pieces_csv.h"

namespace {

namespace fs = std::filesystem;

const std::string kPieces = std::string(CUTTING_FIXTURES) + "/pieces_utf8_bom.csv";

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CommandRun RunWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunCutCommand(args, out, err);
  return {code, out.str(), err.str()};
}

// Each test program writes its own files: ctest runs the cases as parallel processes, and
// every one of them builds the table of cases.
std::string WriteTemporary(const std::string& name, const std::string& text) {
  const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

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
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Заготовка 6000 мм"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("План оптимален"), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
}

// Sets the locale's variables for the life of the object and puts back what was there.
class LocaleVariables {
 public:
  LocaleVariables(const char* lcAll, const char* lcMessages, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }
  ~LocaleVariables() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name.c_str(), value, 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct LocaleCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  HelpLanguage language;
};

TEST(CutCommand, HelpLanguageFollowsTheLocalesVariables) {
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
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") +
                 " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(HelpLanguageOf(c.lcAll, c.lcMessages, c.lang), c.language);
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
  const std::string oddName = WriteTemporary("pieces-\xff\xfe.csv", ReadAll(kPieces));
  const CommandRun run =
      RunWith({"--cut=" + oddName, "--stock=6000", "--stock", "12000:1", "--kerf=3"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Заготовка 6000 мм"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Заготовка 12000 мм"), std::string::npos) << run.out;
  std::filesystem::remove(oddName);
}

// The reader's warnings are said on standard error, and the plan is still made.
TEST(CutCommand, SaysWhichColumnsItDidNotRead) {
  const std::string path = WriteTemporary(
      "pieces-misnamed.csv", "\xEF\xBB\xBF\xEF\xBB\xBF" "Метка;Длина, мм;Количество, шт;Комментарий\r"
                             "Стойка;1450;4;левая\r");
  const CommandRun run = RunWith({"--cut", path, "--stock", "6000"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "metal-calculator: " + path +
                         ": Предупреждение: столбец «Комментарий» не распознан и не прочитан; "
                         "известны столбцы: «Длина, мм», «Количество, шт», «Метка»\n");
  EXPECT_NE(run.out.find("1450 × 4"), std::string::npos) << run.out;
  fs::remove(path);
}

// A file past the stated size is refused before it is read (a sparse one: no disk is used),
// and memory running out is said in Russian with the exit code of bad input, never an abort.
TEST(CutCommand, JobsTooLargeToHoldAreRefused) {
  const std::string path = WriteTemporary("pieces-huge.csv", "Длина, мм;Количество, шт\n");
  fs::resize_file(path, kMostInputBytes + 1);
  const CommandRun run = RunWith({"--cut", path, "--stock", "6000"});
  fs::remove(path);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "metal-calculator: Файл «" + path +
                         "» больше 256 МБ: такие программа не читает; разделите его на несколько\n");
  EXPECT_EQ(run.out, "");

  for (const std::function<int()>& exhausting :
       std::vector<std::function<int()>>{[]() -> int { throw std::bad_alloc(); },
                                         [] { return static_cast<int>(std::vector<int>(SIZE_MAX / 2).size()); }}) {
    std::ostringstream err;
    EXPECT_EQ(RunWithinMemory(err, exhausting), 2);
    EXPECT_EQ(err.str(), "metal-calculator: не хватило памяти: задание слишком велико для этого "
                         "компьютера; разделите его на части\n");
  }
}

TEST(CutCommand, WritesTheJsonPlan) {
  const fs::path path = fs::temp_directory_path() / "cut-command-plan.json";
  fs::remove(path);
  const CommandRun run =
      RunWith({"--cut", kPieces, "--stock", "6000", "--stock", "12000:1", "--out", path.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream in(path);
  const nlohmann::json plan = nlohmann::json::parse(in);
  fs::remove(path);
  EXPECT_TRUE(plan["proven_optimal"].get<bool>());
  EXPECT_TRUE(plan["seconds"].is_number());
  std::int64_t bars = 0;
  double pieces1450 = 0;
  for (const auto& pattern : plan["patterns"]) {
    bars += pattern["repeat"].get<std::int64_t>();
    EXPECT_TRUE(pattern["stock_mm"].is_number());
    EXPECT_TRUE(pattern["offcut_mm"].is_number());
    for (const auto& piece : pattern["pieces"]) {
      if (piece["length_mm"].get<double>() == 1450) {
        pieces1450 += piece["count"].get<double>() * pattern["repeat"].get<double>();
      }
    }
  }
  EXPECT_EQ(plan["bars_used"].get<std::int64_t>(), bars);
  EXPECT_EQ(pieces1450, 37);
  EXPECT_GE(bars, plan["lower_bound"].get<std::int64_t>());
}

struct BadRun {
  const char* name;
  std::vector<std::string> args;
  const char* messagePart;
};

class BadInput : public testing::TestWithParam<BadRun> {};

TEST_P(BadInput, ExitsWithTwoAndAMessage) {
  const CommandRun run = RunWith(GetParam().args);
  EXPECT_EQ(run.code, 2) << GetParam().name;
  EXPECT_TRUE(run.out.empty()) << GetParam().name;
  EXPECT_NE(run.err.find(GetParam().messagePart), std::string::npos)
      << GetParam().name << ": " << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        BadRun{"no stock", {"--cut", kPieces}, "--stock 6000"},
        BadRun{"no pieces file", {"--stock", "6000"}, "--cut"},
        BadRun{"missing file",
               {"--cut", "/nonexistent/p.csv", "--stock", "6000"},
               "Не удалось прочитать"},
        BadRun{"bad stock", {"--cut", kPieces, "--stock", "6 м"}, "--stock «6 м»"},
        BadRun{"zero stock", {"--cut", kPieces, "--stock", "0"}, "больше нуля"},
        BadRun{"bad limit", {"--cut", kPieces, "--stock", "6000:x"}, "целое число"},
        BadRun{
            "bad kerf", {"--cut", kPieces, "--stock", "6000", "--kerf", "3,25"}, "--kerf «3,25»"},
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
        BadRun{"unknown option",
               {"--cut", kPieces, "--stock", "6000", "--saw", "3"},
               "неизвестный параметр"},
        BadRun{"unknown option last",
               {"--cut", kPieces, "--stock", "6000", "--frobnicate"},
               "неизвестный параметр «--frobnicate»"},
        BadRun{"unknown option first",
               {"--frobnicate", "--cut", kPieces, "--stock", "6000"},
               "неизвестный параметр «--frobnicate»"},
        BadRun{"unknown option with a value attached",
               {"--cut", kPieces, "--stock", "6000", "--saw=3"},
               "неизвестный параметр «--saw=3»"},
        BadRun{"unknown letter among short options",
               {"--cut", kPieces, "--stock", "6000", "-hx"},
               "неизвестный параметр «-hx»"},
        BadRun{"single-dash long name", {"-cut", kPieces, "--stock", "6000"}, "«-cut»"},
        BadRun{"stray argument", {"--cut", kPieces, "--stock", "6000", "extra"}, "«extra»"},
        BadRun{"a switch given a value",
               {"--cut", kPieces, "--stock", "6000", "--help=yes"},
               "неизвестный параметр «--help=yes»"},
        BadRun{"a bill option", {"--cut", kPieces, "--stock", "6000", "--bom", "x"}, "«--bom»"},
        BadRun{"value missing at the end",
               {"--cut", kPieces, "--stock", "6000", "--stock"},
               "после --stock нужно значение"},
        BadRun{"empty value", {"--cut", kPieces, "--stock", ""}, "после --stock нужно значение"},
        BadRun{"empty attached value", {"--cut=", "--stock", "6000"}, "после --cut нужно значение"},
        BadRun{"pieces twice",
               {"--cut", kPieces, "--stock", "6000", "--cut", kPieces},
               "--cut указан дважды"},
        BadRun{"output twice",
               {"--cut", kPieces, "--stock", "6000", "--out", "a.json", "--out", "b.json"},
               "--out указан дважды"},
        BadRun{"bad time limit",
               {"--cut", kPieces, "--stock", "6000", "--time-limit", "0"},
               "--time-limit «0»: нужно число секунд от 0,1 до 1\u00A0000\u00A0000\u00A0000"},
        BadRun{"time limit past the range",
               {"--cut", kPieces, "--stock", "6000", "--time-limit", "99999999999"},
               "--time-limit «99999999999»: нужно число секунд от 0,1 до 1\u00A0000\u00A0000\u00A0000"},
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
        BadRun{"bad length given twice, first",
               {"--cut", kPieces, "--stock", "6000", "--trim", "x", "--trim", "5"},
               "--trim «x»"},
        BadRun{"no pieces",
               {"--cut", WriteTemporary("cut-no-pieces.csv", "Длина, мм;Количество, шт\n"),
                "--stock", "6000"},
               "нет ни одной детали"},
        BadRun{"zero length",
               {"--cut", WriteTemporary("cut-zero.csv", "Длина, мм;Количество, шт\n0;2\n"),
                "--stock", "6000"},
               "больше нуля"},
        BadRun{"output folder missing",
               {"--cut", kPieces, "--stock", "6000", "--out", "/nonexistent/plan.json"},
               "Не удалось записать"}),
    [](const testing::TestParamInfo<BadRun>& info) { return "case" + std::to_string(info.index); });

TEST(CutCommand, FailedStandardOutputIsAnError) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  EXPECT_EQ(RunCutCommand({"--cut", kPieces, "--stock", "6000"}, out, err), 2);
  EXPECT_NE(err.str().find("Не удалось вывести"), std::string::npos) << err.str();
}

}  // namespace
