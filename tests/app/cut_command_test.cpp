#include "app/cut_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cutting_plan/pieces_csv.h"

namespace {

namespace fs = std::filesystem;

const std::string kPieces = std::string(CUTTING_FIXTURES) + "/pieces_utf8_bom.csv";

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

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
  EXPECT_TRUE(WantsCutCommand({"--help"}));
  EXPECT_FALSE(WantsCutCommand({"--bom", "x.csv"}));
  EXPECT_FALSE(WantsCutCommand({}));
}

TEST(CutCommand, PrintsARussianPlan) {
  const CommandRun run = RunWith({"--cut", kPieces, "--stock", "6000", "--kerf", "3"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Заготовка 6000 мм"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("План оптимален"), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(CutCommand, HelpCoversBothModes) {
  const CommandRun run = RunWith({"--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("--bom"), std::string::npos);
  EXPECT_NE(run.out.find("--cut PIECES.csv"), std::string::npos);
  EXPECT_NE(run.out.find("--min-offcut"), std::string::npos);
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
