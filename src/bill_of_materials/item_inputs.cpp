#include "bill_of_materials/item_inputs.h"

#include "bill_of_materials/decimal_text.h"
#include "form_logic/form3.h"

namespace {

std::string SelectedText(const TForm3& form, const char* name) {
  if (!name) return "";
  const auto* list = dynamic_cast<const TComboBox*>(form.FindField(name));
  if (!list || list->ItemIndex() < 0) return "";
  return list->Items()[static_cast<std::size_t>(list->ItemIndex())];
}

std::string TextOf(const TForm3& form, const char* name) {
  const auto* edit = dynamic_cast<const TEdit*>(form.FindField(name));
  return edit ? edit->Text() : "";
}

}  // namespace

const std::string* ItemInputs::Size(std::string_view name) const {
  for (const auto& [field, text] : sizes) {
    if (field == name) return &text;
  }
  return nullptr;
}

ItemInputs CaptureInputs(const TForm3& form, Page page) {
  const PageInfo& info = InfoOf(page);
  ItemInputs inputs;
  inputs.page = page;
  inputs.profile = SelectedText(form, info.profileField);
  inputs.family = SelectedText(form, info.familyField);
  if (info.radioGroup) {
    const auto* group = dynamic_cast<const TRadioGroup*>(form.FindField(info.radioGroup));
    inputs.mode = group ? group->ItemIndex() : 0;
  }
  if (inputs.mode >= 0 && inputs.mode < info.ModeCount()) {
    for (const char* name : info.modeSources[static_cast<std::size_t>(inputs.mode)]) {
      inputs.sizes.emplace_back(name, TextOf(form, name));
    }
  }
  inputs.count = TextOf(form, info.count.name);
  return inputs;
}

std::string GroupName(const ItemInputs& inputs) {
  switch (inputs.page) {
    case Page::Rebar:
      return "Арматура №" + inputs.profile;
    case Page::Channel:
      return "Швеллер " + inputs.profile;
    case Page::IBeam:
      return "Двутавр " + inputs.profile + " (" + inputs.family + ")";
    default:
      return inputs.profile;
  }
}

std::string CheckShape(const ItemInputs& inputs) {
  const auto pageIndex = static_cast<int>(inputs.page);
  if (pageIndex < 0 || pageIndex >= kPageCount) return "Нет такой страницы";
  const PageInfo& info = InfoOf(inputs.page);
  if (inputs.mode < 0 || inputs.mode >= info.ModeCount()) {
    return "Нет такого способа задания размеров: " + IntegerText(inputs.mode);
  }
  const auto& sources = info.modeSources[static_cast<std::size_t>(inputs.mode)];
  for (const auto& [field, text] : inputs.sizes) {
    bool known = false;
    for (const char* name : sources) known = known || field == name;
    if (!known) return "Размер «" + field + "» не задаётся на этой странице в этом способе";
  }
  for (const char* name : sources) {
    int seen = 0;
    for (const auto& size : inputs.sizes) seen += size.first == name ? 1 : 0;
    if (seen != 1) {
      return std::string("Размер «") + info.Size(name)->caption +
             (seen == 0 ? "» не указан" : "» указан дважды");
    }
  }
  return "";
}
