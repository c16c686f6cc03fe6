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
  const PageSpec& page = PageOf(inputs.page);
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

std::string RussianRowError(const ItemInputs& inputs, const std::string& coreMessage) {
  const bool notANumber =
      coreMessage.size() >= kNotANumberHead.size() + kNotANumberTail.size() &&
      coreMessage.compare(0, kNotANumberHead.size(), kNotANumberHead) == 0 &&
      coreMessage.compare(coreMessage.size() - kNotANumberTail.size(), kNotANumberTail.size(),
                          kNotANumberTail) == 0;
  if (notANumber) {
    const std::string text =
        coreMessage.substr(kNotANumberHead.size(),
                           coreMessage.size() - kNotANumberHead.size() - kNotANumberTail.size());
    for (const auto& [field, typed] : TypedFields(inputs)) {
      if (*typed == text && !ValueOf(text)) return Named(field) + ": «" + text + "» — не число";
    }
    return "Размер «" + text + "» — не число";
  }
  if (coreMessage == "Invalid floating point operation") {
    return "Размеры дают недопустимое значение (слишком большое или неопределённое)";
  }
  if (coreMessage == "Floating point overflow") return "Размеры дают слишком большое число";
  return ErrorBoxText(coreMessage);
}

std::string NotPositiveError(const ItemInputs& inputs) {
  for (const auto& [field, typed] : TypedFields(inputs)) {
    if (typed->empty()) continue;
    const std::optional<Extended> value = ValueOf(*typed);
    if (!value) return "";
    if (!(*value > 0)) return Named(field) + ": «" + *typed + "» — должно быть больше нуля";
  }
  return "";
}
