/*
 * Puts a computed outcome into the form's fields and switches size fields between typed and
 * derived.
 */
#include "form_logic/calc_error.h"
#include "form_logic/form3.h"

// How the handlers write what the calculation core computed.

void TForm3::WriteResults(const CalcOutcome& outcome, TEdit& volume, TEdit& mass) {
  if (outcome.cleared) {
    volume.SetText("");
    mass.SetText("");
    return;
  }
  volume.SetText(outcome.volume.text);
  // Thrown only after the volume is shown; the mass field keeps its previous text.
  if (!outcome.massError.empty()) throw CalcError(outcome.massError);
  mass.SetText(outcome.mass.text);
}

void TForm3::SetModeFlags(PageId page, int mode) {
  const ModeInfo& info = PageOf(page).modes[static_cast<std::size_t>(mode)];
  for (FieldId derived : info.derived) Edit(derived).SetEnabled(false);
  for (FieldId source : info.sources) Edit(source).SetEnabled(true);
}
