/*
 * Pins down when the controls raise their events and what happens when a handler throws. Most
 * tests build a bare control, give it a starting state with Design, install a handler that counts
 * or logs, then act either as a handler would (SetText, SetItemIndex) or as the user would
 * (TypeKey, UserSetText, UserPick, UserClick). Tests that expect an error attach an ErrorRecorder
 * first and compare its boxes, which hold the message as shown to the user, full stop included.
 */
#include "form_logic/form_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "form_logic/calc_error.h"

namespace {

// Writes what each handler saw into one log, so the order of events and returns shows.
struct EventLog {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
};

TEST(ChangeRule, WritingTheCurrentTextRaisesNothing) {
  TEdit edit;
  edit.Design("13");
  int changes = 0;
  edit.OnChange = [&](TObject*) { ++changes; };

  edit.SetText("13");
  EXPECT_EQ(changes, 0);

  // An edit without any layout text starts out empty, so writing "" counts as writing the current
  // text too.
  TEdit empty;
  empty.OnChange = [&](TObject*) { ++changes; };
  empty.SetText("");
  EXPECT_EQ(changes, 0);
}

// The log order proves the event is synchronous: a change raised later would put "write returned"
// first. The handler also reads the new text, so the edit stores it before raising the event.
TEST(ChangeRule, DifferentTextRaisesOneChangeBeforeTheWriteReturns) {
  TEdit edit;
  edit.Design("13");
  EventLog log;
  edit.OnChange = [&](TObject* sender) {
    log.Add(std::string("change sees ") + edit.Text() + (sender == &edit ? " from edit" : ""));
  };

  edit.SetText("134");
  log.Add("write returned");

  EXPECT_EQ(log.lines, (std::vector<std::string>{"change sees 134 from edit", "write returned"}));
  EXPECT_EQ(edit.Text(), "134");
}

// Being disabled blocks only the user's typing and pasting; a write from code still stores the
// text and raises the change.
TEST(ChangeRule, DisabledEditStillRaisesChangeWhenAHandlerWritesIt) {
  TEdit edit;
  edit.Design("", /*enabled=*/false);
  int changes = 0;
  edit.OnChange = [&](TObject*) { ++changes; };

  edit.SetText("2");
  EXPECT_EQ(edit.Text(), "2");
  EXPECT_EQ(changes, 1);
}

TEST(ChangeRule, LayoutTextRaisesNothing) {
  TEdit edit;
  int changes = 0;
  edit.OnChange = [&](TObject*) { ++changes; };
  edit.Design("17");
  EXPECT_EQ(edit.Text(), "17");
  EXPECT_EQ(changes, 0);
}

TEST(ChangeRule, ErrorInTheChangeHandlerIsReportedAndTheWriteReturns) {
  ErrorRecorder errors;
  TEdit edit;
  errors.Attach(edit);
  edit.Design("12");
  edit.OnChange = [&](TObject*) { throw ConversionError(edit.Text()); };

  // The exception stops at the write: the caller sees a normal return, and the offending text
  // stays in the edit instead of being rolled back.
  EXPECT_NO_THROW(edit.SetText("12="));

  EXPECT_EQ(edit.Text(), "12=");
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{"'12=' is not a valid floating point value."}));
}

// A handler that writes another field goes on with its own steps after an error in the change
// event its write raised; only the inner handler is cut short.
TEST(ChangeRule, ErrorInAnInnerChangeEndsOnlyTheInnerHandler) {
  ErrorRecorder errors;
  TEdit outer, inner;
  errors.Attach(outer);
  errors.Attach(inner);
  EventLog log;
  inner.OnChange = [&](TObject*) {
    log.Add("inner starts");
    throw InvalidOperationError();
  };
  outer.OnChange = [&](TObject*) {
    log.Add("outer writes");
    inner.SetText("x");
    log.Add("outer goes on");
  };

  outer.SetText("1");

  EXPECT_EQ(log.lines, (std::vector<std::string>{"outer writes", "inner starts", "outer goes on"}));
  // A single box shows that the inner write had already dealt with the error, so nothing was left
  // to reach the outer handler's caller.
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{"Invalid floating point operation."}));
}

// The box appends a full stop only when the message ends in a character sorting after ".".
TEST(ErrorReporter, BoxTextAppendsTheFullStopOnlyAfterCharactersSortingAboveIt) {
  struct Case {
    std::string message;
    std::string box;
  };
  const Case cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"'1=' is not a valid floating point value", "'1=' is not a valid floating point value."},
      {"ends in a digit 7", "ends in a digit 7."},  // '7' sorts after '.'
      {"ends in a slash /", "ends in a slash /."},  // '/' is the next code after '.'
      {"already ends.", "already ends."},           // '.' itself is not after '.'
      {"ends in a dash -", "ends in a dash -"},     // '-' sorts before '.'
      {"ends in a bang!", "ends in a bang!"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ErrorRecorder errors;
    // Calls the guard directly with a lambda that ignores its sender, so no control is needed and
    // the null sender does no harm.
    RaiseGuarded([&](TObject*) { throw CalcError(c.message); }, nullptr, errors.Hook());
    // The recorder is new for each case, so exactly one box is expected; the empty message still
    // yields one box, with empty text.
    EXPECT_EQ(errors.boxes, (std::vector<std::string>{c.box}));
  }
}

