/*
 * Turns what is chosen and typed on a page into an ItemInputs and ties its texts to rows of the
 * family and profile lists. CaptureInputs fills an item from the form, and CheckShape tests that
 * its mode exists and its sizes fit that mode. PlaceItem settles the family first, because the
 * family row selects the profile list, then finds or checks the profile row. The naming functions
 * build on those rows to tell equal texts of one list apart, so ProfileOccurrence and
 * RepeatedInItsList expect an item that has already been placed.
 */
#include "bill_of_materials/item_inputs.h"

#include <algorithm>
#include <array>

#include "form_logic/calculate_page.h"
#include "form_logic/form3.h"
#include "foundation/decimal_text.h"
#include "foundation/text_trim.h"

namespace {

// An empty selection has a negative index, so it is answered with an empty text before the index
// is cast to an unsigned type.
std::string SelectedText(const TComboBox& list) {
  if (list.ItemIndex() < 0) return "";
  return list.Items()[static_cast<std::size_t>(list.ItemIndex())];
}

std::string UnknownProfileText(const PageInfo& page, const std::string& profile) {
  if (page.HasMaterialList()) return "Нет такого материала: " + profile;
  if (page.id == PageId::Rebar) return "Нет такого номера профиля: " + profile;
  return "Нет такой марки: " + profile;
}

// Finds the family row from its text when the row is negative, otherwise checks that the row still
// holds that text. A page without families gets row 0 whatever was set before, which is the value
// IsPlaced demands there.
Status PlaceFamily(const PageInfo& page, ItemInputs& in) {
  if (!page.family) {
    in.familyRow = 0;
    return Success();
  }
  const auto& families = IBeamFamilies();
  if (in.familyRow < 0) {
    for (std::size_t i = 0; i < families.size() && in.familyRow < 0; ++i) {
      // Both sides are trimmed for the search, but the list's own text is stored, because IsPlaced
      // and the check of a set row compare exactly. The loop condition stops at the first match.
      if (Trimmed(families[i]) == Trimmed(in.family)) {
        in.familyRow = static_cast<int>(i);
        in.family = families[i];
      }
    }
    if (in.familyRow < 0) return Fail("Нет такого типа профиля: " + in.family);
  } else if (static_cast<std::size_t>(in.familyRow) >= families.size() ||
             families[static_cast<std::size_t>(in.familyRow)] != in.family) {
    return Fail("Тип профиля «" + in.family + "» не стоит в списке на месте " +
                IntegerText(in.familyRow + 1));
  }
  return Success();
}

}  // namespace

// Compares the texts first, then the rows. When the rows differ, both items are placed as copies,
// so an item with row -1 equals one with row 3 if its text first stands at row 3, but not if it
// first stands at row 1. firstOfRepeated takes no part.
bool operator==(const ItemInputs& a, const ItemInputs& b) {
  if (!(a.page == b.page && a.profile == b.profile && a.family == b.family && a.mode == b.mode &&
        a.sizes == b.sizes && a.count == b.count &&
        a.pricePerTonneKopecks == b.pricePerTonneKopecks)) {
    return false;
  }
  if (a.profileRow == b.profileRow && a.familyRow == b.familyRow) return true;
  ItemInputs placedA = a;
  ItemInputs placedB = b;
  const bool okA = PlaceItem(placedA).Ok();
  const bool okB = PlaceItem(placedB).Ok();
  return okA == okB && placedA.profileRow == placedB.profileRow &&
         placedA.familyRow == placedB.familyRow;
}

// The pointer leads into sizes, so it holds only until that vector is changed.
const std::string* ItemInputs::Size(FieldId field) const {
  for (const auto& [id, text] : sizes) {
    if (id == field) return &text;
  }
  return nullptr;
}

