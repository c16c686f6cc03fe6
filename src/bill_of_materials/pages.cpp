/*
 * Holds a fixed table of the calculator's pages and answers lookups in it by enum value, file key
 * or tab caption. The table is built on the first call to Pages() and then shared, so the pointers
 * and references handed out stay valid until the program ends. Radio captions are kept in a second
 * table, read once from a temporary TForm3 and lined up with the first by position. Both tables
 * are indexed by the numeric value of Page, so their order has to follow the enum.
 */
#include "bill_of_materials/pages.h"

#include <string>

#include "form_logic/form3.h"

namespace {

// Captions as the window labels them (window_shell/page_layouts.cpp).
constexpr SizeField kLength = {nullptr, "Длина, м", "L, м"};

// Each linear page has its own edit for the length, so only the field name varies; the caption and
// column come from kLength, whose own name is null and must not be looked up.
SizeField Length(const char* name) { return {name, kLength.caption, kLength.column}; }
SizeField Count(const char* name) { return {name, "Количество, шт", "n, шт"}; }

// Entries must stand in the order of the Page enum, because InfoOf and ModeCaptions use the enum
// value as an index and nothing compares it with the entry's own page member.
std::vector<PageInfo> BuildPages() {
  // Each inner list of modeSources is one mode. For the round tube, mode 0 takes l, d1 and d2 and
  // leaves h to be derived, while mode 1 takes l, d1 and h and leaves d2. A null lengthField makes
  // Linear() false, as for the sphere, cone and pyramid. On the pyramid, np is a size (the sides
  // of the base) and kolich is the count.
  return {
      {Page::RoundTube,
       "round_tube",
       "Труба",
       "Material",
       "Материал",
       nullptr,
       "RadioGroup1",
       {Length("l"),
        {"d1", "Внутренний диаметр, мм", "d вн, мм"},
        {"d2", "Внешний диаметр, мм", "D нар, мм"},
        {"h", "Толщина стенки, мм", "s, мм"}},
       {{"l", "d1", "d2"}, {"l", "d1", "h"}, {"l", "d2", "h"}},
       Count("n"),
       "l",
       "V",
       "m"},
      {Page::RectangularTube,
       "rectangular_tube",
       "Профильная труба",
       "MaterialProf",
       "Материал",
       nullptr,
       nullptr,
       {Length("lprof"),
        {"aprof", "Ширина, мм", "a, мм"},
        {"bprof", "Высота, мм", "b, мм"},
        {"hprof", "Толщина стенки, мм", "s, мм"}},
       {{"lprof", "aprof", "bprof", "hprof"}},
       Count("nprof"),
       "lprof",
       "vprof",
       "mprof"},
      {Page::RoundBar,
       "round_bar",
       "Пруток",
       "MaterialS",
       "Материал",
       nullptr,
       "RadioGroup2",
       {Length("ls"), {"ds", "Диаметр, мм", "d, мм"}, {"rs", "Радиус, мм", "r, мм"}},
       {{"ls", "ds"}, {"ls", "rs"}},
       Count("ns"),
       "ls",
       "vs",
       "ms"},
      {Page::Strip,
       "strip",
       "Лента, лист, плита, прямоугольный стержень",
       "MaterialL",
       "Материал",
       nullptr,
       nullptr,
       {Length("ll"), {"al", "Ширина, мм", "a, мм"}, {"bl", "Высота, мм", "b, мм"}},
       {{"ll", "al", "bl"}},
       Count("nl"),
       "ll",
       "vl",
       "ml"},
      {Page::Rebar,
       "rebar",
       "Арматура",
       "da",
       "Номер профиля",
       nullptr,
       nullptr,
       {Length("la")},
       {{"la"}},
       Count("na"),
       "la",
       "va",
       "ma"},
      {Page::Angle,
       "angle",
       "Уголок",
       "MaterialGP",
       "Материал",
       nullptr,
       nullptr,
       {Length("lgp"),
        {"agp", "Ширина, мм", "a, мм"},
        {"bgp", "Высота, мм", "b, мм"},
        {"hgp", "Толщина полки, мм", "s, мм"}},
       {{"lgp", "agp", "bgp", "hgp"}},
       Count("ngp"),
       "lgp",
       "vgp",
       "mgp"},
      {Page::HexagonBar,
       "hexagon_bar",
       "Шестигранник",
       "Material6",
       "Материал",
       nullptr,
       nullptr,
       {Length("l6"), {"d6", "Размер, мм", "S, мм"}},
       {{"l6", "d6"}},
       Count("n6"),
       "l6",
       "v6",
       "m6"},
      {Page::Channel,
       "channel",
       "Швеллер",
       "sshvel",
       "Марка",
       nullptr,
       nullptr,
       {Length("lshvel")},
       {{"lshvel"}},
       Count("nshvel"),
       "lshvel",
       "vshvel",
       "mshvel"},
      {Page::IBeam,
       "i_beam",
       "Двутавр",
       "ddv",
       "Марка",
       "DvutavrTip",
       nullptr,
       {Length("ldv")},
       {{"ldv"}},
       Count("ndv"),
       "ldv",
       "vdv",
       "mdv"},
      {Page::Sphere,
       "sphere",
       "Шар",
       "MaterialSh",
       "Материал",
       nullptr,
       "RadioGroup3",
       {{"dsh", "Диаметр, мм", "d, мм"}, {"rsh", "Радиус, мм", "r, мм"}},
       {{"dsh"}, {"rsh"}},
       Count("nsh"),
       nullptr,
       "vsh",
       "msh"},
      {Page::Cone,
       "cone",
       "Конус",
       "MaterialK",
       "Материал",
       nullptr,
       "RadioGroup4",
       {{"hk", "Высота, мм", "h, мм"},
        {"dk", "Диаметр основания, мм", "d, мм"},
        {"rk", "Радиус основания, мм", "r, мм"}},
       {{"hk", "dk"}, {"hk", "rk"}},
       Count("nk"),
       nullptr,
       "vk",
       "mk"},
      {Page::Pyramid,
       "pyramid",
       "Пирамида",
       "MaterialP",
       "Материал",
       nullptr,
       nullptr,
       {{"hp", "Высота, мм", "h, мм"},
        {"np", "Количество сторон основания", "N сторон"},
        {"ap", "Длина основания, мм", "a, мм"}},
       {{"hp", "np", "ap"}},
       Count("kolich"),
       nullptr,
       "vp",
       "mp"},
  };
}

std::vector<std::vector<std::string>> BuildModeCaptions() {
  const TForm3 form;  // only its design-time captions are read
  std::vector<std::vector<std::string>> captions;
  for (const PageInfo& info : Pages()) {
    // A null radioGroup is never passed to FindField, and a field that is not a TRadioGroup gives
    // null from the cast. Either way an empty list is stored, which keeps later pages at their own
    // index.
    const auto* group = info.radioGroup
                            ? dynamic_cast<const TRadioGroup*>(form.FindField(info.radioGroup))
                            : nullptr;
    captions.push_back(group ? group->Items() : std::vector<std::string>{});
  }
  return captions;
}

}  // namespace

