/*
 * Builds the table of calculator pages once, on first use, and answers lookups in it by page,
 * field, key and caption. Drafts writes the pages down by hand, Complete derives from each one the
 * role pointers, the size list and the slot table, and BuildCatalogue puts the results into an
 * array indexed by PageId. Index adds a second static table from field id to page and description,
 * made of pointers into that array. ProfileItems stands apart: it takes its lists from the
 * reference tables, not from the items written in the drafts.
 */
#include "form_logic/page_catalogue.h"

#include <stdexcept>

#include "reference_data/ibeam.h"
#include "reference_data/materials.h"
#include "reference_data/rebar_channel.h"

namespace {

using F = FieldId;
using H = HandlerId;

// Field builders: one line per field of the page tables.
FieldInfo List(F id, const char* name, FieldRole role, const char* caption, H onChange,
               std::vector<std::string> items = {}) {
  // The values follow the member order of FieldInfo, so adding or reordering a member there means
  // changing this line and the other positional initialisers. A list has no unit, no design text
  // and no key filter, and starts enabled.
  return {id, name, FieldKind::ComboBox, role,     caption,         "",
          "", true, KeyFilter::None,     onChange, std::move(items)};
}
FieldInfo Edit(F id, const char* name, FieldRole role, const char* caption, const char* unit,
               const char* text, H onChange, bool enabled = true) {
  // Counts, and sizes without a unit, take whole numbers, so the pyramid's number of sides ("np",
  // unit "") gets the Integer filter while its height in "мм" gets Decimal. The unit is
  // dereferenced here: pass an empty string for none, not null.
  const KeyFilter filter = role == FieldRole::Count || (role == FieldRole::Size && *unit == '\0')
                               ? KeyFilter::Integer
                               : KeyFilter::Decimal;
  return {id, name, FieldKind::Edit, role, caption, unit, text, enabled, filter, onChange, {}};
}
FieldInfo Length(F id, const char* name, H onChange) {
  return Edit(id, name, FieldRole::Length, "Длина, м", "м", "1", onChange);
}
// A size that another mode derives can start with an empty text; the tube's "h" also starts
// disabled, matching mode 0, which lists it as derived.
FieldInfo Size(F id, const char* name, const char* caption, const char* text, H onChange,
               bool enabled = true) {
  return Edit(id, name, FieldRole::Size, caption, "мм", text, onChange, enabled);
}
FieldInfo Count(F id, const char* name, H onChange) {
  return Edit(id, name, FieldRole::Count, "Количество, шт", "шт", "1", onChange);
}
FieldInfo Material(F id, const char* name, H onChange) {
  return List(id, name, FieldRole::Profile, "Материал", onChange);
}
// The items must stand in the same order as the page's modes, because Complete pairs them by
// position. The caption is null since a radio group has no label of its own.
FieldInfo Modes(F id, const char* name, H onClick, std::vector<std::string> items) {
  return {id, name, FieldKind::RadioGroup, FieldRole::Mode, nullptr,         "",
          "", true, KeyFilter::None,       onClick,         std::move(items)};
}
// A result is an edit without handler or key filter. Any role other than Volume gets the mass
// caption and unit.
FieldInfo Result(F id, const char* name, FieldRole role) {
  const bool volume = role == FieldRole::Volume;
  return {id,
          name,
          FieldKind::Edit,
          role,
          volume ? "Объем, cм³" : "Масса, кг",  // a Latin "c"
          volume ? "см³" : "кг",
          "",
          true,
          KeyFilter::None,
          H::None,
          {}};
}
// Shared by the round bar, the sphere and the cone. Item 0 is the diameter, so the first mode of
// each of these pages must name the diameter as a source and the radius as derived.
std::vector<std::string> DiameterOrRadius() { return {"По диаметру", "По радиусу"}; }

// The part of a page that is written by hand; what follows from the roles of the fields is left to
// Complete. The modes carry a null caption here, which Complete fills in on pages with a radio
// group.
struct Draft {
  PageId id;
  const char* key;
  const char* caption;
  std::vector<FieldInfo> fields;
  F profile;
  ProfileList profileList;
  std::vector<ModeInfo> modes;
};

// The rows must follow the order of PageId, because PageOf uses the enumerator as an array index.
// Within a row the order of the fields matters too: it is the page order and decides the slot of
// each size. Every FieldId has to appear in one row, since PageOfField and Field dereference its
// index entry without a test.
std::vector<Draft> Drafts() {
  return {
      {PageId::RoundTube,
       "round_tube",
       "Труба",
       {Material(F::Material, "Material", H::Calc), Length(F::l, "l", H::Calc),
        Size(F::d1, "d1", "Внутренний диаметр, мм", "13", H::RadioGroup1Click),
        Size(F::d2, "d2", "Внешний диаметр, мм", "17", H::RadioGroup1Click),
        Size(F::h, "h", "Толщина стенки, мм", "", H::RadioGroup1Click, false),
        Count(F::n, "n", H::Calc),
        Modes(F::RadioGroup1, "RadioGroup1", H::RadioGroup1Click,
              {"По внутреннему и внешнему диаметрам", "По внутреннему диаметру и толщине",
               "По внешнему диаметру и толщине"}),
        Result(F::V, "V", FieldRole::Volume), Result(F::m, "m", FieldRole::Mass)},
       F::Material,
       ProfileList::Materials,
       {{nullptr, {F::l, F::d1, F::d2}, {F::h}},
        {nullptr, {F::l, F::d1, F::h}, {F::d2}},
        {nullptr, {F::l, F::d2, F::h}, {F::d1}}}},
      {PageId::RectangularTube,
       "rectangular_tube",
       "Профильная труба",
       {Material(F::MaterialProf, "MaterialProf", H::CalcProf),
        Length(F::lprof, "lprof", H::CalcProf),
        Size(F::aprof, "aprof", "Ширина, мм", "80", H::CalcProf),
        Size(F::bprof, "bprof", "Высота, мм", "80", H::CalcProf),
        Size(F::hprof, "hprof", "Толщина стенки, мм", "4", H::CalcProf),
        Count(F::nprof, "nprof", H::CalcProf), Result(F::vprof, "vprof", FieldRole::Volume),
        Result(F::mprof, "mprof", FieldRole::Mass)},
       F::MaterialProf,
       ProfileList::Materials,
       {{nullptr, {F::lprof, F::aprof, F::bprof, F::hprof}, {}}}},
      {PageId::RoundBar,
       "round_bar",
       "Пруток",
       {Material(F::MaterialS, "MaterialS", H::CalcS), Length(F::ls, "ls", H::CalcS),
        Size(F::ds, "ds", "Диаметр, мм", "13", H::RadioGroup2Click),
        Size(F::rs, "rs", "Радиус, мм", "", H::RadioGroup2Click), Count(F::ns, "ns", H::CalcS),
        Modes(F::RadioGroup2, "RadioGroup2", H::RadioGroup2Click, DiameterOrRadius()),
        Result(F::vs, "vs", FieldRole::Volume), Result(F::ms, "ms", FieldRole::Mass)},
       F::MaterialS,
       ProfileList::Materials,
       {{nullptr, {F::ls, F::ds}, {F::rs}}, {nullptr, {F::ls, F::rs}, {F::ds}}}},
      {PageId::Strip,
       "strip",
       "Лента, лист, плита, прямоугольный стержень",
       {Material(F::MaterialL, "MaterialL", H::CalcL), Length(F::ll, "ll", H::CalcL),
        Size(F::al, "al", "Ширина, мм", "15", H::CalcL),
        Size(F::bl, "bl", "Высота, мм", "15", H::CalcL), Count(F::nl, "nl", H::CalcL),
        Result(F::vl, "vl", FieldRole::Volume), Result(F::ml, "ml", FieldRole::Mass)},
       F::MaterialL,
       ProfileList::Materials,
       {{nullptr, {F::ll, F::al, F::bl}, {}}}},
      {PageId::Rebar,
       "rebar",
       "Арматура",
       {Length(F::la, "la", H::CalcA),
        List(F::da, "da", FieldRole::Profile, "Номер профиля", H::CalcA),
        Count(F::na, "na", H::CalcA), Result(F::va, "va", FieldRole::Volume),
        Result(F::ma, "ma", FieldRole::Mass)},
       F::da,
       ProfileList::RebarNumbers,
       {{nullptr, {F::la}, {}}}},
      {PageId::Angle,
       "angle",
       "Уголок",
       {Material(F::MaterialGP, "MaterialGP", H::CalcGP), Length(F::lgp, "lgp", H::CalcGP),
        Size(F::agp, "agp", "Ширина, мм", "25", H::CalcGP),
        Size(F::bgp, "bgp", "Высота, мм", "16", H::CalcGP),
        Size(F::hgp, "hgp", "Толщина полки, мм", "3", H::CalcGP), Count(F::ngp, "ngp", H::CalcGP),
        Result(F::vgp, "vgp", FieldRole::Volume), Result(F::mgp, "mgp", FieldRole::Mass)},
       F::MaterialGP,
       ProfileList::Materials,
       {{nullptr, {F::lgp, F::agp, F::bgp, F::hgp}, {}}}},
      {PageId::HexagonBar,
       "hexagon_bar",
       "Шестигранник",
       {Material(F::Material6, "Material6", H::Calc6), Length(F::l6, "l6", H::Calc6),
        Size(F::d6, "d6", "Размер, мм", "15", H::Calc6), Count(F::n6, "n6", H::Calc6),
        Result(F::v6, "v6", FieldRole::Volume), Result(F::m6, "m6", FieldRole::Mass)},
       F::Material6,
       ProfileList::Materials,
       {{nullptr, {F::l6, F::d6}, {}}}},
      {PageId::Channel,
       "channel",
       "Швеллер",
       {Length(F::lshvel, "lshvel", H::CalcShvel),
        List(F::sshvel, "sshvel", FieldRole::Profile, "Марка", H::CalcShvel),
        Count(F::nshvel, "nshvel", H::CalcShvel), Result(F::vshvel, "vshvel", FieldRole::Volume),
        Result(F::mshvel, "mshvel", FieldRole::Mass)},
       F::sshvel,
       ProfileList::ChannelGrades,
       {{nullptr, {F::lshvel}, {}}}},
      {PageId::IBeam,
       "i_beam",
       "Двутавр",
       {List(F::DvutavrTip, "DvutavrTip", FieldRole::Family, "Тип профиля", H::DvutavrTipChange,
             {"Стальной горячекатаный", "Алюминиевый равнополочный", "Магниевый равнополочный",
              "Алюминиевый неравнополочный", "Магниевый неравнополочный"}),
        Length(F::ldv, "ldv", H::CalcDv),
        // A placeholder item that the start-up fill replaces before anything reads the list.
        List(F::ddv, "ddv", FieldRole::Profile, "Марка", H::CalcDv, {"abuyz"}),
        Count(F::ndv, "ndv", H::CalcDv), Result(F::vdv, "vdv", FieldRole::Volume),
        Result(F::mdv, "mdv", FieldRole::Mass)},
       F::ddv,
       ProfileList::IBeamGrades,
       {{nullptr, {F::ldv}, {}}}},
      {PageId::Sphere,
       "sphere",
       "Шар",
       {Material(F::MaterialSh, "MaterialSh", H::CalcSh),
        Size(F::dsh, "dsh", "Диаметр, мм", "13", H::RadioGroup3Click),
        Size(F::rsh, "rsh", "Радиус, мм", "", H::RadioGroup3Click), Count(F::nsh, "nsh", H::CalcSh),
        Modes(F::RadioGroup3, "RadioGroup3", H::RadioGroup3Click, DiameterOrRadius()),
        Result(F::vsh, "vsh", FieldRole::Volume), Result(F::msh, "msh", FieldRole::Mass)},
       F::MaterialSh,
       ProfileList::Materials,
       {{nullptr, {F::dsh}, {F::rsh}}, {nullptr, {F::rsh}, {F::dsh}}}},
      {PageId::Cone,
       "cone",
       "Конус",
       {Material(F::MaterialK, "MaterialK", H::CalcK),
        Size(F::hk, "hk", "Высота, мм", "100", H::CalcK),
        Size(F::dk, "dk", "Диаметр основания, мм", "13", H::RadioGroup4Click),
        Size(F::rk, "rk", "Радиус основания, мм", "", H::RadioGroup4Click),
        Count(F::nk, "nk", H::CalcK),
        Modes(F::RadioGroup4, "RadioGroup4", H::RadioGroup4Click, DiameterOrRadius()),
        Result(F::vk, "vk", FieldRole::Volume), Result(F::mk, "mk", FieldRole::Mass)},
       F::MaterialK,
       ProfileList::Materials,
       {{nullptr, {F::hk, F::dk}, {F::rk}}, {nullptr, {F::hk, F::rk}, {F::dk}}}},
      {PageId::Pyramid,
       "pyramid",
       "Пирамида",
       {Material(F::MaterialP, "MaterialP", H::CalcP),
        Size(F::hp, "hp", "Высота, мм", "100", H::CalcP),
        Edit(F::np, "np", FieldRole::Size, "Количество сторон основания", "", "3", H::CalcP),
        Size(F::ap, "ap", "Длина основания, мм", "6", H::CalcP),
        Count(F::kolich, "kolich", H::CalcP), Result(F::vp, "vp", FieldRole::Volume),
        Result(F::mp, "mp", FieldRole::Mass)},
       F::MaterialP,
       ProfileList::Materials,
       {{nullptr, {F::hp, F::np, F::ap}, {}}}},
  };
}

// Leaves pointers in the page that aim into its own field vector. They survive a move, which hands
// over the vector's buffer, but in a copied PageInfo they would still aim at the source page. Pass
// pages on by reference, and do not add or remove fields afterwards.
PageInfo Complete(Draft draft) {
  PageInfo page;
  page.id = draft.id;
  page.key = draft.key;
  page.caption = draft.caption;
  page.fields = std::move(draft.fields);
  page.profile = draft.profile;
  page.profileList = draft.profileList;
  page.modes = std::move(draft.modes);
  // Runs after the fields have been moved into the page, so the addresses taken are those of the
  // final elements.
  for (const FieldInfo& field : page.fields) {
    switch (field.role) {
      case FieldRole::Family:
        page.family = &field;
        break;
      case FieldRole::Mode:
        page.modeGroup = &field;
        break;
      case FieldRole::Length:
        page.length = &field;
        // The length is a size as well. It stands before the other sizes on every linear page, so
        // it gets slot 0 there.
        [[fallthrough]];
      case FieldRole::Size:
        page.sizes.push_back(field.id);
        break;
      case FieldRole::Count:
        page.count = field.id;
        break;
      case FieldRole::Volume:
        page.volume = field.id;
        break;
      case FieldRole::Mass:
        page.mass = field.id;
        break;
      // Nothing to derive: the draft names its profile field itself.
      case FieldRole::Profile:
        break;
    }
  }
  // The array starts as zeros, and 0 is a valid slot, so every entry is set to -1 before the real
  // positions go in.
  page.slotOf.fill(-1);
  for (std::size_t i = 0; i < page.sizes.size(); ++i) {
    // For the round tube the sizes are l, d1, d2, h, giving slots 0, 1, 2, 3; its count field n
    // keeps -1.
    page.slotOf[static_cast<std::size_t>(page.sizes[i])] = static_cast<signed char>(i);
  }
  if (page.modeGroup) {
    for (std::size_t i = 0; i < page.modes.size(); ++i) {
      // The caption borrows the characters of the radio item, so the items must stay unchanged.
      // Moving the page keeps the pointer valid even for a short string held inside its
      // std::string object, because that object stays in the vector's buffer. There must be at
      // least as many items as modes. Single-mode pages have no group and keep a null caption.
      page.modes[i].caption = page.modeGroup->items[i].c_str();
    }
  }
  return page;
}

std::array<PageInfo, kPageCount> BuildCatalogue() {
  std::vector<Draft> drafts = Drafts();
  // Compares the number of pages only; a wrong order of the rows would pass.
  if (drafts.size() != kPageCount) throw std::logic_error("the catalogue lacks a page");
  std::array<PageInfo, kPageCount> pages;
  for (std::size_t i = 0; i < drafts.size(); ++i) pages[i] = Complete(std::move(drafts[i]));
  return pages;
}

// Both arrays are indexed by FieldId and start as null. The pointers refer to elements of the
// static catalogue and own nothing.
struct FieldIndex {
  std::array<const PageInfo*, kFieldCount> page{};
  std::array<const FieldInfo*, kFieldCount> field{};
};

// Built on the first call by one pass over all pages, so later lookups by field cost one array
// access. Calling Catalogue inside the initialiser completes the catalogue first, which also means
// that it is destroyed after this index.
const FieldIndex& Index() {
  static const FieldIndex index = [] {
    FieldIndex built;
    for (const PageInfo& page : Catalogue()) {
      for (const FieldInfo& field : page.fields) {
        built.page[static_cast<std::size_t>(field.id)] = &page;
        built.field[static_cast<std::size_t>(field.id)] = &field;
      }
    }
    return built;
  }();
  return index;
}

// The table is flat, row after row, so the first cell of a row is at row * columns: with 3
// columns, row 2 starts at cell 6. The texts are copied into strings.
std::vector<std::string> Column0(const char* const* table, int rows, int columns) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) items.emplace_back(table[row * columns]);
  return items;
}

