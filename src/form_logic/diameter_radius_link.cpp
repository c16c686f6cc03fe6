#include "form_logic/form3.h"

// Round bar, sphere and cone take their size as a diameter or a radius; the one typed into
// fills the other. Writing the derived field runs the mode handler again from inside the write
// (its OnChange is the handler itself); the inner run writes the same text and so ends there.

void TForm3::RunDiameterRadiusLink(PageId page, Handler calculator, TObject* Sender) {
  const PageInfo& info = PageOf(page);
  const int mode = RadioGroup(info.modeGroup->id).ItemIndex();
  const ModeInfo& modeInfo = info.modes[static_cast<std::size_t>(mode)];
  // The typed size is the mode's last source (the cone's height comes first).
  const TEdit& source = Edit(modeInfo.sources.back());
  Edit(modeInfo.derived[0]).SetText(core::DerivedDiameterOrRadius(mode == 0, source.Text()));
  SetModeFlags(page, mode);
  (this->*calculator)(Sender);
}

void TForm3::RadioGroup2Click(TObject* Sender) {
  RunDiameterRadiusLink(PageId::RoundBar, &TForm3::CalcS, Sender);
}

void TForm3::RadioGroup3Click(TObject* Sender) {
  RunDiameterRadiusLink(PageId::Sphere, &TForm3::CalcSh, Sender);
}

void TForm3::RadioGroup4Click(TObject* Sender) {
  RunDiameterRadiusLink(PageId::Cone, &TForm3::CalcK, Sender);
}
