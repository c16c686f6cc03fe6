/*
 * Holds the rows of a bill together with results computed when a row's inputs come in, so that
 * totals and subtotals add up stored numbers without calculating again. Inputs are first placed in
 * their lists, then computed, then stored as a pair. Add and Replace also update the price memory,
 * which Add reads for a row without a price; rows appended as saved leave it alone.
 */
#include "bill_of_materials/bill.h"

#include <stdexcept>
#include <utility>

namespace {

// Adds into an int64 sum, marking the overflow instead of wrapping.
void AddChecked(std::int64_t& sum, std::int64_t value, bool& overflow) {
  // The builtin stores the wrapped sum even when it overflows, and nothing here resets the flag,
  // so one overflow marks the whole total.
  if (__builtin_add_overflow(sum, value, &sum)) overflow = true;
}

void Accumulate(BillTotals& totals, const BillItem& item) {
  // A row whose cost does not fit has an error although its grams are known, so its mass stays out
  // of the sum too.
  if (!item.result.Ok()) {
    ++totals.errorRows;
    return;
  }
  ++totals.rows;
  AddChecked(totals.grams, item.result.grams, totals.overflow);
  if (item.result.costKopecks) {
    AddChecked(totals.costKopecks, *item.result.costKopecks, totals.overflow);
  } else {
    ++totals.unpricedRows;
  }
}

// A row keeps where its items stand in their lists once its texts name them.
ItemInputs Placed(ItemInputs inputs) {
  // Placing works on a copy: a row that cannot be placed keeps its inputs as given, and
  // ComputeItem turns the failure into the row's error.
  ItemInputs placed = inputs;
  return PlaceItem(placed) ? placed : inputs;
}

void CheckIndex(std::size_t index, std::size_t size) {
  if (index >= size) throw std::out_of_range("bill of materials row");
}

}  // namespace

BillOfMaterials::BillOfMaterials(std::vector<ItemInputs> items,
                                 std::map<std::string, std::int64_t> lastPrices)
    : lastPrices_(std::move(lastPrices)) {
  items_.reserve(items.size());
  for (ItemInputs& inputs : items) AppendAsSaved(std::move(inputs));
}

void BillOfMaterials::AppendAsSaved(ItemInputs inputs) {
  ItemInputs placed = Placed(std::move(inputs));
  ItemResult result = ComputeItem(placed);
  items_.push_back({std::move(placed), std::move(result)});
}

std::size_t BillOfMaterials::Add(ItemInputs given) {
  ItemInputs inputs = Placed(std::move(given));
  // The lookup comes after placing, since the group name is taken from the placed inputs, and
  // before Remember, which then writes the same price back. With 5000000 remembered for the group,
  // an unpriced row gets 5000000.
  if (!inputs.pricePerTonneKopecks) inputs.pricePerTonneKopecks = LastPrice(GroupName(inputs));
  Remember(inputs);
  ItemResult result = ComputeItem(inputs);
  items_.push_back({std::move(inputs), std::move(result)});
  return items_.size() - 1;
}

void BillOfMaterials::Replace(std::size_t index, ItemInputs given) {
  CheckIndex(index, items_.size());
  ItemInputs inputs = Placed(std::move(given));
  // No lookup here, unlike in Add: a row whose price was cleared stays unpriced, and the group's
  // remembered price survives.
  Remember(inputs);
  ItemResult result = ComputeItem(inputs);
  items_[index] = {std::move(inputs), std::move(result)};
}

void BillOfMaterials::Remove(std::size_t index) {
  CheckIndex(index, items_.size());
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void BillOfMaterials::Insert(std::size_t index, BillItem item) {
  // One more than the size, because index == size is valid and appends.
  CheckIndex(index, items_.size() + 1);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

void BillOfMaterials::Move(std::size_t from, std::size_t to) {
  CheckIndex(from, items_.size());
  CheckIndex(to, items_.size());
  BillItem item = std::move(items_[from]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
  // `to` counts in the list without the row: for A B C D, Move(0, 2) leaves B C D, then gives B C
  // A D. The last valid `to` equals the shortened size, which inserts at the end.
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

std::optional<std::int64_t> BillOfMaterials::LastPrice(const std::string& group) const {
  const auto found = lastPrices_.find(group);
  if (found == lastPrices_.end()) return std::nullopt;
  return found->second;
}

void BillOfMaterials::Remember(const ItemInputs& inputs) {
  if (inputs.pricePerTonneKopecks) lastPrices_[GroupName(inputs)] = *inputs.pricePerTonneKopecks;
}

BillTotals BillOfMaterials::Totals() const {
  BillTotals totals;
  for (const BillItem& item : items_) Accumulate(totals, item);
  return totals;
}

std::vector<BillSubtotal> BillOfMaterials::Subtotals() const {
  std::vector<BillSubtotal> subtotals;
  for (const BillItem& item : items_) {
    const std::string group = GroupName(item.inputs);
    BillSubtotal* target = nullptr;
    // A linear search keeps the groups in order of first appearance. The pointer is used before
    // the next emplace_back, which may move the elements.
    for (BillSubtotal& subtotal : subtotals) {
      if (subtotal.group == group) target = &subtotal;
    }
    if (!target) target = &subtotals.emplace_back(BillSubtotal{group, {}});
    Accumulate(target->totals, item);
  }
  return subtotals;
}

bool operator==(const BillOfMaterials& a, const BillOfMaterials& b) {
  return a.items_ == b.items_ && a.lastPrices_ == b.lastPrices_ && a.vat_ == b.vat_ &&
         a.supplier_ == b.supplier_ && a.customer_ == b.customer_;
}
