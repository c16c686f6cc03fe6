#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bill_of_materials/bill.h"
#include "cutting_plan/cut_model.h"

// The steps that gather the bill's rows into cutting jobs, alike for bars and sheets.

// A length typed in metres ("1,45") in tenths of a millimetre, exactly: digits with at most one
// decimal comma, positive, a whole number of tenths of a millimetre (at most four decimals
// that are not zero), at most 1000 km. Fails with a Russian reason.
Expected<Tenths> MetresToTenths(std::string_view metres);
// The length in metres as the page takes it: 60000 is "6", 14505 is "1,4505".
std::string TenthsToMetresText(Tenths length);

// A row's count as the pieces it asks for: a whole number above zero, or why not in Russian.
Expected<std::int64_t> PieceCount(const std::string& text);

struct LeftOutRow {
  std::size_t row = 0;  // index in the bill
  std::string reason;   // Russian
};

// The price per tonne of rows cut together: the first priced row's, and when priced rows
// differ, a Russian notice naming the row whose price was taken.
struct RowsPrice {
  std::optional<std::int64_t> pricePerTonneKopecks;
  std::string notice;  // empty when the priced rows agree
};
RowsPrice SettledPrice(const BillOfMaterials& bill, const std::vector<std::size_t>& rows);

// The row placed in its list, or as typed when it cannot be, so that it still finds its group.
ItemInputs PlacedOrAsTyped(const ItemInputs& typed);

// The groups of the rows `takes`, in the order they first appear, by `keyOf` their placed
// inputs. `start` fills a new group's own fields; `add` adds a row that computed to its group,
// or says why it cannot be cut. A row that did not compute, or that `add` refuses, is left out.
// Each group's price is settled from its usable rows.
template <class Group, class Takes, class KeyOf, class Start, class Add>
std::vector<Group> GroupBillRows(const BillOfMaterials& bill, Takes takes, KeyOf keyOf, Start start,
                                 Add add) {
  std::vector<Group> groups;
  std::map<std::string, std::size_t> byKey;
  const auto& items = bill.Items();
  for (std::size_t row = 0; row < items.size(); ++row) {
    const BillItem& item = items[row];
    if (!takes(item.inputs)) continue;
    const ItemInputs placed = PlacedOrAsTyped(item.inputs);
    auto [found, fresh] = byKey.emplace(keyOf(placed), groups.size());
    if (fresh) {
      Group& group = groups.emplace_back();
      group.key = found->first;
      group.inputs = placed;
      start(group, placed);
    }
    Group& group = groups[found->second];
    if (!item.result.Ok()) {
      group.leftOut.push_back({row, item.result.error});
      continue;
    }
    if (const Status added = add(group, row, placed); !added) {
      group.leftOut.push_back({row, added.Error()});
      continue;
    }
    if (group.rows.empty()) group.inputs = placed;
    group.rows.push_back(row);
  }
  for (Group& group : groups) {
    RowsPrice price = SettledPrice(bill, group.rows);
    group.pricePerTonneKopecks = price.pricePerTonneKopecks;
    group.priceNotice = std::move(price.notice);
  }
  return groups;
}
