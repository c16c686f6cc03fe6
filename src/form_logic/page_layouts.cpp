/*
 * Builds one constant table that tells a window shell where to put the inputs of twelve calculator
 * pages and in which order Tab visits them. Each entry ties a page to its sheet name, its placed
 * fields, the tab positions of its two results and the name of its drawing. Small constexpr
 * helpers supply the recurring rectangles, and fields that depart from the grid spell theirs out.
 * The table is created on the first call and shared, read-only, by later callers.
 */
#include "form_logic/page_layouts.h"

namespace {

// Drop-down length passed with each wide list below. The combo boxes da and sshvel leave the value
// out and so get the default of 8 from FieldPlacement.
constexpr int kMaterialRows = 36;
// A list spans x from 161 to 417 and, at top 15, ends at y 37, so the radio groups, which start at
// y 43 or lower, clear it.
constexpr DesignRect kWideList(int top) { return DesignRect(161, top, 256, 22); }
// An edit ends at x 229, six pixels short of the radio groups at 235.
constexpr DesignRect kEdit(int top) { return DesignRect(161, top, 68, 22); }

}  // namespace

const std::vector<PageLayout>& PageLayouts() {
  // Initialisation is positional, so swapping neighbouring integers, such as the volume and mass
  // tab orders, still compiles. Rows step by 30, with a label usually 3 below its field's top:
  // label 48 goes with edit 45. A sixth row ends at 165 + 22 = 187, above the result heading at
  // 198; a seventh at 195 would run into it. Within a page the tab orders of inputs, volume and
  // mass together run from 0 without gap or repeat: the round tube uses 0 to 8, with volume at 7
  // and mass at 4. A new field therefore means renumbering.
  static const std::vector<PageLayout> pages = {
      {PageId::RoundTube,
       "TabSheet1",
       {
           {FieldId::Material, 18, kWideList(15), 5, kMaterialRows},
           {FieldId::l, 48, kEdit(45), 3},
           {FieldId::d1, 78, kEdit(75), 0},
           {FieldId::d2, 108, kEdit(105), 1},
           {FieldId::h, 138, kEdit(135), 2},
           {FieldId::n, 168, kEdit(165), 8},
           {FieldId::RadioGroup1, 0, DesignRect(235, 66, 265, 91), 6},
       },
       7,
       4,
       "round_tube"},

      {PageId::RectangularTube,
       "TabSheet4",
       {
           {FieldId::MaterialProf, 18, kWideList(15), 0, kMaterialRows},
           {FieldId::lprof, 48, kEdit(45), 1},
           {FieldId::aprof, 78, kEdit(75), 2},
           {FieldId::bprof, 108, kEdit(105), 3},
           {FieldId::hprof, 138, kEdit(135), 4},
           {FieldId::nprof, 168, kEdit(165), 5},
       },
       6,
       7,
       "rectangular_tube"},

      {PageId::RoundBar,
       "TabSheet2",
       {
           {FieldId::MaterialS, 18, kWideList(15), 0, kMaterialRows},
           {FieldId::ls, 48, kEdit(45), 1},
           {FieldId::ds, 78, kEdit(75), 2},
           {FieldId::rs, 108, kEdit(105), 5},
           {FieldId::ns, 138, kEdit(135), 7},
           {FieldId::RadioGroup2, 0, DesignRect(235, 71, 265, 55), 6},
       },
       3,
       4,
       "round_bar"},

      {PageId::Strip,
       "TabSheet5",
       {
           {FieldId::MaterialL, 18, kWideList(15), 0, kMaterialRows},
           {FieldId::ll, 48, kEdit(45), 1},
           {FieldId::al, 78, kEdit(75), 2},
           {FieldId::bl, 108, kEdit(105), 3},
           {FieldId::nl, 138, kEdit(135), 4},
       },
       5,
       6,
       "strip"},

      {PageId::Rebar,
       "TabSheet7",
       {
           {FieldId::la, 18, kEdit(15), 0},
           {FieldId::da, 48, DesignRect(161, 45, 69, 22), 1},
           {FieldId::na, 78, DesignRect(162, 75, 68, 22), 2},
       },
       3,
       4,
       "rebar"},

      {PageId::Angle,
       "TabSheet6",
       {
           {FieldId::MaterialGP, 18, kWideList(15), 0, kMaterialRows},
           {FieldId::lgp, 48, kEdit(45), 1},
           {FieldId::agp, 78, kEdit(75), 5},
           {FieldId::bgp, 108, kEdit(107), 6},
           {FieldId::hgp, 138, kEdit(135), 7},
           {FieldId::ngp, 168, DesignRect(162, 165, 68, 22), 2},
       },
       3,
       4,
       "angle"},

      {PageId::HexagonBar,
       "TabSheet8",
       {
           {FieldId::Material6, 18, kWideList(15), 0, kMaterialRows},
           {FieldId::l6, 48, kEdit(45), 1},
           {FieldId::d6, 78, kEdit(75), 5},
           {FieldId::n6, 108, kEdit(105), 2},
       },
       3,
       4,
       "hexagon_bar"},

      {PageId::Channel,
       "TabSheet9",
       {
           {FieldId::lshvel, 18, kEdit(15), 0},
           {FieldId::sshvel, 48, DesignRect(161, 45, 69, 22), 1},
           {FieldId::nshvel, 78, DesignRect(162, 75, 68, 22), 2},
       },
       3,
       4,
       "channel"},

      {PageId::IBeam,
       "TabSheet10",
       {
           {FieldId::DvutavrTip, 18, kWideList(15), 5, kMaterialRows},
           {FieldId::ldv, 48, DesignRect(162, 43, 68, 22), 0},
           {FieldId::ddv, 78, DesignRect(161, 75, 69, 22), 1},
           {FieldId::ndv, 108, DesignRect(162, 105, 68, 22), 2},
       },
       3,
       4,
       "ibeam"},

      {PageId::Sphere,
       "TabSheet3",
       {
           {FieldId::MaterialSh, 18, kWideList(15), 0, kMaterialRows},
           {FieldId::dsh, 48, kEdit(45), 1},
           {FieldId::rsh, 78, kEdit(75), 2},
           {FieldId::nsh, 108, kEdit(105), 3},
           {FieldId::RadioGroup3, 0, DesignRect(235, 43, 265, 55), 4},
       },
       5,
       6,
       "sphere"},

      {PageId::Cone,
       "Конус",
       {
           {FieldId::MaterialK, 18, kWideList(15), 0, kMaterialRows},
           {FieldId::hk, 48, kEdit(45), 1},
           {FieldId::dk, 78, kEdit(75), 2},
           {FieldId::rk, 108, kEdit(105), 3},
           {FieldId::nk, 138, kEdit(135), 4},
           {FieldId::RadioGroup4, 0, DesignRect(235, 71, 265, 55), 5},
       },
       7,
       6,
       "cone"},

      {PageId::Pyramid,
       "Пирамида",
       {
           {FieldId::MaterialP, 18, kWideList(15), 0, kMaterialRows},
           {FieldId::hp, 48, kEdit(45), 1},
           {FieldId::np, 78, DesignRect(192, 75, 37, 22), 2},
           {FieldId::ap, 108, kEdit(105), 3},
           {FieldId::kolich, 138, kEdit(135), 4},
       },
       5,
       6,
       "pyramid"},
  };
  // Returned by reference to the static object, so it stays valid after the call and nothing is
  // copied.
  return pages;
}
