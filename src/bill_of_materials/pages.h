#pragma once

#include <string_view>
#include <vector>

// The twelve pages of the calculator, in tab order, described as data: which fields of TForm3
// hold the profile, the mode, the sizes, the count and the results.

enum class Page {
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

struct SizeField {
  const char* name;     // the TEdit's name in TForm3
  const char* caption;  // the label on the page
  const char* column;   // short caption for tables
};

struct PageInfo {
  Page page;
  const char* key;               // stable name in files
  const char* caption;           // the tab caption
  const char* profileField;      // material list, bar number, channel or I-beam grade
  const char* profileCaption;    // its label
  const char* familyField;       // I-beam family list, or null
  const char* radioGroup;        // or null when the page has a single mode
  std::vector<SizeField> sizes;  // every size edit, in page order
  // Per mode, the names of the size fields the user types; the others are derived.
  std::vector<std::vector<const char*>> modeSources;
  SizeField count;
  const char* lengthField;  // metres, for the linear pages; null otherwise
  const char* volumeField;
  const char* massField;

  int ModeCount() const { return static_cast<int>(modeSources.size()); }
  bool Linear() const { return lengthField != nullptr; }
  // The size field of that name, or null.
  const SizeField* Size(std::string_view name) const;
};

const std::vector<PageInfo>& Pages();  // indexed by Page
const PageInfo& InfoOf(Page page);
// The page whose key (or tab caption) is given, or null.
const PageInfo* PageByKey(std::string_view key);
const PageInfo* PageByCaption(std::string_view caption);

// Whether the page takes its density from a material list (rather than a fixed one).
bool HasMaterialList(Page page);

// The radio captions of the page's modes, empty for single-mode pages.
const std::vector<std::string>& ModeCaptions(Page page);
