/*
 * Draws one action after another from a seeded generator, carries it out on the started window and
 * compares widgets with the form's fields. RandomUser::run() is the loop: next() looks at the
 * window and draws an Action, apply() sends it, pending events are processed, and check() looks
 * for a mismatch. In place of some drawn actions, probeUsability() types a digit and expects to
 * find it again. All draws come from one Dice and depend on what the window shows at that moment,
 * so adding, dropping or reordering a draw changes everything after it for a given seed. The first
 * problem ends the run and comes back as report text, which the test turns into its failure
 * message.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "started_window.h"
#include "support/modal_box_answerer.h"
#include "window_shell/multi_row_tab_widget.h"

// Seeded random use of the real window with real key, mouse and clipboard events; after each
// action every widget must show its model field and the window must stay usable. A failure
// names the seed and the action; to replay one seed:
//   RANDOM_USE_SEED=7 RANDOM_USE_ACTIONS=120 QT_QPA_PLATFORM=offscreen ./window_random_use_test

namespace {

// Same engine and no library distributions, so a seed means the same actions everywhere.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // Gives 0 to n - 1. n must be above zero, as it is the divisor, so callers make sure there is
  // something to choose from.
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  const T& OneOf(const QList<T>& choices) {
    // Returns a reference into the list, which must therefore outlive its use; an empty list is
    // not allowed.
    return choices[Below(int(choices.size()))];
  }

 private:
  std::mt19937_64 engine_;
};

// Membership counts in three places: next() picks these fields less often, check() holds their
// text to the number format, and the typing probe leaves them out.
const QStringList kResultFields = {"V",   "m",   "vprof", "mprof", "vs", "ms", "vl",     "ml",
                                   "va",  "ma",  "vgp",   "mgp",   "v6", "m6", "vshvel", "mshvel",
                                   "vdv", "mdv", "vsh",   "msh",   "vk", "mk", "vp",     "mp"};

// Fields a mode handler may rewrite: a digit typed there need not stay.
const QStringList kLinkedFields = {"d1", "d2", "h", "ds", "rs", "dsh", "rsh", "dk", "rk"};

// A result is a whole number of thousandths below 2^63 / 1000 in the general format: fixed
// with up to three fraction digits (no trailing zero), or d,ddddE15 beyond 15 integer digits;
// 15 significant digits at most.
QString ResultFormatProblem(const std::string& text) {
  // The last fraction digit must be 1 to 9, so "0,735" and "1,5" match while "1,50" and "1," do
  // not.
  static const std::regex kFixed("-?(0|[1-9][0-9]*)(,[0-9]{0,2}[1-9])?");
  static const std::regex kScientific("-?[1-9](,[0-9]*[1-9])?E15");
  if (!std::regex_match(text, kFixed) && !std::regex_match(text, kScientific)) {
    return "not a shown number";
  }
  // The fixed pattern lets "-0" through, since its sign and its integer part are matched
  // separately; "-0,5" stays allowed.
  if (text == "-0") return "a negative zero";
  int significant = 0;
  const bool belowOne = text.rfind("0,", 0) == 0 || text.rfind("-0,", 0) == 0;
  // Cutting at E keeps the exponent's own digits out of the count. Without an E, find() gives npos
  // and substr() takes the whole text.
  for (char c : text.substr(0, text.find('E'))) significant += c >= '0' && c <= '9';
  // Below one the leading zero would be counted though it is not significant; such a text has at
  // most three fraction digits anyway, so the limit cannot be reached.
  if (!belowOne && significant > 15) return "more than 15 significant digits";
  return {};
}

// Quoted, control characters and surrogates as \uXXXX, long texts cut.
QString Shown(const QString& text) {
  QString shown;
  for (QChar c : text.left(40)) {
    const char16_t u = c.unicode();
    shown += u < 0x20 || u == 0x7F || c.isSurrogate()
                 ? QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'))
                 : QString(c);
  }
  if (text.size() > 40) shown += QStringLiteral("... (%1 characters)").arg(text.size());
  return '"' + shown + '"';
}

// Of 100 rolls, 45 give a plain number, 35 an entry of the odd list, 17 a few random ASCII
// characters and 3 a very long run of nines.
QString PasteText(Dice& dice) {
  // clang-format off
  static const QStringList kOdd = {
      "1e400", "1E4000", "-5", " 7 ", ",", "1,", ",5", "+3", "-0", "1.5", "1 000", "1e15",
      "1E309", "9223372036854775807", "4e15", "=", "ж", "Сталь", "12\n34", "\t1", "½", "１２",
      "😀", QString(QChar(0xD800)), QString(QChar(0xDFFF)) + "1", QString(QChar(0)) + "5",
      "0,0005", "1e-5000", "NaN"};
  // clang-format on
  const int roll = dice.Below(100);
  if (roll < 45) {
    QString text = QString::number(dice.Below(dice.Chance(70) ? 200 : 100000));
    // The fraction is not padded: a draw of 5 gives ",5", never ",005".
    if (dice.Chance(40)) text += ',' + QString::number(dice.Below(1000));
    return text;
  }
  if (roll < 80) return dice.OneOf(kOdd);
  if (roll < 97) {
    QString text;
    const int size = 1 + dice.Below(8);
    // Below(0x7E) gives 0 to 125, so the characters run from 1 to 126: control characters are
    // included, NUL and DEL are not.
    for (int i = 0; i < size; ++i) text += QChar(char16_t(1 + dice.Below(0x7E)));
    return text;
  }
  return QString(2000, '9');
}

enum class Kind { ShowPage, Type, Key, Select, Paste, ListKey, ListSearch, Mode, UsabilityProbe };

// One drawn step, complete before it is carried out, so that describe() can name it in a trace or
// a report. Which members count depends on kind; the others keep their defaults.
struct Action {
  Kind kind = Kind::ShowPage;
  QString field;
  QString text;  // Type, Paste, ListSearch
  int key = 0;   // Key, ListKey
  Qt::KeyboardModifiers modifiers;
  // For Select, first is the start and second the length, not the end.
  int first = 0, second = 0;  // page, selection, mode item

  QString describe() const {
    switch (kind) {
      case Kind::ShowPage:
        return QStringLiteral("show page %1").arg(first);
      case Kind::Type:
        // Both texts go into one arg() call, which fills the places in a single pass. In chained
        // calls a "%2" inside a random paste would itself be taken for a place to fill.
        return QStringLiteral("type %1 into %2").arg(Shown(text), field);
      case Kind::Key:
      case Kind::ListKey:
        return QStringLiteral("press %1 in %2")
            .arg(QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString(), field);
      case Kind::Select:
        return QStringLiteral("select %1 characters from %2 in %3")
            .arg(second)
            .arg(first)
            .arg(field);
      case Kind::Paste:
        return QStringLiteral("paste %1 into %2").arg(Shown(text), field);
      case Kind::ListSearch:
        return QStringLiteral("search %1 in %2").arg(Shown(text), field);
      case Kind::Mode:
        return QStringLiteral("click mode %1 of %2").arg(first).arg(field);
      case Kind::UsabilityProbe:
        return QStringLiteral("type a digit at the end of %1").arg(field);
    }
    // Reached by a kind that has no case above; a new kind needs one, or its line in the report is
    // blank.
    return {};
  }
};

// A key event carrying one character, as a keyboard of any layout sends it.
void TypeCharacter(QWidget* widget, QChar c) {
  const char16_t u = c.unicode();
  // Qt's key codes for ASCII letters are those of the capitals, so "a" is sent as Qt::Key_A, while
  // the event's text keeps the character as it was typed.
  Qt::Key key = Qt::Key(c.toUpper().unicode());
  if (u < 0x20 || u == 0x7F) key = Qt::Key_unknown;
  QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
}

// One to four characters, each a digit in 65 of 100 draws and otherwise an odd one, so that
// numbers broken in the middle come up often.
QString TypedText(Dice& dice) {
  static const QStringList kOdd = {",", ".", "=", "e", "-", " ", "ж", "Ё", "a", "+", "½", "٣"};
  QString text;
  const int size = 1 + dice.Below(4);
  for (int i = 0; i < size; ++i) {
    text += dice.Chance(65) ? QString(QChar('0' + dice.Below(10))) : dice.OneOf(kOdd);
  }
  return text;
}

// Keeps a reference to the window, which must outlive it. The draws follow the seed given to the
// constructor; the one given to run() is only printed in the report, so callers pass the same
// value to both.
class RandomUser {
 public:
  RandomUser(StartedWindow& started, std::uint64_t seed) : started_(started), dice_(seed) {}

  // Runs the actions; returns the failure report, empty when all held.
  QString run(std::uint64_t seed, int actions);

 private:
  Action next();
  void apply(const Action& action);
  QString check();
  QString probeUsability(const Action& action);

  // The bound widgets of the page in front, by field name.
  QStringList currentFields() const;

  StartedWindow& started_;
  Dice dice_;
};

QStringList RandomUser::currentFields() const {
  QWidget* page = started_.window().pageControl()->currentWidget();
  QStringList names;
  // Goes in the order of Fields(), which keeps the position of a name, and with it the meaning of
  // a draw, the same from run to run.
  for (const TForm3::NamedField& named : started_.form().Fields()) {
    const QString name = QString::fromLatin1(named.name.data(), int(named.name.size()));
    QWidget* widget = page->findChild<QWidget*>(name);
    // No widget means that the field is not on this page. Disabled ones are left out because a
    // user could not type there.
    if (widget && widget->isEnabled()) names << name;
  }
  return names;
}

// Only reads the window and draws; nothing is changed until apply(). Text lengths and enabled
// states steer the draws, so a change in how the window reacts also changes the later actions of a
// seed.
Action RandomUser::next() {
  Action a;
  const QStringList fields = currentFields();
  // The page switch is also the way out when the page offers no field, since OneOf() must not get
  // an empty list. Chance() stands first, so its draw is used up in either case.
  if (dice_.Chance(12) || fields.isEmpty()) {
    a.kind = Kind::ShowPage;
    a.first = dice_.Below(started_.window().pageControl()->count());
    return a;
  }
  a.field = dice_.OneOf(fields);
  // Results take no input: most actions go to the inputs.
  if (kResultFields.contains(a.field) && dice_.Chance(70)) a.field = dice_.OneOf(fields);
  QWidget* widget = started_.widget(qPrintable(a.field));
  if (qobject_cast<QComboBox*>(widget)) {
    static const QList<int> kListKeys = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                         Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    static const QStringList kSearch = {"С", "Л", "1", "2", "А", "z"};
    if (dice_.Chance(80)) {
      a.kind = Kind::ListKey;
      a.key = dice_.OneOf(kListKeys);
    } else {
      a.kind = Kind::ListSearch;
      a.text = dice_.OneOf(kSearch);
    }
    return a;
  }
  if (qobject_cast<QGroupBox*>(widget)) {
    a.kind = Kind::Mode;
    // Needs at least one radio button in the group, as Below(0) is not allowed.
    a.first = dice_.Below(int(widget->findChildren<QRadioButton*>().size()));
    return a;
  }
  // Whatever is neither list nor group is used as a line edit from here on; a new kind of bound
  // widget needs its own branch above.
  auto* edit = qobject_cast<QLineEdit*>(widget);
  const int roll = dice_.Below(100);
  if (roll < 35) {
    a.kind = Kind::Type;
    a.text = TypedText(dice_);
  } else if (roll < 65) {
    // clang-format off
    static const QList<QPair<int, int>> kKeys = {
        {Qt::Key_Backspace, 0}, {Qt::Key_Backspace, 0}, {Qt::Key_Delete, 0}, {Qt::Key_Home, 0},
        {Qt::Key_End, 0}, {Qt::Key_Left, 0}, {Qt::Key_Right, 0},
        {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Home, Qt::ShiftModifier},
        {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Return, 0}, {Qt::Key_Escape, 0}};
    // clang-format on
    const auto& [key, modifiers] = dice_.OneOf(kKeys);
    // Ctrl+V inserts whatever an earlier paste or cut left on the clipboard, so the effect of this
    // action can depend on one long before it.
    a.kind = Kind::Key;
    a.key = key;
    a.modifiers = Qt::KeyboardModifiers(modifiers);
  } else if (roll < 80 || edit->isReadOnly()) {
    a.kind = Kind::Select;  // as a mouse drag would
    const int size = int(edit->text().size());
    // With "94,2" the start is 0 to 4, and from start 3 the length is 0 or 1. An empty text gives
    // 0 and 0, so the selection stays inside the text.
    a.first = dice_.Below(size + 1);
    a.second = dice_.Below(size - a.first + 1);
  } else {
    a.kind = Kind::Paste;
    a.text = PasteText(dice_);
  }
  return a;
}

// The first switch finishes the kinds that need no focus of their own; the rest give their widget
// the focus first, as a user would. The field was drawn from the page in front, so nothing may
// switch pages between next() and this call.
void RandomUser::apply(const Action& a) {
  switch (a.kind) {
    case Kind::ShowPage:
      started_.window().pageControl()->setCurrentIndex(a.first);
      return;
    case Kind::Mode:
      started_.clickMode(qPrintable(a.field), a.first);
      return;
    case Kind::UsabilityProbe:
      return;  // done by probeUsability
    default:
      break;
  }
  QWidget* widget = started_.widget(qPrintable(a.field));
  widget->setFocus();
  switch (a.kind) {
    case Kind::Type:
    case Kind::ListSearch:
      // Each character is an event of its own, so the field passes through every unfinished text:
      // "1,5" is first "1", then "1,". A paste arrives whole.
      for (QChar c : a.text) TypeCharacter(widget, c);
      break;
    case Kind::Key:
    case Kind::ListKey:
      QTest::keyClick(widget, Qt::Key(a.key), a.modifiers);
      break;
    case Kind::Select:
      qobject_cast<QLineEdit*>(widget)->setSelection(a.first, a.second);
      break;
    case Kind::Paste:
      QApplication::clipboard()->setText(a.text);
      qobject_cast<QLineEdit*>(widget)->paste();  // what the context menu's Paste does
      break;
    default:
      break;
  }
}

// Every widget shows its field; results are shown numbers; no box is left open.
QString RandomUser::check() {
  // Comes first because an open box or a disabled window would stop the user altogether, whatever
  // the fields hold.
  if (QApplication::activeModalWidget()) return "a modal box is still open";
  if (!started_.window().isEnabled()) return "the window is disabled";
  // Goes through all fields of the form, not just those of the page in front, so a change that
  // spills over to another page is noticed as well.
  for (const TForm3::NamedField& named : started_.form().Fields()) {
    const QString name = QString::fromLatin1(named.name.data(), int(named.name.size()));
    QWidget* widget = started_.widget(qPrintable(name));
    if (const auto* field = dynamic_cast<const TEdit*>(named.field)) {
      auto* edit = qobject_cast<QLineEdit*>(widget);
      // fromStdString() reads the model's bytes as UTF-8; the comparison is exact, so even a lost
      // blank counts.
      const QString modelText = QString::fromStdString(field->Text());
      if (edit->text() != modelText) {
        return QStringLiteral("%1 shows %2, its field holds %3")
            .arg(name, Shown(edit->text()), Shown(modelText));
      }
      if (edit->isEnabled() != field->Enabled()) {
        return QStringLiteral("%1 is %2 but its field is not")
            .arg(name, edit->isEnabled() ? "enabled" : "disabled");
      }
      // An empty result is accepted; only a shown one must have the number format.
      if (kResultFields.contains(name) && !field->Empty()) {
        const QString problem = ResultFormatProblem(field->Text());
        if (!problem.isEmpty())
          return QStringLiteral("%1 shows %2: %3").arg(name, Shown(modelText), problem);
      }
    } else if (const auto* field = dynamic_cast<const TComboBox*>(named.field)) {
      auto* list = qobject_cast<QComboBox*>(widget);
      if (list->count() != field->ItemCount() || list->currentIndex() != field->ItemIndex()) {
        return QStringLiteral("%1 shows item %2 of %3, its field %4 of %5")
            .arg(name)
            .arg(list->currentIndex())
            .arg(list->count())
            .arg(field->ItemIndex())
            .arg(field->ItemCount());
      }
      // The comparison above passes when widget and field both stand at -1, so a missing selection
      // needs its own test.
      if (field->ItemIndex() < 0) return name + " has no selection";
      // The grade list is the one rebuilt at run time: its texts must follow too.
      if (name == "ddv") {
        for (int i = 0; i < list->count(); ++i) {
          if (list->itemText(i) != QString::fromStdString(field->Items()[std::size_t(i)])) {
            return QStringLiteral("ddv shows %1 as item %2").arg(Shown(list->itemText(i))).arg(i);
          }
        }
      }
    } else if (const auto* field = dynamic_cast<const TRadioGroup*>(named.field)) {
      const QList<QRadioButton*> buttons = widget->findChildren<QRadioButton*>();
      for (int i = 0; i < buttons.size(); ++i) {
        // Tests both directions: the field's item must be marked and every other one unmarked. i
        // serves as item index, so the buttons must be children of the group in item order.
        if (buttons[i]->isChecked() != (i == field->ItemIndex())) {
          return QStringLiteral("%1 marks item %2 differently from its field (mode %3)")
              .arg(name)
              .arg(i)
              .arg(field->ItemIndex());
        }
      }
    }
  }
  return {};
}

// Types a digit at the end of an input that no handler rewrites: it must land in the widget
// and in the model.
QString RandomUser::probeUsability(const Action& a) {
  auto* edit = started_.edit(qPrintable(a.field));
  const QString before = edit->text();
  edit->setFocus();
  // Moves the cursor to the end without marking text, which also drops a selection left by an
  // earlier action; otherwise the 7 would replace the selected part. "12" must become "127".
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_7);
  QCoreApplication::processEvents();
  const QString expected = before + '7';
  if (edit->text() != expected ||
      QString::fromStdString(
          dynamic_cast<TEdit*>(started_.form().FindField(qPrintable(a.field)))->Text()) !=
          expected) {
    return QStringLiteral("a typed 7 turned %1 into %2").arg(Shown(before), Shown(edit->text()));
  }
  return {};
}

// Stops at the first problem, since later ones could merely follow from it. The check before the
// loop keeps a window that opened wrong from being blamed on the first action.
QString RandomUser::run(std::uint64_t seed, int actions) {
  const QString atStart = check();
  if (!atStart.isEmpty()) return "at start: " + atStart;
  std::deque<QString> recent;
  const bool trace = qEnvironmentVariableIsSet("RANDOM_USE_TRACE");
  for (int number = 1; number <= actions; ++number) {
    Action action = next();
    // Every so often, and last, make sure typing still works.
    if (number % 25 == 0 || number == actions) {
      QStringList inputs;
      for (const QString& name : currentFields()) {
        if (started_.edit(qPrintable(name)) && !kResultFields.contains(name) &&
            !kLinkedFields.contains(name)) {
          inputs << name;
        }
      }
      if (!inputs.isEmpty()) {
        action = Action();
        action.kind = Kind::UsabilityProbe;
        action.field = dice_.OneOf(inputs);
      }
    }
    // Written before the action is carried out, so after a crash the last line names the action
    // that was under way.
    if (trace) qInfo("%d: %s", number, qPrintable(action.describe()));
    apply(action);
    // Lets posted events and queued calls run first; the check would otherwise compare a
    // half-finished state.
    QCoreApplication::processEvents();
    QString problem = action.kind == Kind::UsabilityProbe ? probeUsability(action) : QString();
    if (problem.isEmpty()) problem = check();
    if (!problem.isEmpty()) {
      QString report = QStringLiteral("seed %1, action %2: %3\n  %4\n  the actions before it:\n")
                           .arg(seed)
                           .arg(number)
                           .arg(action.describe(), problem);
      for (const QString& earlier : recent) report += "    " + earlier + '\n';
      report += QStringLiteral(
                    "  replay: RANDOM_USE_SEED=%1 RANDOM_USE_ACTIONS=%2 "
                    "QT_QPA_PLATFORM=offscreen ./window_random_use_test")
                    .arg(seed)
                    .arg(number);
      return report;
    }
    // Added only after the action has passed, so a report lists up to ten earlier actions, oldest
    // first, and not the failing one a second time.
    recent.push_back(QString::number(number) + ": " + action.describe());
    if (recent.size() > 10) recent.pop_front();
  }
  return {};
}

// A message handler is a plain function without data of its own, so the one to pass messages on to
// is kept here. It must be set before the filter forwards anything.
QtMessageHandler previousHandler = nullptr;

// Every error box makes the offscreen platform say it cannot pass size hints; hundreds of those
// would bury what matters.
void DropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("does not support propagateSizeHints"))) return;
  previousHandler(type, context, text);
}

}  // namespace

class WindowRandomUseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { previousHandler = qInstallMessageHandler(DropSizeHintNotes); }
  void cleanupTestCase() { qInstallMessageHandler(previousHandler); }
  // The clipboard outlives a test row. Cleared, it keeps Ctrl+V in one seed from inserting what
  // the seed before it left, so a seed acts the same alone as after others.
  void init() { QApplication::clipboard()->clear(); }

  void randomUseKeepsWidgetsAndFieldsInStep_data() {
    QTest::addColumn<quint64>("seed");
    if (qEnvironmentVariableIsSet("RANDOM_USE_SEED")) {
      // A value that is no number is read as seed 0.
      const quint64 seed = qEnvironmentVariable("RANDOM_USE_SEED").toULongLong();
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
      return;
    }
    for (quint64 seed : {1, 2, 3, 4, 5, 6}) {
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
  }

  void randomUseKeepsWidgetsAndFieldsInStep() {
    QFETCH(quint64, seed);
    // A value that is no number counts as 0 actions, which leaves only the check at the start.
    const int actions = qEnvironmentVariableIsSet("RANDOM_USE_ACTIONS")
                            ? qEnvironmentVariableIntValue("RANDOM_USE_ACTIONS")
                            : 300;
    StartedWindow started;
    // Has to live as long as run() does, because check() treats a modal box that stays open as a
    // failure.
    ModalBoxAnswerer answerer;
    RandomUser user(started, seed);
    const QString report = user.run(seed, actions);
    QVERIFY2(report.isEmpty(), qPrintable(report));
  }
};

QTEST_MAIN(WindowRandomUseTest)
#include "window_random_use_test.moc"
