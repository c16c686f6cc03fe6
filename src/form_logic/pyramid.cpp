#include "form_logic/extended_tangent.h"
#include "form_logic/form3.h"
#include "form_logic/numbers.h"

// Solid regular pyramid. Every value stays in extended precision; nothing is stored as a
// double, so overflow is caught on each extended result.

namespace {

// The extended value nearest to pi (significand C90FDAA22168C235).
constexpr Extended kPi = 0xC.90FDAA22168C235p-2L;

}  // namespace

void TForm3::CalcP(TObject*) {
  if (!BeginCalculation("CalcP", {&ap, &hp, &kolich, &np}, vp, mp)) return;
  const Extended nz = ConvertText(np.Text());  // sides of the base
  if (!(nz > 2)) {
    ClearResults(vp, mp);
    return;
  }
  const Extended hz = ConvertText(hp.Text()) / 10;  // cm
  const Extended az = ConvertText(ap.Text()) / 10;  // cm
  const Extended kz = ConvertText(kolich.Text());   // pieces

  // Volume of one piece n a^2 h / (12 tan(pi / n)).
  const Extended g = CheckedExtended(kPi / nz);
  const Extended T = CheckedExtended(ExtendedTangent(g));
  const Extended p1 = CheckedExtended(kz * nz);
  const Extended p2 = CheckedExtended(p1 * hz);
  const Extended p3 = CheckedExtended(p2 * az);
  const Extended p4 = CheckedExtended(p3 * az);
  const Extended p5 = CheckedExtended(p4 / 12);
  const Extended znach = CheckedExtended(p5 / T);

  vp.SetText(ShownValue(znach));
  const Extended ro = ConvertText(MaterialDensityText(MaterialP));
  const Extended massa = CheckedExtended(ro * znach);
  mp.SetText(ShownValue(massa));
}