// The grades of one family code, in table order: DvutavrTipChange offers exactly these.
std::vector<std::string> IBeamGrades(const char* code) {
  std::vector<std::string> items;
  for (int row = 0; row < DvutavrSRows; ++row) {
    // Column 2 holds the family code as text. The string_view makes this a comparison of
    // characters; two plain char pointers would be compared by address.
    if (std::string_view(DvutavrS[row * DvutavrSColumns + 2]) == code) {
      items.emplace_back(DvutavrS[row * DvutavrSColumns]);
    }
  }
  return items;
}

}  // namespace

// Searches this page alone, so the id of a field on another page gives null, unlike the free
// function Field, which covers all pages. The result points into this page and lives as long as
// its field vector.
const FieldInfo* PageInfo::Field(FieldId id) const {
  for (const FieldInfo& field : fields) {
    if (field.id == id) return &field;
  }
  return nullptr;
}

const FieldInfo* PageInfo::FieldNamed(std::string_view name) const {
  for (const FieldInfo& field : fields) {
    if (name == field.name) return &field;
  }
  return nullptr;
}

// Reads the table that Complete filled, without a search. Fields of other pages, and those of this
// page that are no size, give -1.
int PageInfo::SizeSlot(FieldId id) const { return slotOf[static_cast<std::size_t>(id)]; }

