/*
 * Gives CutPattern layouts of placed parts and checks the guillotine cuts it works out: their
 * order, stage and position, the number of stages counted, the waste left over and the reason when
 * a layout is refused. Fixed layouts are traced by hand, while random ones are built by cutting,
 * so a way to cut them is known to exist. Every layout goes through the same small helpers, Job
 * for the sheet and its settings and Pattern for the parts.
 */
#include "sheet_cutting/sheet_cuts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// A sheet 100 mm long (x) and 50 mm wide (y); sizes in tenths.
SheetJob Job(Tenths kerf, int stages = 2, FirstCut firstCut = FirstCut::Either) {
  SheetJob job;
  // Placed parts all refer to this one, whatever their size. CutPattern works from the placed
  // sizes; the size given here shows up in messages, as 1000 × 500.
  job.parts.push_back({10000, 5000, 1, "лист целиком"});
  job.sheets.push_back({1000, 500, std::nullopt, std::nullopt});
  job.settings.kerf = kerf;
  job.settings.stages = stages;
  job.settings.firstCut = firstCut;
  return job;
}

// Sheet 0 of the job, cut once.
SheetPattern Pattern(std::vector<PlacedPart> parts) { return {0, 1, std::move(parts)}; }

PlacedPart At(Tenths x, Tenths y, Tenths length, Tenths width) {
  return {0, x, y, length, width, false};
}

// Strips of 25: the top cut at 50 and 40 across, the bottom's left piece split again.
const std::vector<PlacedPart> kThreeStages{At(0, 0, 500, 250), At(500, 0, 500, 250),
                                           At(0, 250, 400, 125), At(0, 375, 400, 125),
                                           At(400, 250, 600, 250)};
// A left half that fills the width, a right half cut in two.
const std::vector<PlacedPart> kAcrossFirst{At(0, 0, 500, 500), At(500, 0, 500, 250),
                                           At(500, 250, 500, 250)};
// Two halves with a kerf between, the second `shortBy` tenths short of the far edge.
std::vector<PlacedPart> Halves(Tenths gap, Tenths shortBy) {
  // With a gap of 10 and nothing short, 495 + 10 + 495 = 1000 fills the sheet. A negative shortBy
  // makes the second half longer, so -1 ends at 1001.
  return {At(0, 0, 495, 500), At(495 + gap, 0, 495 - shortBy, 500)};
}

// The trim takes 2 mm from each edge and leaves 960 by 460, starting at (20; 20).
SheetJob Trimmed() {
  SheetJob job = Job(10);
  job.settings.trim = 20;
  return job;
}

TEST(CutPattern, CutsWhatFitsInTheFewestStages) {
  struct Case {
    const char* what;
    SheetJob job;
    std::vector<PlacedPart> parts;
    int stagesUsed;
    std::size_t cuts;
  };
  // A stage counts even if it has no cut: the two halves need one stage when cuts across may come
  // first, two when the first must run along the length. A strip of 1 left at the far edge still
  // costs a cut, though it is thinner than the kerf. In the last case the cuts are at 300 along,
  // 400 and 810 across, then 200 along to trim the lower part; that trim is not counted as a third
  // stage.
  const Case cases[] = {
      {"two halves and a kerf fill the sheet exactly", Job(10), Halves(10, 0), 1, 1},
      {"the same along the length first", Job(10, 2, FirstCut::AlongLength), Halves(10, 0), 2, 1},
      {"a cut eats what is left under a kerf", Job(10), Halves(10, 1), 1, 2},
      {"a part filling the trimmed sheet", Trimmed(), {At(20, 20, 960, 460)}, 0, 4},
      {"three stages along the length", Job(0, 3, FirstCut::AlongLength), kThreeStages, 3, 4},
      {"either way takes across first", Job(0, 2), kAcrossFirst, 2, 2},
      {"the last stage trims a part on one side",
       Job(10, 2, FirstCut::AlongLength),
       {At(0, 0, 400, 300), At(410, 0, 400, 200)},
       2,
       4},
  };
  for (const Case& c : cases) {
    const Expected<PatternCuts> cuts = CutPattern(c.job, Pattern(c.parts));
    ASSERT_TRUE(cuts.Ok()) << c.what << ": " << cuts.Error();
    EXPECT_EQ(cuts->stagesUsed, c.stagesUsed) << c.what;
    EXPECT_EQ(cuts->cuts.size(), c.cuts) << c.what;
  }
}

