/*
 * Draws random page inputs, runs each through both CalculatePage and a started TForm3, and
 * compares the texts they give. RandomInputs makes a case, DriveForm replays it as user events and
 * collects the fields and error boxes, and the test holds the core's result against them. Counters
 * then confirm that the draws reached the different outcomes and each mode of each page. Two
 * smaller tests, without a form, pin down the numeric thousandths and the refusal of positions
 * outside the lists.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "form_logic/calc_error.h"
#include "form_logic/calculate_page.h"
#include "form_logic/form3.h"

// The calculation core against a real form: the same choices typed into a started window, as
// the user would, must show the same derived size, volume, mass and first error box.

namespace {

// Sizes as people type them, mostly; and texts that do not convert, that overflow, that make
// no piece, and that blank the page.
const char* const kUsualTexts[] = {"1",       "2",  "2,5", "13",  "17",  "0,5",   "100",
                                   "3,14159", "5,", "7",   "1e3", " 7 ", "0,0005"};
const char* const kOddTexts[] = {"",      "0", "-3",    "1E-2", ",",     "12=",    "abc",
                                 "1,2,3", "+", "1e400", "1e20", "1e300", "1e4000", "123456789"};

std::string Describe(const PageInputs& in) {
  const PageInfo& page = PageOf(in.page);
  std::string text = std::string(page.caption) + " family " + std::to_string(in.family) + " row " +
                     std::to_string(in.profile) + " mode " + std::to_string(in.mode);
  for (std::size_t slot = 0; slot < page.sizes.size(); ++slot) {
    text += std::string(" ") + FieldName(page.sizes[slot]) + "='" + in.sizes[slot] + "'";
  }
  return text + " count='" + in.count + "'";
}

PageInputs RandomInputs(std::mt19937& random) {
  // The standard fixes the sequence of mt19937 but not that of the library distributions, so a
  // plain remainder keeps the draws the same everywhere. n must be above zero.
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto text = [&] {
    if (below(5) > 0)
      return std::string(kUsualTexts[below(sizeof kUsualTexts / sizeof kUsualTexts[0])]);
    return std::string(kOddTexts[below(sizeof kOddTexts / sizeof kOddTexts[0])]);
  };
  PageInputs in;
  in.page = static_cast<PageId>(below(kPageCount));
  const PageInfo& page = PageOf(in.page);
  // The family is drawn before the profile, because the number of profile rows depends on it.
  if (page.family) in.family = below(static_cast<int>(IBeamFamilies().size()));
  in.profile = below(static_cast<int>(ProfileItems(in.page, in.family).size()));
  in.mode = below(page.ModeCount());
  // Only the sizes this mode takes as input get a text; the others are left for the core to
  // derive.
  for (FieldId source : page.modes[static_cast<std::size_t>(in.mode)].sources) {
    in.Size(source) = text();
  }
  in.count = text();
  return in;
}

struct FormShows {
  std::vector<std::string> sizes;
  std::string volume;
  std::string mass;
  std::vector<std::string> boxes;
};

// Picks and clicks, empties the count and the typed sizes, then types each and the count last.
FormShows DriveForm(const PageInputs& in) {
  FormShows shows;
  TForm3 form;
  // shows is declared before form and so outlives it, which keeps the captured reference valid.
  // Setting the reporter before Activate also catches a box raised during start-up.
  form.SetErrorReporter([&shows](const std::string& box) { shows.boxes.push_back(box); });
  form.Activate();
  const PageInfo& page = PageOf(in.page);
  // Picking a family rebuilds the profile list and selects its first row, so a profile picked
  // earlier would be lost.
  if (page.family) form.List(page.family->id).UserPick(in.family);
  form.List(page.profile).UserPick(in.profile);
  if (page.modeGroup) form.RadioGroup(page.modeGroup->id).UserClick(in.mode);
  const auto& sources = page.modes[static_cast<std::size_t>(in.mode)].sources;
  // Clearing first removes the start-up texts. With the count typed last, every source size
  // already holds its final text at the last edit.
  form.Edit(page.count).UserSetText("");
  for (FieldId source : sources) form.Edit(source).UserSetText("");
  for (FieldId source : sources) form.Edit(source).UserSetText(in.Size(source));
  form.Edit(page.count).UserSetText(in.count);
  for (FieldId size : page.sizes) shows.sizes.push_back(form.Edit(size).Text());
  shows.volume = form.Edit(page.volume).Text();
  shows.mass = form.Edit(page.mass).Text();
  return shows;
}

TEST(CalculationCore, ShowsWhatTheFormShowsOnEveryPageAndMode) {
  std::mt19937 random(20261216);
  std::vector<int> seen(kPageCount * 3, 0);
  int shown = 0, failed = 0, blank = 0;
  for (int i = 0; i < 4000; ++i) {
    const PageInputs in = RandomInputs(random);
    SCOPED_TRACE(Describe(in));
    // Three slots per page: page id 2 in mode 1 lands in 2 * 3 + 1 = 7. A page with a fourth mode
    // would spill into the next page's slots.
    ++seen[static_cast<std::size_t>(in.page) * 3 + static_cast<std::size_t>(in.mode)];
    const FormShows form = DriveForm(in);
    const PageResult core = CalculatePage(in);

    shown += core.HasResults() ? 1 : 0;
    failed += core.error.empty() ? 0 : 1;
    blank += core.error.empty() && core.outcome.cleared ? 1 : 0;
    const PageInfo& page = PageOf(in.page);
    for (std::size_t slot = 0; slot < page.sizes.size(); ++slot) {
      ASSERT_EQ(core.sizes[slot], form.sizes[slot]) << FieldName(page.sizes[slot]);
    }
    const bool volumeShown = !core.outcome.cleared;
    // A mass error blanks the mass alone, while a cleared outcome blanks both fields.
    const bool massShown = volumeShown && core.outcome.massError.empty();
    ASSERT_EQ(volumeShown ? core.outcome.volume.text : "", form.volume);
    ASSERT_EQ(massShown ? core.outcome.mass.text : "", form.mass);
    if (core.error.empty()) {
      ASSERT_TRUE(form.boxes.empty()) << form.boxes.front();
    } else {
      ASSERT_FALSE(form.boxes.empty()) << core.error;
      // One case is several edits and may raise several boxes, so only the first is compared with
      // the core's single error.
      ASSERT_EQ(ErrorBoxText(core.error), form.boxes.front());
    }
  }
  // Every kind of outcome, on every mode of every page, was tried.
  EXPECT_GT(shown, 1000);
  // These floors keep the comparison from passing on one-sided draws, for example after a change
  // to the text lists.
  EXPECT_GT(failed, 500);
  EXPECT_GT(blank, 200);
  for (const PageInfo& page : Catalogue()) {
    for (int mode = 0; mode < page.ModeCount(); ++mode) {
      EXPECT_GT(seen[static_cast<std::size_t>(page.id) * 3 + static_cast<std::size_t>(mode)], 20)
          << page.caption << " mode " << mode;
    }
  }
}

// The thousandths come with the text: they are the shown number exactly.
TEST(CalculationCore, ThousandthsAreTheShownNumber) {
  PageInputs in;
  in.page = PageId::RoundTube;
  in.profile = 55;  // Сталь Ст 3
  in.Size(FieldId::l) = "1";
  in.Size(FieldId::d1) = "13";
  in.Size(FieldId::d2) = "17";
  in.count = "1";
  const PageResult result = CalculatePage(in);
  ASSERT_TRUE(result.HasResults()) << result.error;
  // This size was not typed in: (17 - 13) / 2 = 2.
  EXPECT_EQ(result.sizes[3], "2");
  EXPECT_EQ(result.outcome.volume.text, "94,2");
  // The text drops trailing zeros but the integer does not: 94,2 is 94200 thousandths.
  EXPECT_EQ(result.outcome.volume.thousandths, 94'200);
  EXPECT_EQ(result.outcome.mass.text, "0,735");
  EXPECT_EQ(result.outcome.mass.thousandths, 735);
}

TEST(CalculationCore, PositionsOutsideTheListsAreRefused) {
  PageInputs in;
  in.page = PageId::Channel;
  in.Size(FieldId::lshvel) = "1";
  in.count = "1";
  // The nearest positions outside the list: one before the first row and one past the last.
  for (int row : {-1, static_cast<int>(ProfileItems(PageId::Channel).size())}) {
    in.profile = row;
    EXPECT_FALSE(CalculatePage(in).error.empty()) << row;
  }
  // Back to a valid row, so that the mode alone is out of range.
  in.profile = 0;
  in.mode = 1;
  EXPECT_FALSE(CalculatePage(in).error.empty());
}

}  // namespace
