/*
 * Table-driven checks of the arithmetic that decides whether pieces fit a bar, of the validation
 * of a job, and of the text form of a length. The fit and job tables each feed one parameterized
 * test body, so a new case is a new row. Lengths are integer tenths of a millimetre throughout,
 * which lets a row sit exactly on a limit and its neighbour one tenth past it. Job rows expect
 * either success or a fragment of the Russian error message.
 */
#include "cutting_plan/cut_model.h"

#include <gtest/gtest.h>

namespace {

// One bar and what is cut from it. The piecesLength is the sum over all pieces, while pieceCount
// sets how many cuts are charged. The settings list kerf, then trim, then the shortest offcut
// worth keeping.
struct FitCase {
  const char* name;
  Tenths stock;
  Tenths piecesLength;
  std::int64_t pieceCount;
  CutSettings settings;
  bool fits;
  Tenths offcut;  // when it fits
};

class KerfAndTrim : public testing::TestWithParam<FitCase> {};

TEST_P(KerfAndTrim, FitAndOffcut) {
  const FitCase& c = GetParam();
  EXPECT_EQ(PiecesFit(c.stock, c.piecesLength, c.pieceCount, c.settings), c.fits) << c.name;
  // Rows that do not fit carry 0 as a filler offcut, so it is compared only when the pieces fit.
  if (c.fits) {
    // Fitting charges one cut fewer than there are pieces, but the offcut pays for a cut after
    // each piece and stops at zero. With 20200 of stock, 20000 of pieces and two cuts of 50, 100
    // is left; with 20080 the second cut would need 50 of the 30 remaining, so the offcut is 0.
    EXPECT_EQ(OffcutLength(c.stock, c.piecesLength, c.pieceCount, c.settings), c.offcut) << c.name;
  }
}

// Lengths in tenths: 2005 mm is 20050.
INSTANTIATE_TEST_SUITE_P(
    Cases, KerfAndTrim,
    testing::Values(
        // Two 1000 mm pieces and one 5 mm cut between them fill 2005 mm: the second piece
        // ends at the bar's end and needs no cut.
        FitCase{"last piece ends at the bar's end", 20050, 20000, 2, {50, 0, 0}, true, 0},
        FitCase{"one tenth short", 20040, 20000, 2, {50, 0, 0}, false, 0},
        // Less than a kerf left after the last piece: the cut eats it.
        FitCase{"cut eats a remainder under a kerf", 20080, 20000, 2, {50, 0, 0}, true, 0},
        FitCase{"remainder beyond the last cut", 20200, 20000, 2, {50, 0, 0}, true, 100},
        FitCase{"a single piece as long as the bar", 60000, 60000, 1, {50, 0, 0}, true, 0},
        FitCase{"trim comes off first", 20150, 20000, 2, {50, 100, 0}, true, 0},
        FitCase{"trim one tenth too long", 20150, 20000, 2, {50, 101, 0}, false, 0},
        FitCase{"no kerf", 60000, 59990, 7, {0, 0, 0}, true, 10},
        FitCase{"no piece", 60000, 0, 0, {50, 100, 0}, true, 59900}),
    [](const testing::TestParamInfo<FitCase>& info) {
      // GoogleTest names allow no spaces or apostrophes, so the index names the test and the
      // readable name goes into the failure output.
      return "case" + std::to_string(info.index);
    });

struct JobCase {
  const char* name;
  CutJob job;
  const char* messagePart;  // empty when the job is fine
};

class JobCheck : public testing::TestWithParam<JobCase> {};

TEST_P(JobCheck, Message) {
  const JobCase& c = GetParam();
  const Status status = CheckJob(c.job);
  if (std::string(c.messagePart).empty()) {
    EXPECT_TRUE(status.Ok()) << c.name << ": " << status.Error();
  } else {
    // An assertion that ends the test here, so the message is searched only when there is an
    // error.
    ASSERT_FALSE(status.Ok()) << c.name;
    EXPECT_NE(status.Error().find(c.messagePart), std::string::npos)
        << c.name << ": " << status.Error();
  }
}

// Where several limits are broken at once, the row also fixes which is reported: in "total beyond
// any range" the stock, piece and count are all too large, and the stock message is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobCheck,
    testing::Values(
        JobCase{"fine", {{{14500, 2, ""}}, {{60000, std::nullopt}}, {}}, ""},
        JobCase{"no pieces", {{}, {{60000, std::nullopt}}, {}}, "Нет деталей"},
        JobCase{"no stock", {{{14500, 2, ""}}, {}, {}}, "длина заготовки"},
        JobCase{"zero length", {{{0, 2, "Ось"}}, {{60000, std::nullopt}}, {}}, "«Ось»"},
        JobCase{"zero count", {{{14500, 0, ""}}, {{60000, std::nullopt}}, {}}, "Количество"},
        JobCase{"piece longer than every stock",
                {{{14500, 1, ""}, {70000, 1, "Балка"}}, {{60000, std::nullopt}, {65000, 3}}, {}},
                "«Балка» длиной 7000 мм"},
        JobCase{"piece longer once trimmed",
                {{{60000, 1, ""}}, {{60000, std::nullopt}}, {0, 10, 0}},
                "6000 мм длиннее"},
        JobCase{"trim eats the bar",
                {{{100, 1, ""}}, {{60000, std::nullopt}}, {0, 60000, 0}},
                "Торцовка 6000 мм"},
        JobCase{"kerf as long as the bar",
                {{{100, 1, ""}}, {{60000, std::nullopt}}, {60000, 0, 0}},
                "Ширина реза"},
        JobCase{"negative kerf",
                {{{100, 1, ""}}, {{60000, std::nullopt}}, {-1, 0, 0}},
                "отрицательной"},
        // A count times a stock length past the range of 64-bit integers.
        JobCase{"total beyond any range",
                {{{10'000'000'000, 1'000'000'000'000, ""}}, {{10'000'000'000, std::nullopt}}, {}},
                "Длина заготовки не больше 100 км"},
        JobCase{"piece beyond the range",
                {{{1'000'000'001, 1, "Ось"}}, {{1'000'000'000, std::nullopt}}, {}},
                "Длина детали «Ось» больше 100 км"},
        JobCase{"count beyond the range",
                {{{1000, 1'000'000'001, "Ось"}}, {{60000, std::nullopt}}, {}},
                "Количество деталей «Ось» больше 1 000 000 000"},
        JobCase{"stock beyond the range",
                {{{1000, 1, ""}}, {{1'000'000'001, std::nullopt}}, {}},
                "Длина заготовки не больше 100 км"},
        // Each in range, but the bars a plan may need add up past it.
        JobCase{"many pieces on long stock",
                {{{1000, 1'000'000'000, ""}, {1000, 1'000'000'000, ""}},
                 {{1'000'000'000, std::nullopt}},
                 {}},
                "Слишком большой раскрой"},
        JobCase{"largest job in range",
                {{{1000, 1'000'000'000, ""}}, {{100'000'000, std::nullopt}}, {}},
                ""}));

// The separator is a decimal comma. A zero tenth is dropped with its comma, and a length under a
// millimetre keeps its leading zero.
TEST(MillimetreText, WholeAndTenths) {
  EXPECT_EQ(MillimetreText(14500), "1450");
  EXPECT_EQ(MillimetreText(366), "36,6");
  EXPECT_EQ(MillimetreText(5), "0,5");
}

}  // namespace
