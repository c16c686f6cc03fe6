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
#include "reference_data/ibeam.h"
#include "reference_data/materials.h"
#include "reference_data/rebar_channel.h"

// Long runs of seeded random user actions on a started window, with what must hold checked
// after every single action. A failure names the seed and the action; to replay one seed:
//   RANDOM_USE_SEED=1234 RANDOM_USE_ACTIONS=500 ./form_logic_tests --gtest_filter='*RandomUse*'
// RANDOM_USE_TRACE=1 prints each action before it runs (for a crash, which reports nothing).

namespace {

// ---- The pages, as the checks need to know them -------------------------------------------

// Which field a radio group derives in each of its modes; the other linked fields are sources.
struct ModeLink {
  const char* group;
  std::vector<const char*> linked;
  std::vector<const char*> derivedByMode;
};

struct Page {
  const char* name;
  const char* calculator;
  std::vector<const char*> fields;  // every field of the page, as listed by Fields()
  const char* volume;
  const char* mass;
  // A list whose pick (even of the selected item) recomputes the page and nothing else.
  const char* recomputeList;
  std::set<std::string> countFields;  // edits with the integer key filter
  const ModeLink* modes;
};

const ModeLink kTubeModes = {"RadioGroup1", {"d1", "d2", "h"}, {"h", "d2", "d1"}};
const ModeLink kBarModes = {"RadioGroup2", {"ds", "rs"}, {"rs", "ds"}};
const ModeLink kSphereModes = {"RadioGroup3", {"dsh", "rsh"}, {"rsh", "dsh"}};
const ModeLink kConeModes = {"RadioGroup4", {"dk", "rk"}, {"rk", "dk"}};

const std::vector<Page>& Pages() {
  static const std::vector<Page> pages = {
      {"round tube",
       "Calc",
       {"Material", "l", "d1", "d2", "h", "n", "RadioGroup1", "V", "m"},
       "V",
       "m",
       "Material",
       {"n"},
       &kTubeModes},
      {"rectangular tube",
       "CalcProf",
       {"MaterialProf", "lprof", "aprof", "bprof", "hprof", "nprof", "vprof", "mprof"},
       "vprof",
       "mprof",
       "MaterialProf",
       {"nprof"},
       nullptr},
      {"round bar",
       "CalcS",
       {"MaterialS", "ls", "ds", "rs", "ns", "RadioGroup2", "vs", "ms"},
       "vs",
       "ms",
       "MaterialS",
       {"ns"},
       &kBarModes},
      {"strip",
       "CalcL",
       {"MaterialL", "ll", "al", "bl", "nl", "vl", "ml"},
       "vl",
       "ml",
       "MaterialL",
       {"nl"},
       nullptr},
      {"rebar", "CalcA", {"la", "da", "na", "va", "ma"}, "va", "ma", "da", {"na"}, nullptr},
      {"angle",
       "CalcGP",
       {"MaterialGP", "lgp", "agp", "bgp", "hgp", "ngp", "vgp", "mgp"},
       "vgp",
       "mgp",
       "MaterialGP",
       {"ngp"},
       nullptr},
      {"hexagon bar",
       "Calc6",
       {"Material6", "l6", "d6", "n6", "v6", "m6"},
       "v6",
       "m6",
       "Material6",
       {"n6"},
       nullptr},
      {"channel",
       "CalcShvel",
       {"lshvel", "sshvel", "nshvel", "vshvel", "mshvel"},
       "vshvel",
       "mshvel",
       "sshvel",
       {"nshvel"},
       nullptr},
      {"I-beam",
       "CalcDv",
       {"DvutavrTip", "ldv", "ddv", "ndv", "vdv", "mdv"},
       "vdv",
       "mdv",
       "ddv",
       {"ndv"},
       nullptr},
      {"sphere",
       "CalcSh",
       {"MaterialSh", "dsh", "rsh", "nsh", "RadioGroup3", "vsh", "msh"},
       "vsh",
       "msh",
       "MaterialSh",
       {"nsh"},
       &kSphereModes},
      {"cone",
       "CalcK",
       {"MaterialK", "hk", "dk", "rk", "nk", "RadioGroup4", "vk", "mk"},
       "vk",
       "mk",
       "MaterialK",
       {"nk"},
       &kConeModes},
      {"pyramid",
       "CalcP",
       {"MaterialP", "hp", "np", "ap", "kolich", "vp", "mp"},
       "vp",
       "mp",
       "MaterialP",
       {"np", "kolich"},
       nullptr},
  };
  return pages;
}

bool Contains(const std::vector<const char*>& names, const std::string& name) {
  for (const char* n : names) {
    if (name == n) return true;
  }
  return false;
}

// The items a list must hold: the reference tables, or for the grade list the rows of the
// selected family's code.
std::vector<std::string> TableItems(const std::string& list, int family) {
  std::vector<std::string> items;
  if (list.rfind("Material", 0) == 0) {
    for (int row = 0; row < MatRows; ++row) items.emplace_back(Mat[row * MatColumns]);
  } else if (list == "da") {
    for (int row = 0; row < ArmRows; ++row) items.emplace_back(Arm[row * ArmColumns]);
  } else if (list == "sshvel") {
    for (int row = 0; row < ShvelRows; ++row) items.emplace_back(Shvel[row * ShvelColumns]);
  } else if (list == "ddv") {
    // Steel; aluminium and magnesium share the equal-flange rows, and the unequal ones.
    static const char* const kFamilyCode[] = {"0", "1", "1", "2", "2"};
    if (family < 0 || family >= 5) return items;
    for (int row = 0; row < DvutavrSRows; ++row) {
      if (std::string(DvutavrS[row * DvutavrSColumns + 2]) == kFamilyCode[family]) {
        items.emplace_back(DvutavrS[row * DvutavrSColumns]);
      }
    }
  }
  return items;
}

// The same, built once per list and family.
const std::vector<std::string>& ExpectedItems(const std::string& list, const TForm3& form) {
  static std::map<std::pair<std::string, int>, std::vector<std::string>> built;
  const int family = list == "ddv" ? form.DvutavrTip.ItemIndex() : 0;
  auto key = std::make_pair(list, family);
  auto found = built.find(key);
  if (found == built.end()) found = built.emplace(key, TableItems(list, family)).first;
  return found->second;
}

// ---- Number texts --------------------------------------------------------------------------

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty when the text is a number in the general format: an optional minus, then either
// fixed notation (no leading zero, at most 4 zeros after "0,", no trailing fraction zero)
// or d,dddE±x for the huge and the tiny; at most 15 significant digits.
// For a result the value is a whole number of thousandths below 2^63 / 1000: at most three
// fraction digits, and scientific only with the exponent 15.
std::string NumberFormatProblem(const std::string& text, bool isResult) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t intStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::string intPart = text.substr(intStart, i - intStart);
  std::string fraction;
  bool hasComma = false;
  if (i < text.size() && text[i] == ',') {
    hasComma = true;
    const std::size_t fracStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fraction = text.substr(fracStart, i - fracStart);
  }
  if (intPart.empty()) return "no integer digits";
  if (hasComma && fraction.empty()) return "a comma without fraction digits";
  if (!fraction.empty() && fraction.back() == '0') return "a trailing fraction zero";

