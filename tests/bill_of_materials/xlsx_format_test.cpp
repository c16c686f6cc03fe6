#include "bill_of_materials/xlsx_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "bill_of_materials/sheet.h"

namespace {

namespace fs = std::filesystem;

// A member of the written zip, through unzip; empty when it is not there.
std::string ZipMember(const std::string& path, const std::string& member) {
  const std::string command = "unzip -p '" + path + "' " + member + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  return text;
}

// The XML of the cell at that reference, e.g. "I2", or empty.
std::string CellXml(const std::string& sheet, const std::string& reference) {
  const std::regex cell("<c r=\"" + reference + "\"[^>]*?(/>|>.*?</c>)");
  std::smatch match;
  return std::regex_search(sheet, match, cell) ? match.str() : "";
}

class XlsxTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::temp_directory_path() /
             ("xlsx_test_" + std::to_string(::getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + ".xlsx"))
                .string();
  }
  void TearDown() override { fs::remove(path_); }
  std::string path_;
};

ItemInputs Tube(std::string profile, std::optional<std::int64_t> price) {
  return {PageId::RoundTube,
          std::move(profile),
          "",
          0,
          {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
          "1",
          price};
}

TEST_F(XlsxTest, NumbersAreNumbersAndTotalsAreSums) {
  BillOfMaterials bill;
  bill.Add(Tube("Сталь Ст 3", 8'500'000));
  bill.Add(Tube("Унобтаний", std::nullopt));
  ItemInputs two = Tube("Сталь Ст 3", 8'500'000);
  two.count = "2";
  bill.Add(two);
  ASSERT_EQ(WriteBillXlsx(bill, path_).Error(), "");

  const std::string sheet = ZipMember(path_, "xl/worksheets/sheet1.xml");
  ASSERT_NE(sheet, "") << "not a readable zip";
  // Row 1 is the header, rows 2-4 the items, 5 blank, 6-8 the sums, 9 the VAT, 10 the sum to
  // pay, 11 the error count.
  struct Expected {
    const char* reference;
    const char* xml;  // a part of the cell's XML
    bool text;
  };
  const Expected cases[] = {
      {"A1", "", true},
      {"P1", "", true},
      {"A2", "<v>1</v>", false},
      {"B2", "", true},
      {"I4", "<v>2</v>", false},
      {"K2", "<v>0.735</v>", false},
      {"K4", "<v>1.47</v>", false},
      {"N2", "<v>85000</v>", false},
      // The cost is mass × price per tonne, computed by the spreadsheet, cached as the
      // program's figure.
      {"O2", "<f>ROUND(K2*N2/1000,2)</f><v>62.48</v>", false},
      {"P3", "", true},
      {"A6", "", true},
      {"K6", "<f>SUM(K2:K4)</f><v>2.205</v>", false},
      {"K7", "<f>SUM(K2:K4)/1000</f><v>0.002205</v>", false},
      {"O8", "<f>SUM(O2:O4)</f>", false},
      {"A9", "", true},
      {"O9", "<f>ROUND(O8*20/120,2)</f><v>", false},
      {"A10", "", true},
      {"O10", "<f>O8</f><v>", false},
      {"I11", "<v>1</v>", false},
  };
  for (const Expected& expected : cases) {
    const std::string cell = CellXml(sheet, expected.reference);
    ASSERT_NE(cell, "") << expected.reference;
    // A text cell, shared or inline.
    const bool text = cell.find("t=\"s\"") != std::string::npos ||
                      cell.find("t=\"inlineStr\"") != std::string::npos;
    EXPECT_EQ(text, expected.text) << cell;
    EXPECT_NE(cell.find(expected.xml), std::string::npos) << cell;
  }
  // No cell for the error row's missing mass, so that nothing but numbers is summed.
  EXPECT_EQ(CellXml(sheet, "K3"), "");
  // The tax and the sum to pay follow the sum, not the rows.
  EXPECT_EQ(CellXml(sheet, "O9").find("SUM"), std::string::npos);
  // The header stays in view; the item rows are filtered from it.
  EXPECT_NE(sheet.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                       "state=\"frozen\"/>"),
            std::string::npos);
  EXPECT_NE(sheet.find("<autoFilter ref=\"A1:P4\"/>"), std::string::npos);

  // Widths follow the longest text: the sizes column is wider than the count column.
  const std::regex width("<col min=\"(\\d+)\" max=\"\\1\" width=\"([0-9.]+)\"");
  std::map<int, double> widths;
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), width);
       it != std::sregex_iterator(); ++it) {
    widths[std::stoi((*it)[1])] = std::stod((*it)[2]);
  }
  ASSERT_EQ(widths.size(), static_cast<std::size_t>(kColumnTotal)) << sheet.substr(0, 2000);
  EXPECT_GE(widths[kColumnProfile + 1], 20.0);  // "Материал или профиль"
  EXPECT_LT(widths[kColumnProfile + 1], 30.0);
  EXPECT_GT(widths[kColumnSizes + 1], widths[kColumnNumber + 2]);

  // Bold header and the decimals of the cells as number formats.
  const std::string styles = ZipMember(path_, "xl/styles.xml");
  EXPECT_NE(styles.find("<b/>"), std::string::npos);
  for (const char* format :
       {"formatCode=\"0.000\"", "formatCode=\"#,##0.00\"", "formatCode=\"0.000000\""}) {
    EXPECT_NE(styles.find(format), std::string::npos) << format;
  }
}

TEST_F(XlsxTest, EmptyListHasZeroTotals) {
  ASSERT_EQ(WriteBillXlsx(BillOfMaterials{}, path_).Error(), "");
  const std::string sheet = ZipMember(path_, "xl/worksheets/sheet1.xml");
  ASSERT_NE(sheet, "");
  // Header, blank, then the totals in rows 3 to 7 (kilograms, tonnes, roubles, VAT, to pay),
  // with nothing to sum; the VAT and the sum to pay are still computed from the sum.
  for (const char* reference : {"K3", "K4", "O5", "O6", "O7"}) {
    const std::string cell = CellXml(sheet, reference);
    EXPECT_NE(cell.find("<v>0</v>"), std::string::npos) << reference << cell;
    const bool fromTheSum = std::string(reference) == "O6" || std::string(reference) == "O7";
    EXPECT_EQ(cell.find("<f>") != std::string::npos, fromTheSum) << cell;
  }
}

TEST_F(XlsxTest, UnwritablePathIsReported) {
  const std::string bad = "/nonexistent-dir-for-xlsx-test/out.xlsx";
  const std::string error = WriteBillXlsx(BillOfMaterials{}, bad).Error();
  EXPECT_NE(error.find(bad), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(bad));
}

}  // namespace
