/*
 * Reads JSON text into a tree of JsonValue by recursive descent and quotes text for writing it.
 * Parser moves a single position through the text: Value looks at one character and hands over to
 * the method for that kind, and Object and Array call back into Value for what they hold. Each
 * parsing method returns false on a problem, and its callers pass that straight up. Document turns
 * the recorded message and byte position into the error text.
 */
#include "bill_of_materials/json_value.h"

#include <limits>

#include "bill_of_materials/decimal_text.h"

namespace {

// The outermost value has depth 0 and each object or array adds 1, so a value inside 32 containers
// is read and one inside 33 is refused. This bounds the recursion and with it the stack.
constexpr int kMaxDepth = 32;

// Holds only a view of the text, which must outlive the parser. The position and the recorded
// failure are never reset, so one parser reads one document.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document(std::string& error) {
    // Skips a UTF-8 byte order mark. Positions in messages still count from the very start of the
    // text, so the mark's three bytes are included.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    JsonValue value;
    if (Value(value, 0)) {
      SkipSpace();
      // Only white space may follow the value: "1 2" parses the 1 and then fails on the 2.
      if (pos_ == text_.size()) return value;
      Fail("лишний текст после данных");
    }
    error = message_ + " (байт " + IntegerText(static_cast<std::int64_t>(failPos_)) + ")";
    return std::nullopt;
  }

 private:
  // Keeps only the first message and its position, so a later call cannot hide the original cause.
  // Returning false lets callers report and leave in one statement.
  bool Fail(const char* what) {
    if (message_.empty()) {
      message_ = what;
      failPos_ = pos_;
    }
    return false;
  }

  void SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  // Checks only the word's own characters. In "truex" the word true is taken, and the x is refused
  // by whoever reads on.
  bool Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return Fail("неизвестное слово");
    pos_ += word.size();
    return true;
  }

  // Expects a freshly made value: for null no kind is set, so the value keeps the kind it was
  // created with.
  bool Value(JsonValue& value, int depth) {
    if (depth > kMaxDepth) return Fail("слишком глубокая вложенность");
    SkipSpace();
    if (pos_ >= text_.size()) return Fail("текст оборван");
    const char c = text_[pos_];
    if (c == '{') return Object(value, depth);
    if (c == '[') return Array(value, depth);
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      return String(value.string);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Integer(value);
    if (c == 't' || c == 'f') {
      value.kind = JsonValue::Kind::Bool;
      value.boolean = c == 't';
      return Literal(c == 't' ? "true" : "false");
    }
    if (c == 'n') return Literal("null");
    return Fail("ожидалось значение");
  }

  // Called with the position on the opening brace. The empty object is handled before the loop,
  // because the loop insists on a name.
  bool Object(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::Object;
    ++pos_;
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      return true;
    }
    while (true) {
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("ожидалось имя в кавычках");
      std::string name;
      if (!String(name)) return false;
      // A repeated name is an error, not an overwrite, so Member has just one possible answer for
      // a parsed object.
      if (value.Member(name)) return Fail("имя повторяется");
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("ожидалось «:»");
      ++pos_;
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      value.object.emplace_back(std::move(name), std::move(member));
      SkipSpace();
      // After a comma the loop demands another quoted name, so a trailing comma as in {"a":1,} is
      // refused.
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        return true;
      }
      return Fail("ожидалось «,» или «}»");
    }
  }

  bool Array(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::Array;
    ++pos_;
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      return true;
    }
    while (true) {
      JsonValue element;
      // A comma must be followed by a value, so [1,] fails at the closing bracket. The empty array
      // has already returned above.
      if (!Value(element, depth + 1)) return false;
      value.array.push_back(std::move(element));
      SkipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return true;
      }
      return Fail("ожидалось «,» или «]»");
    }
  }

  bool Integer(JsonValue& value) {
    value.kind = JsonValue::Kind::Integer;
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    const std::size_t start = pos_;
    // The wide type leaves room for one more digit beyond the 64-bit limit, so the check inside
    // the loop runs before anything can overflow, however many digits follow.
    __int128 magnitude = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      magnitude = magnitude * 10 + (text_[pos_] - '0');
      // Allows one more than the largest int64, because the smallest one, -9223372036854775808,
      // has that magnitude. Without a minus sign the same digits are refused after the loop.
      if (magnitude > __int128{std::numeric_limits<std::int64_t>::max()} + 1) {
        return Fail("число слишком велико");
      }
      ++pos_;
    }
    if (pos_ == start) return Fail("ожидалась цифра");
    // A lone 0 is accepted, and so is -0, which becomes 0; 012 is refused.
    if (text_[start] == '0' && pos_ - start > 1) return Fail("число с ведущим нулём");
    // The digits before a fraction or exponent have been read by now; this gives 1.5 a message
    // about whole numbers instead of one about stray text.
    if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E')) {
      return Fail("ожидалось целое число");
    }
    const __int128 signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int64_t>::max()) return Fail("число слишком велико");
    value.integer = static_cast<std::int64_t>(signedValue);
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Makes sure four characters remain before reading any, then builds the number digit by digit:
  // "20AC" gives 0x20AC.
  bool Hex4(unsigned& unit) {
    if (pos_ + 4 > text_.size()) return Fail("текст оборван");
    unit = 0;
    for (int k = 0; k < 4; ++k) {
      const int digit = HexDigit(text_[pos_++]);
      if (digit < 0) return Fail("неверная escape-последовательность \\u");
      unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return true;
  }

  // Splits the code into groups of six bits from the low end, with the lead byte telling the
  // length: 0x20AC becomes E2 82 AC. Callers must not pass surrogates; Escape has refused or
  // combined them by then.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Entered with the position just after the backslash. Appends the decoded character to out,
  // which may already hold the start of the string.
  bool Escape(std::string& out) {
    if (pos_ >= text_.size()) return Fail("текст оборван");
    const char c = text_[pos_++];
    switch (c) {
      case '"':
        out += '"';
        return true;
      case '\\':
        out += '\\';
        return true;
      case '/':
        out += '/';
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return Fail("неверная escape-последовательность");
    }
    unsigned unit = 0;
    if (!Hex4(unit)) return false;
    // A second half is valid only straight after a first half, where it is read below, so meeting
    // one here means its partner is missing.
    if (unit >= 0xDC00 && unit <= 0xDFFF) return Fail("одиночная вторая половина суррогатной пары");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      unsigned low = 0;
      if (text_.substr(pos_, 2) != "\\u") return Fail("нет второй половины суррогатной пары");
      pos_ += 2;
      if (!Hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("нет второй половины суррогатной пары");
      // Each half carries ten bits above its base: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, unit);
    return true;
  }

  // Length of the valid UTF-8 sequence at pos_, or 0.
  std::size_t Utf8Length() const {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text_[pos_ + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned code = 0;
    // C0 and C1 could only start overlong forms, and bytes from F5 up would exceed 0x10FFFF, so
    // neither they nor a stray continuation byte counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07u;
    } else {
      return 0;
    }
    if (pos_ + length > text_.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(k) & 0xC0) != 0x80) return 0;
      code = (code << 6) | (byte(k) & 0x3Fu);
    }
    // Refuses codes written longer than needed, such as E0 80 80, which decodes to 0, below the
    // 0x800 a three-byte form must reach. Encoded surrogates such as ED A0 80 are refused as well.
    const unsigned minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
  }

  // Starts on the opening quote and ends just past the closing one. Text is appended to out, so
  // callers pass an empty string; after a failure out may hold the part read so far.
  bool String(std::string& out) {
    ++pos_;  // opening quote
    while (true) {
      if (pos_ >= text_.size()) return Fail("текст оборван внутри строки");
      // Read as unsigned, since with a signed char the bytes of UTF-8 letters would be negative
      // and be taken for control characters.
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        ++pos_;
        if (!Escape(out)) return false;
      } else if (c < 0x20) {
        return Fail("управляющий символ в строке");
      } else if (c < 0x80) {
        out += static_cast<char>(c);
        ++pos_;
      } else {
        const std::size_t length = Utf8Length();
        if (length == 0) return Fail("неверная кодировка UTF-8");
        out.append(text_.substr(pos_, length));
        pos_ += length;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string message_;
  std::size_t failPos_ = 0;
};

}  // namespace

// Searches in file order and returns null when the name is absent. The pointer leads into this
// value and holds until its members change.
const JsonValue* JsonValue::Member(std::string_view name) const {
  for (const auto& [key, value] : object) {
    if (key == name) return &value;
  }
  return nullptr;
}

// The error text is written only on failure; after a success it keeps whatever it held.
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error) {
  return Parser(text).Document(error);
}

// Escapes what JSON does not allow raw in a string. Bytes from 0x80 up are copied without a check,
// so the result is valid UTF-8 only if the text was.
std::string JsonQuoted(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}