TEST(CutPattern, RefusesWhatCannotBeCutSayingWhy) {
  struct Case {
    const char* what;
    SheetJob job;
    std::vector<PlacedPart> parts;
    const char* message;
  };
  // A gap of 9 fails against a kerf of 10, and the diagonal pair fails because it is 5 apart both
  // ways. In the pinwheel any straight cut through the whole sheet meets a part. The part at 50
  // inside a strip of 300 needs trimming above and below, and two such cuts do count as a stage,
  // unlike one.
  const Case cases[] = {
      {"a tenth too long once the kerf is counted", Job(10), Halves(10, -1),
       "деталь 1000 × 500 «лист целиком» в точке (50,5; 0) выходит за край листа 50 × 100"},
      {"closer than a kerf", Job(10), Halves(9, 0), "меньше ширины реза (1 мм)"},
      {"diagonal neighbours closer than a kerf",
       Job(10),
       {At(0, 0, 100, 100), At(105, 105, 100, 100)},
       "меньше ширины реза"},
      {"overlapping parts", Job(10), Halves(-1, -1), "перекрываются"},
      {"a part on the edge trim",
       Trimmed(),
       {At(10, 20, 100, 100)},
       "за вычетом обрезки кромки 2 мм"},
      {"three stages where two are set", Job(0, 2), kThreeStages,
       "нужно стадий резки: 3, а задано 2"},
      {"four stages across, three along", Job(0, 3, FirstCut::AcrossLength), kThreeStages,
       "нужно стадий резки: 4 при первых резах поперёк листа (при первых резах вдоль длины "
       "листа хватило бы 3), а задано 3"},
      {"along the length first where across is needed", Job(0, 2, FirstCut::AlongLength),
       kAcrossFirst, "хватило бы 2"},
      {"a pinwheel",
       Job(0, 3),
       {At(0, 0, 200, 100), At(200, 0, 100, 200), At(100, 200, 200, 100), At(0, 100, 100, 200)},
       "нельзя отделить друг от друга"},
      {"the last stage trimming a part on both sides",
       Job(10, 2, FirstCut::AlongLength),
       {At(0, 0, 400, 300), At(410, 50, 400, 200)},
       "нужно стадий резки: 3"},
      {"a part not in the job", Job(0), {{1, 0, 0, 100, 100, false}}, "не из задания"},
  };
  for (const Case& c : cases) {
    const Expected<PatternCuts> cuts = CutPattern(c.job, Pattern(c.parts));
    ASSERT_FALSE(cuts.Ok()) << c.what;
    EXPECT_NE(cuts.Error().find(c.message), std::string::npos) << c.what << ": " << cuts.Error();
  }
}

// A cut along the length lies at y = position and runs from one x to another; a cut across swaps
// the axes. The position is the near side of the kerf, so the kerf covers position to position +
// kerf.
struct Cut {
  int number, stage;
  bool alongLength;
  Tenths position, from, to;
};

void ExpectCuts(const PatternCuts& got, const std::vector<Cut>& expected) {
  // A difference in count ends the comparison here, since the loop indexes both lists alike.
  ASSERT_EQ(got.cuts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const GuillotineCut& cut = got.cuts[i];
    const Cut& want = expected[i];
    EXPECT_EQ(cut.number, want.number) << "cut " << i;
    EXPECT_EQ(cut.stage, want.stage) << "cut " << i;
    EXPECT_EQ(cut.alongLength, want.alongLength) << "cut " << i;
    EXPECT_EQ(cut.position, want.position) << "cut " << i;
    EXPECT_EQ(cut.from, want.from) << "cut " << i;
    EXPECT_EQ(cut.to, want.to) << "cut " << i;
  }
}

// Two parts side by side in the first strip, one in the second, kerf 1 mm.
const std::vector<PlacedPart> kTwoStrips{At(0, 0, 300, 200), At(310, 0, 300, 200),
                                         At(0, 210, 400, 200)};

TEST(CutPattern, TakesEachStripOffAndCutsItUpBeforeTheNext) {
  const Expected<PatternCuts> cuts =
      CutPattern(Job(10, 2, FirstCut::AlongLength), Pattern(kTwoStrips));
  ASSERT_TRUE(cuts.Ok()) << cuts.Error();
  // The first strip is taken off at 200 and cut at 300 and 610 before the second is freed at 410.
  // The last cut merely trims a lone part to 400, so it bears stage 3 in a job of two stages and
  // is left out of stagesUsed.
  ExpectCuts(*cuts, {{1, 1, true, 200, 0, 1000},
                     {2, 2, false, 300, 0, 200},
                     {3, 2, false, 610, 0, 200},
                     {4, 1, true, 410, 0, 1000},
                     {5, 3, false, 400, 210, 410}});
  EXPECT_EQ(cuts->stagesUsed, 2);
}