// The array is built on the first call and stays at one address until the program ends, which is
// what lets Index and the callers keep pointers into it.
const std::array<PageInfo, kPageCount>& Catalogue() {
  static const std::array<PageInfo, kPageCount> pages = BuildCatalogue();
  return pages;
}

// Relies on the order of the drafts and does not check the range, so the value must be a real
// enumerator.
const PageInfo& PageOf(PageId page) { return Catalogue()[static_cast<std::size_t>(page)]; }

const PageInfo& PageOfField(FieldId field) {
  return *Index().page[static_cast<std::size_t>(field)];
}

const FieldInfo& Field(FieldId field) { return *Index().field[static_cast<std::size_t>(field)]; }

// Compares the whole key exactly, case included, and returns the first match.
const PageInfo* PageByKey(std::string_view key) {
  for (const PageInfo& page : Catalogue()) {
    if (key == page.key) return &page;
  }
  return nullptr;
}

const PageInfo* PageByCaption(std::string_view caption) {
  for (const PageInfo& page : Catalogue()) {
    if (caption == page.caption) return &page;
  }
  return nullptr;
}

// Needs the I-beam page to have a field with the Family role; without one the pointer would be
// null.
const std::vector<std::string>& IBeamFamilies() { return PageOf(PageId::IBeam).family->items; }

// The first call builds every list, whichever page is asked for; later calls return references to
// the same static vectors. The family matters for the I-beam page only.
const std::vector<std::string>& ProfileItems(PageId page, int family) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> materials = Column0(Mat, MatRows, MatColumns);
  static const std::vector<std::string> rebar = Column0(Arm, ArmRows, ArmColumns);
  static const std::vector<std::string> channels = Column0(Shvel, ShvelRows, ShvelColumns);
  // Family items 1 and 2 share the equal-flange rows, 3 and 4 the unequal-flange ones.
  static const std::vector<std::string> grades[] = {
      IBeamGrades("0"), IBeamGrades("1"), IBeamGrades("1"), IBeamGrades("2"), IBeamGrades("2")};
  switch (PageOf(page).profileList) {
    case ProfileList::Materials:
      return materials;
    case ProfileList::RebarNumbers:
      return rebar;
    case ProfileList::ChannelGrades:
      return channels;
    case ProfileList::IBeamGrades:
      // The index is the item number in the family list, not the code in the table: family 2
      // yields the rows with code "1", and -1 or 5 yields the empty list. A new family needs
      // another entry in grades and a higher bound here.
      return family >= 0 && family < 5 ? grades[family] : none;
  }
  return none;
}
