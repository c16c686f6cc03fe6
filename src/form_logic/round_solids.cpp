#include "form_logic/form3.h"
#include "form_logic/numbers.h"

// Round bar, sphere and cone. All three read the size from the diameter field in either mode.

void TForm3::CalcS(TObject*) {
  if (!BeginCalculation("CalcS", {&ds, &ls, &ns}, vs, ms)) return;
  const double lz = ConvertToDouble(ls.Text());  // m
  const double dz = ConvertToDouble(ds.Text());  // mm
  const double nz = ConvertToDouble(ns.Text());

  // Evaluated left to right in extended precision; only the volume is stored.
  const double znach = StoreDouble(static_cast<Extended>(nz) * lz * dz * dz * 3.14L / 4);

  ShowMaterialResults(znach, MaterialS, vs, ms);
}

void TForm3::CalcSh(TObject*) {
  if (!BeginCalculation("CalcSh", {&dsh, &nsh}, vsh, msh)) return;
  const double dz = StoreDouble(ConvertText(dsh.Text()) / 10);  // cm
  const double nz = ConvertToDouble(nsh.Text());

  const double znach = StoreDouble(static_cast<Extended>(nz) * dz * dz * dz * 3.14L / 6);

  ShowMaterialResults(znach, MaterialSh, vsh, msh);
}

void TForm3::CalcK(TObject*) {
  // The radius is required although only the diameter enters the volume.
  if (!BeginCalculation("CalcK", {&dk, &hk, &nk, &rk}, vk, mk)) return;
  const double hz = StoreDouble(ConvertText(hk.Text()) / 10);  // cm
  const double dz = StoreDouble(ConvertText(dk.Text()) / 10);  // cm
  const double nz = ConvertToDouble(nk.Text());

  const double znach = StoreDouble(static_cast<Extended>(nz) * hz * dz * dz * 3.14L / 12);

  ShowMaterialResults(znach, MaterialK, vk, mk);
}
