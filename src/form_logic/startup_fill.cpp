#include "form_logic/form3.h"
#include "reference_data/materials.h"
#include "reference_data/rebar_channel.h"

// Fills the lists from the tables and computes every page once, so the window opens with
// results on all twelve pages. It appends, so it must run once per window.
void TForm3::FormActivate(TObject* Sender) {
  TComboBox* const materialLists[] = {&Material,  &MaterialS, &MaterialSh,
                                      &MaterialK, &MaterialP, &MaterialProf,
                                      &MaterialL, &Material6, &MaterialGP};
  // Each list takes its table's first column in row order, all at once.
  for (TComboBox* list : materialLists) list->AddItems(ProfileItems(PageId::RoundTube));
  for (TComboBox* list : materialLists) list->SetItemIndex(DefaultMaterialRow);

  da.AddItems(ProfileItems(PageId::Rebar));
  da.SetItemIndex(0);
  sshvel.AddItems(ProfileItems(PageId::Channel));
  sshvel.SetItemIndex(0);

  RadioGroup1Click(Sender);
  RadioGroup2Click(Sender);
  RadioGroup3Click(Sender);
  RadioGroup4Click(Sender);
  CalcP(Sender);
  CalcProf(Sender);
  CalcL(Sender);
  Calc6(Sender);
  CalcGP(Sender);
  CalcA(Sender);
  CalcShvel(Sender);
  DvutavrTipChange(Sender);
}
