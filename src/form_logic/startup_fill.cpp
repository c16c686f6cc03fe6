#include "form_logic/form3.h"
#include "reference_data/materials.h"
#include "reference_data/rebar_channel.h"

// Fills the lists from the tables and computes every page once, so the window opens with
// results on all twelve pages. It appends, so it must run once per window.
void TForm3::FormActivate(TObject* Sender) {
  TComboBox* const materialLists[] = {&Material,  &MaterialS, &MaterialSh,
                                      &MaterialK, &MaterialP, &MaterialProf,
                                      &MaterialL, &Material6, &MaterialGP};
  for (int row = 0; row < MatRows; ++row) {
    for (TComboBox* list : materialLists) list->AddItem(Mat[row * MatColumns]);
  }
  for (TComboBox* list : materialLists) list->SetItemIndex(DefaultMaterialRow);

  for (int row = 0; row < ArmRows; ++row) da.AddItem(Arm[row * ArmColumns]);
  da.SetItemIndex(0);
  for (int row = 0; row < ShvelRows; ++row) sshvel.AddItem(Shvel[row * ShvelColumns]);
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