TEST(CutPattern, TrimsTheEdgesFirstThenCutsInsideThem) {
  SheetJob job = Job(10, 2, FirstCut::AlongLength);
  job.settings.trim = 20;
  const Expected<PatternCuts> cuts = CutPattern(job, Pattern({At(20, 20, 900, 460)}));
  ASSERT_TRUE(cuts.Ok()) << cuts.Error();
  // The kerf of the near edge cuts lies inside the trim, from 10 to 20, and that of the far ones
  // begins where the usable area ends, at 480 and 980. Edge cuts have stage 0. The cuts across run
  // from 20 to 480 because the long edges are already gone.
  ExpectCuts(*cuts, {{1, 0, true, 10, 0, 1000},
                     {2, 0, true, 480, 0, 1000},
                     {3, 0, false, 10, 20, 480},
                     {4, 0, false, 980, 20, 480},
                     {5, 3, false, 920, 20, 480}});
  EXPECT_EQ(cuts->stagesUsed, 0);
  // The kerf at 920 ends at 930, leaving 50 up to the trimmed edge at 980; the trimmed edges are
  // not listed as waste.
  ASSERT_EQ(cuts->waste.size(), 1u);
  EXPECT_EQ(cuts->waste[0].x, 930);
  EXPECT_EQ(cuts->waste[0].length, 50);
  EXPECT_EQ(cuts->waste[0].width, 460);
}

TEST(CutPattern, KeepsAnOffcutAtLeastTheLeastWorthKeepingEitherWayRound) {
  struct Case {
    Tenths keepLength, keepWidth;
    std::vector<bool> kept;  // right of the first strip, right of the second, the top strip
  };
  // A piece equal to the limits is kept: 380 × 200 passes at 380 × 200, and the top strip of 1000
  // × 80 passes until the length asked for is 1001. Limits of zero keep nothing.
  const Case cases[] = {
      {0, 0, {false, false, false}},    {500, 150, {false, true, false}},
      {150, 500, {false, true, false}}, {380, 200, {true, true, false}},
      {1000, 80, {false, false, true}}, {1001, 80, {false, false, false}},
  };
  for (const Case& c : cases) {
    SheetJob job = Job(10, 2, FirstCut::AlongLength);
    job.settings.keepLength = c.keepLength;
    job.settings.keepWidth = c.keepWidth;
    const Expected<PatternCuts> cuts = CutPattern(job, Pattern(kTwoStrips));
    ASSERT_TRUE(cuts.Ok()) << cuts.Error();
    const std::vector<WastePiece>& waste = cuts->waste;
    ASSERT_EQ(waste.size(), 3u);
    const Tenths sizes[3][4] = {{620, 0, 380, 200}, {410, 210, 590, 200}, {0, 420, 1000, 80}};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(waste[i].x, sizes[i][0]) << i;
      EXPECT_EQ(waste[i].y, sizes[i][1]) << i;
      EXPECT_EQ(waste[i].length, sizes[i][2]) << i;
      EXPECT_EQ(waste[i].width, sizes[i][3]) << i;
      EXPECT_EQ(waste[i].kept, c.kept[i]) << c.keepLength << " × " << c.keepWidth << ", " << i;
    }
  }
}

// Lays parts out by three stages of random cuts: strips, pieces, pieces of pieces, each part
// in a corner of its piece, shorter across the last stage where the piece leaves room.
class RandomLayout {
 public:
  RandomLayout(std::uint32_t seed, Tenths kerf) : random_(seed), kerf_(kerf) {}

  // Odd stages split the width and even ones the length. A piece too narrow for two sides of
  // kMinSide, or one past the third stage, is handed to Place.
  void Cut(Tenths x0, Tenths y0, Tenths x1, Tenths y1, int stage, std::vector<PlacedPart>& parts) {
    const bool splitY = stage % 2 == 1;
    const Tenths lo = splitY ? y0 : x0;
    const Tenths hi = splitY ? y1 : x1;
    if (stage > 3 || hi - lo < 2 * kMinSide) {
      Place(x0, y0, x1, y1, stage, parts);
      return;
    }
    Tenths start = lo;
    while (start < hi) {
      const Tenths room = hi - start;
      Tenths size = room;
      // The test keeps the bound given to Next at one or more. With 100 left and a kerf of 5, size
      // is from 20 to 75, so at least 20 remains after the kerf. Otherwise the piece takes all
      // that is left and the loop ends.
      if (room >= 2 * kMinSide + kerf_ && Next(3) != 0)
        size = kMinSide + Next(room - kMinSide - kerf_ - kMinSide + 1);
      if (splitY)
        Cut(x0, start, x1, start + size, stage + 1, parts);
      else
        Cut(start, y0, start + size, y1, stage + 1, parts);
      start += size + kerf_;
    }
  }