// Rows are copied along with their texts, so a repeated text still points at the very item
// selected. With nothing selected the text is empty and the row negative.
ItemInputs CaptureInputs(const TForm3& form, PageId page) {
  const PageInfo& info = PageOf(page);
  ItemInputs inputs;
  inputs.page = page;
  const TComboBox& profile = form.List(info.profile);
  inputs.profile = SelectedText(profile);
  inputs.profileRow = profile.ItemIndex();
  if (info.family) {
    const TComboBox& family = form.List(info.family->id);
    inputs.family = SelectedText(family);
    inputs.familyRow = family.ItemIndex();
  } else {
    inputs.familyRow = 0;
  }
  if (info.modeGroup) inputs.mode = form.RadioGroup(info.modeGroup->id).ItemIndex();
  // A mode outside the page's range, such as -1 for no radio item chosen, leaves sizes empty;
  // CheckShape later refuses such an item by its mode.
  if (inputs.mode >= 0 && inputs.mode < info.ModeCount()) {
    for (FieldId id : info.modes[static_cast<std::size_t>(inputs.mode)].sources) {
      inputs.sizes.emplace_back(id, form.Edit(id).Text());
    }
  }
  inputs.count = form.Edit(info.count).Text();
  return inputs;
}

// Checks the family before asking for the profile list, since familyRow decides which list that
// is. The texts must match exactly, stray spaces included.
bool IsPlaced(const ItemInputs& in) {
  if (in.profileRow < 0 || in.familyRow < 0) return false;
  const PageInfo& page = PageOf(in.page);
  if (page.family) {
    const auto& families = IBeamFamilies();
    if (static_cast<std::size_t>(in.familyRow) >= families.size() ||
        families[static_cast<std::size_t>(in.familyRow)] != in.family) {
      return false;
    }
  } else if (in.familyRow != 0) {
    return false;
  }
  const auto& items = ProfileItems(in.page, in.familyRow);
  return static_cast<std::size_t>(in.profileRow) < items.size() &&
         items[static_cast<std::size_t>(in.profileRow)] == in.profile;
}

// May change the item even when it fails: the family can already be placed when the profile is not
// found. Callers that need the original untouched pass a copy.
Status PlaceItem(ItemInputs& in) {
  const PageInfo& page = PageOf(in.page);
  if (Status family = PlaceFamily(page, in); !family) return family;
  const auto& items = ProfileItems(in.page, in.familyRow);
  if (in.profileRow < 0) {
    // Typed or pasted names come with stray spaces; the list's own text is what is kept.
    if (std::find(items.begin(), items.end(), in.profile) == items.end()) {
      // Reached only when no item matches exactly, so an exact text wins over one that differs in
      // its outer spaces.
      const std::string_view wanted = Trimmed(in.profile);
      for (const std::string& item : items) {
        if (Trimmed(item) == wanted) {
          in.profile = item;
          break;
        }
      }
    }
    // The loop runs to the end instead of stopping at the first match, because it also counts
    // repeats. For a list A, B, A and the text A, the row becomes 0, seen ends at 2 and
    // firstOfRepeated is set.
    int seen = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] != in.profile) continue;
      if (seen++ == 0) in.profileRow = static_cast<int>(i);
    }
    if (seen == 0) return Fail(UnknownProfileText(page, in.profile));
    in.firstOfRepeated = seen > 1;
  } else if (static_cast<std::size_t>(in.profileRow) >= items.size() ||
             items[static_cast<std::size_t>(in.profileRow)] != in.profile) {
    return Fail("«" + in.profile + "» не стоит в списке на месте " +
                IntegerText(in.profileRow + 1));
  }
  return Success();
}

// Places the family in a copy, so the caller's item keeps its unset row.
int FamilyRowOf(const ItemInputs& inputs) {
  if (inputs.familyRow >= 0) return inputs.familyRow;
  ItemInputs placed = inputs;
  return PlaceFamily(PageOf(inputs.page), placed) ? placed.familyRow : 0;
}

// Counts equal texts up to and including the row itself: in the list A, B, A, row 2 gives 2 and
// row 0 gives 1.
int ProfileOccurrence(const ItemInputs& placed) {
  const auto& items = ProfileItems(placed.page, placed.familyRow);
  int occurrence = 0;
  for (int i = 0; i <= placed.profileRow && i < static_cast<int>(items.size()); ++i) {
    if (items[static_cast<std::size_t>(i)] == placed.profile) ++occurrence;
  }
  return occurrence;
}

bool RepeatedInItsList(const ItemInputs& placed) {
  const auto& items = ProfileItems(placed.page, placed.familyRow);
  return std::count(items.begin(), items.end(), placed.profile) > 1;
}

