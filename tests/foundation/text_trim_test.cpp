/*
 * Runs a table of texts through Trimmed, including blank ones, which come back empty.
 */
#include "foundation/text_trim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextTrim, SpacesAndTabsAroundGoInsideStay) {
  struct Case {
    // A std::string and not a C string, so the last row can begin with a zero byte; that byte also
    // shields the space after it from trimming.
    std::string text;
    std::string trimmed;
  };
  const Case cases[] = {
      {"", ""},
      {" ", ""},
      {"\t \t", ""},
      {"20Б1 ", "20Б1"},
      {"  1450", "1450"},
      {"\t1450\t", "1450"},
      {" \t1450 \t ", "1450"},
      {"Сталь Ст 3", "Сталь Ст 3"},
      {" a\tb ", "a\tb"},
      {"x", "x"},
      // Only spaces and tabs: other white space is part of the text.
      {"\n7\r", "\n7\r"},
      {std::string("\0 7", 3), std::string("\0 7", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(Trimmed(c.text), c.trimmed) << '"' << c.text << '"';
}

}  // namespace
