#include "bill_of_materials/json_reader.h"

#include <set>
#include <string>
#include <vector>

#include "foundation/decimal_text.h"
#include "foundation/text_encoding.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxDepth = 64;

// Builds the value from the parser's events, refusing what the files never hold: repeated
// names, fractions, numbers past int64 and nesting deep enough to exhaust the stack later.
class StrictSax final : public nlohmann::json_sax<Json> {
 public:
  explicit StrictSax(std::string_view text) : text_(text) {}

  Json& Result() { return result_; }
  const std::string& Error() const { return error_; }

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override {
    if (value > static_cast<number_unsigned_t>(INT64_MAX)) return Refuse("число слишком велико");
    return Put(value);
  }
  bool number_float(number_float_t, const string_t&) override {
    return Refuse("ожидалось целое число");
  }
  bool string(string_t& value) override {
    if (!TextOnly(value, "в значении поля «" + key_ + "»")) return false;
    return Put(value);
  }
  bool binary(binary_t& value) override { return Put(value); }
  bool start_object(std::size_t) override {
    if (!Deeper()) return false;
    names_.emplace_back();
    return Open(Json::object());
  }
  bool key(string_t& name) override {
    if (!TextOnly(name, "в имени поля")) return false;
    if (!names_.back().insert(name).second) return Refuse("имя «" + name + "» повторяется");
    key_ = name;
    return true;
  }
  bool end_object() override {
    names_.pop_back();
    return Close();
  }
  bool start_array(std::size_t) override {
    if (!Deeper()) return false;
    return Open(Json::array());
  }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const Json::exception& error) override {
    // The library counts the byte it stopped at from 1.
    const auto byte = static_cast<std::int64_t>(position > 0 ? position - 1 : 0);
    return Refuse(SyntaxProblem(position, error.what()) + " (байт " + IntegerText(byte) + ")");
  }

 private:
  // Places a value where the text has it: the whole value, the next item of the open array,
  // or the member of the open object under the last name.
  Json* Place(Json value) {
    if (open_.empty()) {
      result_ = std::move(value);
      return &result_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    Json& member = parent[key_];
    member = std::move(value);
    return &member;
  }
  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }
  // Only the innermost open value grows, so the pointers to those around it stay valid.
  bool Open(Json value) {
    open_.push_back(Place(std::move(value)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    --depth_;
    return true;
  }
  bool Deeper() {
    if (++depth_ > kMaxDepth) return Refuse("слишком глубокая вложенность");
    return true;
  }
  bool Refuse(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
  }
  // The library's own words on what it met, in Russian.
  std::string SyntaxProblem(std::size_t position, std::string_view what) const {
    if (position > text_.size()) return "текст оборван";
    if (what.find("ill-formed UTF-8") != std::string_view::npos) {
      return "байт не в кодировке UTF-8 внутри строки";
    }
    if (what.find("surrogate") != std::string_view::npos) {
      return "в записи \\uXXXX половина суррогатной пары без второй";
    }
    if (what.find("control character") != std::string_view::npos) {
      return "управляющий символ внутри строки (табуляцию и перевод строки записывают как \\t "
             "и \\n)";
    }
    return "ошибка синтаксиса JSON";
  }
  // Texts hold no control characters but tab and line ends, however they were written.
  bool TextOnly(const std::string& text, const std::string& where) {
    const std::size_t control = FindControlCharacter(text);
    if (control == std::string::npos) return true;
    return Refuse(where + " " + NonTextCharacterName(text, control));
  }

  std::string_view text_;
  std::string error_;
  Json result_;
  std::vector<Json*> open_;
  std::string key_;
  std::vector<std::set<std::string>> names_;
  std::size_t depth_ = 0;
};

}  // namespace

Expected<nlohmann::ordered_json> ParseStrictJson(std::string_view bytes) {
  const Expected<std::string> decoded = DecodeTextFile(bytes, TextEncodings::Utf8Only);
  if (!decoded) return Fail(decoded.Error());
  const std::string& text = *decoded;
  StrictSax sax(text);
  const bool parsed =
      Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json, true, false);
  if (!parsed) return Fail(sax.Error().empty() ? "ошибка синтаксиса JSON" : sax.Error());
  return std::move(sax.Result());
}
