#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "form_logic/calculation_core.h"
#include "form_logic/extended.h"
#include "form_logic/form_model.h"
#include "form_logic/page_catalogue.h"

// The main window's behaviour: every field of the twelve pages under its own name and every
// handler that reads and writes them. Constructing it gives each field its design-time state
// and wires the events; no handler runs until the window is activated.
class TForm3 : public TObject {
 public:
  TForm3();
  TForm3(const TForm3&) = delete;
  TForm3& operator=(const TForm3&) = delete;

  // Round tube ("Труба").
  TComboBox Material;
  TEdit l, d1, d2, h, n;
  TRadioGroup RadioGroup1;
  TEdit V, m;

  // Rectangular tube ("Профильная труба").
  TComboBox MaterialProf;
  TEdit lprof, aprof, bprof, hprof, nprof;
  TEdit vprof, mprof;

  // Round bar ("Пруток").
  TComboBox MaterialS;
  TEdit ls, ds, rs, ns;
  TRadioGroup RadioGroup2;
  TEdit vs, ms;

  // Strip, sheet, plate ("Лента, лист, плита, прямоугольный стержень").
  TComboBox MaterialL;
  TEdit ll, al, bl, nl;
  TEdit vl, ml;

  // Rebar ("Арматура").
  TEdit la;
  TComboBox da;
  TEdit na;
  TEdit va, ma;

  // Angle ("Уголок").
  TComboBox MaterialGP;
  TEdit lgp, agp, bgp, hgp, ngp;
  TEdit vgp, mgp;

  // Hexagon bar ("Шестигранник").
  TComboBox Material6;
  TEdit l6, d6, n6;
  TEdit v6, m6;

  // Channel ("Швеллер").
  TEdit lshvel;
  TComboBox sshvel;
  TEdit nshvel;
  TEdit vshvel, mshvel;

  // I-beam ("Двутавр").
  TComboBox DvutavrTip;
  TEdit ldv;
  TComboBox ddv;
  TEdit ndv;
  TEdit vdv, mdv;

  // Sphere ("Шар").
  TComboBox MaterialSh;
  TEdit dsh, rsh, nsh;
  TRadioGroup RadioGroup3;
  TEdit vsh, msh;

  // Cone ("Конус").
  TComboBox MaterialK;
  TEdit hk, dk, rk, nk;
  TRadioGroup RadioGroup4;
  TEdit vk, mk;

  // Pyramid ("Пирамида").
  TComboBox MaterialP;
  TEdit hp, np, ap, kolich;
  TEdit vp, mp;

  // Handlers.
  void FormActivate(TObject* Sender);
  void RadioGroup1Click(TObject* Sender);
  void Calc(TObject* Sender);
  void CalcProf(TObject* Sender);
  void RadioGroup2Click(TObject* Sender);
  void RadioGroup3Click(TObject* Sender);
  void RadioGroup4Click(TObject* Sender);
  void CalcS(TObject* Sender);
  void CalcSh(TObject* Sender);
  void CalcK(TObject* Sender);
  void CalcL(TObject* Sender);
  void Calc6(TObject* Sender);
  void CalcGP(TObject* Sender);
  void CalcP(TObject* Sender);
  void CalcA(TObject* Sender);
  void CalcShvel(TObject* Sender);
  void DvutavrTipChange(TObject* Sender);
  void CalcDv(TObject* Sender);
  void KeyPress(TObject* Sender, char16_t& Key);
  void KeyPressInt(TObject* Sender, char16_t& Key);

  // User action: the window becomes active. The first activation runs FormActivate, guarded;
  // later ones do nothing, since the fill appends to the lists.
  void Activate();
  bool Activated() const { return activated_; }

  // Every field under its name, page by page, in catalogue order.
  struct NamedField {
    std::string_view name;
    TControl* field;
  };
  const std::vector<NamedField>& Fields() const { return fields_; }
  // The field of that name, or null.
  TControl* FindField(std::string_view name) const;
  TControl& Control(FieldId id) const { return *controls_[static_cast<std::size_t>(id)]; }
  TEdit& Edit(FieldId id) const;
  TComboBox& List(FieldId id) const;
  TRadioGroup& RadioGroup(FieldId id) const;

  // Receives the text of every error box this form shows. Without one, the text goes to the
  // standard error stream.
  void SetErrorReporter(ErrorReporter reporter);

  // Told the name of every calculator as it starts; lets tools and tests follow the runs.
  std::function<void(std::string_view calculator)> OnCalculatorRun;

 private:
  using Handler = void (TForm3::*)(TObject*);

  static Handler HandlerOf(HandlerId id);
  void Design(const FieldInfo& info);

  void Announce(std::string_view calculator) const {
    if (OnCalculatorRun) OnCalculatorRun(calculator);
  }
  // Writes what a calculator computed under the change rule: both results cleared, or the
  // volume and then the mass (a fault in the mass is raised after the volume is written).
  static void WriteResults(const CalcOutcome& outcome, TEdit& volume, TEdit& mass);
  // The calculator of a page, announced under its name.
  void CalculatePageNamed(PageId page, std::string_view calculator);
  // After a mode handler's derivation: the derived sizes disabled, the typed ones enabled.
  void SetModeFlags(PageId page, int mode);
  // The diameter-radius link of the round bar, sphere and cone.
  void RunDiameterRadiusLink(PageId page, Handler calculator, TObject* Sender);

  std::array<TControl*, kFieldCount> controls_{};
  ErrorReporter reporter_;
  bool activated_ = false;
  std::vector<NamedField> fields_;
};
