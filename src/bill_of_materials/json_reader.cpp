#include "bill_of_materials/json_reader.h"

#include <set>
#include <string>
#include <vector>

#include "foundation/decimal_text.h"

namespace {

using Json = nlohmann::ordered_json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

constexpr std::size_t kMaxDepth = 64;

// Builds the value as the library's own parser does, refusing what the files never hold.
class StrictSax {
 public:
  explicit StrictSax(Json& result) : dom_(result, false) {}

  std::string error;

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) {
    if (value > static_cast<Json::number_unsigned_t>(INT64_MAX)) return Refuse("число слишком велико");
    return dom_.number_unsigned(value);
  }
  bool number_float(Json::number_float_t, const std::string&) {
    return Refuse("ожидалось целое число");
  }
  bool string(std::string& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  bool start_object(std::size_t size) {
    if (!Deeper()) return false;
    names_.emplace_back();
    return dom_.start_object(size);
  }
  bool key(std::string& name) {
    if (!names_.back().insert(name).second) return Refuse("имя «" + name + "» повторяется");
    return dom_.key(name);
  }
  bool end_object() {
    names_.pop_back();
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) {
    if (!Deeper()) return false;
    return dom_.start_array(size);
  }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    // The library counts the byte it stopped at from 1.
    const auto byte = static_cast<std::int64_t>(position > 0 ? position - 1 : 0);
    return Refuse(SyntaxProblem(position) + " (байт " + IntegerText(byte) + ")");
  }

  void SetText(std::string_view text) { text_ = text; }

 private:
  bool Deeper() {
    if (++depth_ > kMaxDepth) return Refuse("слишком глубокая вложенность");
    return true;
  }
  bool Refuse(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }
  std::string SyntaxProblem(std::size_t position) const {
    if (position > text_.size()) return "текст оборван";
    return "ошибка синтаксиса JSON";
  }

  DomParser dom_;
  std::vector<std::set<std::string>> names_;
  std::size_t depth_ = 0;
  std::string_view text_;
};

}  // namespace

Expected<nlohmann::ordered_json> ParseStrictJson(std::string_view text) {
  Json result;
  StrictSax sax(result);
  sax.SetText(text);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &sax,
                                      nlohmann::detail::input_format_t::json, true, false);
  if (!parsed) return Fail(sax.error.empty() ? "ошибка синтаксиса JSON" : sax.error);
  return result;
}
