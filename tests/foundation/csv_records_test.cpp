/*
 * Checks how CSV text is split into records and cells, with the line on which each record starts,
 * and how header captions are trimmed. Most cases go through Records, which reduces the result to
 * a small comparable type; the case of an unclosed quote calls SplitCsvRecords directly, since
 * Records reports such a record as a failure.
 */
#include "foundation/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Record {
  int line;
  std::vector<std::string> cells;
};

std::vector<Record> Records(const std::string& text) {
  std::vector<Record> records;
  for (const CsvRecord& record : SplitCsvRecords(text)) {
    EXPECT_FALSE(record.unterminated) << text;
    records.push_back({record.line, record.cells});
  }
  return records;
}

bool operator==(const Record& a, const Record& b) { return a.line == b.line && a.cells == b.cells; }

// GoogleTest finds this by argument lookup and prints a failing record as, say, "2: [100] [1]".
void PrintTo(const Record& record, std::ostream* out) {
  *out << record.line << ":";
  for (const std::string& cell : record.cells) *out << " [" << cell << "]";
}

// Old Mac spreadsheets end lines in CR alone: read alike with LF and CRLF, even mixed.
TEST(CsvRecords, LinesEndInCrLfOrCrLfAlike) {
  // The blank line is a record with one empty cell and keeps its number, while a line end after
  // the last record adds nothing.
  const std::vector<Record> expected = {
      {1, {"Длина, мм", "Количество, шт"}}, {2, {"100", "1"}}, {3, {""}}, {4, {"200", "2"}}};
  for (const std::string text :
       {"Длина, мм;Количество, шт\n100;1\n\n200;2\n",
        "Длина, мм;Количество, шт\r\n100;1\r\n\r\n200;2\r\n",
        "Длина, мм;Количество, шт\r100;1\r\r200;2\r", "Длина, мм;Количество, шт\r100;1\n\r\n200;2",
        "Длина, мм;Количество, шт\r100;1\r\n\r200;2\n"}) {
    EXPECT_EQ(Records(text), expected) << text;
  }
}

// A quoted cell keeps its line breaks as written, and the next record's line counts them.
TEST(CsvRecords, QuotedLineBreaksAreKeptAsWritten) {
  EXPECT_EQ(Records("\"a\rb\";\"c\r\nd\";\"e\nf\"\rnext"),
            (std::vector<Record>{{1, {"a\rb", "c\r\nd", "e\nf"}}, {5, {"next"}}}));
  EXPECT_EQ(Records("\"x\"\"y\";\"\";z\r\n"), (std::vector<Record>{{1, {"x\"y", "", "z"}}}));
  const std::vector<CsvRecord> open = SplitCsvRecords("a\r\"b\rc");
  ASSERT_EQ(open.size(), 2u);
  EXPECT_TRUE(open[1].unterminated);
  EXPECT_EQ(open[1].cells, std::vector<std::string>{"b\rc"});
}

TEST(CsvRecords, HeaderCaptionsLoseBlanksAndMarksAround) {
  // The bytes EF BB BF are a byte order mark and C2 A0 a no-break space; both go, repeated or
  // mixed with blanks, at either end.
  for (const char* cell : {"Метка", " Метка ", "\tМетка",
                           "\xEF\xBB\xBF"
                           "Метка",
                           "\xEF\xBB\xBF\xEF\xBB\xBF Метка\xC2\xA0", "\xC2\xA0Метка\xEF\xBB\xBF"}) {
    EXPECT_EQ(CsvHeaderCaption(cell), "Метка") << cell;
  }
  EXPECT_EQ(CsvHeaderCaption("Длина, мм"), "Длина, мм");
  EXPECT_EQ(CsvHeaderCaption(" \xEF\xBB\xBF "), "");
}

}  // namespace
