#include "form_logic/core_frame.h"
#include "reference_data/densities.h"
#include "reference_data/ibeam.h"
#include "reference_data/rebar_channel.h"

// Rebar, channel and I-beam: the cross-section comes from a catalogue, the density is fixed.

namespace core {

namespace {

// The I-beam family list, item by item.
constexpr IBeamFamily kIBeamFamilies[] = {
    {SteelRunStart, Ves},           {EqualFlangeRunStart, VesAl},   {EqualFlangeRunStart, VesMg},
    {UnequalFlangeRunStart, VesAl}, {UnequalFlangeRunStart, VesMg},
};
constexpr int kIBeamFamilyCount = sizeof kIBeamFamilies / sizeof kIBeamFamilies[0];

CalcOutcome CatalogueFrame(const std::string& l, const std::string& n, bool hasProfiles,
                           const char* (*areaText)(int), int row, double ro) {
  if (AnyEmpty({&l, &n}) || !hasProfiles) return {};
  const double lz = ConvertToDouble(l);
  const double nz = ConvertToDouble(n);
  const double area = ConvertToDouble(areaText(row));
  const double znach = StoreDouble(static_cast<Extended>(nz) * lz * area);
  return Results(znach, ro);
}

const char* RebarArea(int row) { return Arm[row * ArmColumns + 1]; }
const char* ChannelArea(int row) { return Shvel[row * ShvelColumns + 1]; }
const char* IBeamArea(int row) { return DvutavrS[row * DvutavrSColumns + 1]; }

}  // namespace

Expected<IBeamFamily> IBeamFamilyRows(int family) {
  if (family < 0 || family >= kIBeamFamilyCount) return Fail("Нет такого типа двутавра в списке");
  return kIBeamFamilies[family];
}

CalcOutcome Rebar(const std::string& l, const std::string& n, int rebarRow) {
  return CatalogueFrame(l, n, true, RebarArea, rebarRow, Ves);
}

CalcOutcome Channel(const std::string& l, const std::string& n, int channelRow) {
  return CatalogueFrame(l, n, true, ChannelArea, channelRow, Ves);
}

CalcOutcome IBeam(const std::string& l, const std::string& n, int family, int grade,
                  bool hasGrades) {
  // A family outside the list leaves the grade list empty, so its rows are only looked up
  // when there are grades.
  const Expected<IBeamFamily> known = IBeamFamilyRows(family);
  const IBeamFamily rows = known ? *known : IBeamFamily{0, 0};
  return CatalogueFrame(l, n, hasGrades && known.Ok(), IBeamArea, rows.firstRow + grade,
                        rows.density);
}

}  // namespace core
