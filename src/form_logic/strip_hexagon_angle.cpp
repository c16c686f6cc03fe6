#include <cmath>

#include "form_logic/form3.h"
#include "form_logic/numbers.h"

// Strip, hexagon bar and angle: cross-section in mm2 times length in m gives cm3.

void TForm3::CalcL(TObject*) {
  if (!BeginCalculation("CalcL", {&ll, &al, &bl, &nl}, vl, ml)) return;
  const double lz = ConvertToDouble(ll.Text());
  const double az = ConvertToDouble(al.Text());
  const double bz = ConvertToDouble(bl.Text());
  const double nz = ConvertToDouble(nl.Text());

  const double znach = StoreDouble(static_cast<Extended>(nz) * az * bz * lz);

  ShowMaterialResults(znach, MaterialL, vl, ml);
}

void TForm3::Calc6(TObject*) {
  if (!BeginCalculation("Calc6", {&l6, &n6, &d6}, v6, m6)) return;
  const double lz = ConvertToDouble(l6.Text());
  const double dz = ConvertToDouble(d6.Text());  // across flats
  const double nz = ConvertToDouble(n6.Text());

  // Hexagon area (sqrt(3) / 2) * d^2, with the root taken in extended precision.
  const Extended root3 = std::sqrt(3.0L);
  const Extended s = static_cast<Extended>(dz) * dz;
  const Extended w = static_cast<Extended>(nz) * lz;
  const Extended p = s * w;
  const Extended q = p * root3;
  const double znach = StoreDouble(q / 2);

  ShowMaterialResults(znach, Material6, v6, m6);
}

void TForm3::CalcGP(TObject*) {
  if (!BeginCalculation("CalcGP", {&lgp, &ngp, &agp, &bgp, &hgp}, vgp, mgp)) return;
  const double az = ConvertToDouble(agp.Text());
  const double bz = ConvertToDouble(bgp.Text());
  const double hz = ConvertToDouble(hgp.Text());
  // A leg thinner than the flange is no angle; length and count are then not even read.
  if (az < hz || bz < hz) {
    ClearResults(vgp, mgp);
    return;
  }
  const double lz = ConvertToDouble(lgp.Text());
  const double nz = ConvertToDouble(ngp.Text());

  // Two legs, the corner square counted once.
  const Extended t2 = static_cast<Extended>(hz) * hz;
  const Extended u = static_cast<Extended>(az) * hz;
  const Extended v = static_cast<Extended>(bz) * hz;
  const Extended section = (u + v) - t2;
  const Extended w = static_cast<Extended>(nz) * lz;
  const double znach = StoreDouble(section * w);

  ShowMaterialResults(znach, MaterialGP, vgp, mgp);
}
