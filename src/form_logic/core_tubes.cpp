#include "form_logic/core_frame.h"

// Round and rectangular tube.

namespace core {

std::string DerivedTubeSize(int mode, const std::string& d1, const std::string& d2,
                            const std::string& h) {
  if (mode == 0) {  // wall from the two diameters
    if (d2.empty() || d1.empty()) return "";
    const Extended outer = ConvertText(d2);
    const Extended inner = ConvertText(d1);
    const double znach = StoreDouble((outer - inner) / 2);
    return znach >= 0 ? FormatGeneral(znach) : "";
  }
  if (mode == 1) {  // outer diameter from inner diameter and wall
    if (d1.empty() || h.empty()) return "";
    const Extended inner = ConvertText(d1);
    const Extended wall = ConvertText(h);
    const double znach = StoreDouble(wall * 2 + inner);
    return FormatGeneral(znach);
  }
  // inner diameter from outer diameter and wall
  if (d2.empty() || h.empty()) return "";
  const Extended outer = ConvertText(d2);
  const Extended wall = ConvertText(h);
  const double znach = StoreDouble(outer - wall * 2);
  return znach >= 0 ? FormatGeneral(znach) : "";
}

CalcOutcome RoundTube(const std::string& l, const std::string& d1, const std::string& d2,
                      const std::string& h, const std::string& n, int materialRow) {
  if (AnyEmpty({&d2, &h, &d1, &l, &n})) return {};
  const double lz = ConvertToDouble(l);
  const double d1z = ConvertToDouble(d1);
  const double d2z = ConvertToDouble(d2);
  ConvertToDouble(h);  // converted, and may fail, though the volume does not use it
  const double nz = ConvertToDouble(n);

  const Extended t1 = static_cast<Extended>(nz) * lz;
  const Extended t2 = static_cast<Extended>(d2z) * d2z;
  const Extended t3 = static_cast<Extended>(d1z) * d1z;
  const Extended t4 = t2 - t3;
  const Extended t5 = t1 * t4;
  const Extended t6 = t5 * 3.14L;
  const double znach = StoreDouble(t6 / 4);
  return MaterialResults(znach, materialRow);
}

CalcOutcome RectangularTube(const std::string& l, const std::string& a, const std::string& b,
                            const std::string& h, const std::string& n, int materialRow) {
  if (AnyEmpty({&a, &h, &b, &l, &n})) return {};
  const double lz = ConvertToDouble(l);
  const double az = ConvertToDouble(a);
  const double bz = ConvertToDouble(b);
  const double hz = ConvertToDouble(h);
  const double nz = ConvertToDouble(n);

  // A wall of exactly half a side passes: the piece is then solid across that side.
  const Extended wall2 = static_cast<Extended>(hz) * 2;
  if (wall2 > az || wall2 > bz) return {};

  // Wall section 2h(a + b - 2h), in mm2; times metres gives cm3.
  const Extended t1 = static_cast<Extended>(nz) * lz;
  const Extended t2 = t1 * 2;
  const Extended t3 = t2 * hz;
  const Extended t4 = static_cast<Extended>(az) + bz;
  const Extended t5 = t4 - 2 * static_cast<Extended>(hz);
  const double znach = StoreDouble(t3 * t5);
  return MaterialResults(znach, materialRow);
}

}  // namespace core
