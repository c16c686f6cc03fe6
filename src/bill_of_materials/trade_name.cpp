/*
 * Builds the names and length texts by which bill rows are shown. RowName first finds the row's
 * place in the lists, then gathers the typed sizes into the page's slots, puts the derived size
 * over its slot and passes the result to TradeName. TradeName joins the shape with its sizes and
 * adds the material or, where it is worth saying, the steel family. Sizes that are absent show as
 * "…", so an unfinished row still gets a name.
 */
#include "bill_of_materials/trade_name.h"

#include "bill_of_materials/compute_item.h"
#include "foundation/text_trim.h"

namespace {

constexpr const char* kTimes = "×";

// Looks up size texts by field for one call of ShapeName. It keeps a reference to the array, which
// must outlive it.
class Sizes {
 public:
  Sizes(const ItemInputs& inputs, const std::array<std::string, 4>& sizes)
      : page_(PageOf(inputs.page)), sizes_(sizes) {}

  std::string operator()(FieldId id) const {
    const int slot = page_.SizeSlot(id);
    // A field that has no slot on the page reads as empty and so shows as "…" too.
    const std::string& text = slot >= 0 ? sizes_[static_cast<std::size_t>(slot)] : kEmpty;
    return text.empty() ? "…" : text;
  }

 private:
  static inline const std::string kEmpty;
  const PageInfo& page_;
  const std::array<std::string, 4>& sizes_;
};

// The sign goes in only once some text is there, so an empty first part would lose it; the parts
// from Sizes are at least "…".
std::string Cross(std::initializer_list<std::string> parts) {
  std::string text;
  text.reserve(32);
  for (const std::string& part : parts) {
    if (!text.empty()) text += kTimes;
    text += part;
  }
  return text;
}

std::string ShapeName(const ItemInputs& in, const Sizes& s) {
  using F = FieldId;
  switch (in.page) {
    case PageId::RoundTube:
      return "Труба " + Cross({s(F::d2), s(F::h)});
    case PageId::RectangularTube:
      return "Труба профильная " + Cross({s(F::aprof), s(F::bprof), s(F::hprof)});
    case PageId::RoundBar:
      return "Круг " + s(F::ds);
    case PageId::Strip:
      return "Лист " + Cross({s(F::bl), s(F::al)});
    case PageId::Angle:
      return "Уголок " + Cross({s(F::agp), s(F::bgp), s(F::hgp)});
    case PageId::HexagonBar:
      return "Шестигранник " + s(F::d6);
    case PageId::Rebar:
    case PageId::Channel:
    case PageId::IBeam:
      return CatalogueNoun(in);
    case PageId::Sphere:
      return "Шар " + s(F::dsh);
    case PageId::Cone:
      return "Конус Ø" + s(F::dk) + ", H " + s(F::hk);
    case PageId::Pyramid:
      return "Пирамида, сторон " + s(F::np) + ", основание " + s(F::ap) + ", H " + s(F::hp);
  }
  // Reached for a page value that no case above names.
  return PageOf(in.page).caption;
}

}  // namespace

std::string TradeName(const ItemInputs& inputs, const std::array<std::string, 4>& sizes) {
  std::string name = ShapeName(inputs, Sizes(inputs, sizes));
  const PageInfo& page = PageOf(inputs.page);
  // List items may carry trailing spaces ("20Б1 "); a name shows none.
  if (page.HasMaterialList()) {
    name += ", " + std::string(Trimmed(inputs.profile));
  } else if (page.family && inputs.familyRow != 0) {
    // The steel family is what "Двутавр" means by itself.
    name += ", " + std::string(Trimmed(inputs.family));
  }
  return name;
}

std::string RowName(const ItemInputs& given, const ItemResult& result) {
  // Named by its place in the lists where it has one (the steel family goes unsaid).
  ItemInputs placedCopy;
  const bool placed = IsPlaced(given);
  if (!placed) {
    placedCopy = given;
    // A failed placement may not leave its traces in the name, so the copy is taken afresh from
    // the given row.
    if (!PlaceItem(placedCopy)) placedCopy = given;
  }
  const ItemInputs& inputs = placed ? given : placedCopy;
  const PageInfo& page = PageOf(inputs.page);
  std::array<std::string, 4> sizes;
  for (const auto& [field, text] : inputs.sizes) {
    const int slot = page.SizeSlot(field);
    // Sizes the page does not have are dropped, and of two entries for one field the later wins.
    if (slot >= 0) sizes[static_cast<std::size_t>(slot)] = text;
  }
  // The mode is used as an index below, so it is checked against the page's modes first.
  if (page.modeGroup && !result.derivedSize.empty() && inputs.mode >= 0 &&
      inputs.mode < page.ModeCount()) {
    const FieldId derived = page.modes[static_cast<std::size_t>(inputs.mode)].derived[0];
    // The computed text replaces whatever was typed for that field. This relies on the derived
    // field being one of the page's sizes.
    sizes[static_cast<std::size_t>(page.SizeSlot(derived))] = result.derivedSize;
  }
  return TradeName(inputs, sizes);
}

std::string LengthText(const ItemInputs& inputs) {
  const PageInfo& page = PageOf(inputs.page);
  // Must come before page.length is followed, which is done for linear pages alone.
  if (!page.Linear()) return "";
  const std::string* length = inputs.Size(page.length->id);
  return "L = " + (length && !length->empty() ? *length : std::string("…")) + " м";
}
