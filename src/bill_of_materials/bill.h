#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bill_of_materials/compute_item.h"
#include "bill_of_materials/item_inputs.h"
#include "bill_of_materials/vat.h"

// The bill of materials ("Спецификация"): rows of inputs with their computed results, the last
// price typed per material or profile, totals and subtotals. A plain value: copy it to keep an
// undo snapshot.

struct BillItem {
  ItemInputs inputs;
  ItemResult result;
};

// Sums over the rows without an error. The cost is the sum of the rows' rounded costs, with no
// rounding of its own, so it always equals the sum of the costs shown in the rows.
struct BillTotals {
  std::int64_t grams = 0;
  std::int64_t costKopecks = 0;
  int rows = 0;           // rows that contribute
  int unpricedRows = 0;   // of those, rows without a price (mass counted, no cost)
  int errorRows = 0;      // rows with an error, which contribute nothing
  bool overflow = false;  // a sum left int64; the sums are then meaningless
};

struct BillSubtotal {
  std::string group;  // GroupName of the rows
  BillTotals totals;
};

class BillOfMaterials {
 public:
  BillOfMaterials() = default;
  // A list as saved: inputs kept exactly (no price memory applied), results recomputed.
  BillOfMaterials(std::vector<ItemInputs> items, std::map<std::string, std::int64_t> lastPrices);

  const std::vector<BillItem>& Items() const { return items_; }
  // Appends a row as saved (as the list constructor takes each): no price memory applied.
  void AppendAsSaved(ItemInputs inputs);
  void Reserve(std::size_t rows) { items_.reserve(rows); }
  std::size_t Size() const { return items_.size(); }

  // Appends a row and returns its index. A row without a price takes the last price set for
  // its group; a row with one makes it the group's last price.
  std::size_t Add(ItemInputs inputs);
  // Replaces a row's inputs as given and recomputes it; a price set becomes the group's last.
  void Replace(std::size_t index, ItemInputs inputs);
  void Remove(std::size_t index);
  // Puts a row back exactly as it was (undo of a removal), at `index` of the resulting list.
  void Insert(std::size_t index, BillItem item);
  // Takes the row out and puts it back at index `to` of the resulting list.
  void Move(std::size_t from, std::size_t to);

  // Last price per tonne, in kopecks, by GroupName.
  const std::map<std::string, std::int64_t>& LastPrices() const { return lastPrices_; }
  std::optional<std::int64_t> LastPrice(const std::string& group) const;
  void SetLastPrices(std::map<std::string, std::int64_t> prices) {
    lastPrices_ = std::move(prices);
  }

  // The tax on the sum, and who sells and who buys (for the printed header; may be empty).
  const VatSettings& Vat() const { return vat_; }
  void SetVat(const VatSettings& vat) { vat_ = vat; }
  const std::string& Supplier() const { return supplier_; }
  const std::string& Customer() const { return customer_; }
  void SetParties(std::string supplier, std::string customer) {
    supplier_ = std::move(supplier);
    customer_ = std::move(customer);
  }

  BillTotals Totals() const;
  // One entry per group, in the order groups first appear; error rows count in their group.
  std::vector<BillSubtotal> Subtotals() const;

  friend bool operator==(const BillOfMaterials& a, const BillOfMaterials& b);

 private:
  void Remember(const ItemInputs& inputs);

  std::vector<BillItem> items_;
  std::map<std::string, std::int64_t> lastPrices_;
  VatSettings vat_;
  std::string supplier_;
  std::string customer_;
};

inline bool operator==(const BillItem& a, const BillItem& b) {
  return a.inputs == b.inputs && a.result == b.result;
}
