/*
 * Tabulates which argument, if any, UnknownWindowOption names as one that Qt would not take for
 * itself. A value that follows an option belongs to that option, even when it starts with a dash.
 */
#include "app/window_options.h"

#include <gtest/gtest.h>

namespace {

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  // Unset means that nothing is unknown. This differs from an empty string, which is the answer
  // when the unknown argument is itself empty.
  std::optional<std::string> unknown;
};

class WindowOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(WindowOptions, QtsOwnPassTheRestAreNamed) {
  EXPECT_EQ(UnknownWindowOption(GetParam().args), GetParam().unknown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowOptions,
    testing::Values(
        OptionCase{"none", {}, std::nullopt},
        OptionCase{"qt style and session", {"-style", "Fusion", "-session", "x"}, std::nullopt},
        OptionCase{
            "two dashes and attached value", {"--platform=offscreen", "-reverse"}, std::nullopt},
        OptionCase{"a value is not an option", {"-title", "-frobnicate"}, std::nullopt},
        OptionCase{"unknown last", {"-style", "Fusion", "--frobnicate"}, "--frobnicate"},
        OptionCase{"a flag given a value", {"-reverse=1"}, "-reverse=1"},
        OptionCase{"single dash unknown", {"-x"}, "-x"},
        OptionCase{"a file name", {"pieces.csv"}, "pieces.csv"},
        OptionCase{
            "a file name after qt options", {"-style", "Fusion", "pieces.csv"}, "pieces.csv"},
        OptionCase{"a lone dash", {"-"}, "-"}, OptionCase{"an empty argument", {""}, ""}),
    [](const testing::TestParamInfo<OptionCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so the spaces of
      // the case names are replaced.
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