  if (i < text.size() && text[i] == 'E') {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && text[i] == '-') {
      negativeExponent = true;
      ++i;
    }
    const std::size_t expStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i != text.size() || i == expStart) return "a malformed exponent";
    if (text[expStart] == '0' && i - expStart > 1) return "a leading exponent zero";
    if (intPart.size() != 1 || intPart == "0") return "a mantissa not of the form d,ddd";
    if (1 + fraction.size() > 15) return "more than 15 significant digits";
    const long exponent = std::strtol(text.c_str() + expStart, nullptr, 10);
    if (negativeExponent ? exponent <= 5 : exponent < 15) {
      return "scientific notation for a value shown in fixed notation";
    }
    if (isResult && (negativeExponent || exponent != 15)) {
      return "an exponent no thousandths count below 2^63 can have";
    }
    return "";
  }
  if (i != text.size()) return "characters after the number";
  if (intPart.size() > 1 && intPart[0] == '0') return "a leading zero";
  if (text == "-0") return "a negative zero";
  std::size_t significant = intPart == "0" ? 0 : intPart.size();
  std::size_t leadingFractionZeros = 0;
  if (intPart == "0") {
    while (leadingFractionZeros < fraction.size() && fraction[leadingFractionZeros] == '0') {
      ++leadingFractionZeros;
    }
    if (leadingFractionZeros > 4) return "fixed notation for a value below 0,00001";
  }
  significant += fraction.size() - leadingFractionZeros;
  if (significant > 15) return "more than 15 significant digits";
  if (intPart.size() > 15) return "fixed notation above 15 integer digits";
  if (isResult && fraction.size() > 3) return "more than three fraction digits";
  return "";
}

