#pragma once

// The calculator's pages as the random-use checks need to know them, and the number formats
// a field may show.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "form_logic/form3.h"
#include "reference_data/ibeam.h"
#include "reference_data/materials.h"
#include "reference_data/rebar_channel.h"

namespace random_use {

// ---- The pages, as the checks need to know them -------------------------------------------

// Which field a radio group derives in each of its modes; the other linked fields are sources.
struct ModeLink {
  const char* group;
  std::vector<const char*> linked;
  std::vector<const char*> derivedByMode;
};

struct Page {
  const char* name;
  const char* calculator;
  std::vector<const char*> fields;  // every field of the page, as listed by Fields()
  const char* volume;
  const char* mass;
  // A list whose pick (even of the selected item) recomputes the page and nothing else.
  const char* recomputeList;
  std::set<std::string> countFields;  // edits with the integer key filter
  const ModeLink* modes;
};

const ModeLink kTubeModes = {"RadioGroup1", {"d1", "d2", "h"}, {"h", "d2", "d1"}};
const ModeLink kBarModes = {"RadioGroup2", {"ds", "rs"}, {"rs", "ds"}};
const ModeLink kSphereModes = {"RadioGroup3", {"dsh", "rsh"}, {"rsh", "dsh"}};
const ModeLink kConeModes = {"RadioGroup4", {"dk", "rk"}, {"rk", "dk"}};

inline const std::vector<Page>& Pages() {
  static const std::vector<Page> pages = {
      {"round tube",
       "Calc",
       {"Material", "l", "d1", "d2", "h", "n", "RadioGroup1", "V", "m"},
       "V",
       "m",
       "Material",
       {"n"},
       &kTubeModes},
      {"rectangular tube",
       "CalcProf",
       {"MaterialProf", "lprof", "aprof", "bprof", "hprof", "nprof", "vprof", "mprof"},
       "vprof",
       "mprof",
       "MaterialProf",
       {"nprof"},
       nullptr},
      {"round bar",
       "CalcS",
       {"MaterialS", "ls", "ds", "rs", "ns", "RadioGroup2", "vs", "ms"},
       "vs",
       "ms",
       "MaterialS",
       {"ns"},
       &kBarModes},
      {"strip",
       "CalcL",
       {"MaterialL", "ll", "al", "bl", "nl", "vl", "ml"},
       "vl",
       "ml",
       "MaterialL",
       {"nl"},
       nullptr},
      {"rebar", "CalcA", {"la", "da", "na", "va", "ma"}, "va", "ma", "da", {"na"}, nullptr},
      {"angle",
       "CalcGP",
       {"MaterialGP", "lgp", "agp", "bgp", "hgp", "ngp", "vgp", "mgp"},
       "vgp",
       "mgp",
       "MaterialGP",
       {"ngp"},
       nullptr},
      {"hexagon bar",
       "Calc6",
       {"Material6", "l6", "d6", "n6", "v6", "m6"},
       "v6",
       "m6",
       "Material6",
       {"n6"},
       nullptr},
      {"channel",
       "CalcShvel",
       {"lshvel", "sshvel", "nshvel", "vshvel", "mshvel"},
       "vshvel",
       "mshvel",
       "sshvel",
       {"nshvel"},
       nullptr},
      {"I-beam",
       "CalcDv",
       {"DvutavrTip", "ldv", "ddv", "ndv", "vdv", "mdv"},
       "vdv",
       "mdv",
       "ddv",
       {"ndv"},
       nullptr},
      {"sphere",
       "CalcSh",
       {"MaterialSh", "dsh", "rsh", "nsh", "RadioGroup3", "vsh", "msh"},
       "vsh",
       "msh",
       "MaterialSh",
       {"nsh"},
       &kSphereModes},
      {"cone",
       "CalcK",
       {"MaterialK", "hk", "dk", "rk", "nk", "RadioGroup4", "vk", "mk"},
       "vk",
       "mk",
       "MaterialK",
       {"nk"},
       &kConeModes},
      {"pyramid",
       "CalcP",
       {"MaterialP", "hp", "np", "ap", "kolich", "vp", "mp"},
       "vp",
       "mp",
       "MaterialP",
       {"np", "kolich"},
       nullptr},
  };
  return pages;
}

inline bool Contains(const std::vector<const char*>& names, const std::string& name) {
  for (const char* n : names) {
    if (name == n) return true;
  }
  return false;
}

// The items a list must hold: the reference tables, or for the grade list the rows of the
// selected family's code.
inline std::vector<std::string> TableItems(const std::string& list, int family) {
  std::vector<std::string> items;
  if (list.rfind("Material", 0) == 0) {
    for (int row = 0; row < MatRows; ++row) items.emplace_back(Mat[row * MatColumns]);
  } else if (list == "da") {
    for (int row = 0; row < ArmRows; ++row) items.emplace_back(Arm[row * ArmColumns]);
  } else if (list == "sshvel") {
    for (int row = 0; row < ShvelRows; ++row) items.emplace_back(Shvel[row * ShvelColumns]);
  } else if (list == "ddv") {
    // Steel; aluminium and magnesium share the equal-flange rows, and the unequal ones.
    static const char* const kFamilyCode[] = {"0", "1", "1", "2", "2"};
    if (family < 0 || family >= 5) return items;
    for (int row = 0; row < DvutavrSRows; ++row) {
      if (std::string(DvutavrS[row * DvutavrSColumns + 2]) == kFamilyCode[family]) {
        items.emplace_back(DvutavrS[row * DvutavrSColumns]);
      }
    }
  }
  return items;
}

// The same, built once per list and family.
inline const std::vector<std::string>& ExpectedItems(const std::string& list, const TForm3& form) {
  static std::map<std::pair<std::string, int>, std::vector<std::string>> built;
  const int family = list == "ddv" ? form.DvutavrTip.ItemIndex() : 0;
  auto key = std::make_pair(list, family);
  auto found = built.find(key);
  if (found == built.end()) found = built.emplace(key, TableItems(list, family)).first;
  return found->second;
}

// ---- Number texts --------------------------------------------------------------------------

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty when the text is a number in the general format: an optional minus, then either
// fixed notation (no leading zero, at most 4 zeros after "0,", no trailing fraction zero)
// or d,dddE±x for the huge and the tiny; at most 15 significant digits.
// For a result the value is a whole number of thousandths below 2^63 / 1000: at most three
// fraction digits, and scientific only with the exponent 15.
inline std::string NumberFormatProblem(const std::string& text, bool isResult) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t intStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::string intPart = text.substr(intStart, i - intStart);
  std::string fraction;
  bool hasComma = false;
  if (i < text.size() && text[i] == ',') {
    hasComma = true;
    const std::size_t fracStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fraction = text.substr(fracStart, i - fracStart);
  }
  if (intPart.empty()) return "no integer digits";
  if (hasComma && fraction.empty()) return "a comma without fraction digits";
  if (!fraction.empty() && fraction.back() == '0') return "a trailing fraction zero";

