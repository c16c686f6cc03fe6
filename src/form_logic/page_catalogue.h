#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The one description of the twelve pages: every field with its kind, caption, unit,
// design-time state, key filter and change handler; every page with its modes and the sizes
// each mode takes. The form, the window (which adds only geometry and tab numbers), the bill
// and the cut plan all read it.

enum class PageId : int {
  RoundTube,
  RectangularTube,
  RoundBar,
  Strip,
  Rebar,
  Angle,
  HexagonBar,
  Channel,
  IBeam,
  Sphere,
  Cone,
  Pyramid,
};
inline constexpr int kPageCount = 12;

// Every field of the window, page by page in page order.
enum class FieldId : int {
  Material,
  l,
  d1,
  d2,
  h,
  n,
  RadioGroup1,
  V,
  m,
  MaterialProf,
  lprof,
  aprof,
  bprof,
  hprof,
  nprof,
  vprof,
  mprof,
  MaterialS,
  ls,
  ds,
  rs,
  ns,
  RadioGroup2,
  vs,
  ms,
  MaterialL,
  ll,
  al,
  bl,
  nl,
  vl,
  ml,
  la,
  da,
  na,
  va,
  ma,
  MaterialGP,
  lgp,
  agp,
  bgp,
  hgp,
  ngp,
  vgp,
  mgp,
  Material6,
  l6,
  d6,
  n6,
  v6,
  m6,
  lshvel,
  sshvel,
  nshvel,
  vshvel,
  mshvel,
  DvutavrTip,
  ldv,
  ddv,
  ndv,
  vdv,
  mdv,
  MaterialSh,
  dsh,
  rsh,
  nsh,
  RadioGroup3,
  vsh,
  msh,
  MaterialK,
  hk,
  dk,
  rk,
  nk,
  RadioGroup4,
  vk,
  mk,
  MaterialP,
  hp,
  np,
  ap,
  kolich,
  vp,
  mp,
};
inline constexpr int kFieldCount = static_cast<int>(FieldId::mp) + 1;

enum class FieldKind { Edit, ComboBox, RadioGroup };

// What a field holds for its page.
enum class FieldRole {
  Profile,  // material list, rebar number, channel grade or I-beam grade
  Family,   // the I-beam family list
  Length,   // metres
  Size,     // millimetres, or a number of sides
  Count,    // pieces
  Mode,     // the radio group that chooses which sizes are typed
  Volume,   // result, cm3
  Mass,     // result, kg
};

enum class KeyFilter { None, Decimal, Integer };  // none, KeyPress, KeyPressInt

// The handler an event of the field runs (OnChange, or OnClick of a radio group).
enum class HandlerId {
  None,
  Calc,
  CalcProf,
  CalcS,
  CalcL,
  CalcA,
  CalcGP,
  Calc6,
  CalcShvel,
  CalcDv,
  CalcSh,
  CalcK,
  CalcP,
  RadioGroup1Click,
  RadioGroup2Click,
  RadioGroup3Click,
  RadioGroup4Click,
  DvutavrTipChange,
};

// Which list a page's profile field shows.
enum class ProfileList { Materials, RebarNumbers, ChannelGrades, IBeamGrades };

struct FieldInfo {
  FieldId id;
  const char* name;  // the member of TForm3, and the field's key in files
  FieldKind kind;
  FieldRole role;
  const char* caption;     // the label on the page; null for radio groups
  const char* unit;        // "м", "мм", "шт", "см³", "кг"; empty when none
  const char* designText;  // edits: the text the window opens with
  bool designEnabled;
  KeyFilter keyFilter;
  HandlerId onChange;
  std::vector<std::string> items;  // radio captions, or the design-time items of a list
};

struct ModeInfo {
  const char* caption;           // the radio item; null on single-mode pages
  std::vector<FieldId> sources;  // the sizes the user types, length first, in page order
  std::vector<FieldId> derived;  // the sizes the page fills in (disabled)
};

struct PageInfo {
  PageId id;
  const char* key;                // stable name in files
  const char* caption;            // the tab caption
  std::vector<FieldInfo> fields;  // in page order
  FieldId profile;
  ProfileList profileList;
  const FieldInfo* family = nullptr;     // the I-beam family list, or null
  const FieldInfo* modeGroup = nullptr;  // the radio group, or null
  std::vector<ModeInfo> modes;           // one entry on single-mode pages
  std::vector<FieldId> sizes;            // every size edit (length included), in page order
  std::array<signed char, kFieldCount> slotOf{};  // position in `sizes` by field, or -1
  const FieldInfo* length = nullptr;              // linear pages only
  FieldId count;
  FieldId volume;
  FieldId mass;

  int ModeCount() const { return static_cast<int>(modes.size()); }
  bool Linear() const { return length != nullptr; }
  bool HasMaterialList() const { return profileList == ProfileList::Materials; }
  // The field of the page with that id or name, or null.
  const FieldInfo* Field(FieldId id) const;
  const FieldInfo* FieldNamed(std::string_view name) const;
  // Position of a size among `sizes`, or -1.
  int SizeSlot(FieldId id) const;
};

const std::array<PageInfo, kPageCount>& Catalogue();
const PageInfo& PageOf(PageId page);
// The page a field belongs to, and the field's description.
const PageInfo& PageOfField(FieldId field);
const FieldInfo& Field(FieldId field);
inline const char* FieldName(FieldId field) { return Field(field).name; }

// The page with that key or tab caption, or null.
const PageInfo* PageByKey(std::string_view key);
const PageInfo* PageByCaption(std::string_view caption);

// The items of a page's profile list as the window shows them after start-up; for I-beams,
// those of the family (an item of the family list). Empty for an unknown family.
const std::vector<std::string>& ProfileItems(PageId page, int family = 0);
// The I-beam family list's items.
const std::vector<std::string>& IBeamFamilies();
