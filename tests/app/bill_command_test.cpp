/*
 * Runs the --bom command in process and checks its exit code, both output streams and the files it
 * writes. Code 0 means that the rows were computed, 1 that some row failed while the rest were
 * written, 2 that the arguments, a file or the output failed. Expected output is often made by
 * putting the same items into a BillOfMaterials and writing it with WriteBillCsv, so the command
 * is held to the list's own results. Fixture tests work in a temporary folder of their own.
 */
#include "app/bill_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_help.h"
#include "app/command_line.h"
#include "bill_of_materials/bill.h"
#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/sheet.h"
#include "form_logic/page_catalogue.h"
#include "foundation/csv_records.h"
#include "foundation/decimal_text.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// A valid item by default; a profile name that does not exist makes a row that can be read but not
// computed.
ItemInputs Tube(std::string profile = "Сталь Ст 3") {
  return {PageId::RoundTube,
          std::move(profile),
          "",
          0,
          {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
          "1",
          8'500'000};
}

// Unlike the other two samples it leaves the last value empty, so lists holding it also check that
// an absent value survives writing and reading.
ItemInputs Bar() {
  return {PageId::RoundBar, "Сталь Ст 3", "", 0, {{FieldId::ls, "2"}, {FieldId::ds, "20"}}, "3",
          std::nullopt};
}

// The profile is a named section and the last value does not end in round zeros, so digits lost on
// the way through the file would show.
ItemInputs Channel() {
  return {PageId::Channel, "10П", "", 0, {{FieldId::lshvel, "1"}}, "2", 9'000'050};
}

// Drops the computed results, because ReadBillCsv gives back inputs alone and only those can be
// compared.
std::vector<ItemInputs> InputsOf(const BillOfMaterials& bill) {
  std::vector<ItemInputs> inputs;
  for (const BillItem& item : bill.Items()) inputs.push_back(item.inputs);
  return inputs;
}

class BillCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ =
        fs::temp_directory_path() / ("bill_command_test_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left a folder of this name, as process ids are reused.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    // Binary mode keeps line ends as given, which the CR and CRLF tests rely on. The temporary
    // stream is closed at the end of the statement, so the file is complete before its path is
    // used.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The streams hold the text of the latest call only, so check it before running the command
  // again.
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunBillCommand(args, out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Gives an empty string for a file that cannot be opened, the same as for an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of the output split into cells; the sizes cells are quoted, since they hold ";".
std::vector<std::vector<std::string>> Cells(std::string csv) {
  // Without this the byte order mark would stick to the first cell and spoil comparisons with it.
  if (csv.rfind("\xEF\xBB\xBF", 0) == 0) csv.erase(0, 3);
  std::vector<std::vector<std::string>> rows;
  for (CsvRecord& record : SplitCsvRecords(csv)) rows.push_back(std::move(record.cells));
  return rows;
}

// The output row whose first cell is that text, or null.
const std::vector<std::string>* RowStarting(const std::vector<std::vector<std::string>>& rows,
                                            const std::string& first) {
  // The whole cell must match, so "1" does not find row 10. Item rows are found by number and
  // totals by caption. The pointer goes into `rows`, which the caller must keep alive.
  for (const auto& row : rows) {
    if (!row.empty() && row[0] == first) return &row;
  }
  return nullptr;
}

TEST_F(BillCommandTest, GoodFileIsComputedToStandardOutput) {
  BillOfMaterials bill;
  bill.Add(Tube());
  bill.Add(Bar());
  bill.Add(Channel());
  // The file carries the computed columns as well as the inputs, as a list exported earlier would.
  const std::string input = Write("items.csv", WriteBillCsv(bill));

  EXPECT_EQ(Run({"--bom", input}), 0);
  EXPECT_EQ(err_.str(), "");
  // The command computes through the same list the window uses.
  EXPECT_EQ(out_.str(), WriteBillCsv(bill));
  // The output must also serve as input: reading it back gives the same items and no row errors.
  const Expected<CsvImport> back = ReadBillCsv(out_.str());
  EXPECT_EQ(back->rowErrors, std::vector<std::string>{});
  EXPECT_EQ(back->items, InputsOf(bill));
}

TEST_F(BillCommandTest, InputsOnlyFileIsComputed) {
  const std::string input = Write("items.csv",
                                  "Страница;Материал или профиль;Размеры;Количество, шт\n"
                                  "Труба;Сталь Ст 3;l=1, d1=13, d2=17;1\n"
                                  "Швеллер;10П;lshvel=1;2\n");
  EXPECT_EQ(Run({"--bom", input}), 0) << err_.str();
  const auto rows = Cells(out_.str());
  ASSERT_NE(RowStarting(rows, "1"), nullptr);
  // A literal mass checks the calculation itself, which a comparison with WriteBillCsv cannot do,
  // since both sides would share a mistake.
  EXPECT_EQ(RowStarting(rows, "1")->at(kColumnMass), "0,735");
  ASSERT_NE(RowStarting(rows, "2"), nullptr);
  EXPECT_NE(RowStarting(rows, "2")->at(kColumnMass), "");
  // The count of failed rows is written only when there are some.
  EXPECT_EQ(RowStarting(rows, "Итого строк с ошибкой"), nullptr);
}

TEST_F(BillCommandTest, FailedRowKeepsItsNumberAndTheOthersAreComputed) {
  BillOfMaterials bill;
  bill.Add(Tube());
  // The bad row stands in the middle, to show that a failure neither stops the rows after it nor
  // shifts their numbers.
  bill.Add(Tube("Унобтаний"));
  bill.Add(Bar());
  const std::string input = Write("items.csv", WriteBillCsv(bill));

  EXPECT_EQ(Run({"--bom", input}), 1);
  EXPECT_NE(err_.str().find("№ 2: Нет такого материала: Унобтаний"), std::string::npos)
      << err_.str();
  // Good rows must not be mentioned among the errors.
  EXPECT_EQ(err_.str().find("№ 1"), std::string::npos);
  EXPECT_EQ(err_.str().find("№ 3"), std::string::npos);

  const auto rows = Cells(out_.str());
  const auto* bad = RowStarting(rows, "2");
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->at(kColumnProfile), "Унобтаний");
  EXPECT_EQ(bad->at(kColumnError), "Нет такого материала: Унобтаний");
  EXPECT_EQ(bad->at(kColumnMass), "");
  for (const char* good : {"1", "3"}) {
    ASSERT_NE(RowStarting(rows, good), nullptr) << good;
    EXPECT_NE(RowStarting(rows, good)->at(kColumnMass), "") << good;
    EXPECT_EQ(RowStarting(rows, good)->at(kColumnError), "") << good;
  }
  ASSERT_NE(RowStarting(rows, "Итого строк с ошибкой"), nullptr);
  EXPECT_EQ(RowStarting(rows, "Итого строк с ошибкой")->at(kColumnCount), "1");
  // The failed row keeps its inputs too, so the user can correct the output file and run it again.
  EXPECT_EQ(ReadBillCsv(out_.str())->items, InputsOf(bill));
}

TEST_F(BillCommandTest, UnreadableRowIsReportedByLineAndKeptInTheOutput) {
  const std::string input = Write("items.csv",
                                  "Страница;Материал или профиль;Размеры;Количество, шт\n"
                                  "Труба;Сталь Ст 3;l=1, d1=13, d2=17;1\n"
                                  "Нет такой;Сталь Ст 3;l=1;1\n"
                                  "Швеллер;10П;lshvel=1;2\n");
  EXPECT_EQ(Run({"--bom", input}), 1);
  EXPECT_NE(err_.str().find("Строка 3: неизвестная страница «Нет такой»"), std::string::npos)
      << err_.str();
  const auto rows = Cells(out_.str());
  bool kept = false;
  for (const auto& row : rows) {
    // The size is checked first, since a row may have fewer cells than the error column's index.
    kept = kept || (row.size() > kColumnError &&
                    row[kColumnError] == "Строка 3: неизвестная страница «Нет такой»");
  }
  EXPECT_TRUE(kept) << out_.str();
  ASSERT_NE(RowStarting(rows, "1"), nullptr);
  ASSERT_NE(RowStarting(rows, "2"), nullptr);
  EXPECT_EQ(RowStarting(rows, "2")->at(kColumnPage), "Швеллер");
  EXPECT_NE(RowStarting(rows, "2")->at(kColumnMass), "");
  // The unread row comes before the totals, not among them.
  const std::string& text = out_.str();
  EXPECT_LT(text.find("Строка 3"), text.find("Итого, кг"));
}

TEST_F(BillCommandTest, EmptyFilesGiveAnEmptyListWithZeroTotals) {
  // The first line of an empty list's output; adding 2 keeps its CRLF.
  const std::string header =
      WriteBillCsv(BillOfMaterials{}).substr(0, WriteBillCsv(BillOfMaterials{}).find("\r\n") + 2);
  // Four ways to hold no item: no bytes at all, a byte order mark alone, blank lines with a row of
  // bare separators, and a header without rows.
  for (const std::string& text :
       {std::string(), std::string("\xEF\xBB\xBF"), std::string("\r\n\n;;\n"), header}) {
    const std::string input = Write("empty.csv", text);
    EXPECT_EQ(Run({"--bom", input}), 0) << text << err_.str();
    // Not silently: a file that gave no row is said to.
    EXPECT_EQ(err_.str(), "metal-calculator: " + input +
                              ": Предупреждение: в файле нет ни одной строки списка; записан "
                              "пустой список\n")
        << text;
    EXPECT_EQ(out_.str(), WriteBillCsv(BillOfMaterials{})) << text;
    const auto rows = Cells(out_.str());
    ASSERT_NE(RowStarting(rows, "Итого, кг"), nullptr);
    EXPECT_EQ(RowStarting(rows, "Итого, кг")->at(kColumnMass), "0,000");
    EXPECT_EQ(RowStarting(rows, "1"), nullptr);
  }
}

// Old Mac Excel ends lines in CR alone: the rows are read as from any other; a column the
// reader does not know is named on standard error.
TEST_F(BillCommandTest, CrLineEndsAndUnknownColumnsAreRead) {
  BillOfMaterials bill;
  bill.Add(Tube());
  bill.Add(Bar());
  std::string csv = WriteBillCsv(bill);
  // Removes the LF of each CRLF and leaves the CR; stepping past that CR lets the search go on
  // with the next line.
  for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at)) {
    csv.erase(at + 1, 1);
    ++at;
  }
  // The first CR ends the header, so only the header gains a column and the data rows stay one
  // cell shorter.
  csv.replace(csv.find("\r"), 1, ";Заметка\r");
  const std::string input = Write("mac.csv", csv);
  EXPECT_EQ(Run({"--bom", input}), 0) << err_.str();
  EXPECT_EQ(out_.str(), WriteBillCsv(bill));
  // Searching backwards from position 0 is a test for a prefix: the message goes on with the other
  // known columns, which are not pinned here.
  EXPECT_EQ(err_.str().rfind("metal-calculator: " + input +
                                 ": Предупреждение: столбец «Заметка» не распознан и не прочитан; "
                                 "известны столбцы: «№»",
                             0),
            0u)
      << err_.str();
}

