#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bill_cutting/bill_cut_groups.h"
#include "bill_of_materials/bill.h"

// The steps that gather the bill's rows into cutting jobs, alike for bars and sheets.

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
