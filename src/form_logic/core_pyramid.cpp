#include "form_logic/calc_error.h"
#include "form_logic/core_frame.h"
#include "form_logic/extended_tangent.h"

// Solid regular pyramid. Every value stays in extended precision; nothing is stored as a
// double, so overflow is caught on each extended result.

namespace core {

namespace {

// The extended value nearest to pi (significand C90FDAA22168C235).
constexpr Extended kPi = 0xC.90FDAA22168C235p-2L;

}  // namespace

CalcOutcome Pyramid(const std::string& h, const std::string& sides, const std::string& a,
                    const std::string& count, int materialRow) {
  if (AnyEmpty({&a, &h, &count, &sides})) return {};
  const Extended nz = ConvertText(sides);  // sides of the base
  if (!(nz > 2)) return {};
  const Extended hz = ConvertText(h) / 10;  // cm
  const Extended az = ConvertText(a) / 10;  // cm
  const Extended kz = ConvertText(count);   // pieces

  // Volume of one piece n a^2 h / (12 tan(pi / n)).
  const Extended g = CheckedExtended(kPi / nz);
  const Extended T = CheckedExtended(ExtendedTangent(g));
  const Extended p1 = CheckedExtended(kz * nz);
  const Extended p2 = CheckedExtended(p1 * hz);
  const Extended p3 = CheckedExtended(p2 * az);
  const Extended p4 = CheckedExtended(p3 * az);
  const Extended p5 = CheckedExtended(p4 / 12);
  const Extended znach = CheckedExtended(p5 / T);

  CalcOutcome outcome;
  outcome.volume = ShownNumberOf(znach);
  outcome.cleared = false;
  try {
    const Extended ro = ConvertText(MaterialDensityText(materialRow));
    const Extended massa = CheckedExtended(ro * znach);
    outcome.mass = ShownNumberOf(massa);
  } catch (const CalcError& error) {
    outcome.massError = error.what();
  }
  return outcome;
}

}  // namespace core
