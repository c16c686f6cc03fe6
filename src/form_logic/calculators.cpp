/*
 * Connects the form's calculation events to the shared page routing. Each handler names its page
 * and itself, and one method reads the fields, computes and writes the volume and mass.
 */
#include "form_logic/calculate_page.h"
#include "form_logic/form3.h"

// The twelve calculators: each hands its page's texts and list positions to the calculation
// and writes what it computed.

void TForm3::CalculatePageNamed(PageId page, std::string_view calculator) {
  Announce(calculator);
  const PageInfo& info = PageOf(page);
  const TComboBox& profile = List(info.profile);
  // Pages without a family list pass 0, which their formulas ignore.
  const int family = info.family ? List(info.family->id).ItemIndex() : 0;
  // The computation finishes before anything is written, so a CalcError thrown by it leaves both
  // result fields as they were. Whether the list has rows is taken from the form's own list.
  WriteResults(ComputePage(
                   page, [this](FieldId id) -> const std::string& { return Edit(id).Text(); },
                   Edit(info.count).Text(), profile.ItemIndex(), family, profile.ItemCount() > 0),
               Edit(info.volume), Edit(info.mass));
}

// The sender is ignored: the page is fixed by the handler, whichever control raised the event.
void TForm3::Calc(TObject*) { CalculatePageNamed(PageId::RoundTube, "Calc"); }
void TForm3::CalcProf(TObject*) { CalculatePageNamed(PageId::RectangularTube, "CalcProf"); }
void TForm3::CalcS(TObject*) { CalculatePageNamed(PageId::RoundBar, "CalcS"); }
void TForm3::CalcSh(TObject*) { CalculatePageNamed(PageId::Sphere, "CalcSh"); }
void TForm3::CalcK(TObject*) { CalculatePageNamed(PageId::Cone, "CalcK"); }
void TForm3::CalcL(TObject*) { CalculatePageNamed(PageId::Strip, "CalcL"); }
void TForm3::Calc6(TObject*) { CalculatePageNamed(PageId::HexagonBar, "Calc6"); }
void TForm3::CalcGP(TObject*) { CalculatePageNamed(PageId::Angle, "CalcGP"); }
void TForm3::CalcP(TObject*) { CalculatePageNamed(PageId::Pyramid, "CalcP"); }
void TForm3::CalcA(TObject*) { CalculatePageNamed(PageId::Rebar, "CalcA"); }
void TForm3::CalcShvel(TObject*) { CalculatePageNamed(PageId::Channel, "CalcShvel"); }
void TForm3::CalcDv(TObject*) { CalculatePageNamed(PageId::IBeam, "CalcDv"); }