  if (i < text.size() && text[i] == 'E') {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && text[i] == '-') {
      negativeExponent = true;
      ++i;
    }
    const std::size_t expStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i != text.size() || i == expStart) return "a malformed exponent";
    if (text[expStart] == '0' && i - expStart > 1) return "a leading exponent zero";
    if (intPart.size() != 1 || intPart == "0") return "a mantissa not of the form d,ddd";
    if (1 + fraction.size() > 15) return "more than 15 significant digits";
    const long exponent = std::strtol(text.c_str() + expStart, nullptr, 10);
    if (negativeExponent ? exponent <= 5 : exponent < 15) {
      return "scientific notation for a value shown in fixed notation";
    }
    if (isResult && (negativeExponent || exponent != 15)) {
      return "an exponent no thousandths count below 2^63 can have";
    }
    return "";
  }
  if (i != text.size()) return "characters after the number";
  if (intPart.size() > 1 && intPart[0] == '0') return "a leading zero";
  if (text == "-0") return "a negative zero";
  std::size_t significant = intPart == "0" ? 0 : intPart.size();
  std::size_t leadingFractionZeros = 0;
  if (intPart == "0") {
    while (leadingFractionZeros < fraction.size() && fraction[leadingFractionZeros] == '0') {
      ++leadingFractionZeros;
    }
    if (leadingFractionZeros > 4) return "fixed notation for a value below 0,00001";
  }
  significant += fraction.size() - leadingFractionZeros;
  if (significant > 15) return "more than 15 significant digits";
  if (intPart.size() > 15) return "fixed notation above 15 integer digits";
  if (isResult && fraction.size() > 3) return "more than three fraction digits";
  return "";
}

}  // namespace random_use