// ---- Actions -------------------------------------------------------------------------------

enum class Kind { TypeKey, Paste, Empty, RewriteSame, Pick, Click };

struct Action {
  Kind kind;
  std::string field;
  std::string text;  // Paste
  char16_t key = 0;  // TypeKey
  int index = 0;     // Pick, Click
};

// Printable bytes as they are, the rest as \xNN; long texts cut in the middle.
std::string Quoted(const std::string& text) {
  std::string shown;
  const std::size_t limit = 60;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      shown += buffer;
    }
  }
  std::string result = "\"" + shown + "\"";
  if (text.size() > limit) result += "... (" + std::to_string(text.size()) + " bytes)";
  return result;
}

std::string Describe(const Action& a) {
  switch (a.kind) {
    case Kind::TypeKey: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(a.key));
      std::string key = buffer;
      if (a.key >= 0x20 && a.key < 0x7F) key += std::string(" '") + static_cast<char>(a.key) + "'";
      return "type " + key + " into " + a.field;
    }
    case Kind::Paste:
      return "paste " + Quoted(a.text) + " over " + a.field;
    case Kind::Empty:
      return "empty " + a.field;
    case Kind::RewriteSame:
      return "write " + a.field + "'s own text again";
    case Kind::Pick:
      return "pick item " + std::to_string(a.index) + " of " + a.field;
    case Kind::Click:
      return "click item " + std::to_string(a.index) + " of " + a.field;
  }
  return "?";
}

void Apply(TForm3& form, const Action& a) {
  TControl* field = form.FindField(a.field);
  auto* edit = dynamic_cast<TEdit*>(field);
  switch (a.kind) {
    case Kind::TypeKey:
      edit->TypeKey(a.key);
      break;
    case Kind::Paste:
      edit->UserSetText(a.text);
      break;
    case Kind::Empty:
      edit->UserSetText("");
      break;
    case Kind::RewriteSame:
      edit->UserSetText(std::string(edit->Text()));
      break;
    case Kind::Pick:
      dynamic_cast<TComboBox*>(field)->UserPick(a.index);
      break;
    case Kind::Click:
      dynamic_cast<TRadioGroup*>(field)->UserClick(a.index);
      break;
  }
}

// Fully specified engine, and no distributions (whose results differ between libraries), so a
// seed replays the same actions everywhere.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }
  template <class T>
  const T& OneOf(const std::vector<T>& choices) {
    return choices[Below(choices.size())];
  }

 private:
  std::mt19937_64 engine_;
};

char16_t RandomKey(Dice& dice) {
  static const std::vector<char16_t> kOdd = {
      u',', u'.', u'=', u' ',   u'-',   u'+',   u'e',   u'E',   u'a',  u'Z',
      u'ж', u'Ю', u'ё', 0,      8,      9,      10,     13,     27,    3,
      22,   0x7F, 0xA0, 0xFF11, 0x0660, 0xD800, 0xDFFF, 0xFFFE, 0xFFFF};
  if (dice.Chance(50)) return static_cast<char16_t>(u'0' + dice.Below(10));
  if (dice.Chance(30)) return 8;  // Backspace
  if (dice.Chance(10)) return static_cast<char16_t>(dice.Below(0x10000));
  return dice.OneOf(kOdd);
}

// A number the calculators accept, small enough that pages usually compute.
std::string PlainNumber(Dice& dice) {
  std::string text = std::to_string(dice.Below(dice.Chance(70) ? 200 : 100000));
  if (dice.Chance(40)) {
    text += ",";
    const std::size_t digits = 1 + dice.Below(4);
    for (std::size_t i = 0; i < digits; ++i) text += static_cast<char>('0' + dice.Below(10));
  }
  return text;
}

