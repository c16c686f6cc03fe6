#include "form_logic/form3.h"

// Round tube: any two of inner diameter, outer diameter and wall fix the third. Writing the
// derived size runs this handler again from inside the write (it is the size's OnChange); the
// inner run derives the same text and so ends there.

void TForm3::RadioGroup1Click(TObject* Sender) {
  const int mode = RadioGroup1.ItemIndex();
  const FieldId derived =
      PageOf(PageId::RoundTube).modes[static_cast<std::size_t>(mode)].derived[0];
  Edit(derived).SetText(core::DerivedTubeSize(mode, d1.Text(), d2.Text(), h.Text()));
  SetModeFlags(PageId::RoundTube, mode);
  Calc(Sender);
}