TEST(ErrorReporter, EachFormReportsToItsOwnReporter) {
  ErrorRecorder first, second;
  TForm3 a, b;
  first.Attach(a);
  second.Attach(b);
  a.Activate();
  b.Activate();
  // Pasting skips the key filter, and the "=" makes the conversion fail in the first window only.
  Paste(a.l, "1=");
  Paste(b.l, "2");
  EXPECT_EQ(first.boxes, (std::vector<std::string>{"'1=' is not a valid floating point value."}));
  EXPECT_TRUE(second.boxes.empty());
}

TEST(UserActionsOnEdits, DisabledAndReadOnlyEditsTakeNoTypingOrPasting) {
  TEdit disabled, readOnly;
  disabled.Design("2", /*enabled=*/false);
  readOnly.Design("94,2", /*enabled=*/true, /*readOnly=*/true);
  int changes = 0;
  // Both edits share one counter, so a change raised by either of them fails the final check.
  for (TEdit* edit : {&disabled, &readOnly}) {
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->TypeKey(u'5');
    edit->TypeKey(8);
    edit->UserSetText("7");
  }
  EXPECT_EQ(disabled.Text(), "2");
  EXPECT_EQ(readOnly.Text(), "94,2");
  EXPECT_EQ(changes, 0);
}

TEST(UserActionsOnEdits, TypingAppendsOrErasesAndFollowsTheChangeRule) {
  TEdit edit;
  edit.Design("1");
  std::vector<std::string> seen;
  // Reads the text inside the handler, so the list holds the state after each change: "1" plus 2
  // gives "12", two erasures give "1" and "", and the last paste gives "1,5". Six actions, four
  // changes.
  edit.OnChange = [&](TObject*) { seen.push_back(edit.Text()); };

  edit.TypeKey(u'2');
  edit.TypeKey(8);
  edit.TypeKey(8);
  edit.TypeKey(8);       // nothing left to erase: no change
  edit.UserSetText("");  // same text: no change
  edit.UserSetText("1,5");

  EXPECT_EQ(seen, (std::vector<std::string>{"12", "1", "", "1,5"}));
}

TEST(ComboBox, HandlerOperationsRaiseNothing) {
  TComboBox box;
  int changes = 0;
  box.OnChange = [&](TObject*) { ++changes; };

  box.AddItem("Сталь 10");
  box.AddItem("Сталь 20");
  box.SetItemIndex(1);
  EXPECT_EQ(box.ItemIndex(), 1);
  // Clearing also drops the selection: the index goes from 1 to -1, again without an event.
  box.ClearItems();
  EXPECT_EQ(box.ItemCount(), 0);
  EXPECT_EQ(box.ItemIndex(), -1);

  EXPECT_EQ(changes, 0);
}

TEST(ComboBox, UserPickSelectsThenRaisesOneChange) {
  TComboBox box;
  box.Design({"a", "b", "c"}, 0);
  std::vector<int> seen;
  box.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &box);
    // Reading the index here, not after the pick, shows that the new selection is in place before
    // the event is raised.
    seen.push_back(box.ItemIndex());
  };

  box.UserPick(2);

  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST(ComboBox, ErrorInTheChangeHandlerIsReported) {
  ErrorRecorder errors;
  TComboBox box;
  errors.Attach(box);
  box.Design({"a", "b"}, 0);
  box.OnChange = [](TObject*) { throw ConversionError("x"); };

  EXPECT_NO_THROW(box.UserPick(1));
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{"'x' is not a valid floating point value."}));
}

TEST(RadioGroup, ClickOnAnotherItemRaisesOneClickOnTheSelectedOneNothing) {
  TRadioGroup group;
  group.Design({"first", "second", "third"});
  // Design leaves the first item selected; the click on item 0 below counts as a repeat only
  // because of that, hence the assertion.
  ASSERT_EQ(group.ItemIndex(), 0);
  std::vector<int> seen;
  group.OnClick = [&](TObject*) { seen.push_back(group.ItemIndex()); };

  group.UserClick(0);
  EXPECT_TRUE(seen.empty());

  group.UserClick(2);
  EXPECT_EQ(seen, (std::vector<int>{2}));

  // Item 2 became the selected one with the previous click, so clicking it again adds nothing to
  // the list.
  group.UserClick(2);
  EXPECT_EQ(seen, (std::vector<int>{2}));

  group.UserClick(1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST(RadioGroup, ErrorInTheClickHandlerIsReportedAndTheSelectionStays) {
  ErrorRecorder errors;
  TRadioGroup group;
  errors.Attach(group);
  group.Design({"first", "second"});
  group.OnClick = [](TObject*) { throw ConversionError("13="); };

  EXPECT_NO_THROW(group.UserClick(1));
  // The selection moves before the handler runs and is not undone when it throws, so the group
  // stays on item 1.
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{"'13=' is not a valid floating point value."}));
}

}  // namespace
