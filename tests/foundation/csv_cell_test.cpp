/*
 * Checks how a text becomes one CSV cell: when it is quoted, when an apostrophe goes in front so
 * that a spreadsheet won't run it as a formula, and how bad bytes are replaced. A table compares
 * exact output, and a second test sends cells back through SplitCsvRecords to show that the text
 * survives.
 */
#include "foundation/csv_cell.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/csv_records.h"

namespace {

struct CellCase {
  const char* name;
  std::string text;
  // Decides whether a leading sign is harmless: "-20,5" stays as it is as a Number but gets an
  // apostrophe as Text.
  CsvCellKind kind;
  std::string written;
};

class Cell : public testing::TestWithParam<CellCase> {};

TEST_P(Cell, IsWrittenSoThatASpreadsheetShowsTheText) {
  EXPECT_EQ(CsvCell(GetParam().text, GetParam().kind), GetParam().written);
}

// The apostrophe goes in before quoting, so it lands inside the quotes, and inner quotes are
// doubled. Invalid UTF-8 and control characters become U+FFFD, after which "=1" no longer stands
// at the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cell,
    testing::Values(CellCase{"plain", "Косынка", CsvCellKind::Text, "Косынка"},
                    CellCase{"empty", "", CsvCellKind::Text, ""},
                    CellCase{"formula", "=HYPERLINK(\"x\")", CsvCellKind::Text,
                             "\"'=HYPERLINK(\"\"x\"\")\""},
                    CellCase{"plus", "+7", CsvCellKind::Text, "'+7"},
                    CellCase{"minus", "-", CsvCellKind::Text, "'-"},
                    CellCase{"at", "@SUM(A1)", CsvCellKind::Text, "'@SUM(A1)"},
                    CellCase{"apostrophe_before_a_formula", "'=x", CsvCellKind::Text, "''=x"},
                    CellCase{"apostrophe_alone", "'x", CsvCellKind::Text, "'x"},
                    CellCase{"formula_inside", "a=b", CsvCellKind::Text, "a=b"},
                    CellCase{"negative_figure", "-20,5", CsvCellKind::Number, "-20,5"},
                    CellCase{"negative_text", "-20,5", CsvCellKind::Text, "'-20,5"},
                    CellCase{"semicolon", "a;b", CsvCellKind::Text, "\"a;b\""},
                    CellCase{"line_break", "a\r\nb", CsvCellKind::Text, "\"a\r\nb\""},
                    CellCase{"edge_spaces", " a ", CsvCellKind::Text, "\" a \""},
                    CellCase{"not_utf8", "a\xFF", CsvCellKind::Text, "a\xEF\xBF\xBD"},
                    CellCase{"control_character_before_a_formula", "\x01=1", CsvCellKind::Text,
                             "\xEF\xBF\xBD=1"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// What a reader splits back is the text, an apostrophe before what would run as a formula.
TEST(CsvCell, ReadsBackAsOneCell) {
  for (const std::string text : {"a;b\"c\r\nd", "=1+1", " ;", "\"", "''@x"}) {
    // The second cell shows that the first one closed properly: an open quote would swallow
    // ";next", and an unquoted line break would split the record.
    const std::vector<CsvRecord> records = SplitCsvRecords(CsvCell(text) + ";next");
    ASSERT_EQ(records.size(), 1u) << text;
    ASSERT_EQ(records[0].cells.size(), 2u) << text;
    const std::string& read = records[0].cells[0];
    // For "=1+1" the cell reads back as "'=1+1", and dropping the first character gives the text
    // again.
    EXPECT_EQ(LooksLikeCsvFormula(text) ? read.substr(1) : read, text);
    EXPECT_EQ(records[0].cells[1], "next");
  }
}

}  // namespace