std::string OddNumber(Dice& dice) {
  // clang-format off
  // Near the limits of extended, double, int64 and the shown thousandths.
  static const std::vector<std::string> kLimits = {
      "1e400", "1E4000", "1e4932", "1e4933", "1E5000", "1e-400", "1e-5000", "1e308", "1E309",
      "1,7976931348623157E308", "4,9E-324", "1e-4950", "0e99999", "1e499", "1e500",
      "1e5000000", "3,3621E-4932", "1189731495357231765e4914", "9223372036854775807",
      "9223372036854,776", "1e15", "1e16", "4e15", "-1e18", "0,00049999", "0,0005", "0,0015"};
  // Forms a user may paste that are half numbers.
  static const std::vector<std::string> kOddForms = {
      "-5", " 7 ", ",", "1,", ",5", "+3", "-0", "0,0", "1.5", "1 000", "0x10", "inf", "NaN",
      "1e", "E5", "--1", "1e+3", "5 e3", "00012", "1,5E3", "=", "1=", "٣", "１２", "12\t",
      "\t12", " ", "  -  ", "2,5,5", "1e1e1", "-", "+"};
  // clang-format on
  if (dice.Chance(30)) {
    // Digits with a random exponent: huge and tiny values near every limit.
    std::string text = std::to_string(1 + dice.Below(999));
    text += dice.Chance(50) ? "E" : "e";
    if (dice.Chance(40)) text += "-";
    text += std::to_string(dice.Below(5100));
    return text;
  }
  return dice.OneOf(dice.Chance(50) ? kLimits : kOddForms);
}

std::string RandomBytes(Dice& dice, bool asciiOnly) {
  std::string text;
  const std::size_t size = dice.Below(12);
  for (std::size_t i = 0; i < size; ++i) {
    text += static_cast<char>(asciiOnly ? dice.Below(0x80) : dice.Below(0x100));
  }
  return text;
}

std::string NonAsciiText(Dice& dice) {
  // clang-format off
  static const std::vector<std::string> kPieces = {
      "ж", "Сталь", "1,5м", "²", "½", "€", "中", "😀", "\xE2\x80\xAF", "٣", "\xEF\xBB\xBF" "1"};
  // clang-format on
  std::string text;
  const std::size_t pieces = 1 + dice.Below(3);
  for (std::size_t i = 0; i < pieces; ++i) text += dice.OneOf(kPieces);
  return text;
}

std::string InvalidUtf8(Dice& dice) {
  // clang-format off
  static const std::vector<std::string> kBroken = {
      "\x80", "\xFF", "1\xC3", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
      "\xF8\x88\x80\x80\x80", "1,\xD0", "\xD0\xD0", std::string("1\0002", 3), "\xBF\xBF\xBF"};
  // clang-format on
  std::string text = dice.OneOf(kBroken);
  if (dice.Chance(50)) text = PlainNumber(dice) + text;
  return text;
}

std::string HugeText(Dice& dice) {
  const std::size_t size = 100000;
  switch (dice.Below(4)) {
    case 0:
      return std::string(size, '9');
    case 1:
      return "0," + std::string(size, '0') + "1";
    case 2:
      return std::string(size, static_cast<char>(0x80));  // all continuation bytes
    default:
      return std::string(size, 'x');
  }
}

std::string RandomPasteText(Dice& dice) {
  const std::size_t roll = dice.Below(100);
  if (roll < 60) return PlainNumber(dice);
  if (roll < 78) return OddNumber(dice);
  if (roll < 85) return RandomBytes(dice, true);
  if (roll < 90) return NonAsciiText(dice);
  if (roll < 96) return InvalidUtf8(dice);
  if (roll < 97) return HugeText(dice);
  return RandomBytes(dice, false);
}

Action RandomAction(Dice& dice, const TForm3& form) {
  const Page& page = dice.OneOf(Pages());
  std::string name = dice.OneOf(page.fields);
  // Results take no input: most actions go to the inputs.
  if ((name == page.volume || name == page.mass) && dice.Chance(70)) name = dice.OneOf(page.fields);
  // The I-beam family list gets its own share: it rebuilds the grade list.
  if (dice.Chance(3)) name = "DvutavrTip";
  const TControl* field = form.FindField(name);
  Action a{Kind::Empty, name, "", 0, 0};
  if (const auto* list = dynamic_cast<const TComboBox*>(field)) {
    a.kind = Kind::Pick;
    const int count = list->ItemCount();
    const std::size_t roll = dice.Below(100);
    if (roll < 65) {
      a.index = static_cast<int>(dice.Below(static_cast<std::size_t>(count > 0 ? count : 1)));
    } else if (roll < 80) {
      a.index = list->ItemIndex();
    } else {
      static const std::vector<int> kOutside = {-1, -2, -2147483647 - 1, 2147483647};
      a.index = dice.Chance(50) ? count + static_cast<int>(dice.Below(3)) : dice.OneOf(kOutside);
    }
  } else if (const auto* group = dynamic_cast<const TRadioGroup*>(field)) {
    a.kind = Kind::Click;
    const int count = static_cast<int>(group->Items().size());
    a.index = dice.Chance(85) ? static_cast<int>(dice.Below(static_cast<std::size_t>(count)))
                              : (dice.Chance(50) ? -1 : count);
  } else {
    const std::size_t roll = dice.Below(100);
    if (roll < 45) {
      a.kind = Kind::TypeKey;
      a.key = RandomKey(dice);
    } else if (roll < 82) {
      a.kind = Kind::Paste;
      a.text = RandomPasteText(dice);
    } else if (roll < 90) {
      a.kind = Kind::Empty;
    } else {
      a.kind = Kind::RewriteSame;
    }
  }
  return a;
}

