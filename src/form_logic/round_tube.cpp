#include "form_logic/form3.h"
#include "form_logic/numbers.h"

// Round tube: any two of inner diameter, outer diameter and wall fix the third.

void TForm3::RadioGroup1Click(TObject* Sender) {
  // Three separate tests: each reads the mode afresh after the block before it, inner run
  // included.
  if (RadioGroup1.ItemIndex() == 0) {  // wall from the two diameters
    if (d2.Empty() || d1.Empty()) {
      h.SetText("");
    } else {
      const Extended outer = ConvertText(d2.Text());
      const Extended inner = ConvertText(d1.Text());
      const double znach = StoreDouble((outer - inner) / 2);
      h.SetText(znach >= 0 ? FormatGeneral(znach) : "");
    }
    h.SetEnabled(false);
    d1.SetEnabled(true);
    d2.SetEnabled(true);
  }
  if (RadioGroup1.ItemIndex() == 1) {  // outer diameter from inner diameter and wall
    if (d1.Empty() || h.Empty()) {
      d2.SetText("");
    } else {
      const Extended inner = ConvertText(d1.Text());
      const Extended wall = ConvertText(h.Text());
      const double znach = StoreDouble(wall * 2 + inner);
      d2.SetText(FormatGeneral(znach));
    }
    d2.SetEnabled(false);
    d1.SetEnabled(true);
    h.SetEnabled(true);
  }
  if (RadioGroup1.ItemIndex() == 2) {  // inner diameter from outer diameter and wall
    if (d2.Empty() || h.Empty()) {
      d1.SetText("");
    } else {
      const Extended outer = ConvertText(d2.Text());
      const Extended wall = ConvertText(h.Text());
      const double znach = StoreDouble(outer - wall * 2);
      d1.SetText(znach >= 0 ? FormatGeneral(znach) : "");
    }
    d1.SetEnabled(false);
    h.SetEnabled(true);
    d2.SetEnabled(true);
  }
  Calc(Sender);
}

void TForm3::Calc(TObject*) {
  if (!BeginCalculation("Calc", {&d2, &h, &d1, &l, &n}, V, m)) return;
  const double lz = ConvertToDouble(l.Text());
  const double d1z = ConvertToDouble(d1.Text());
  const double d2z = ConvertToDouble(d2.Text());
  ConvertToDouble(h.Text());  // converted, and may fail, though the volume does not use it
  const double nz = ConvertToDouble(n.Text());

  const Extended t1 = static_cast<Extended>(nz) * lz;
  const Extended t2 = static_cast<Extended>(d2z) * d2z;
  const Extended t3 = static_cast<Extended>(d1z) * d1z;
  const Extended t4 = t2 - t3;
  const Extended t5 = t1 * t4;
  const Extended t6 = t5 * 3.14L;
  const double znach = StoreDouble(t6 / 4);

  ShowMaterialResults(znach, Material, V, m);
}
