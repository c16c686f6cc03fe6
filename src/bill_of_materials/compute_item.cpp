#include "bill_of_materials/compute_item.h"

#include <utility>

#include "bill_of_materials/decimal_text.h"
#include "bill_of_materials/row_messages.h"
#include "bill_of_materials/trade_name.h"
#include "form_logic/calc_error.h"
#include "form_logic/calculate_page.h"

namespace {

PageInputs ToPageInputs(const ItemInputs& placed) {
  PageInputs page;
  page.page = placed.page;
  page.family = placed.familyRow;
  page.profile = placed.profileRow;
  page.mode = placed.mode;
  for (const auto& [field, text] : placed.sizes) page.Size(field) = text;
  page.count = placed.count;
  return page;
}

// Why a page with no results shows none: the first empty size the user types, else the count,
// else a size the page derives, else the sizes themselves.
std::string MissingResultText(const ItemInputs& in, const PageResult& result) {
  const PageSpec& page = PageOf(in.page);
  for (FieldId id : page.modes[static_cast<std::size_t>(in.mode)].sources) {
    if (in.Size(id)->empty()) return std::string("Не заполнено поле «") + Field(id).caption + "»";
  }
  if (in.count.empty()) {
    return std::string("Не заполнено поле «") + Field(page.count).caption + "»";
  }
  for (std::size_t slot = 0; slot < page.sizes.size(); ++slot) {
    if (result.sizes[slot].empty()) {
      return std::string("Поле «") + Field(page.sizes[slot]).caption +
             "» не вычисляется из введённых размеров";
    }
  }
  return "Такие размеры не дают детали";
}

// The thousandths of the shown text: the rounded value itself while the general format shows
// all its digits, else the value of the 15 digits shown.
std::optional<std::int64_t> ThousandthsShown(const ShownNumber& shown) {
  constexpr std::int64_t kAllDigitsShown = 1'000'000'000'000'000;
  if (shown.thousandths > -kAllDigitsShown && shown.thousandths < kAllDigitsShown) {
    return shown.thousandths;
  }
  return ShownThousandths(shown.text);
}

std::string NoticeOf(const ItemInputs& placed) {
  if (!placed.firstOfRepeated) return "";
  return "Примечание: «" + placed.profile +
         "» встречается в списке несколько раз; взята первая строка";
}

// The typed sizes by their place among the page's sizes, for a row that computed nothing.
std::array<std::string, kMaxPageSizes> TypedSizes(const ItemInputs& in) {
  std::array<std::string, kMaxPageSizes> sizes;
  const PageSpec& page = PageOf(in.page);
  for (const auto& [field, text] : in.sizes) {
    const int slot = page.SizeSlot(field);
    if (slot >= 0) sizes[static_cast<std::size_t>(slot)] = text;
  }
  return sizes;
}

}  // namespace

ItemResult ComputeItem(const ItemInputs& inputs) {
  ItemResult result;
  if (std::string shape = CheckShape(inputs); !shape.empty()) {
    result.error = std::move(shape);
    return result;
  }
  result.name = TradeName(inputs, TypedSizes(inputs));
  ItemInputs placed = inputs;
  if (const Status place = PlaceItem(placed); !place) {
    result.error = place.Error();
    return result;
  }
  result.notice = NoticeOf(placed);

  PageInputs page = ToPageInputs(placed);
  const PageResult shown = CalculatePage(page);
  if (!shown.error.empty()) {
    result.error = RussianRowError(placed, shown.error);
    return result;
  }
  if (std::string notPositive = NotPositiveError(placed); !notPositive.empty()) {
    result.error = std::move(notPositive);
    return result;
  }
  if (shown.outcome.cleared) {
    result.error = MissingResultText(placed, shown);
    return result;
  }
  result.name = TradeName(placed, shown.sizes);
  result.volume = shown.outcome.volume.text;
  result.mass = shown.outcome.mass.text;
  const std::optional<std::int64_t> grams = ThousandthsShown(shown.outcome.mass);
  if (!grams) {
    result.error = "Масса «" + result.mass + "» не читается как число";
    return result;
  }
  result.grams = *grams;
  if (result.grams < 0) {
    result.error = "Масса получается отрицательной: " + result.mass + " кг";
    return result;
  }

  const PageSpec& spec = PageOf(inputs.page);
  if (spec.Linear()) {
    page.Size(spec.length->id) = "1";
    page.count = "1";
    const PageResult metre = CalculatePage(page);
    if (metre.HasResults()) {
      result.massPerMetre = metre.outcome.mass.text;
      if (const auto gramsPerMetre = ThousandthsShown(metre.outcome.mass)) {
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