// ---- What the form holds between actions ---------------------------------------------------

struct FieldState {
  std::string text;
  bool enabled = true;
  int index = -1;  // list selection or radio mode

  bool operator==(const FieldState& o) const {
    return text == o.text && enabled == o.enabled && index == o.index;
  }
};

using Snapshot = std::vector<FieldState>;  // in the order of Fields()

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

const Page& PageOf(const std::string& field) {
  for (const Page& page : Pages()) {
    if (Contains(page.fields, field)) return page;
  }
  throw std::logic_error("no page has the field " + field);
}

// Which field the group's current mode derives.
std::string DerivedField(const TForm3& form, const ModeLink& link) {
  const int mode = dynamic_cast<const TRadioGroup*>(form.FindField(link.group))->ItemIndex();
  return link.derivedByMode.at(static_cast<std::size_t>(mode));
}

const TEdit& EditOf(const TForm3& form, const std::string& name) {
  return *dynamic_cast<const TEdit*>(form.FindField(name));
}

// What the key filter makes of a key typed into the edit: the character to append (',' for
// '.'), Backspace, or 0 for a refused key.
char16_t FilteredKey(const Page& page, const std::string& field, const std::string& text,
                     char16_t key) {
  if (key == 8 || key == u'=' || (key >= u'0' && key <= u'9')) return key;
  if ((key == u',' || key == u'.') && !page.countFields.count(field) &&
      text.find(',') == std::string::npos) {
    return u',';
  }
  return 0;
}

// True when the action cannot reach any handler: it must change nothing and run nothing.
bool MustBeQuiet(const TForm3& form, const Page& page, const Action& a) {
  const TControl* field = form.FindField(a.field);
  if (const auto* edit = dynamic_cast<const TEdit*>(field)) {
    if (a.kind == Kind::RewriteSame || !edit->Enabled() || edit->ReadOnly()) return true;
    if (a.kind == Kind::Empty) return edit->Empty();
    if (a.kind == Kind::Paste) return a.text == edit->Text();
    const char16_t key = FilteredKey(page, a.field, edit->Text(), a.key);
    return key == 0 || (key == 8 && edit->Empty());
  }
  if (const auto* list = dynamic_cast<const TComboBox*>(field)) {
    return a.index < 0 || a.index >= list->ItemCount();
  }
  const auto* group = dynamic_cast<const TRadioGroup*>(field);
  return a.index < 0 || a.index >= static_cast<int>(group->Items().size()) ||
         a.index == group->ItemIndex();
}

// ---- The run -------------------------------------------------------------------------------

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Seeds that run in CI; one from the environment replaces them.
std::vector<std::uint64_t> Seeds() {
  if (std::getenv("RANDOM_USE_SEED")) return {EnvironmentNumber("RANDOM_USE_SEED", 0)};
  return {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 20240611};
}

class RandomUse : public StartedForm, public ::testing::WithParamInterface<std::uint64_t> {
 protected:
  RandomUse() {
    startBoxes_ = errors.boxes;
    form.OnCalculatorRun = [this](std::string_view name) { calculatorRuns_.emplace_back(name); };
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

  std::size_t PageIndex(const Page& page) const { return &page - Pages().data(); }

  std::vector<std::string> startBoxes_;
  std::vector<std::string> calculatorRuns_;
  // Per page: the last calculation, and the last mode handler run, ended without an error, so
  // what they guarantee holds until the next action on the page.
  std::vector<bool> resultsSettled_;
  std::vector<bool> modesSettled_;
};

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
    if (name != "DvutavrTip" && list->Items() != ExpectedItems(name, form)) {
      problems.push_back(name + " holds " + std::to_string(list->ItemCount()) +
                         " items, not the expected " +
                         std::to_string(ExpectedItems(name, form).size()));
    }
    if (name == "DvutavrTip" && list->ItemCount() != 5) {
      problems.push_back("DvutavrTip holds " + std::to_string(list->ItemCount()) + " families");
    }
    if (list->ItemIndex() < 0 || list->ItemIndex() >= list->ItemCount()) {
      problems.push_back(name + " selects item " + std::to_string(list->ItemIndex()) + " of " +
                         std::to_string(list->ItemCount()));
    }
  }
}

