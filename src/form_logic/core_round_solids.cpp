#include "form_logic/core_frame.h"

// Round bar, sphere and cone. All three read the size from the diameter in either mode.

namespace core {

std::string DerivedDiameterOrRadius(bool fromDiameter, const std::string& source) {
  if (source.empty()) return "";
  const Extended value = ConvertText(source);
  return FormatGeneral(fromDiameter ? value / 2 : value * 2);
}

CalcOutcome RoundBar(const std::string& l, const std::string& d, const std::string& n,
                     int materialRow) {
  if (AnyEmpty({&d, &l, &n})) return {};
  const double lz = ConvertToDouble(l);  // m
  const double dz = ConvertToDouble(d);  // mm
  const double nz = ConvertToDouble(n);

  // Evaluated left to right in extended precision; only the volume is stored.
  const double znach = StoreDouble(static_cast<Extended>(nz) * lz * dz * dz * 3.14L / 4);
  return MaterialResults(znach, materialRow);
}

CalcOutcome Sphere(const std::string& d, const std::string& n, int materialRow) {
  if (AnyEmpty({&d, &n})) return {};
  const double dz = StoreDouble(ConvertText(d) / 10);  // cm
  const double nz = ConvertToDouble(n);

  const double znach = StoreDouble(static_cast<Extended>(nz) * dz * dz * dz * 3.14L / 6);
  return MaterialResults(znach, materialRow);
}

CalcOutcome Cone(const std::string& h, const std::string& d, const std::string& r,
                 const std::string& n, int materialRow) {
  if (AnyEmpty({&d, &h, &n, &r})) return {};
  const double hz = StoreDouble(ConvertText(h) / 10);  // cm
  const double dz = StoreDouble(ConvertText(d) / 10);  // cm
  const double nz = ConvertToDouble(n);

  const double znach = StoreDouble(static_cast<Extended>(nz) * hz * dz * dz * 3.14L / 12);
  return MaterialResults(znach, materialRow);
}

}  // namespace core