// Compares the characters, not the pointers, so any spelling-equal name matches. The result points
// into this PageInfo's sizes and lives no longer than it does; the count field is not searched.
const SizeField* PageInfo::Size(std::string_view name) const {
  for (const SizeField& field : sizes) {
    if (name == field.name) return &field;
  }
  return nullptr;
}

const std::vector<PageInfo>& Pages() {
  static const std::vector<PageInfo> pages = BuildPages();
  return pages;
}

// The index is unchecked, so the value must be one of the enum's own. Page::Strip, for example, is
// 3 and picks the fourth entry.
const PageInfo& InfoOf(Page page) { return Pages()[static_cast<std::size_t>(page)]; }

const PageInfo* PageByKey(std::string_view key) {
  for (const PageInfo& info : Pages()) {
    if (key == info.key) return &info;
  }
  return nullptr;
}

// The whole caption has to match exactly, commas included: "Лента" alone does not find the strip
// page.
const PageInfo* PageByCaption(std::string_view caption) {
  for (const PageInfo& info : Pages()) {
    if (caption == info.caption) return &info;
  }
  return nullptr;
}

// The three excluded pages choose a bar number or a grade instead of a material. A page added to
// the enum counts as having a material list unless it is named here.
bool HasMaterialList(Page page) {
  return page != Page::Rebar && page != Page::Channel && page != Page::IBeam;
}

// The first call constructs a form to read the captions; later calls only index the stored copy.
const std::vector<std::string>& ModeCaptions(Page page) {
  static const std::vector<std::vector<std::string>> captions = BuildModeCaptions();
  return captions[static_cast<std::size_t>(page)];
}
