#include "form_logic/form3.h"
#include "form_logic/numbers.h"

// Round bar, sphere and cone take their size as a diameter or a radius; the one typed into
// fills the other. Writing the derived field runs the mode handler again from inside the write
// (its OnChange is the handler itself); the inner run writes the same text and so ends there.

void TForm3::RunDiameterRadiusLink(const DiameterRadiusPage& page, TObject* Sender) {
  const bool diameterMode = page.mode.ItemIndex() == 0;
  TEdit& source = diameterMode ? page.diameter : page.radius;
  TEdit& derived = diameterMode ? page.radius : page.diameter;
  if (source.Empty()) {
    derived.SetText("");
  } else {
    const Extended value = ConvertText(source.Text());
    derived.SetText(FormatGeneral(diameterMode ? value / 2 : value * 2));
  }
  derived.SetEnabled(false);
  source.SetEnabled(true);
  (this->*page.calculator)(Sender);
}

void TForm3::RadioGroup2Click(TObject* Sender) {
  RunDiameterRadiusLink({RadioGroup2, ds, rs, &TForm3::CalcS}, Sender);
}

void TForm3::RadioGroup3Click(TObject* Sender) {
  RunDiameterRadiusLink({RadioGroup3, dsh, rsh, &TForm3::CalcSh}, Sender);
}

void TForm3::RadioGroup4Click(TObject* Sender) {
  RunDiameterRadiusLink({RadioGroup4, dk, rk, &TForm3::CalcK}, Sender);
}
