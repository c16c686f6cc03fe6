/*
 * Supplies the bar-specific steps that GroupBillRows needs to gather linear bill rows into cutting
 * jobs: which rows to take, their key, the group's title and the piece each row adds.
 */
#include "bill_cutting/bill_cut_groups.h"

#include "foundation/decimal_text.h"
#include "plans_common/bill_row_groups.h"

namespace {

// The caption before its unit: "Толщина стенки, мм" is "Толщина стенки".
std::string CaptionWithoutUnit(const FieldInfo& field) {
  const std::string caption = field.caption ? field.caption : field.name;
  const std::size_t comma = caption.rfind(',');
  return comma == std::string::npos ? caption : caption.substr(0, comma);
}

std::string GroupTitle(const ItemInputs& in) {
  const PageInfo& page = PageOf(in.page);
  std::string title =
      page.HasMaterialList() ? std::string(page.caption) + ", " + in.profile : GroupName(in);
  for (const auto& [id, text] : in.sizes) {
    if (id == page.length->id) continue;
    const FieldInfo& field = Field(id);
    title += "; " + CaptionWithoutUnit(field) + " " + text;
    // The unit is an empty string for sizes without one; the test avoids a trailing space.
    if (field.unit[0] != '\0') title += std::string(" ") + field.unit;
  }
  return title;
}

// What rows must share to be cut from the same bars. Placement failures keep the texts, so
// such rows still find their group to be listed as left out.
std::string GroupKey(const ItemInputs& placed) {
  const PageInfo& page = PageOf(placed.page);
  std::string key = std::string(page.key) + '\x1f' + placed.family + '\x1f' +
                    IntegerText(placed.familyRow) + '\x1f' + placed.profile + '\x1f' +
                    IntegerText(placed.profileRow) + '\x1f' + IntegerText(placed.mode);
  for (const auto& [id, text] : placed.sizes) {
    if (id != page.length->id) key += '\x1f' + std::string(FieldName(id)) + '=' + text;
  }
  return key;
}

}  // namespace

std::vector<BillCutGroup> BillCutGroups(const BillOfMaterials& bill) {
  // The filter must admit just pages that have a length field, because the other callbacks
  // dereference page.length.
  return GroupBillRows<BillCutGroup>(
      bill, [](const ItemInputs& typed) { return PageOf(typed.page).Linear(); }, GroupKey,
      [](BillCutGroup& group, const ItemInputs& placed) { group.title = GroupTitle(placed); },
      [](BillCutGroup& group, std::size_t row, const ItemInputs& placed) -> Status {
        const std::string* lengthText = placed.Size(PageOf(placed.page).length->id);
        const Expected<Tenths> length = MetresToTenths(lengthText ? *lengthText : std::string());
        if (!length) return Fail(length.Error());
        const Expected<std::int64_t> count = PieceCount(placed.count);
        if (!count) return Fail(count.Error());
        // Pushed only after both values have parsed, so a refused row leaves no piece behind and
        // `pieces` stays in step with the group's `rows`.
        group.pieces.push_back(
            {*length, *count, "стр. " + IntegerText(static_cast<std::int64_t>(row) + 1)});
        return Success();
      });
}
