#include "form_logic/extended_tangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Quad = __float128;

// One unit in the last place of extended precision for values in the binade of t.
Extended UnitInLastPlace(Quad t) {
  int exponent = 0;
  std::frexp(static_cast<Extended>(t), &exponent);  // |t| in [2^(exponent-1), 2^exponent)
  return std::ldexp(1.0L, exponent - 64);
}

// |tangent - exact| in units of the last place, both sides taken in quadruple precision so
// that the difference is exact enough to tell 0.9 units from 1.1.
double UnitsOff(Extended tangent, Quad exact) {
  Quad difference = static_cast<Quad>(tangent) - exact;
  if (difference < 0) difference = -difference;
  return static_cast<double>(difference / static_cast<Quad>(UnitInLastPlace(exact)));
}

struct TangentCase {
  const char* what;
  Extended x;  // exactly representable argument
  Quad exact;  // tan(x) to well beyond extended precision
};

// The pi of the pyramid: the extended value nearest to pi, 5.0166e-20 above it.
constexpr Extended kExtendedPi = 0xC.90FDAA22168C235p-2L;

// The decimal expansions are tan of the exact binary argument evaluated with 400-bit
// arithmetic; the arguments of the 1.08 to 1.09 range are ones where glibc's tanl is off by
// 1.2 to 1.3 units.
const TangentCase kTangents[] = {
    {"tan 1", 1.0L, 1.55740772465490223050697480745836017308725Q},
    {"tan -1, odd", -1.0L, -1.55740772465490223050697480745836017308725Q},
    {"tan 0,5", 0.5L, 0.546302489843790513255179465780285383297552Q},
    // tan(pi/4 + e) = 1 + 2e + 2e^2 + ..., with e = 1.2541e-20: above 1 by a quarter unit.
    {"tan pi/4", kExtendedPi / 4, 1.0000000000000000000250827880633416601181Q},
    // Just past pi/2: tan(pi/2 + e) = -1/e + e/3 - ..., with e = 2.5083e-20.
    {"tan pi/2", kExtendedPi / 2, -39867976298117107067.2324294865336281564534Q},
    {"tan 1,0832", 0x8aa685dcd8671391p-63L, 1.88574013978663346879017664478303670903998Q},
    {"tan 1,0814", 0x8a6cd05fc2dc816fp-63L, 1.87774292215282296618617565527910975997652Q},
    {"tan 1,0900", 0x8b84921c337c86f8p-63L, 1.91701345773891008932277051833650080762701Q},
};

TEST(ExtendedTangent, IsWithinOneUnitInTheLastPlace) {
  for (const TangentCase& c : kTangents) {
    SCOPED_TRACE(c.what);
    const Extended tangent = ExtendedTangent(c.x);
    EXPECT_LT(UnitsOff(tangent, c.exact), 1.0);
  }
}

// The small argument is worked out to the bit: x^3/3 is 2^23/3 = 2796202.67 units of
// 2^-83 above x, and the next term adds a millionth of a unit, so only two values qualify.
TEST(ExtendedTangent, SmallArgumentRoundsToOneOfItsTwoNeighbours) {
  const Extended below = 0x1p-20L + 2796202 * 0x1p-83L;
  const Extended tangent = ExtendedTangent(0x1p-20L);
  EXPECT_TRUE(tangent == below || tangent == std::nextafter(below, 1.0L))
      << std::to_string(static_cast<double>((tangent - 0x1p-20L) / 0x1p-83L));
}

}  // namespace
