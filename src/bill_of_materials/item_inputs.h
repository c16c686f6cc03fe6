#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form_logic/page_catalogue.h"
#include "foundation/expected.h"

class TForm3;

using SizeEntry = std::pair<FieldId, std::string>;

// What the user chose and typed for one row, exactly as on the page; results are derived.
struct ItemInputs {
  PageId page = PageId::RoundTube;
  std::string profile;           // text of the material or profile item, kept for display
  std::string family;            // text of the I-beam family item; empty on other pages
  int mode = 0;                  // radio item; 0 on single-mode pages
  std::vector<SizeEntry> sizes;  // the mode's source sizes only, in page order
  std::string count;
  std::optional<std::int64_t> pricePerTonneKopecks;
  // Where the items stand in their lists: the family item, and the profile's position in
  // ProfileItems(page, familyRow). -1 until placed: the texts then name them.
  int profileRow = -1;
  int familyRow = -1;
  // Placed by its text alone, which its list holds more than once: the first was taken.
  bool firstOfRepeated = false;

  // The typed text of that size, or null when absent.
  const std::string* Size(FieldId field) const;

  // The same choices and texts: rows not yet placed count as the rows their texts name.
  friend bool operator==(const ItemInputs& a, const ItemInputs& b);
  friend bool operator!=(const ItemInputs& a, const ItemInputs& b) { return !(a == b); }
};

// The page's current profile, mode, source sizes and count, with list positions; no price.
ItemInputs CaptureInputs(const TForm3& form, PageId page);

// Whether the positions are set and hold the texts, so that the item needs no placing.
bool IsPlaced(const ItemInputs& inputs);

// Fills unset positions from the texts (the first item of that text; a text with stray spaces
// around it takes the item it names, and its text), or checks that set positions hold the
// texts. Fails with a Russian message naming what does not match.
Status PlaceItem(ItemInputs& inputs);

// The family item the row's profile list belongs to: its place, found by its text when unset;
// 0 when the text names none.
int FamilyRowOf(const ItemInputs& inputs);

// Which of the equal texts of its list the profile row is: 1 for the first.
int ProfileOccurrence(const ItemInputs& placed);
// Whether the placed profile's text stands more than once in its list.
bool RepeatedInItsList(const ItemInputs& placed);
// The row of the k-th item (from 1) of that text in the list, or -1.
int RowOfOccurrence(PageId page, int family, const std::string& text, int occurrence);

// " #k" for the k-th (k from 2) of the equal texts of its list, so that a repeated grade is
// named apart from the first; empty otherwise (the name alone means the first).
std::string RepeatedMark(const ItemInputs& inputs);

// The trade noun and grade of a catalogue row ("Арматура 12", "Швеллер 10П", "Двутавр 20Б1",
// a repeated grade marked); empty on the material pages. Names and groups both say it so.
std::string CatalogueNoun(const ItemInputs& inputs);

// What rows are grouped and priced by: the material name on material pages (shared between
// them), and page plus grade (plus family) on the catalogue pages, whose grades overlap; the
// second of a repeated grade is a group of its own.
std::string GroupName(const ItemInputs& inputs);
// A group name as an older saved list may hold it, as GroupName says it now.
std::string CurrentGroupName(const std::string& saved);

// Whether the mode exists and the sizes are exactly its source fields (in any order); fails
// with a message saying what is wrong.
Status CheckShape(const ItemInputs& inputs);

// The field of the page of that name (its key in files), or null.
const FieldInfo* SizeFieldNamed(const PageInfo& page, std::string_view name);