 private:
  static constexpr Tenths kMinSide = 20;

  Tenths Next(Tenths bound) {
    // A plain remainder and not a library distribution, whose results may differ between
    // libraries; mt19937 itself is fixed by the standard, so a seed names the same layout
    // everywhere.
    return static_cast<Tenths>(random_() % static_cast<std::uint32_t>(bound));
  }

  void Place(Tenths x0, Tenths y0, Tenths x1, Tenths y1, int stage,
             std::vector<PlacedPart>& parts) {
    if (Next(5) == 0) return;  // waste
    Tenths length = x1 - x0;
    Tenths width = y1 - y0;
    // Shorter only across the next stage, so one more cut frees it.
    if (stage % 2 == 1 && Next(2) == 0) width -= Next(width);
    // Next(length) is at most length - 1, so a part never shrinks to nothing.
    if (stage % 2 == 0 && Next(2) == 0) length -= Next(length);
    parts.push_back(At(x0, y0, length, width));
  }

  std::mt19937 random_;
  Tenths kerf_;
};

// Ranges that just touch do not meet. A cut with a kerf of 0 has an empty range, yet still meets a
// part when it lies strictly inside it.
bool Meets(Tenths aLo, Tenths aHi, Tenths bLo, Tenths bHi) { return aLo < bHi && bLo < aHi; }

TEST(CutPattern, RandomThreeStageLayoutsAreCutWithoutTouchingAPart) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    // Kerfs run from 0 to 6, with 0 for every third seed; they stay below the trim of 15 used for
    // even seeds.
    const Tenths kerf = seed % 3 == 0 ? 0 : static_cast<Tenths>(seed % 7);
    SheetJob job = Job(kerf, 3, FirstCut::AlongLength);
    job.settings.trim = seed % 2 == 0 ? 15 : 0;
    const Tenths trim = job.settings.trim;
    std::vector<PlacedPart> parts;
    RandomLayout(seed, kerf).Cut(trim, trim, 1000 - trim, 500 - trim, 1, parts);
    const Expected<PatternCuts> cuts = CutPattern(job, Pattern(parts));
    ASSERT_TRUE(cuts.Ok()) << "seed " << seed << ": " << cuts.Error();
    EXPECT_LE(cuts->stagesUsed, 3) << seed;
    Tenths area = 0;
    for (std::size_t i = 0; i < cuts->cuts.size(); ++i) {
      const GuillotineCut& cut = cuts->cuts[i];
      EXPECT_EQ(cut.number, static_cast<int>(i + 1));
      for (const PlacedPart& part : parts) {
        // The full band of the kerf is tested, over the stretch the cut runs, so grazing a part
        // with the saw's width counts as crossing it.
        const bool crosses =
            cut.alongLength
                ? Meets(cut.from, cut.to, part.x, part.x + part.length) &&
                      Meets(cut.position, cut.position + kerf, part.y, part.y + part.width)
                : Meets(cut.from, cut.to, part.y, part.y + part.width) &&
                      Meets(cut.position, cut.position + kerf, part.x, part.x + part.length);
        EXPECT_FALSE(crosses) << "seed " << seed << ", cut " << cut.number;
      }
    }
    for (const PlacedPart& part : parts) area += part.length * part.width;
    for (const WastePiece& piece : cuts->waste) {
      area += piece.length * piece.width;
      for (const PlacedPart& part : parts) {
        EXPECT_FALSE(Meets(piece.x, piece.x + piece.length, part.x, part.x + part.length) &&
                     Meets(piece.y, piece.y + piece.width, part.y, part.y + part.width))
            << "seed " << seed;
      }
    }
    // Parts and waste together may not exceed the trimmed sheet; what is missing from the sum went
    // into kerfs. Waste pieces overlapping one another could push it over.
    EXPECT_LE(area, (1000 - 2 * trim) * (500 - 2 * trim)) << seed;
  }
}

}  // namespace
