#include "bill_of_materials/compute_item.h"

#include <utility>
#include <vector>

#include "bill_of_materials/decimal_text.h"
#include "form_logic/form3.h"

namespace {

// Routes the error boxes into a list while it lives, then puts the previous reporter back.
class BoxCollector {
 public:
  BoxCollector()
      : previous_(SetErrorReporter([this](const std::string& box) { boxes.push_back(box); })) {}
  ~BoxCollector() { SetErrorReporter(std::move(previous_)); }
  BoxCollector(const BoxCollector&) = delete;
  BoxCollector& operator=(const BoxCollector&) = delete;

  std::vector<std::string> boxes;

 private:
  ErrorReporter previous_;
};

template <class Field>
Field& FieldOf(TForm3& form, const char* name) {
  return dynamic_cast<Field&>(*form.FindField(name));
}

// Picks the item with that text; false when the list has none.
bool PickByText(TComboBox& list, const std::string& text) {
  for (int i = 0; i < list.ItemCount(); ++i) {
    if (list.Items()[static_cast<std::size_t>(i)] == text) {
      list.UserPick(i);
      return true;
    }
  }
  return false;
}

std::string UnknownProfileText(Page page, const std::string& profile) {
  if (HasMaterialList(page)) return "Нет такого материала: " + profile;
  if (page == Page::Rebar) return "Нет такого номера профиля: " + profile;
  return "Нет такой марки: " + profile;
}

// Why a page with no results shows none: the first empty field the user types, else a field
// the page derives, else the sizes themselves.
std::string MissingResultText(TForm3& form, const PageInfo& info, const ItemInputs& inputs) {
  for (const char* name : info.modeSources[static_cast<std::size_t>(inputs.mode)]) {
    if (FieldOf<TEdit>(form, name).Empty()) {
      return std::string("Не заполнено поле «") + info.Size(name)->caption + "»";
    }
  }
  if (FieldOf<TEdit>(form, info.count.name).Empty()) {
    return std::string("Не заполнено поле «") + info.count.caption + "»";
  }
  for (const SizeField& size : info.sizes) {
    if (FieldOf<TEdit>(form, size.name).Empty()) {
      return std::string("Поле «") + size.caption + "» не вычисляется из введённых размеров";
    }
  }
  return "Такие размеры не дают детали";
}

struct PageOutcome {
  std::string error;
  std::string volume;
  std::string mass;
};

PageOutcome RunPage(const ItemInputs& inputs) {
  const std::string shape = CheckShape(inputs);
  if (!shape.empty()) return {shape, "", ""};
  const PageInfo& info = InfoOf(inputs.page);

  BoxCollector collector;
  TForm3 form;
  form.Activate();
  if (info.familyField && !PickByText(FieldOf<TComboBox>(form, info.familyField), inputs.family)) {
    return {"Нет такого типа профиля: " + inputs.family, "", ""};
  }
  if (!PickByText(FieldOf<TComboBox>(form, info.profileField), inputs.profile)) {
    return {UnknownProfileText(inputs.page, inputs.profile), "", ""};
  }
  if (info.radioGroup) FieldOf<TRadioGroup>(form, info.radioGroup).UserClick(inputs.mode);
  // Emptying the count and the sources first keeps every calculator at its emptiness test until
  // the last field is typed, so no box comes from a mix of new texts and the window's defaults.
  const auto& sources = info.modeSources[static_cast<std::size_t>(inputs.mode)];
  TEdit& count = FieldOf<TEdit>(form, info.count.name);
  count.UserSetText("");
  for (const char* name : sources) FieldOf<TEdit>(form, name).UserSetText("");
  for (const char* name : sources) FieldOf<TEdit>(form, name).UserSetText(*inputs.Size(name));
  count.UserSetText(inputs.count);

  PageOutcome outcome{"", FieldOf<TEdit>(form, info.volumeField).Text(),
                      FieldOf<TEdit>(form, info.massField).Text()};
  if (!collector.boxes.empty()) {
    outcome.error = collector.boxes.front();
  } else if (outcome.volume.empty() || outcome.mass.empty()) {
    outcome.error = MissingResultText(form, info, inputs);
  }
  return outcome;
}

}  // namespace

ItemResult ComputeItem(const ItemInputs& inputs) {
  ItemResult result;
  PageOutcome outcome = RunPage(inputs);
  if (!outcome.error.empty()) {
    result.error = std::move(outcome.error);
    return result;
  }
  result.volume = std::move(outcome.volume);
  result.mass = std::move(outcome.mass);
  const std::optional<std::int64_t> grams = ShownThousandths(result.mass);
  if (!grams) {
    result.error = "Масса «" + result.mass + "» не читается как число";
    return result;
  }
  result.grams = *grams;

  const PageInfo& info = InfoOf(inputs.page);
  if (info.Linear()) {
    ItemInputs oneMetre = inputs;
    for (auto& [field, text] : oneMetre.sizes) {
      if (field == info.lengthField) text = "1";
    }
    oneMetre.count = "1";
    const PageOutcome metre = RunPage(oneMetre);
    if (metre.error.empty()) {
      result.massPerMetre = metre.mass;
      if (const auto gramsPerMetre = ShownThousandths(metre.mass)) {
        if (const auto metres = MetresPerTonneThousandths(*gramsPerMetre)) {
          result.metresPerTonne = FixedText(*metres, 3);
        }
      }
    }
  }

  if (inputs.pricePerTonneKopecks) {
    result.costKopecks = RowCostKopecks(result.grams, *inputs.pricePerTonneKopecks);
    if (!result.costKopecks) result.error = "Стоимость строки слишком велика";
  }
  return result;
}
