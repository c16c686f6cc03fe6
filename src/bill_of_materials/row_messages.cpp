#include "bill_of_materials/row_messages.h"

#include <optional>
#include <vector>

#include "bill_of_materials/sizes_text.h"
#include "form_logic/calc_error.h"
#include "form_logic/numbers.h"

namespace {

constexpr std::string_view kNotANumberHead = "'";
constexpr std::string_view kNotANumberTail = "' is not a valid floating point value";

// The typed fields in the order the page reads them: the mode's sizes, then the count.
std::vector<std::pair<FieldId, const std::string*>> TypedFields(const ItemInputs& inputs) {
  const PageInfo& page = PageOf(inputs.page);
  std::vector<std::pair<FieldId, const std::string*>> fields;
  for (FieldId id : page.sizes) {
    if (const std::string* text = inputs.Size(id)) fields.emplace_back(id, text);
  }
  fields.emplace_back(page.count, &inputs.count);
  return fields;
}

// The value of a text, or nothing when it is no number.
std::optional<Extended> ValueOf(const std::string& text) {
  try {
    return ConvertText(text);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

std::string Named(FieldId field) { return PlainCaption(field); }

}  // namespace

std::string RussianRowError(const ItemInputs& inputs, const std::string& coreMessage,
                            bool countMakesItTooLarge) {
  const bool notANumber = coreMessage.size() >= kNotANumberHead.size() + kNotANumberTail.size() &&
                          coreMessage.compare(0, kNotANumberHead.size(), kNotANumberHead) == 0 &&
                          coreMessage.compare(coreMessage.size() - kNotANumberTail.size(),
                                              kNotANumberTail.size(), kNotANumberTail) == 0;
  if (notANumber) {
    const std::string text =
        coreMessage.substr(kNotANumberHead.size(),
                           coreMessage.size() - kNotANumberHead.size() - kNotANumberTail.size());
    for (const auto& [field, typed] : TypedFields(inputs)) {
      if (*typed == text && !ValueOf(text)) return Named(field) + ": «" + text + "» — не число";
    }
    return "Размер «" + text + "» — не число";
  }
  const bool tooLarge =
      coreMessage == "Invalid floating point operation" || coreMessage == "Floating point overflow";
  if (tooLarge && countMakesItTooLarge) {
    return Named(PageOf(inputs.page).count) + ": «" + inputs.count + "» — слишком большое число";
  }
  if (coreMessage == "Invalid floating point operation") {
    return "Размеры дают недопустимое значение (слишком большое или неопределённое)";
  }
  if (coreMessage == "Floating point overflow") return "Размеры дают слишком большое число";
  return ErrorBoxText(coreMessage);
}

namespace {

// Whether a plain decimal text (spaces, a sign, digits and one comma) is above zero, read off
// its sign and digits; other texts (exponents, which may reach zero, or no number at all) are
// left to the conversion.
std::optional<bool> PositiveByItsDigits(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool nonZero = false;
  bool comma = false;
  std::size_t marks = 0;
  for (; i < text.size() && text[i] != ' '; ++i, ++marks) {
    const char c = text[i];
    if (c == ',' && !comma) {
      comma = true;
    } else if (c >= '0' && c <= '9') {
      nonZero = nonZero || c != '0';
    } else {
      return std::nullopt;
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size() || marks == 0) return std::nullopt;
  return nonZero && !negative;
}

}  // namespace

Status CheckPositive(const ItemInputs& inputs) {
  // The sizes in page order, then the count, as the page reads them. Plain decimals are judged
  // by their digits; only other texts are converted.
  const PageInfo& page = PageOf(inputs.page);
  const auto notPositive = [](const std::string& typed) -> std::optional<bool> {
    if (typed.empty()) return false;
    if (const std::optional<bool> positive = PositiveByItsDigits(typed)) return !*positive;
    const std::optional<Extended> value = ValueOf(typed);
    if (!value) return std::nullopt;  // no number: the page says so itself
    return !(*value > 0);
  };
  const auto refusal = [](FieldId field, const std::string& typed) -> Status {
    return Fail(Named(field) + ": «" + typed + "» — должно быть больше нуля");
  };
  for (FieldId field : page.sizes) {
    const std::string* typed = inputs.Size(field);
    if (!typed) continue;
    const std::optional<bool> refused = notPositive(*typed);
    if (!refused) return Success();
    if (*refused) return refusal(field, *typed);
  }
  const std::optional<bool> refused = notPositive(inputs.count);
  return refused && *refused ? refusal(page.count, inputs.count) : Success();
}