void RandomUse::CheckModeFields(const ModeLink& link, Problems& problems) const {
  const std::string derived = DerivedField(form, link);
  for (const char* name : link.linked) {
    const TEdit& edit = EditOf(form, name);
    const bool mustBeEnabled = derived != name;
    if (edit.Enabled() != mustBeEnabled) {
      problems.push_back(std::string(name) + (mustBeEnabled ? " is disabled" : " is enabled") +
                         " while " + link.group + " derives " + derived);
    }
  }
  const std::string& text = EditOf(form, derived).Text();
  if (!text.empty() && !NumberFormatProblem(text, false).empty()) {
    problems.push_back("derived " + derived + " holds " + Quoted(text) + ": " +
                       NumberFormatProblem(text, false));
  }
}

void RandomUse::CheckOtherPagesUnchanged(const Page& page, const Snapshot& before,
                                         const Snapshot& after, Problems& problems) const {
  const auto& fields = form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string name(fields[i].name);
    if (!Contains(page.fields, name) && !(before[i] == after[i])) {
      problems.push_back(name + " of another page changed (text " + Quoted(before[i].text) +
                         " -> " + Quoted(after[i].text) + ")");
    }
  }
}

void RandomUse::CheckCalculatorRuns(const Page& page, Problems& problems) const {
  for (const std::string& name : calculatorRuns_) {
    if (name != page.calculator) {
      problems.push_back(name + " ran for an action on the " + page.name + " page");
      return;
    }
  }
}

void RandomUse::CheckTypedText(const Page& page, const Action& a, const std::string& before,
                               Problems& problems) const {
  const TEdit& edit = EditOf(form, a.field);
  // A derived field left enabled by an interrupted run is rewritten by the handler it starts.
  if (page.modes && DerivedField(form, *page.modes) == a.field) return;
  const char16_t key = FilteredKey(page, a.field, before, a.key);
  const std::string& after = edit.Text();
  if (key == 8) {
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
  const std::string volume = EditOf(form, page.volume).Text();
  const std::string mass = EditOf(form, page.mass).Text();
  auto& list = *dynamic_cast<TComboBox*>(form.FindField(page.recomputeList));
  errors.boxes.clear();
  calculatorRuns_.clear();
  list.UserPick(list.ItemIndex());
  if (!errors.boxes.empty()) {
    problems.push_back("computing the page again reported " + Quoted(errors.boxes.front()));
  }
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

void RandomUse::Run(std::uint64_t seed, std::uint64_t actions) {
  ASSERT_TRUE(startBoxes_.empty()) << "the window opened with an error: " << startBoxes_.front();
  const bool trace = std::getenv("RANDOM_USE_TRACE") != nullptr;
  Dice dice(seed);
  std::deque<std::string> recent;  // the actions before a failing one

  for (std::uint64_t number = 1; number <= actions; ++number) {
    const Action action = RandomAction(dice, form);
    const std::string described = Describe(action);
    if (trace)
      std::fprintf(stderr, "%llu: %s\n", static_cast<unsigned long long>(number),
                   described.c_str());
    const Page& page = PageOf(action.field);
    const std::size_t p = PageIndex(page);
    const bool quiet = MustBeQuiet(form, page, action);
    const Snapshot before = Snap(form);
    const auto* targetEdit = dynamic_cast<const TEdit*>(form.FindField(action.field));
    const bool typedIntoOpenEdit = action.kind == Kind::TypeKey && !quiet;
    const std::string textBefore = targetEdit ? targetEdit->Text() : "";

    errors.boxes.clear();
    calculatorRuns_.clear();
    Problems problems;
    try {
      Apply(form, action);
    } catch (const std::exception& e) {
      problems.push_back(std::string("an exception escaped: ") + e.what());
    } catch (...) {
      problems.push_back("an exception of unknown type escaped");
    }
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
    if (failed) {
      resultsSettled_[p] = false;
      if (reachesModes) modesSettled_[p] = false;
    } else if (calculated) {
      resultsSettled_[p] = true;
      if (reachesModes) modesSettled_[p] = true;
    }
    if (page.modes && modesSettled_[p]) CheckModeFields(*page.modes, problems);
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
    recent.push_back(std::to_string(number) + ": " + described);
    if (recent.size() > 12) recent.pop_front();
  }
}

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

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

}  // namespace