// The reverse of ProfileOccurrence: in A, B, A the second A is row 2. Counting starts at 1, so an
// occurrence of 0 or one past the last repeat gives -1.
int RowOfOccurrence(PageId page, int family, const std::string& text, int occurrence) {
  const auto& items = ProfileItems(page, family);
  int seen = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text && ++seen == occurrence) return static_cast<int>(i);
  }
  return -1;
}

std::string RepeatedMark(const ItemInputs& inputs) {
  if (inputs.profileRow < 0) return "";  // named by its text: the first of its name
  ItemInputs placed = inputs;
  // The profile row is set by now, so placing can only fill in the family row or confirm what is
  // there. An item that does not fit its lists gets no mark.
  if (!IsPlaced(placed) && !PlaceItem(placed)) return "";
  const int occurrence = ProfileOccurrence(placed);
  return occurrence > 1 ? " #" + IntegerText(occurrence) : "";
}

// The profile is trimmed here, so an unplaced text with stray spaces yields the same name as the
// list's own item.
std::string CatalogueNoun(const ItemInputs& inputs) {
  const char* noun = inputs.page == PageId::Rebar     ? "Арматура "
                     : inputs.page == PageId::Channel ? "Швеллер "
                     : inputs.page == PageId::IBeam   ? "Двутавр "
                                                      : nullptr;
  if (!noun) return "";
  return noun + std::string(Trimmed(inputs.profile)) + RepeatedMark(inputs);
}

std::string GroupName(const ItemInputs& inputs) {
  switch (inputs.page) {
    case PageId::Rebar:
    case PageId::Channel:
      return CatalogueNoun(inputs);
    case PageId::IBeam:
      return CatalogueNoun(inputs) + " (" + inputs.family + ")";
    default:
      return inputs.profile;
  }
}

std::string CurrentGroupName(const std::string& saved) {
  // Lists saved before rebar groups were named as their rows are: "Арматура №12".
  const std::string older = "Арматура №";
  // Only the sign is dropped and the rest is kept: "Арматура №12" becomes "Арматура 12". A name
  // shorter than the prefix does not compare equal and passes through unchanged.
  if (saved.compare(0, older.size(), older) == 0) return "Арматура " + saved.substr(older.size());
  return saved;
}

// A field that the page has but that takes no size slot is refused like an unknown name.
const FieldInfo* SizeFieldNamed(const PageInfo& page, std::string_view name) {
  const FieldInfo* field = page.FieldNamed(name);
  return field && page.SizeSlot(field->id) >= 0 ? field : nullptr;
}

// The page number is checked before PageOf uses it, and the mode before it indexes the page's
// modes.
Status CheckShape(const ItemInputs& inputs) {
  const auto pageIndex = static_cast<int>(inputs.page);
  if (pageIndex < 0 || pageIndex >= kPageCount) return Fail("Нет такой страницы");
  const PageInfo& page = PageOf(inputs.page);
  if (inputs.mode < 0 || inputs.mode >= page.ModeCount()) {
    return Fail("Нет такого способа задания размеров: " + IntegerText(inputs.mode));
  }
  const auto& sources = page.modes[static_cast<std::size_t>(inputs.mode)].sources;
  // How often each source is given; anything else is no size of this mode.
  std::array<int, kMaxPageSizes> seen{};
  for (const auto& [field, text] : inputs.sizes) {
    const auto source = std::find(sources.begin(), sources.end(), field);
    if (source == sources.end()) {
      return Fail(std::string("Размер «") + FieldName(field) +
                  "» не задаётся на этой странице в этом способе");
    }
    // The counter has the same index as the field in sources, so the order of the sizes does not
    // matter.
    ++seen[static_cast<std::size_t>(source - sources.begin())];
  }
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // Each source must be given exactly once. With two sources and one of them entered twice, the
    // counts are 2 and 0, and whichever comes first in sources is reported.
    if (seen[i] != 1) {
      return Fail(std::string("Размер «") + Field(sources[i]).caption +
                  (seen[i] == 0 ? "» не указан" : "» указан дважды"));
    }
  }
  return Success();
}
