#pragma once

#include <array>
#include <functional>
#include <string>

#include "form_logic/calculation_core.h"
#include "form_logic/page_catalogue.h"

// One page computed from what the user chose and typed, without a form: the derived size, the
// volume, the mass and the first error, exactly as the page shows them after the same input.

inline constexpr int kMaxPageSizes = 4;

struct PageInputs {
  PageId page = PageId::RoundTube;
  int family = 0;   // I-beam family item; 0 elsewhere
  int profile = 0;  // position in ProfileItems(page, family)
  int mode = 0;     // radio item; 0 on single-mode pages
  // Texts by position in PageInfo::sizes; the mode's derived sizes are not read.
  std::array<std::string, kMaxPageSizes> sizes;
  std::string count;

  std::string& Size(FieldId id);
  const std::string& Size(FieldId id) const;
};

struct PageResult {
  std::array<std::string, kMaxPageSizes> sizes;  // the typed sizes and the derived one
  CalcOutcome outcome;  // cleared when an input is empty, the sizes make no piece, or on error
  std::string error;    // the first error's message (as raised, without the box's full stop)

  bool HasResults() const { return error.empty() && !outcome.cleared; }
};

PageResult CalculatePage(const PageInputs& inputs);

// Hands a page's texts and list positions to its calculation: `size` gives each size's text by
// field, `row` is the position in the page's list, `family` the I-beam family and
// `familyHasRows` whether its list has any (0 and true elsewhere). The form's calculators and
// the calculations without a form go through this one routing.
using SizeTexts = std::function<const std::string&(FieldId)>;
CalcOutcome ComputePage(PageId page, const SizeTexts& size, const std::string& count, int row,
                        int family, bool familyHasRows);

// The same page with another length and count: the derived size does not depend on them, so
// the sizes of an earlier result are taken as they are (and not repeated in the result, whose
// sizes stay empty).
PageResult RecalculatePage(const PageInputs& inputs, const PageResult& earlier,
                           const std::string& length, const std::string& count);
