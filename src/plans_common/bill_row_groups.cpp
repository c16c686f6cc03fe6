/*
 * Turns what was typed in the bill's rows into values that can be grouped and cut: counts,
 * lengths, one price for a group, and placed inputs. Lengths stay in whole tenths of a millimetre,
 * so nothing is rounded on the way in or out. GroupBillRows() keys rows by PlacedOrAsTyped() and
 * calls SettledPrice() once its groups are complete.
 */
#include "plans_common/bill_row_groups.h"

#include "cutting_plan/length_text.h"
#include "foundation/decimal_text.h"
#include "foundation/text_trim.h"

namespace {

constexpr Tenths kTenthsPerMetre = 10'000;
constexpr Tenths kMaxMetres = 1'000'000;
constexpr int kTenthsDigits = 4;  // decimals of a metre that make tenths of a millimetre

bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string PriceText(std::int64_t kopecks) { return GroupedMoneyText(kopecks) + " руб/т"; }

}  // namespace

Expected<std::int64_t> PieceCount(const std::string& text) {
  const std::optional<std::int64_t> count = ParseWholeCount(text);
  if (!count || *count <= 0) {
    return Fail("Количество «" + text + "» должно быть целым числом больше нуля");
  }
  return *count;
}

// Unpriced rows are passed over and do not count as differing: none, 500, 700 gives 500 with a
// notice naming the second row. With no priced row, both fields stay empty.
RowsPrice SettledPrice(const BillOfMaterials& bill, const std::vector<std::size_t>& rows) {
  RowsPrice settled;
  std::optional<std::size_t> pricedRow;
  bool differ = false;
  for (std::size_t row : rows) {
    const auto& price = bill.Items()[row].inputs.pricePerTonneKopecks;
    if (!price) continue;
    if (!pricedRow) {
      pricedRow = row;
      settled.pricePerTonneKopecks = price;
    } else if (*price != *settled.pricePerTonneKopecks) {
      differ = true;
    }
  }
  if (differ) {
    settled.notice = "У строк группы разные цены; взята цена строки " +
                     IntegerText(static_cast<std::int64_t>(*pricedRow) + 1) + ": " +
                     PriceText(*settled.pricePerTonneKopecks);
  }
  return settled;
}

Expected<Tenths> MetresToTenths(std::string_view metres) {
  const std::string shown(metres);
  const std::string_view text = Trimmed(metres);
  // Only the first comma splits the text; a second one falls into the fraction and fails the digit
  // test. One side may be empty, so "6," and ",5" pass.
  const std::size_t comma = text.find(',');
  const std::string_view whole = text.substr(0, comma);
  const std::string_view fraction =
      comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  bool plain = !whole.empty() || !fraction.empty();
  for (char c : whole) plain = plain && Digit(c);
  for (char c : fraction) plain = plain && Digit(c);
  if (!plain) {
    return Fail("Длина «" + shown +
                "» м: нужно десятичное число без знака и порядка, например 1,45");
  }
  Tenths value = 0;
  for (char c : whole) {
    value = value * 10 + (c - '0');
    // Checked at each digit, so that a long run of digits cannot overflow `value`.
    if (value > kMaxMetres) return Fail("Длина «" + shown + "» м слишком велика");
  }
  value *= kTenthsPerMetre;
  Tenths unit = kTenthsPerMetre;
  // "1,45" gives 10000 + 4 * 1000 + 5 * 100 = 14500. Zeros past the fourth decimal are accepted.
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    const int digit = fraction[i] - '0';
    if (i >= kTenthsDigits) {
      if (digit != 0) {
        return Fail("Длина «" + shown +
                    "» м не кратна десятой доле миллиметра: не больше четырёх знаков после "
                    "запятой");
      }
      continue;
    }
    unit /= 10;
    value += digit * unit;
  }
  if (value <= 0) return Fail("Длина «" + shown + "» м должна быть больше нуля");
  // Catches a fraction on top of the largest whole part, such as "1000000,5".
  if (value > kMaxMetres * kTenthsPerMetre) return Fail("Длина «" + shown + "» м слишком велика");
  return value;
}

std::string TenthsToMetresText(Tenths length) {
  // 60000 goes from "6,0000" to "6," to "6"; the comma stops the loop before zeros of the whole
  // part, so 100000 gives "10".
  std::string text = FixedText(length, kTenthsDigits);
  while (text.back() == '0') text.pop_back();
  if (text.back() == ',') text.pop_back();
  return text;
}

ItemInputs PlacedOrAsTyped(const ItemInputs& typed) {
  ItemInputs placed = typed;
  // Going back to `typed` drops whatever a failed step may have changed in `placed`.
  if (!CheckShape(placed).Ok() || !PlaceItem(placed).Ok()) placed = typed;
  return placed;
}
