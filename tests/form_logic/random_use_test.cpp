/*
 * Draws one action at a time, predicts from the current state whether it can reach a handler,
 * applies it, and compares snapshots of the fields from before and after. Error boxes and
 * calculator runs are collected in shared lists that are emptied before each action, so what they
 * say must be read before the closing recomputation empties them again. Two flags per page
 * remember whether its results and its mode fields can be relied on, since an action that ended in
 * an error may leave them half updated. The first broken rule ends the run with a report that can
 * be replayed. Two plain tests check the helpers the run leans on: the page table and the number
 * format check.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "random_use_actions.h"
#include "random_use_pages.h"

// Long runs of seeded random user actions on a started window, with what must hold checked
// after every single action. A failure names the seed and the action; to replay one seed:
//   RANDOM_USE_SEED=1234 RANDOM_USE_ACTIONS=500 ./form_logic_tests --gtest_filter='*RandomUse*'
// RANDOM_USE_TRACE=1 prints each action before it runs (for a crash, which reports nothing).

namespace {

using namespace random_use;

// ---- What the form holds between actions ---------------------------------------------------

struct FieldState {
  // Stays empty for lists and radio groups, just as index stays -1 for edits, so comparing all
  // three members works for each kind of control.
  std::string text;
  bool enabled = true;
  int index = -1;  // list selection or radio mode

  bool operator==(const FieldState& o) const {
    return text == o.text && enabled == o.enabled && index == o.index;
  }
};

using Snapshot = std::vector<FieldState>;  // in the order of Fields()

// Adds one state per field even when no cast matches, so position i here is position i in
// Fields(). CheckOtherPagesUnchanged depends on that to put names to the states.
Snapshot Snap(const TForm3& form) {
  Snapshot snapshot;
  for (const TForm3::NamedField& named : form.Fields()) {
    FieldState state;
    if (const auto* edit = dynamic_cast<const TEdit*>(named.field)) {
      state.text = edit->Text();
      state.enabled = edit->Enabled();
    } else if (const auto* list = dynamic_cast<const TComboBox*>(named.field)) {
      state.index = list->ItemIndex();
    } else if (const auto* group = dynamic_cast<const TRadioGroup*>(named.field)) {
      state.index = group->ItemIndex();
    }
    snapshot.push_back(std::move(state));
  }
  return snapshot;
}

// Returns a reference into the page table, not a copy, because PageIndex later works out the
// position from the address.
const Page& PageOf(const std::string& field) {
  for (const Page& page : Pages()) {
    if (Contains(page.fields, field)) return page;
  }
  throw std::logic_error("no page has the field " + field);
}

// Which field the group's current mode derives.
std::string DerivedField(const TForm3& form, const ModeLink& link) {
  // The mode indexes the table directly. With no mode selected, -1 becomes a huge unsigned number
  // and at() throws instead of reading outside the table.
  const int mode = dynamic_cast<const TRadioGroup*>(form.FindField(link.group))->ItemIndex();
  return link.derivedByMode.at(static_cast<std::size_t>(mode));
}

// The name must belong to an edit: the cast result is dereferenced unchecked, so a list or group
// name must not be passed.
const TEdit& EditOf(const TForm3& form, const std::string& name) {
  return *dynamic_cast<const TEdit*>(form.FindField(name));
}

// What the key filter makes of a key typed into the edit: the character to append (',' for
// '.'), Backspace, or 0 for a refused key.
char16_t FilteredKey(const Page& page, const std::string& field, const std::string& text,
                     char16_t key) {
  // Backspace (8), '=' and digits pass whatever the text holds. '=' is what lets a run type text
  // that is not a number and so reach the error paths.
  if (key == 8 || key == u'=' || (key >= u'0' && key <= u'9')) return key;
  // A separator passes once per text and not at all in count fields: '.' typed after "15" comes
  // out as ',', while after "1,5" it is refused.
  if ((key == u',' || key == u'.') && !page.countFields.count(field) &&
      text.find(',') == std::string::npos) {
    return u',';
  }
  return 0;
}

// True when the action cannot reach any handler: it must change nothing and run nothing.
bool MustBeQuiet(const TForm3& form, const Page& page, const Action& a) {
  // Reads the form as it stands, so it has to be called before the action is applied; afterwards
  // the old text, selection and enabled state are gone.
  const TControl* field = form.FindField(a.field);
  if (const auto* edit = dynamic_cast<const TEdit*>(field)) {
    if (a.kind == Kind::RewriteSame || !edit->Enabled() || edit->ReadOnly()) return true;
    if (a.kind == Kind::Empty) return edit->Empty();
    // Pasting the text already there changes nothing, so no handler is expected to run.
    if (a.kind == Kind::Paste) return a.text == edit->Text();
    const char16_t key = FilteredKey(page, a.field, edit->Text(), a.key);
    // A refused key and Backspace in an empty edit both leave the text alone. The run counts on
    // this: any Backspace that is not quiet had at least one byte to erase.
    return key == 0 || (key == 8 && edit->Empty());
  }
  if (const auto* list = dynamic_cast<const TComboBox*>(field)) {
    // Picking the item already selected is not quiet for a list, unlike a radio group below.
    // CheckRecomputeKeepsResults uses exactly such a pick to start a calculation.
    return a.index < 0 || a.index >= list->ItemCount();
  }
  const auto* group = dynamic_cast<const TRadioGroup*>(field);
  return a.index < 0 || a.index >= static_cast<int>(group->Items().size()) ||
         a.index == group->ItemIndex();
}

// ---- The run -------------------------------------------------------------------------------

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  // An unset or empty variable gives the fallback. Text that does not start with a number is read
  // as 0 by strtoull, not as the fallback.
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Seeds that run in CI; one from the environment replaces them.
std::vector<std::uint64_t> Seeds() {
  // Being set is enough to replace the list, so an empty RANDOM_USE_SEED runs the single seed 0.
  if (std::getenv("RANDOM_USE_SEED")) return {EnvironmentNumber("RANDOM_USE_SEED", 0)};
  return {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 20240611};
}

// Fixture for one seed. The constructor hooks into the already started form, Run drives it, and
// the const checks only read it; CheckRecomputeKeepsResults is the one check that acts on the form
// again.
class RandomUse : public StartedForm, public ::testing::WithParamInterface<std::uint64_t> {
 protected:
  RandomUse() {
    // Kept apart because Run empties errors.boxes before its first action, which would lose an
    // error reported while the window opened.
    startBoxes_ = errors.boxes;
    // The name arrives as a view, so it is stored as a string of its own that outlives the call.
    form.OnCalculatorRun = [this](std::string_view name) { calculatorRuns_.emplace_back(name); };
    // The start state counts as settled, so pages are held to the rules from their first action,
    // even a quiet one.
    resultsSettled_.assign(Pages().size(), true);
    modesSettled_.assign(Pages().size(), true);
  }

  void Run(std::uint64_t seed, std::uint64_t actions);

 private:
  // Each check appends what it found wrong.
  using Problems = std::vector<std::string>;

  void CheckResultTexts(Problems& problems) const;
  void CheckLists(Problems& problems) const;
  void CheckModeFields(const ModeLink& link, Problems& problems) const;
  void CheckOtherPagesUnchanged(const Page& page, const Snapshot& before, const Snapshot& after,
                                Problems& problems) const;
  void CheckCalculatorRuns(const Page& page, Problems& problems) const;
  void CheckTypedText(const Page& page, const Action& a, const std::string& before,
                      Problems& problems) const;
  void CheckResultPair(const Page& page, Problems& problems) const;
  // Re-picks the page's selected list item: the page computes again from the same inputs and
  // must show the same results without an error.
  void CheckRecomputeKeepsResults(const Page& page, Problems& problems);

  // Pointer subtraction, valid only for a reference to an element of Pages(). A copied Page would
  // give a meaningless index.
  std::size_t PageIndex(const Page& page) const { return &page - Pages().data(); }

  std::vector<std::string> startBoxes_;
  // Names of the calculators run since the list was last emptied, in order. Both Run and the
  // recomputation empty it before acting.
  std::vector<std::string> calculatorRuns_;
  // Per page: the last calculation, and the last mode handler run, ended without an error, so
  // what they guarantee holds until the next action on the page.
  std::vector<bool> resultsSettled_;
  std::vector<bool> modesSettled_;
};

// Covers every page, not just the one acted on. An empty result is allowed, as a page may clear
// its results; whether volume and mass are empty together is left to CheckResultPair.
void RandomUse::CheckResultTexts(Problems& problems) const {
  for (const Page& page : Pages()) {
    for (const char* name : {page.volume, page.mass}) {
      const std::string& text = EditOf(form, name).Text();
      if (text.empty()) continue;
      const std::string problem = NumberFormatProblem(text, true);
      if (!problem.empty()) {
        problems.push_back(std::string(name) + " shows " + Quoted(text) + ": " + problem);
      }
    }
  }
}

void RandomUse::CheckLists(Problems& problems) const {
  for (const TForm3::NamedField& named : form.Fields()) {
    const auto* list = dynamic_cast<const TComboBox*>(named.field);
    if (!list) continue;
    const std::string name(named.name);
    // The expected items are worked out from the form's present state, so this has to run after
    // the action. DvutavrTip is left out here and checked by its count alone.
    if (name != "DvutavrTip" && list->Items() != ExpectedItems(name, form)) {
      problems.push_back(name + " holds " + std::to_string(list->ItemCount()) +
                         " items, not the expected " +
                         std::to_string(ExpectedItems(name, form).size()));
    }
    if (name == "DvutavrTip" && list->ItemCount() != 5) {
      problems.push_back("DvutavrTip holds " + std::to_string(list->ItemCount()) + " families");
    }
    // A list must always have a valid selection, so -1 is a problem too, and so is any selection
    // in an empty list.
    if (list->ItemIndex() < 0 || list->ItemIndex() >= list->ItemCount()) {
      problems.push_back(name + " selects item " + std::to_string(list->ItemIndex()) + " of " +
                         std::to_string(list->ItemCount()));
    }
  }
}

// Call it only while the page's modes are settled. After a mode handler that ended in an error,
// the enabled states need not match the selected mode yet.
void RandomUse::CheckModeFields(const ModeLink& link, Problems& problems) const {
  const std::string derived = DerivedField(form, link);
  for (const char* name : link.linked) {
    const TEdit& edit = EditOf(form, name);
    // Exactly the derived field must be disabled; the other linked fields are inputs and must be
    // open. The comparison is by text, since one side is a std::string.
    const bool mustBeEnabled = derived != name;
    if (edit.Enabled() != mustBeEnabled) {
      problems.push_back(std::string(name) + (mustBeEnabled ? " is disabled" : " is enabled") +
                         " while " + link.group + " derives " + derived);
    }
  }
  const std::string& text = EditOf(form, derived).Text();
  // Derived values use the general number format, hence false, where the results in
  // CheckResultTexts use true. Empty is accepted, as there may be nothing to derive from.
  if (!text.empty() && !NumberFormatProblem(text, false).empty()) {
    problems.push_back("derived " + derived + " holds " + Quoted(text) + ": " +
                       NumberFormatProblem(text, false));
  }
}

void RandomUse::CheckOtherPagesUnchanged(const Page& page, const Snapshot& before,
                                         const Snapshot& after, Problems& problems) const {
  // The snapshots carry no names, so the names come from Fields() at the same index. Both
  // snapshots must have been taken from this form.
  const auto& fields = form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string name(fields[i].name);
    if (!Contains(page.fields, name) && !(before[i] == after[i])) {
      problems.push_back(name + " of another page changed (text " + Quoted(before[i].text) +
                         " -> " + Quoted(after[i].text) + ")");
    }
  }
}

// Says nothing about how often the right calculator ran, because one action may run it more than
// once. It stops at the first foreign name, as one is enough to fail the action.
void RandomUse::CheckCalculatorRuns(const Page& page, Problems& problems) const {
  for (const std::string& name : calculatorRuns_) {
    if (name != page.calculator) {
      problems.push_back(name + " ran for an action on the " + page.name + " page");
      return;
    }
  }
}

// Needs an action for which MustBeQuiet was false: the key was accepted, and for Backspace the old
// text was not empty, which before.back() requires.
void RandomUse::CheckTypedText(const Page& page, const Action& a, const std::string& before,
                               Problems& problems) const {
  const TEdit& edit = EditOf(form, a.field);
  // A derived field left enabled by an interrupted run is rewritten by the handler it starts.
  if (page.modes && DerivedField(form, *page.modes) == a.field) return;
  // The filter is fed the old text, because with the new one a ',' just typed would count as a
  // second separator and be refused. Accepted keys are all ASCII, so each adds one byte.
  const char16_t key = FilteredKey(page, a.field, before, a.key);
  const std::string& after = edit.Text();
  if (key == 8) {
    // Texts are bytes, and a character outside ASCII takes several. After an ASCII ending exactly
    // one byte must go, as in "1,5" to "1,"; otherwise any shorter beginning of the old text is
    // accepted.
    const bool lastByteAscii = static_cast<unsigned char>(before.back()) < 0x80;
    const bool erasedOne =
        lastByteAscii ? after == before.substr(0, before.size() - 1)
                      : after.size() < before.size() && before.compare(0, after.size(), after) == 0;
    if (!erasedOne) {
      problems.push_back("Backspace turned " + Quoted(before) + " into " + Quoted(after));
    }
  } else if (after != before + static_cast<char>(key)) {
    problems.push_back("typing into " + Quoted(before) + " gave " + Quoted(after));
  }
}

void RandomUse::CheckResultPair(const Page& page, Problems& problems) const {
  const std::string& volume = EditOf(form, page.volume).Text();
  const std::string& mass = EditOf(form, page.mass).Text();
  // Results are shown or cleared as a pair. One without the other means a handler stopped between
  // the two writes.
  if (volume.empty() != mass.empty()) {
    problems.push_back("volume " + Quoted(volume) + " shown with mass " + Quoted(mass));
    return;
  }
  if (volume.empty()) return;
  // Every density is positive and below 1 kg/cm3: the mass has the volume's sign and is
  // rounded to zero when the volume is.
  const bool volumeNegative = volume[0] == '-';
  const bool massNegative = mass[0] == '-';
  if ((massNegative && !volumeNegative) || (volumeNegative && !massNegative && mass != "0") ||
      (volume == "0" && mass != "0")) {
    problems.push_back("volume " + Quoted(volume) + " does not fit mass " + Quoted(mass));
  }
}

void RandomUse::CheckRecomputeKeepsResults(const Page& page, Problems& problems) {
  // Copies, not references: the pick below rewrites both edits, and a reference would then compare
  // the new text with itself.
  const std::string volume = EditOf(form, page.volume).Text();
  const std::string mass = EditOf(form, page.mass).Text();
  auto& list = *dynamic_cast<TComboBox*>(form.FindField(page.recomputeList));
  errors.boxes.clear();
  calculatorRuns_.clear();
  list.UserPick(list.ItemIndex());
  if (!errors.boxes.empty()) {
    problems.push_back("computing the page again reported " + Quoted(errors.boxes.front()));
  }
  // Exactly one run is expected. None would make the comparison below pass without proving
  // anything.
  if (calculatorRuns_.size() != 1) {
    problems.push_back("picking the selected " + std::string(page.recomputeList) + " ran " +
                       std::to_string(calculatorRuns_.size()) + " calculations");
  }
  const std::string& volumeNow = EditOf(form, page.volume).Text();
  const std::string& massNow = EditOf(form, page.mass).Text();
  if (volumeNow != volume || massNow != mass) {
    problems.push_back("the shown results " + Quoted(volume) + ", " + Quoted(mass) +
                       " were stale: the same inputs give " + Quoted(volumeNow) + ", " +
                       Quoted(massNow));
  }
}

// ASSERT_TRUE leaves this function when it fails, so no action is applied to a window that opened
// with an error.
void RandomUse::Run(std::uint64_t seed, std::uint64_t actions) {
  ASSERT_TRUE(startBoxes_.empty()) << "the window opened with an error: " << startBoxes_.front();
  const bool trace = std::getenv("RANDOM_USE_TRACE") != nullptr;
  Dice dice(seed);
  std::deque<std::string> recent;  // the actions before a failing one

  for (std::uint64_t number = 1; number <= actions; ++number) {
    // The choice depends on the dice and on the form's state. A replay therefore has to start from
    // action 1 with the same seed; it cannot jump to the failing action.
    const Action action = RandomAction(dice, form);
    const std::string described = Describe(action);
    if (trace)
      std::fprintf(stderr, "%llu: %s\n", static_cast<unsigned long long>(number),
                   described.c_str());
    const Page& page = PageOf(action.field);
    const std::size_t p = PageIndex(page);
    // The prediction, the snapshot and the old text are all taken before Apply, as they describe
    // the state the action meets.
    const bool quiet = MustBeQuiet(form, page, action);
    const Snapshot before = Snap(form);
    const auto* targetEdit = dynamic_cast<const TEdit*>(form.FindField(action.field));
    const bool typedIntoOpenEdit = action.kind == Kind::TypeKey && !quiet;
    const std::string textBefore = targetEdit ? targetEdit->Text() : "";

    errors.boxes.clear();
    calculatorRuns_.clear();
    Problems problems;
    // Catching here turns an escaped exception into one more problem, so the report still gets its
    // seed, action and history instead of the test ending without them.
    try {
      Apply(form, action);
    } catch (const std::exception& e) {
      problems.push_back(std::string("an exception escaped: ") + e.what());
    } catch (...) {
      problems.push_back("an exception of unknown type escaped");
    }
    // Copied out now because CheckRecomputeKeepsResults empties errors.boxes, and the report at
    // the end still needs the first box.
    const bool failed = !errors.boxes.empty();
    const std::string firstBox = failed ? errors.boxes.front() : "";
    const bool calculated = !calculatorRuns_.empty();
    const Snapshot after = Snap(form);

    if (quiet && (calculated || failed || !(before == after))) {
      problems.push_back("an action that reaches no handler had an effect: " +
                         std::to_string(calculatorRuns_.size()) + " calculations, " +
                         std::to_string(errors.boxes.size()) + " error boxes" +
                         (before == after ? "" : ", fields changed"));
    }
    // The counterpart of the quiet check: an action that does reach a handler must end in a
    // calculation or an error box, or the shown results could be out of date.
    if (!quiet && !failed && !calculated) {
      problems.push_back("an input changed without an error, yet the page was not computed");
    }
    CheckOtherPagesUnchanged(page, before, after, problems);
    CheckCalculatorRuns(page, problems);
    if (typedIntoOpenEdit) CheckTypedText(page, action, textBefore, problems);
    CheckResultTexts(problems);
    CheckLists(problems);

    // What this action's runs guarantee from now on.
    const bool reachesModes = page.modes && (action.field == page.modes->group ||
                                             Contains(page.modes->linked, action.field));
    // An error unsettles the page's results, and its modes only if the action touched the group or
    // a linked field. A quiet action has neither error nor calculation and leaves both flags as
    // they were.
    if (failed) {
      resultsSettled_[p] = false;
      if (reachesModes) modesSettled_[p] = false;
    } else if (calculated) {
      resultsSettled_[p] = true;
      if (reachesModes) modesSettled_[p] = true;
    }
    if (page.modes && modesSettled_[p]) CheckModeFields(*page.modes, problems);
    // Comes last because the recomputation acts on the form and empties both lists. After an error
    // it is skipped, as the same bad input would just report the error again.
    if (resultsSettled_[p]) {
      CheckResultPair(page, problems);
      CheckRecomputeKeepsResults(page, problems);
    }

    if (!problems.empty()) {
      std::ostringstream report;
      report << "seed " << seed << ", action " << number << ": " << described << "\n";
      for (const std::string& problem : problems) report << "  - " << problem << "\n";
      if (failed) report << "  error box: " << Quoted(firstBox) << "\n";
      report << "  the actions before it:\n";
      for (const std::string& earlier : recent) report << "    " << earlier << "\n";
      report << "  replay: RANDOM_USE_SEED=" << seed << " RANDOM_USE_ACTIONS=" << number
             << " ./form_logic_tests --gtest_filter='*RandomUse*'";
      ADD_FAILURE() << report.str();
      return;  // what follows a broken state says nothing new
    }
    // Added only after the checks pass, so a report lists up to 12 earlier actions and not the
    // failing one twice.
    recent.push_back(std::to_string(number) + ": " + described);
    if (recent.size() > 12) recent.pop_front();
  }
}

// Compares whole lists, so a missing, repeated or reordered field fails as well. The order matters
// to anyone lining the table up with Fields().
TEST(RandomUsePages, DescribeEveryFieldOfTheForm) {
  // The page table above must cover the form, or actions would miss fields.
  TForm3 form;
  std::vector<std::string> listed;
  for (const Page& page : Pages()) {
    for (const char* name : page.fields) listed.emplace_back(name);
  }
  std::vector<std::string> actual;
  for (const TForm3::NamedField& named : form.Fields()) actual.emplace_back(named.name);
  EXPECT_EQ(listed, actual);
}

// With true, at most three decimals pass, so "1,0001" fails; with false "0,00001" passes but
// "0,000001" must be written with an exponent. Both modes refuse a sixteenth significant digit.
TEST(RandomUseFormats, NumberFormatCheckTellsShownFromMalformed) {
  for (const char* good : {"0", "7", "-7", "94,2", "0,001", "-0,5", "123456789012,345",
                           "9,22337203685478E15", "1E15"}) {
    EXPECT_EQ(NumberFormatProblem(good, true), "") << good;
  }
  for (const char* bad : {"-0", "07", "1,", ",5", "1,50", "1,0001", "1.5", "1e15", "1E16", "1,5E3",
                          "12E15", "1E-7", "1234567890123456", " 1", "1 ", "-"}) {
    EXPECT_NE(NumberFormatProblem(bad, true), "") << bad;
  }
  // Derived diameters and walls take the general format, not the thousandths.
  for (const char* good : {"6,5", "0,00001", "1,5E-6", "5E3999", "0,333333333333333"}) {
    EXPECT_EQ(NumberFormatProblem(good, false), "") << good;
  }
  for (const char* bad : {"0,000001", "1,5E-5", "1E14", "0,3333333333333333"}) {
    EXPECT_NE(NumberFormatProblem(bad, false), "") << bad;
  }
}

TEST_P(RandomUse, ActionsKeepTheWindowConsistent) {
  Run(GetParam(), EnvironmentNumber("RANDOM_USE_ACTIONS", 6000));
}

// The suffix names the seed, as in "Seed13", so a failing test shows it at once. Test names must
// be unique, so a seed may appear only once in Seeds().
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

}  // namespace
