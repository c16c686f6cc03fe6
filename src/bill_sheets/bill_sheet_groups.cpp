#include "bill_sheets/bill_sheet_groups.h"

#include <algorithm>
#include <map>

#include "cutting_plan/length_text.h"
#include "foundation/decimal_text.h"
#include "foundation/text_trim.h"

namespace {

const std::string kNoText;

const std::string& SizeText(const ItemInputs& in, FieldId field) {
  const std::string* text = in.Size(field);
  return text ? *text : kNoText;
}

std::string ThicknessText(const ItemInputs& in) {
  return std::string(Trimmed(SizeText(in, FieldId::bl)));
}

// Rows share sheets when they are of one material (its place in the list, so that a repeated
// name stays apart) and one thickness as typed.
std::string GroupKey(const ItemInputs& placed) {
  return placed.profile + '\x1f' + IntegerText(placed.profileRow) + '\x1f' + ThicknessText(placed);
}

std::string GroupTitle(const ItemInputs& placed) {
  return "Лист " + ThicknessText(placed) + " мм, " + std::string(Trimmed(placed.profile));
}

Expected<Tenths> PartWidth(const std::string& text) {
  const Expected<Tenths> width = LengthTenths(text);
  if (!width) return Fail("Ширина «" + text + "» мм: " + width.Error());
  if (*width <= 0) return Fail("Ширина «" + text + "» мм должна быть больше нуля");
  return *width;
}

}  // namespace

bool IsSheetRow(const ItemInputs& inputs) { return inputs.page == PageId::Strip; }

bool HasSheetRows(const BillOfMaterials& bill) {
  return std::any_of(bill.Items().begin(), bill.Items().end(),
                     [](const BillItem& item) { return IsSheetRow(item.inputs); });
}

std::vector<BillSheetGroup> BillSheetGroups(const BillOfMaterials& bill) {
  std::vector<BillSheetGroup> groups;
  std::map<std::string, std::size_t> byKey;
  const auto& items = bill.Items();
  for (std::size_t row = 0; row < items.size(); ++row) {
    const BillItem& item = items[row];
    if (!IsSheetRow(item.inputs)) continue;
    ItemInputs placed = item.inputs;
    if (!CheckShape(placed).Ok() || !PlaceItem(placed).Ok()) placed = item.inputs;

    auto [found, fresh] = byKey.emplace(GroupKey(placed), groups.size());
    if (fresh) {
      BillSheetGroup& group = groups.emplace_back();
      group.key = found->first;
      group.inputs = placed;
      group.title = GroupTitle(placed);
      group.thicknessText = ThicknessText(placed);
      group.thickness = ParseLengthTenths(group.thicknessText).value_or(0);
    }
    BillSheetGroup& group = groups[found->second];
    const auto leaveOut = [&](std::string reason) {
      group.leftOut.push_back({row, std::move(reason)});
    };
    if (!item.result.Ok()) {
      leaveOut(item.result.error);
      continue;
    }
    const Expected<Tenths> length = MetresToTenths(SizeText(placed, FieldId::ll));
    if (!length) {
      leaveOut(length.Error());
      continue;
    }
    const Expected<Tenths> width = PartWidth(SizeText(placed, FieldId::al));
    if (!width) {
      leaveOut(width.Error());
      continue;
    }
    const Expected<std::int64_t> count = PieceCount(placed.count);
    if (!count) {
      leaveOut(count.Error());
      continue;
    }
    if (group.rows.empty()) group.inputs = placed;
    group.rows.push_back(row);
    SheetPart part;
    part.length = *length;
    part.width = *width;
    part.count = *count;
    part.label = "стр. " + IntegerText(static_cast<std::int64_t>(row) + 1);
    group.parts.push_back(std::move(part));
  }
  for (BillSheetGroup& group : groups) {
    RowsPrice price = SettledPrice(bill, group.rows);
    group.pricePerTonneKopecks = price.pricePerTonneKopecks;
    group.priceNotice = std::move(price.notice);
  }
  return groups;
}
