/*
 * Turns a page's texts and list positions into its outcome by calling the core function that
 * belongs to the page. CalculatePage first fills in the size that the chosen mode derives, then
 * computes from the completed sizes. RecalculatePage skips that step and takes the sizes of an
 * earlier result with another length and count. Both run inside Calculated, which checks the
 * positions first and turns a CalcError into an error text.
 */
#include "form_logic/calculate_page.h"

#include "form_logic/calc_error.h"

namespace {

// The slot is used as an index without a range check, so `id` must be one of this page's sizes.
const std::string& SizeOf(const PageInfo& info, const std::array<std::string, kMaxPageSizes>& sizes,
                          FieldId id) {
  return sizes[static_cast<std::size_t>(info.SizeSlot(id))];
}

// `length`, when given, stands for the length's text.
CalcOutcome Compute(const PageInputs& in, const PageInfo& info,
                    const std::array<std::string, kMaxPageSizes>& sizes, const std::string& n,
                    const std::string* length = nullptr) {
  // The lambda names a reference as its return type; returning a copy would leave SizeTexts with a
  // dangling reference.
  return ComputePage(
      in.page,
      [&](FieldId id) -> const std::string& {
        // On a page whose info has no length field, a given length is ignored.
        if (length && info.length && id == info.length->id) return *length;
        return SizeOf(info, sizes, id);
      },
      n, in.profile, in.family, !ProfileItems(in.page, in.family).empty());
}

// What the mode handler writes into the mode's derived size.
std::string Derive(const PageInputs& in, const PageInfo& info,
                   const std::array<std::string, kMaxPageSizes>& sizes) {
  const ModeInfo& mode = info.modes[static_cast<std::size_t>(in.mode)];
  if (in.page == PageId::RoundTube) {
    return core::DerivedTubeSize(in.mode, SizeOf(info, sizes, FieldId::d1),
                                 SizeOf(info, sizes, FieldId::d2), SizeOf(info, sizes, FieldId::h));
  }
  return core::DerivedDiameterOrRadius(in.mode == 0, SizeOf(info, sizes, mode.sources.back()));
}

}  // namespace

CalcOutcome ComputePage(PageId page, const SizeTexts& s, const std::string& n, int row, int family,
                        bool familyHasRows) {
  using F = FieldId;
  switch (page) {
    case PageId::RoundTube:
      return core::RoundTube(s(F::l), s(F::d1), s(F::d2), s(F::h), n, row);
    case PageId::RectangularTube:
      return core::RectangularTube(s(F::lprof), s(F::aprof), s(F::bprof), s(F::hprof), n, row);
    case PageId::RoundBar:
      return core::RoundBar(s(F::ls), s(F::ds), n, row);
    case PageId::Strip:
      return core::Strip(s(F::ll), s(F::al), s(F::bl), n, row);
    case PageId::Rebar:
      return core::Rebar(s(F::la), n, row);
    case PageId::Angle:
      return core::Angle(s(F::lgp), s(F::agp), s(F::bgp), s(F::hgp), n, row);
    case PageId::HexagonBar:
      return core::HexagonBar(s(F::l6), s(F::d6), n, row);
    case PageId::Channel:
      return core::Channel(s(F::lshvel), n, row);
    case PageId::IBeam:
      // Only this page uses `family` and `familyHasRows`, and here the family goes before the row.
      return core::IBeam(s(F::ldv), n, family, row, familyHasRows);
    case PageId::Sphere:
      return core::Sphere(s(F::dsh), n, row);
    case PageId::Cone:
      return core::Cone(s(F::hk), s(F::dk), s(F::rk), n, row);
    case PageId::Pyramid:
      return core::Pyramid(s(F::hp), s(F::np), s(F::ap), n, row);
  }
  return {};
}

// The slot depends on `page`, so set the page before filling sizes through this.
std::string& PageInputs::Size(FieldId id) {
  return sizes[static_cast<std::size_t>(PageOf(page).SizeSlot(id))];
}

const std::string& PageInputs::Size(FieldId id) const {
  return sizes[static_cast<std::size_t>(PageOf(page).SizeSlot(id))];
}

namespace {

bool KnownPositions(const PageInputs& in, const PageInfo& info) {
  const int profiles = static_cast<int>(ProfileItems(in.page, in.family).size());
  // With 5 rows, positions 0 to 4 pass; an I-beam family with no rows accepts any position from 0
  // up.
  return in.mode >= 0 && in.mode < info.ModeCount() && in.profile >= 0 &&
         (in.profile < profiles || (in.page == PageId::IBeam && profiles == 0));
}

const char* const kUnknownPositions = "Нет такой строки списка или такого способа задания размеров";

// Runs the page's steps; the first fault clears the results and names the error.
template <class Steps>
PageResult Calculated(const PageInputs& in, const PageInfo& info,
                      const std::array<std::string, kMaxPageSizes>& sizes, Steps steps) {
  PageResult result;
  // Must come before the steps, which index info.modes by in.mode unchecked.
  if (!KnownPositions(in, info)) {
    result.error = kUnknownPositions;
    return result;
  }
  // Copied before the steps run, so the sizes are still in the result when a step throws.
  result.sizes = sizes;
  try {
    steps(result);
    // A mass error does not throw: the outcome is kept beside the message, but HasResults() is
    // false.
    if (!result.outcome.massError.empty()) result.error = result.outcome.massError;
  } catch (const CalcError& error) {
    result.error = error.what();
    result.outcome = CalcOutcome{};
  }
  return result;
}

}  // namespace

PageResult RecalculatePage(const PageInputs& in, const PageResult& earlier,
                           const std::string& length, const std::string& count) {
  const PageInfo& info = PageOf(in.page);
  return Calculated(in, info, {}, [&](PageResult& result) {
    // `earlier` must carry its sizes, so it has to come from CalculatePage; a result of this
    // function has none to pass on.
    result.outcome = Compute(in, info, earlier.sizes, count, &length);
  });
}

PageResult CalculatePage(const PageInputs& in) {
  const PageInfo& info = PageOf(in.page);
  return Calculated(in, info, in.sizes, [&](PageResult& result) {
    if (info.modeGroup) {
      const FieldId derived = info.modes[static_cast<std::size_t>(in.mode)].derived[0];
      std::string& target = result.sizes[static_cast<std::size_t>(info.SizeSlot(derived))];
      // Emptied first, so that if Derive throws, the result does not show the caller's old text as
      // the derived size.
      target.clear();
      target = Derive(in, info, result.sizes);
    }
    result.outcome = Compute(in, info, result.sizes, in.count);
  });
}
