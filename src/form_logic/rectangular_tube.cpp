#include "form_logic/form3.h"
#include "form_logic/numbers.h"

void TForm3::CalcProf(TObject*) {
  if (!BeginCalculation("CalcProf", {&aprof, &hprof, &bprof, &lprof, &nprof}, vprof, mprof)) return;
  const double lz = ConvertToDouble(lprof.Text());
  const double az = ConvertToDouble(aprof.Text());
  const double bz = ConvertToDouble(bprof.Text());
  const double hz = ConvertToDouble(hprof.Text());
  const double nz = ConvertToDouble(nprof.Text());

  // A wall of exactly half a side passes: the piece is then solid across that side.
  const Extended wall2 = static_cast<Extended>(hz) * 2;
  if (wall2 > az || wall2 > bz) {
    ClearResults(vprof, mprof);
    return;
  }

  // Wall section 2h(a + b - 2h), in mm2; times metres gives cm3.
  const Extended t1 = static_cast<Extended>(nz) * lz;
  const Extended t2 = t1 * 2;
  const Extended t3 = t2 * hz;
  const Extended t4 = static_cast<Extended>(az) + bz;
  const Extended t5 = t4 - 2 * static_cast<Extended>(hz);
  const double znach = StoreDouble(t3 * t5);

  ShowMaterialResults(znach, MaterialProf, vprof, mprof);
}