TEST_F(BillCommandTest, FileErrorsExitWithTwo) {
  // Well-formed CSV without a single known column: the error has to name one that is needed.
  const std::string noColumns = Write("other.csv", "a;b;c\n1;2;3\n");
  const std::string good = Write("items.csv", WriteBillCsv(BillOfMaterials{}));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The first three fail on reading: a missing file, a folder, a file without the columns. The
  // last two read well and fail on writing, once for each output format.
  const std::vector<Case> cases = {
      {{"--bom", Path("missing.csv")}, "missing.csv"},
      {{"--bom", dir_.string()}, "Не удалось прочитать"},
      {{"--bom", noColumns}, "Страница"},
      {{"--bom", good, "--out", Path("no/such/dir/out.csv")}, "out.csv"},
      {{"--bom", good, "--out", Path("no/such/dir/out.xlsx")}, "out.xlsx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args.back();
    EXPECT_EQ(out_.str(), "") << c.args.back();
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
}

TEST_F(BillCommandTest, UsageErrorsExitWithTwoAndWriteNothing) {
  // The list itself is valid, so only the arguments can cause the failures below.
  const std::string good = Write("items.csv", WriteBillCsv(BillOfMaterials{}));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The last extension decides, so "out.xlsx.bak" is refused, and a bare "csv" has none. A switch
  // that takes no value is refused when "=1" is attached to it.
  const std::vector<Case> cases = {
      {{"--bom", good, "--out", Path("out.txt")}, "--out должен назвать файл .xlsx или .csv"},
      {{"--bom", good, "--out", Path("out.xlsx.bak")}, "out.xlsx.bak"},
      {{"--bom", good, "--out", Path("csv")}, "--out должен назвать файл"},
      {{"--bom"}, "после --bom нужно имя файла"},
      {{"--bom", ""}, "после --bom нужно имя файла"},
      {{"--bom", good, "--out"}, "после --out нужно имя файла"},
      {{"--bom", good, "--out="}, "после --out нужно имя файла"},
      {{"--out", Path("out.csv")}, "--out без --bom"},
      {{"--bom", good, "--bom", good}, "--bom указан дважды"},
      {{"--bom", good, "--out", Path("out.csv"), "--out", Path("out.csv")}, "--out указан дважды"},
      {{"--bom", good, "--verbose"}, "неизвестный параметр «--verbose»"},
      {{"--verbose", "--bom", good}, "неизвестный параметр «--verbose»"},
      {{"--bom", good, "-x"}, "неизвестный параметр «-x»"},
      {{"--bom", good, "stray.csv"}, "неизвестный параметр «stray.csv»"},
      {{"--bom", good, "--vat-on-top=1"}, "неизвестный параметр «--vat-on-top=1»"},
      {{"--bom", good, "--stock", "6000"}, "неизвестный параметр «--stock»"},
      {{}, "нужен --bom СПИСОК.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Run(c.args), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    // A usage error also points the user to the help.
    EXPECT_NE(err_.str().find("--help"), std::string::npos) << err_.str();
  }
  // Some cases name a good output before the mistake comes, so this shows that the arguments are
  // checked before anything is written.
  EXPECT_FALSE(fs::exists(Path("out.txt")));
  EXPECT_FALSE(fs::exists(Path("out.csv")));
}

TEST_F(BillCommandTest, OutputFileKindFollowsTheExtension) {
  BillOfMaterials bill;
  bill.Add(Tube());
  bill.Add(Channel());
  const std::string input = Write("items.csv", WriteBillCsv(bill));
  // The letter case of the extension must not matter.
  for (const char* name : {"out.csv", "OUT.CSV", "out.Csv"}) {
    EXPECT_EQ(Run({"--bom", input, "--out", Path(name)}), 0) << name;
    EXPECT_EQ(out_.str(), "");
    const std::string written = ReadAll(Path(name));
    EXPECT_EQ(written, WriteBillCsv(bill)) << name;
    EXPECT_EQ(ReadBillCsv(written)->items, InputsOf(bill)) << name;
  }
  for (const char* name : {"out.xlsx", "OUT.XLSX"}) {
    EXPECT_EQ(Run({"--bom", input, "--out", Path(name)}), 0) << name;
    EXPECT_EQ(out_.str(), "");
    // A workbook is a zip archive, and those begin with "PK"; this tells the format apart from CSV
    // without reading the contents.
    EXPECT_EQ(ReadAll(Path(name)).substr(0, 2), "PK") << name;
  }
  // Values may also be attached with "=".
  EXPECT_EQ(Run({"--bom=" + input, "--out=" + Path("attached.csv")}), 0) << err_.str();
  EXPECT_EQ(ReadAll(Path("attached.csv")), WriteBillCsv(bill));
}

TEST_F(BillCommandTest, HelpDocumentsUsageExitCodesAndColumns) {
  // Help wins over the other arguments: "x.csv" does not exist, yet the code is 0.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--bom", "x.csv", "--help"}}) {
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(err_.str(), "");
    // The language depends on the environment, so the expected text is chosen the same way and the
    // test passes under either locale.
    EXPECT_EQ(out_.str(), CommandLineHelp(HelpLanguageFromEnvironment()));
  }
  struct Case {
    HelpLanguage language;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {HelpLanguage::English,
       {"--bom", "--out", "Exit codes", "  0  ", "  1  ", "  2  ", "UTF-8", "';'", "decimal comma",
        "(single mode)"}},
      {HelpLanguage::Russian,
       {"--bom", "--out", "Коды выхода", "  0  ", "  1  ", "  2  ", "UTF-8", "';'",
        "десятичная запятая", "(один режим)"}},
  };
  for (const Case& c : cases) {
    const std::string help = CommandLineHelp(c.language);
    for (const std::string& caption : SheetColumnCaptions()) {
      // The surrounding spaces make sure that the caption stands as an entry of its own and not
      // inside a longer word or sentence.
      EXPECT_NE(help.find("  " + caption + "  "), std::string::npos) << caption;
    }
    for (const PageInfo& info : Catalogue()) {
      EXPECT_NE(help.find(std::string(info.caption) + " / " + info.key), std::string::npos);
    }
    for (const std::string& text : c.texts) {
      EXPECT_NE(help.find(text), std::string::npos) << text;
    }
  }
}

TEST(BillCommandSwitch, OnlyCommandArgumentsLeaveTheWindowOut) {
  EXPECT_TRUE(WantsBillCommand({"--bom", "a.csv"}));
  EXPECT_TRUE(WantsBillCommand({"--bom=a.csv"}));
  // The option must match in full or be followed by "="; a longer word that merely begins with it
  // does not count.
  EXPECT_FALSE(WantsBillCommand({"--bombast"}));
  EXPECT_TRUE(WantsBillCommand({"--help"}));
  // Command arguments are found even after those meant for the window toolkit.
  EXPECT_TRUE(WantsBillCommand({"-platform", "offscreen", "-h"}));
  EXPECT_FALSE(WantsBillCommand({}));
  EXPECT_FALSE(WantsBillCommand({"-platform", "offscreen"}));
  // --out belongs to the bill: without --bom it is a usage error, never a window.
  EXPECT_TRUE(WantsBillCommand({"--out", "a.csv"}));
}

}  // namespace

namespace {

// A failed export leaves the file it would replace exactly as it was, and says so.
TEST_F(BillCommandTest, FailedExportLeavesTheOldFileByteForByte) {
  const std::string good = Write("items.csv",
                                 "Страница;Материал или профиль;Размеры;Количество, шт\n"
                                 "Труба;Сталь Ст 3;l=1, d1=13, d2=17;1\n");
  for (const char* name : {"result.xlsx", "result.csv"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Run({"--bom", good, "--out", Path(name)}), 0) << err_.str();
    // The first export succeeds, so there is an old file to protect in the failures that follow.
    const std::string before = ReadAll(Path(name));
    ASSERT_FALSE(before.empty());

    // A size text longer than a spreadsheet cell holds fails the workbook; a folder in the
    // way fails any file.
    const std::string huge = Write("huge.csv",
                                   "Страница;Материал или профиль;Размеры;Количество, шт\n"
                                   "Труба;Сталь Ст 3;l=1, d1=13, d2=" +
                                       std::string(40000, '7') + ";1\n");
    // Only the workbook has the cell limit: 40000 digits exceed its 32 767 characters, while a CSV
    // cell may be of any length.
    if (std::string(name) == "result.xlsx") {
      EXPECT_EQ(Run({"--bom", huge, "--out", Path(name)}), 2);
      EXPECT_NE(err_.str().find("32 767"), std::string::npos) << err_.str();
      EXPECT_EQ(ReadAll(Path(name)), before);
    }
    fs::create_directories(dir_ / "blocked");
    const std::string blocked = (dir_ / "blocked" / name).string();
    // With a folder of that very name in place, the finished file cannot take its position; the
    // folder must survive the attempt.
    fs::create_directories(blocked);  // a folder where the file should go
    EXPECT_EQ(Run({"--bom", good, "--out", blocked}), 2);
    EXPECT_NE(err_.str().find("Не удалось записать файл"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_EQ(Run({"--bom", good, "--out", Path("no-such-folder/") + name}), 2);
    // No temporary files are left beside the results.
    for (const auto& entry : fs::directory_iterator(dir_)) {
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
  }
}

// Writing to standard output checks that the bytes went out: a full disk is an error.
TEST_F(BillCommandTest, FullStandardOutputIsAnError) {
  const std::string good = Write("items.csv",
                                 "Страница;Материал или профиль;Размеры;Количество, шт\n"
                                 "Труба;Сталь Ст 3;l=1, d1=13, d2=17;1\n");
  // /dev/full opens normally and refuses the data only when it is really written, so the command
  // has to flush and check the stream to notice. Run is bypassed because it always passes the
  // string stream.
  std::ofstream full("/dev/full", std::ios::binary);
  ASSERT_TRUE(full.is_open());
  std::ostringstream err;
  EXPECT_EQ(RunBillCommand({"--bom", good}, full, err), 2);
  EXPECT_NE(err.str().find("не удалось вывести"), std::string::npos) << err.str();
}

}  // namespace

namespace {

// One command line and the tax it should lead to; `options` are added after --bom and its file.
struct TaxCase {
  const char* name;
  std::vector<std::string> options;
  const char* vatLine;  // the tax line the output must hold
  VatSettings vat;      // what the payable sum is computed with
};

}  // namespace

// The tax and the parties of a list the window exported come through --bom, unless the
// command line says otherwise: the sum to pay is the window's.
TEST_F(BillCommandTest, KeepsTheTaxOfTheFileOrTakesTheOptions) {
  BillOfMaterials exported;
  exported.Add(Tube());
  exported.Add(Channel());
  // Ten percent on top of the sum. Each case below changes only what its options name: "--vat 0"
  // keeps the tax on top, and "--vat-included" keeps the ten percent.
  exported.SetVat({10, false});
  exported.SetParties("ООО «Сталь»", "ИП Петров");
  const std::string file = Write("exported.csv", WriteBillCsv(exported));
  // The cost before tax is the same for all cases, so the payable sum can differ only through the
  // settings.
  const std::int64_t sum = exported.Totals().costKopecks;

  const TaxCase cases[] = {
      {"from the file", {}, "НДС 10 %, руб", {10, false}},
      {"another rate", {"--vat", "0"}, "НДС 0 %, руб", {0, false}},
      {"included instead", {"--vat-included"}, "в т. ч. НДС 10 %, руб", {10, true}},
      {"both", {"--vat-on-top", "--vat", "18"}, "НДС 18 %, руб", {18, false}},
  };
  for (const TaxCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--bom", file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), 0) << err_.str();
    const auto rows = Cells(out_.str());
    ASSERT_NE(RowStarting(rows, c.vatLine), nullptr) << out_.str();
    const auto* payable = RowStarting(rows, "Всего к оплате, руб");
    ASSERT_NE(payable, nullptr);
    EXPECT_EQ(payable->at(kColumnCost), GroupedMoneyText(ComputeVat(sum, c.vat)->payable));
    const auto* supplier = RowStarting(rows, "Поставщик");
    ASSERT_NE(supplier, nullptr);
    // The parties come from the file whatever the tax options are.
    EXPECT_EQ(supplier->at(kColumnName), "ООО «Сталь»");
    ASSERT_NE(RowStarting(rows, "Покупатель"), nullptr);
  }
}

TEST_F(BillCommandTest, BadTaxOptionsExitWithTwo) {
  const std::string file = Write("items.csv",
                                 "Страница;Материал или профиль;Размеры;Количество, шт\n"
                                 "Труба;Сталь Ст 3;l=1, d1=13, d2=17;1\n");
  // Out of range at both ends, not a whole number, empty, missing, given twice, and two switches
  // that contradict each other.
  const std::vector<std::string> bad[] = {
      {"--vat", "100"},
      {"--vat", "-1"},
      {"--vat", "10,5"},
      {"--vat", ""},
      {"--vat"},
      {"--vat", "10", "--vat", "10"},
      {"--vat-included", "--vat-on-top"},
  };
  for (const auto& options : bad) {
    std::vector<std::string> args = {"--bom", file};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(Run(args), 2) << args.back();
    // This also matches "--vat-included" and "--vat-on-top", so it holds for the contradicting
    // pair too.
    EXPECT_NE(err_.str().find("--vat"), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
  }
}

// The workbook library's own English never reaches the terminal: a failed write is told in
// Russian only, and the old file stays.
TEST_F(BillCommandTest, AFullDiskIsToldInRussianOnly) {
  std::string rows = "Страница;Материал или профиль;Размеры;Количество, шт\n";
  // Many rows with different counts give a workbook large enough to be cut off halfway.
  for (int i = 1; i <= 300; ++i)
    rows += "Труба;Сталь Ст 3;l=1, d1=13, d2=17;" + std::to_string(i) + "\n";
  const std::string items = Write("items.csv", rows);
  ASSERT_EQ(Run({"--bom", items, "--out", Path("result.xlsx")}), 0) << err_.str();
  const std::string before = ReadAll(Path("result.xlsx"));

  const std::string captured = Path("stderr.txt");
  std::fflush(stderr);
  // The descriptor itself is redirected, since a library printing to stderr bypasses the stream
  // handed to the command. The copy is kept to put the terminal back afterwards, and flushing
  // first keeps earlier text out of the capture.
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(file, STDERR_FILENO);
  // The code is stored and checked once stderr is back: an ASSERT returning from here would leave
  // it redirected for the tests that follow.
  int code = 0;
  {
    // Half the size of the finished workbook, so writing the same list again cannot fit: 8000
    // bytes would leave room for 4000. The block keeps the guard's life to this one call.
    FileSizeLimit nearlyFull(static_cast<rlim_t>(before.size() / 2));
    code = Run({"--bom", items, "--out", Path("result.xlsx")});
  }
  // Text still buffered must reach the capture file before the descriptor is switched back.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(file);

  EXPECT_EQ(code, 2);
  EXPECT_NE(err_.str().find("Не удалось записать файл"), std::string::npos) << err_.str();
  // The failure is told through the command's own error stream and nowhere else.
  EXPECT_EQ(ReadAll(captured), "");
  EXPECT_EQ(ReadAll(Path("result.xlsx")), before);
}
