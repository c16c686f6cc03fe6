/*
 * Gathers the bill's Strip rows into groups that can share sheets, each with a title, a thickness
 * and a list of parts. GroupBillRows drives the work through the callbacks given here: a row
 * filter, a key, a step that describes the group and one that turns a row into a part or an error.
 */
#include "bill_sheets/bill_sheet_groups.h"

#include <algorithm>
#include <utility>

#include "cutting_plan/length_text.h"
#include "foundation/decimal_text.h"
#include "foundation/text_trim.h"
#include "plans_common/bill_row_groups.h"

namespace {

// Gives SizeText something lasting to refer to when a size is absent.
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
  // Thickness is compared as trimmed text, so "2" and "2,0" form separate groups. The separator
  // character keeps neighbouring fields from running together.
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
  return GroupBillRows<BillSheetGroup>(
      bill, IsSheetRow, GroupKey,
      [](BillSheetGroup& group, const ItemInputs& placed) {
        group.title = GroupTitle(placed);
        group.thicknessText = ThicknessText(placed);
        // An unreadable thickness becomes 0 here, while thicknessText still shows what was typed.
        group.thickness = ParseLengthTenths(group.thicknessText).value_or(0);
      },
      [](BillSheetGroup& group, std::size_t row, const ItemInputs& placed) -> Status {
        // Length is read as metres but width as millimetres, both ending in Tenths. Each failure
        // returns before the push, so a bad row leaves no partial part.
        const Expected<Tenths> length = MetresToTenths(SizeText(placed, FieldId::ll));
        if (!length) return Fail(length.Error());
        const Expected<Tenths> width = PartWidth(SizeText(placed, FieldId::al));
        if (!width) return Fail(width.Error());
        const Expected<std::int64_t> count = PieceCount(placed.count);
        if (!count) return Fail(count.Error());
        SheetPart part;
        part.length = *length;
        part.width = *width;
        part.count = *count;
        // Row indexes start at zero, so row 0 is labelled "стр. 1".
        part.label = "стр. " + IntegerText(static_cast<std::int64_t>(row) + 1);
        group.parts.push_back(std::move(part));
        return Success();
      });
}
