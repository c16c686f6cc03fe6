// What the bars' and the sheets' commands do alike, each case run by both.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_help.h"
#include "app/plan_command_run.h"
#include "plan_command_runs.h"

namespace plan_command_test {
namespace {

namespace fs = std::filesystem;

// Both the words of the command line and the expected message pass through Planner::Expand, so one
// row of the table serves both planners. In the "no stock" row, "{stock-option} {stock-value}" is
// looked for as "--stock 6000" with the bars and as "--sheet 1500x3000" with the sheets.
TEST_P(RefusedRun, ExitsWithTwoAndAMessage) {
  const Planner& planner = *std::get<0>(GetParam());
  const BadRun& bad = std::get<1>(GetParam());
  const std::string messagePart = planner.Expand(bad.messagePart);
  const CommandRun run = planner.Run(planner.Expand(bad.args));
  EXPECT_EQ(run.code, 2) << bad.name;
  EXPECT_TRUE(run.out.empty()) << bad.name;
  EXPECT_NE(run.err.find(messagePart), std::string::npos) << bad.name << ": " << run.err;
}

// The options both commands read, refused alike.
const BadRun kRefusedByBoth[] = {
    {"no stock", {"{file-option}", "{file}"}, "{stock-option} {stock-value}"},
    {"missing file", {"{file-option}", "/nonexistent/p.csv", "{stock}"}, "Не удалось прочитать"},
    {"bad limit", {"{file-option}", "{file}", "{stock-option}", "{stock-value}:x"}, "целое число"},
    {"bad kerf", {"{job}", "--kerf", "3,25"}, "--kerf «3,25»"},
    {"unknown option", {"{job}", "--saw", "3"}, "неизвестный параметр «--saw»"},
    {"unknown option last", {"{job}", "--frobnicate"}, "неизвестный параметр «--frobnicate»"},
    {"unknown option first", {"--frobnicate", "{job}"}, "неизвестный параметр «--frobnicate»"},
    {"unknown option with a value attached",
     {"{job}", "--saw=3"},
     "неизвестный параметр «--saw=3»"},
    {"unknown letter among short options", {"{job}", "-hx"}, "неизвестный параметр «-hx»"},
    {"stray argument", {"{job}", "extra"}, "«extra»"},
    {"a switch given a value", {"{job}", "--help=yes"}, "неизвестный параметр «--help=yes»"},
    {"a bill option", {"{job}", "--bom", "x"}, "«--bom»"},
    {"value missing at the end",
     {"{job}", "{stock-option}"},
     "после {stock-option} нужно значение"},
    {"empty value",
     {"{file-option}", "{file}", "{stock-option}", ""},
     "после {stock-option} нужно значение"},
    {"empty attached value", {"{file-option}=", "{stock}"}, "после {file-option} нужно значение"},
    {"file twice", {"{job}", "{file-option}", "{file}"}, "{file-option} указан дважды"},
    {"output twice", {"{job}", "--out", "a.json", "--out", "b.json"}, "--out указан дважды"},
    {"bad time limit",
     {"{job}", "--time-limit", "0"},
     "--time-limit «0»: нужно число секунд от 0,1 до 1\u00A0000\u00A0000\u00A0000"},
    {"time limit past the range",
     {"{job}", "--time-limit", "99999999999"},
     "--time-limit «99999999999»: нужно число секунд от 0,1 до 1\u00A0000\u00A0000\u00A0000"},
    {"bad length given twice, first", {"{job}", "--trim", "x", "--trim", "5"}, "--trim «x»"},
    {"output folder missing", {"{job}", "--out", "/nonexistent/plan.json"}, "Не удалось записать"},
};

// Combine pairs each planner with each row, and RefusedRunName joins the two names, so rows need
// names that still differ once spaces and punctuation are dropped.
INSTANTIATE_TEST_SUITE_P(Both, RefusedRun,
                         testing::Combine(testing::Values(&BarPlanner(), &SheetPlanner()),
                                          testing::ValuesIn(kRefusedByBoth)),
                         RefusedRunName);

// Within this unnamed namespace the fixture hides the function pointer type of the same name from
// plan_command_runs.h; Planner::command keeps that pointer type.
class PlanCommand : public testing::TestWithParam<const Planner*> {};

TEST_P(PlanCommand, FailedStandardOutputIsAnError) {
  const Planner& planner = *GetParam();
  std::ostringstream out;
  // With badbit set beforehand, every insertion fails, as on an output that can't be written.
  // Planner::Run makes its own streams, so the command is called directly here.
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  // The vector is spelled out because Expand also has a std::string overload, which a bare braced
  // list of one literal could match too.
  EXPECT_EQ(planner.command(planner.Expand(std::vector<std::string>{"{job}"}), out, err), 2);
  EXPECT_NE(err.str().find("Не удалось вывести"), std::string::npos) << err.str();
}

// Help asked for after the command's own option is the help, in the locale's language.
TEST_P(PlanCommand, HelpAfterItsOptionSpeaksTheLocalesLanguage) {
  const Planner& planner = *GetParam();
  const struct {
    const char* lang;
    const char* heading;
  } cases[] = {{"ru_RU.UTF-8", "Параметры:"}, {"C", "Options:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    // Null unsets LC_ALL and LC_MESSAGES, which take precedence over LANG, so LANG alone decides.
    // The object must outlive both the run and the HelpLanguageFromEnvironment call below; its
    // destructor restores the variables before the next case.
    const LocaleVariables locale(nullptr, nullptr, c.lang);
    const CommandRun help = planner.Run({planner.fileOption, planner.file, "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out, CommandLineHelp(HelpLanguageFromEnvironment()));
    // The comparison above would also hold if both sides kept to one language; the heading shows
    // that the language follows the variable.
    EXPECT_NE(help.out.find(c.heading), std::string::npos) << help.out;
  }
}

// A file past the stated size is refused before it is read (a sparse one: no disk is used).
TEST_P(PlanCommand, FilesTooLargeToHoldAreRefusedUnread) {
  const Planner& planner = *GetParam();
  const std::string path = WriteTemporary("plan-huge.csv", "Длина, мм;Количество, шт\n");
  // One byte past the limit is the smallest size to be refused. Growing the file leaves the header
  // in place and makes the rest read as zeros.
  fs::resize_file(path, kMostInputBytes + 1);
  const CommandRun run =
      planner.Run({planner.fileOption, path, planner.stockOption, planner.stockValue});
  fs::remove(path);
  EXPECT_EQ(run.code, 2);
  // Compared whole, so a second message, such as a complaint about the contents, would fail the
  // test.
  EXPECT_EQ(run.err,
            "metal-calculator: Файл «" + path +
                "» больше 256 МБ: такие программа не читает; разделите его на несколько\n");
  EXPECT_EQ(run.out, "");
}

// Each planner runs every PlanCommand test, with its name as the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(Both, PlanCommand, testing::Values(&BarPlanner(), &SheetPlanner()),
                         [](const testing::TestParamInfo<const Planner*>& info) {
                           return std::string(info.param->name);
                         });

// A column the reader does not know is named on standard error, with the columns it knows,
// and the plan is still made.
struct UnreadColumn {
  const Planner* planner;
  const char* fileText;
  const char* warning;  // after the file's name
  const char* planned;  // a part of the plan made
};

// Without this overload GoogleTest would print the struct's raw bytes, pointers included, which
// can differ from run to run.
void PrintTo(const UnreadColumn& c, std::ostream* os) { PrintTo(c.planner, os); }

class UnreadColumns : public testing::TestWithParam<UnreadColumn> {};

TEST_P(UnreadColumns, AreNamedAndThePlanIsMade) {
  const UnreadColumn& c = GetParam();
  const std::string path = WriteTemporary("plan-misnamed.csv", c.fileText);
  // The path is a plain word that Expand passes on, while "{stock}" adds the option and its value.
  // "{job}" would bring the planner's own file instead.
  const CommandRun run = c.planner->Run(c.planner->Expand({"{file-option}", path, "{stock}"}));
  fs::remove(path);
  EXPECT_EQ(run.code, 0) << run.err;
  // An exact match: the warning is the only thing on standard error, and the exit code stays 0
  // despite it.
  EXPECT_EQ(run.err, "metal-calculator: " + path + ": " + c.warning);
  EXPECT_NE(run.out.find(c.planned), std::string::npos) << run.out;
}

// For the bars, the row "Стойка;1450;4;левая" must still give "1450 × 4" in the plan, although its
// last column goes unread.
INSTANTIATE_TEST_SUITE_P(
    Both, UnreadColumns,
    testing::Values(
        // A doubled byte-order mark and old Mac line ends do not hide the header.
        UnreadColumn{&BarPlanner(),
                     "\xEF\xBB\xBF\xEF\xBB\xBF"
                     "Метка;Длина, мм;Количество, шт;Комментарий\r"
                     "Стойка;1450;4;левая\r",
                     "Предупреждение: столбец «Комментарий» не распознан и не прочитан; "
                     "известны столбцы: «Длина, мм», «Количество, шт», «Метка»\n",
                     "1450 × 4"},
        // "Повороты" for "Поворот".
        UnreadColumn{&SheetPlanner(),
                     "Длина, мм;Ширина, мм;Количество, шт;Повороты\n100;50;5;нет\n",
                     "Предупреждение: столбец «Повороты» не распознан и не прочитан; "
                     "известны столбцы: «Длина, мм», «Ширина, мм», «Количество, шт», "
                     "«Метка», «Поворот»\n",
                     "План раскроя листов"}),
    [](const testing::TestParamInfo<UnreadColumn>& info) {
      // The planner's name alone is unique only while each planner has one case here; GoogleTest
      // rejects duplicate names, so a second case for either needs a longer one.
      return std::string(info.param.planner->name);
    });

// Memory running out is said in Russian with the exit code of bad input, never an abort.
TEST(PlanCommandRun, RunningOutOfMemoryIsRefusedInRussian) {
  // Two different exceptions: the first function throws std::bad_alloc itself, while the second
  // asks for more elements than a vector's max_size, which throws std::length_error before
  // anything is allocated. RunWithinMemory must turn both into the same code and message.
  for (const std::function<int()>& exhausting : std::vector<std::function<int()>>{
           []() -> int { throw std::bad_alloc(); },
           [] { return static_cast<int>(std::vector<int>(SIZE_MAX / 2).size()); }}) {
    std::ostringstream err;
    EXPECT_EQ(RunWithinMemory(err, exhausting), 2);
    EXPECT_EQ(err.str(),
              "metal-calculator: не хватило памяти: задание слишком велико для этого "
              "компьютера; разделите его на части\n");
  }
}

}  // namespace
}  // namespace plan_command_test
