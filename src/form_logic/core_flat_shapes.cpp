#include <cmath>

#include "form_logic/core_frame.h"

// Strip, hexagon bar and angle: cross-section in mm2 times length in m gives cm3.

namespace core {

CalcOutcome Strip(const std::string& l, const std::string& a, const std::string& b,
                  const std::string& n, int materialRow) {
  if (AnyEmpty({&l, &a, &b, &n})) return {};
  const double lz = ConvertToDouble(l);
  const double az = ConvertToDouble(a);
  const double bz = ConvertToDouble(b);
  const double nz = ConvertToDouble(n);

  const double znach = StoreDouble(static_cast<Extended>(nz) * az * bz * lz);
  return MaterialResults(znach, materialRow);
}

CalcOutcome HexagonBar(const std::string& l, const std::string& d, const std::string& n,
                       int materialRow) {
  if (AnyEmpty({&l, &n, &d})) return {};
  const double lz = ConvertToDouble(l);
  const double dz = ConvertToDouble(d);  // across flats
  const double nz = ConvertToDouble(n);

  // Hexagon area (sqrt(3) / 2) * d^2, with the root taken in extended precision.
  const Extended root3 = std::sqrt(3.0L);
  const Extended s = static_cast<Extended>(dz) * dz;
  const Extended w = static_cast<Extended>(nz) * lz;
  const Extended p = s * w;
  const Extended q = p * root3;
  const double znach = StoreDouble(q / 2);
  return MaterialResults(znach, materialRow);
}

CalcOutcome Angle(const std::string& l, const std::string& a, const std::string& b,
                  const std::string& h, const std::string& n, int materialRow) {
  if (AnyEmpty({&l, &n, &a, &b, &h})) return {};
  const double az = ConvertToDouble(a);
  const double bz = ConvertToDouble(b);
  const double hz = ConvertToDouble(h);
  // A leg thinner than the flange is no angle; length and count are then not even read.
  if (az < hz || bz < hz) return {};
  const double lz = ConvertToDouble(l);
  const double nz = ConvertToDouble(n);

  // Two legs, the corner square counted once.
  const Extended t2 = static_cast<Extended>(hz) * hz;
  const Extended u = static_cast<Extended>(az) * hz;
  const Extended v = static_cast<Extended>(bz) * hz;
  const Extended section = (u + v) - t2;
  const Extended w = static_cast<Extended>(nz) * lz;
  const double znach = StoreDouble(section * w);
  return MaterialResults(znach, materialRow);
}

}  // namespace core
