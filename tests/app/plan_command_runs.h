#pragma once

// What the tests of the two planners' commands (--cut for bars, --cut-sheets for sheets)
// share: a run in the process, a job each plans, the table of refused runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/cut_command.h"
#include "app/sheet_command.h"

namespace plan_command_test {

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test program writes its own files: ctest runs the cases as parallel processes, and
// every one of them builds the table of cases.
inline std::string WriteTemporary(const std::string& name, const std::string& text) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

using PlanCommand = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// A planner as its tests call it: the command, and a job it plans (its file and its stock).
struct Planner {
  const char* name;  // in the tests' names
  PlanCommand command;
  std::string fileOption;
  std::string file;
  std::string stockOption;
  std::string stockValue;

  CommandRun Run(const std::vector<std::string>& args) const {
    std::ostringstream out, err;
    const int code = command(args, out, err);
    return {code, out.str(), err.str()};
  }

  // The words "{job}" and "{stock}" become the job's words; "{file-option}", "{file}",
  // "{stock-option}" and "{stock-value}" are put in wherever they stand.
  std::string Expand(std::string text) const {
    const std::pair<const char*, const std::string*> parts[] = {{"{file-option}", &fileOption},
                                                                {"{file}", &file},
                                                                {"{stock-option}", &stockOption},
                                                                {"{stock-value}", &stockValue}};
    for (const auto& [key, value] : parts) {
      for (std::size_t at = text.find(key); at != std::string::npos;
           at = text.find(key, at + value->size())) {
        text.replace(at, std::string(key).size(), *value);
      }
    }
    return text;
  }
  std::vector<std::string> Expand(const std::vector<std::string>& args) const {
    std::vector<std::string> words;
    for (const std::string& arg : args) {
      if (arg == "{job}" || arg == "{stock}") {
        if (arg == "{job}") words.insert(words.end(), {fileOption, file});
        words.insert(words.end(), {stockOption, stockValue});
      } else {
        words.push_back(Expand(arg));
      }
    }
    return words;
  }
};

// Named so in the tests' output and in ctest's names, the same on every run.
inline void PrintTo(const Planner* planner, std::ostream* os) { *os << planner->name; }

inline const Planner& BarPlanner() {
  static const Planner bars{"Bars",    RunCutCommand,
                            "--cut",   std::string(CUTTING_FIXTURES) + "/pieces_utf8_bom.csv",
                            "--stock", "6000"};
  return bars;
}

// Gussets, strips, and a shield that fits a 1500 × 3000 sheet only turned.
inline const Planner& SheetPlanner() {
  static const Planner sheets{"Sheets",
                              RunSheetCommand,
                              "--cut-sheets",
                              WriteTemporary("sheet-parts.csv",
                                             "Длина, мм;Ширина, мм;Количество, шт;Метка;Поворот\n"
                                             "600;400;5;Косынка;\n"
                                             "1250,5;80,5;4;;нет\n"
                                             "1000;1600;2;Щит;да\n"),
                              "--sheet",
                              "1500x3000"};
  return sheets;
}

// A run the command refuses: exit 2, nothing on standard output, the reason on standard error.
struct BadRun {
  const char* name;
  std::vector<std::string> args;  // Planner::Expand's words may stand in them
  const char* messagePart;
};

inline void PrintTo(const BadRun& run, std::ostream* os) { *os << run.name; }

class RefusedRun : public testing::TestWithParam<std::tuple<const Planner*, BadRun>> {};

// "Bars_UnknownOptionFirst" for the bars' "unknown option first".
inline std::string RefusedRunName(
    const testing::TestParamInfo<std::tuple<const Planner*, BadRun>>& info) {
  std::string name = std::string(std::get<0>(info.param)->name) + "_";
  bool wordStart = true;
  for (const char c : std::string(std::get<1>(info.param).name)) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name;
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

}  // namespace plan_command_test
