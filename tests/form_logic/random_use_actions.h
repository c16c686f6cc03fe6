/*
 * Draws one user action at a time from a seeded engine, renders it as text and performs it on a
 * form. RandomAction picks a page and a field, asks the form what kind of control that is, and
 * fills in only what that kind needs. Describe and Apply both switch on the resulting kind, and
 * Apply finds the control again by name. Item counts and the current selection feed into the draw,
 * so replaying a run needs the same form state as well as the same seed.
 */
#pragma once

// What a user may do to the window, drawn at random from a seed.

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "form_logic/form3.h"
#include "random_use_pages.h"

namespace random_use {

// ---- Actions -------------------------------------------------------------------------------

enum class Kind { TypeKey, Paste, Empty, RewriteSame, Pick, Click };

// Holds the field by name rather than by pointer, so an action is not tied to one form object.
// Members not marked for the current kind keep their defaults and are ignored.
struct Action {
  Kind kind;
  std::string field;
  std::string text;  // Paste
  char16_t key = 0;  // TypeKey
  int index = 0;     // Pick, Click
};

// Printable bytes as they are, the rest as \xNN; long texts cut in the middle.
inline std::string Quoted(const std::string& text) {
  std::string shown;
  // Counts source bytes, not shown characters: 60 escaped bytes take 240 characters.
  const std::size_t limit = 60;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    // Where char is signed, a byte such as 0xD0 would be negative and print as FFFFFFD0; going
    // through unsigned char keeps it to two hex digits.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Quotes and backslashes are escaped too, as \x22 and \x5C, so the surrounding quotes and the
    // escapes stay unambiguous.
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

inline std::string Describe(const Action& a) {
  switch (a.kind) {
    case Kind::TypeKey: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(a.key));
      std::string key = buffer;
      // Only printable ASCII is also shown as a character, since the cast to char would not
      // preserve other code units.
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

// The action must fit the form: the cast results are used directly, so the field must exist and be
// of the type its kind implies. RandomAction ensures this by choosing the kind from the control
// itself.
inline void Apply(TForm3& form, const Action& a) {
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
      // Passes a separate copy, so the argument cannot refer to the text being replaced.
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
  // Gives 0 to n - 1; n must not be zero. Each call consumes one engine value, so adding, removing
  // or reordering calls changes everything a seed produces afterwards.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  // Chance(30) is true for rolls 0 to 29.
  bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }
  // The choices must not be empty. The result refers into the vector, so it must outlive the use.
  template <class T>
  const T& OneOf(const std::vector<T>& choices) {
    return choices[Below(choices.size())];
  }

 private:
  std::mt19937_64 engine_;
};

// The chances apply in turn to what is left: 50% digits, 15% Backspace, 3.5% any UTF-16 unit
// including lone surrogates, and 31.5% from the list.
inline char16_t RandomKey(Dice& dice) {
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
inline std::string PlainNumber(Dice& dice) {
  // Whole part of 0 to 199 in 70% of cases, otherwise up to 99999.
  std::string text = std::to_string(dice.Below(dice.Chance(70) ? 200 : 100000));
  if (dice.Chance(40)) {
    text += ",";
    // One to four digits, which may end in zero, as in "12,50".
    const std::size_t digits = 1 + dice.Below(4);
    for (std::size_t i = 0; i < digits; ++i) text += static_cast<char>('0' + dice.Below(10));
  }
  return text;
}

inline std::string OddNumber(Dice& dice) {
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
    // Exponents run from 0 to 5099, past the decimal range of both double (about 308) and extended
    // (about 4932).
    text += std::to_string(dice.Below(5100));
    return text;
  }
  return dice.OneOf(dice.Chance(50) ? kLimits : kOddForms);
}

// Gives 0 to 11 bytes, control characters and NUL included. With asciiOnly the result is still
// valid UTF-8; without it, it often is not.
inline std::string RandomBytes(Dice& dice, bool asciiOnly) {
  std::string text;
  const std::size_t size = dice.Below(12);
  for (std::size_t i = 0; i < size; ++i) {
    text += static_cast<char>(asciiOnly ? dice.Below(0x80) : dice.Below(0x100));
  }
  return text;
}

inline std::string NonAsciiText(Dice& dice) {
  // clang-format off
  static const std::vector<std::string> kPieces = {
      "ж", "Сталь", "1,5м", "²", "½", "€", "中", "😀", "\xE2\x80\xAF", "٣", "\xEF\xBB\xBF" "1"};
  // clang-format on
  std::string text;
  const std::size_t pieces = 1 + dice.Below(3);
  for (std::size_t i = 0; i < pieces; ++i) text += dice.OneOf(kPieces);
  return text;
}

// The entry with an embedded NUL is built with its length, 3, because a plain literal would end at
// the NUL.
inline std::string InvalidUtf8(Dice& dice) {
  // clang-format off
  static const std::vector<std::string> kBroken = {
      "\x80", "\xFF", "1\xC3", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
      "\xF8\x88\x80\x80\x80", "1,\xD0", "\xD0\xD0", std::string("1\0002", 3), "\xBF\xBF\xBF"};
  // clang-format on
  std::string text = dice.OneOf(kBroken);
  // Half the time the broken bytes follow a valid number instead of starting the text.
  if (dice.Chance(50)) text = PlainNumber(dice) + text;
  return text;
}

inline std::string HugeText(Dice& dice) {
  const std::size_t size = 100000;
  switch (dice.Below(4)) {
    case 0:
      return std::string(size, '9');
    case 1:
      // A nonzero value of 10^-100001, far below the smallest extended number.
      return "0," + std::string(size, '0') + "1";
    case 2:
      return std::string(size, static_cast<char>(0x80));  // all continuation bytes
    default:
      return std::string(size, 'x');
  }
}

inline std::string RandomPasteText(Dice& dice) {
  // The limits are cumulative: 60% plain numbers, 18% odd ones, 7% ASCII bytes, 5% non-ASCII text,
  // 6% broken UTF-8, 1% huge texts and 3% arbitrary bytes.
  const std::size_t roll = dice.Below(100);
  if (roll < 60) return PlainNumber(dice);
  if (roll < 78) return OddNumber(dice);
  if (roll < 85) return RandomBytes(dice, true);
  if (roll < 90) return NonAsciiText(dice);
  if (roll < 96) return InvalidUtf8(dice);
  if (roll < 97) return HugeText(dice);
  return RandomBytes(dice, false);
}

inline Action RandomAction(Dice& dice, const TForm3& form) {
  // Choosing the page first gives every page the same chance, however many fields it has.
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
      // An empty list is treated as having one item, because Below(0) would divide by zero; the
      // pick is then index 0.
      a.index = static_cast<int>(dice.Below(static_cast<std::size_t>(count > 0 ? count : 1)));
    } else if (roll < 80) {
      a.index = list->ItemIndex();
    } else {
      // The smallest int is written as a subtraction because 2147483648 does not fit in a 32-bit
      // int before the minus applies.
      static const std::vector<int> kOutside = {-1, -2, -2147483647 - 1, 2147483647};
      // Half of these picks land on count to count + 2, just past the end.
      a.index = dice.Chance(50) ? count + static_cast<int>(dice.Below(3)) : dice.OneOf(kOutside);
    }
  } else if (const auto* group = dynamic_cast<const TRadioGroup*>(field)) {
    a.kind = Kind::Click;
    const int count = static_cast<int>(group->Items().size());
    // The other 15% click just outside the group, at -1 or at count.
    a.index = dice.Chance(85) ? static_cast<int>(dice.Below(static_cast<std::size_t>(count)))
                              : (dice.Chance(50) ? -1 : count);
  } else {
    // Edits get 45% keys, 37% pastes, 8% emptying and 10% rewriting of their own text.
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

}  // namespace random_use
