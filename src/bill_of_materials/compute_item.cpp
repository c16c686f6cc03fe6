#include "bill_of_materials/compute_item.h"

#include <utility>

#include "bill_of_materials/row_messages.h"
#include "bill_of_materials/trade_name.h"
#include "form_logic/calc_error.h"
#include "form_logic/calculate_page.h"
#include "foundation/decimal_text.h"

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
  const PageInfo& page = PageOf(in.page);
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

}  // namespace

ItemResult ComputeItem(const ItemInputs& inputs) {
  ItemResult result;
  const auto fail = [&](std::string error) {
    result.error = std::move(error);
    return result;
  };
  if (const Status shape = CheckShape(inputs); !shape) return fail(shape.Error());
  // Rows of the window and of saved lists know their places; others are placed by name.
  ItemInputs byName;
  const bool known = IsPlaced(inputs);
  if (!known) {
    byName = inputs;
    if (const Status place = PlaceItem(byName); !place) return fail(place.Error());
  }
  const ItemInputs& placed = known ? inputs : byName;
  result.notice = NoticeOf(placed);

  const PageInputs page = ToPageInputs(placed);
  PageResult shown = CalculatePage(page);
  if (!shown.error.empty()) {
    // The sizes of one piece computing, the count is what made the number too large.
    PageInputs onePiece = page;
    onePiece.count = "1";
    const bool countMakesItTooLarge = page.count != "1" && CalculatePage(onePiece).error.empty();
    return fail(RussianRowError(placed, shown.error, countMakesItTooLarge));
  }
  if (const Status positive = CheckPositive(placed); !positive) return fail(positive.Error());
  if (shown.outcome.cleared) return fail(MissingResultText(placed, shown));
  const std::optional<std::int64_t> grams = ThousandthsShown(shown.outcome.mass);
  if (!grams) return fail("Масса «" + shown.outcome.mass.text + "» не читается как число");
  if (*grams < 0) return fail("Масса получается отрицательной: " + shown.outcome.mass.text + " кг");
  result.grams = *grams;
  const PageInfo& info = PageOf(inputs.page);
  if (info.modeGroup) {
    const FieldId derived = info.modes[static_cast<std::size_t>(placed.mode)].derived[0];
    result.derivedSize = shown.sizes[static_cast<std::size_t>(info.SizeSlot(derived))];
  }

  if (info.Linear()) {
    PageResult metre = RecalculatePage(page, shown, "1", "1");
    if (metre.HasResults()) {
      result.massPerMetre = std::move(metre.outcome.mass.text);
      if (const auto gramsPerMetre =
              ThousandthsShown({result.massPerMetre, metre.outcome.mass.thousandths})) {
        if (const auto metres = MetresPerTonneThousandths(*gramsPerMetre)) {
          result.metresPerTonne = FixedText(*metres, 3);
        }
      }
    }
  }
  result.volume = std::move(shown.outcome.volume.text);
  result.mass = std::move(shown.outcome.mass.text);

  if (inputs.pricePerTonneKopecks) {
    result.costKopecks = RowCostKopecks(result.grams, *inputs.pricePerTonneKopecks);
    if (!result.costKopecks) result.error = "Стоимость строки слишком велика";
  }
  return result;
}
