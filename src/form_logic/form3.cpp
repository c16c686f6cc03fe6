#include "form_logic/form3.h"

// The non-visual half of the layout: design-time texts, flags, items and event wiring.
TForm3::TForm3() {
  const std::vector<std::string> diameterOrRadius = {"По диаметру", "По радиусу"};

  DesignMaterialList(Material, &TForm3::Calc);
  DesignInput(l, "1", &TForm3::Calc, &TForm3::KeyPress);
  DesignInput(d1, "13", &TForm3::RadioGroup1Click, &TForm3::KeyPress);
  DesignInput(d2, "17", &TForm3::RadioGroup1Click, &TForm3::KeyPress);
  DesignInput(h, "", &TForm3::RadioGroup1Click, &TForm3::KeyPress, false);
  DesignInput(n, "1", &TForm3::Calc, &TForm3::KeyPressInt);
  RadioGroup1.Design({"По внутреннему и внешнему диаметрам", "По внутреннему диаметру и толщине",
                      "По внешнему диаметру и толщине"});
  RadioGroup1.OnClick = Bind(&TForm3::RadioGroup1Click);
  DesignResults(V, m);

  DesignMaterialList(MaterialProf, &TForm3::CalcProf);
  DesignInput(lprof, "1", &TForm3::CalcProf, &TForm3::KeyPress);
  DesignInput(aprof, "80", &TForm3::CalcProf, &TForm3::KeyPress);
  DesignInput(bprof, "80", &TForm3::CalcProf, &TForm3::KeyPress);
  DesignInput(hprof, "4", &TForm3::CalcProf, &TForm3::KeyPress);
  DesignInput(nprof, "1", &TForm3::CalcProf, &TForm3::KeyPressInt);
  DesignResults(vprof, mprof);

  DesignMaterialList(MaterialS, &TForm3::CalcS);
  DesignInput(ls, "1", &TForm3::CalcS, &TForm3::KeyPress);
  DesignInput(ds, "13", &TForm3::RadioGroup2Click, &TForm3::KeyPress);
  DesignInput(rs, "", &TForm3::RadioGroup2Click, &TForm3::KeyPress);
  DesignInput(ns, "1", &TForm3::CalcS, &TForm3::KeyPressInt);
  RadioGroup2.Design(diameterOrRadius);
  RadioGroup2.OnClick = Bind(&TForm3::RadioGroup2Click);
  DesignResults(vs, ms);

  DesignMaterialList(MaterialL, &TForm3::CalcL);
  DesignInput(ll, "1", &TForm3::CalcL, &TForm3::KeyPress);
  DesignInput(al, "15", &TForm3::CalcL, &TForm3::KeyPress);
  DesignInput(bl, "15", &TForm3::CalcL, &TForm3::KeyPress);
  DesignInput(nl, "1", &TForm3::CalcL, &TForm3::KeyPressInt);
  DesignResults(vl, ml);

  DesignInput(la, "1", &TForm3::CalcA, &TForm3::KeyPress);
  da.OnChange = Bind(&TForm3::CalcA);
  DesignInput(na, "1", &TForm3::CalcA, &TForm3::KeyPressInt);
  DesignResults(va, ma);

  DesignMaterialList(MaterialGP, &TForm3::CalcGP);
  DesignInput(lgp, "1", &TForm3::CalcGP, &TForm3::KeyPress);
  DesignInput(agp, "25", &TForm3::CalcGP, &TForm3::KeyPress);
  DesignInput(bgp, "16", &TForm3::CalcGP, &TForm3::KeyPress);
  DesignInput(hgp, "3", &TForm3::CalcGP, &TForm3::KeyPress);
  DesignInput(ngp, "1", &TForm3::CalcGP, &TForm3::KeyPressInt);
  DesignResults(vgp, mgp);

  DesignMaterialList(Material6, &TForm3::Calc6);
  DesignInput(l6, "1", &TForm3::Calc6, &TForm3::KeyPress);
  DesignInput(d6, "15", &TForm3::Calc6, &TForm3::KeyPress);
  DesignInput(n6, "1", &TForm3::Calc6, &TForm3::KeyPressInt);
  DesignResults(v6, m6);

  DesignInput(lshvel, "1", &TForm3::CalcShvel, &TForm3::KeyPress);
  sshvel.OnChange = Bind(&TForm3::CalcShvel);
  DesignInput(nshvel, "1", &TForm3::CalcShvel, &TForm3::KeyPressInt);
  DesignResults(vshvel, mshvel);

  DvutavrTip.Design(
      {"Стальной горячекатаный", "Алюминиевый равнополочный", "Магниевый равнополочный",
       "Алюминиевый неравнополочный", "Магниевый неравнополочный"},
      0);
  DvutavrTip.OnChange = Bind(&TForm3::DvutavrTipChange);
  DesignInput(ldv, "1", &TForm3::CalcDv, &TForm3::KeyPress);
  // A placeholder item that the start-up fill replaces before anything reads the list.
  ddv.Design({"abuyz"}, -1);
  ddv.OnChange = Bind(&TForm3::CalcDv);
  DesignInput(ndv, "1", &TForm3::CalcDv, &TForm3::KeyPressInt);
  DesignResults(vdv, mdv);

  DesignMaterialList(MaterialSh, &TForm3::CalcSh);
  DesignInput(dsh, "13", &TForm3::RadioGroup3Click, &TForm3::KeyPress);
  DesignInput(rsh, "", &TForm3::RadioGroup3Click, &TForm3::KeyPress);
  DesignInput(nsh, "1", &TForm3::CalcSh, &TForm3::KeyPressInt);
  RadioGroup3.Design(diameterOrRadius);
  RadioGroup3.OnClick = Bind(&TForm3::RadioGroup3Click);
  DesignResults(vsh, msh);

  DesignMaterialList(MaterialK, &TForm3::CalcK);
  DesignInput(hk, "100", &TForm3::CalcK, &TForm3::KeyPress);
  DesignInput(dk, "13", &TForm3::RadioGroup4Click, &TForm3::KeyPress);
  DesignInput(rk, "", &TForm3::RadioGroup4Click, &TForm3::KeyPress);
  DesignInput(nk, "1", &TForm3::CalcK, &TForm3::KeyPressInt);
  RadioGroup4.Design(diameterOrRadius);
  RadioGroup4.OnClick = Bind(&TForm3::RadioGroup4Click);
  DesignResults(vk, mk);

  DesignMaterialList(MaterialP, &TForm3::CalcP);
  DesignInput(hp, "100", &TForm3::CalcP, &TForm3::KeyPress);
  DesignInput(np, "3", &TForm3::CalcP, &TForm3::KeyPressInt);
  DesignInput(ap, "6", &TForm3::CalcP, &TForm3::KeyPress);
  DesignInput(kolich, "1", &TForm3::CalcP, &TForm3::KeyPressInt);
  DesignResults(vp, mp);

  fields_ = {
      {"Material", &Material}, {"l", &l}, {"d1", &d1}, {"d2", &d2}, {"h", &h}, {"n", &n},
      {"RadioGroup1", &RadioGroup1}, {"V", &V}, {"m", &m},

      {"MaterialProf", &MaterialProf}, {"lprof", &lprof}, {"aprof", &aprof}, {"bprof", &bprof},
      {"hprof", &hprof}, {"nprof", &nprof}, {"vprof", &vprof}, {"mprof", &mprof},

      {"MaterialS", &MaterialS}, {"ls", &ls}, {"ds", &ds}, {"rs", &rs}, {"ns", &ns},
      {"RadioGroup2", &RadioGroup2}, {"vs", &vs}, {"ms", &ms},

      {"MaterialL", &MaterialL}, {"ll", &ll}, {"al", &al}, {"bl", &bl}, {"nl", &nl},
      {"vl", &vl}, {"ml", &ml},

      {"la", &la}, {"da", &da}, {"na", &na}, {"va", &va}, {"ma", &ma},

      {"MaterialGP", &MaterialGP}, {"lgp", &lgp}, {"agp", &agp}, {"bgp", &bgp}, {"hgp", &hgp},
      {"ngp", &ngp}, {"vgp", &vgp}, {"mgp", &mgp},

      {"Material6", &Material6}, {"l6", &l6}, {"d6", &d6}, {"n6", &n6}, {"v6", &v6},
      {"m6", &m6},

      {"lshvel", &lshvel}, {"sshvel", &sshvel}, {"nshvel", &nshvel}, {"vshvel", &vshvel},
      {"mshvel", &mshvel},

      {"DvutavrTip", &DvutavrTip}, {"ldv", &ldv}, {"ddv", &ddv}, {"ndv", &ndv}, {"vdv", &vdv},
      {"mdv", &mdv},

      {"MaterialSh", &MaterialSh}, {"dsh", &dsh}, {"rsh", &rsh}, {"nsh", &nsh},
      {"RadioGroup3", &RadioGroup3}, {"vsh", &vsh}, {"msh", &msh},

      {"MaterialK", &MaterialK}, {"hk", &hk}, {"dk", &dk}, {"rk", &rk}, {"nk", &nk},
      {"RadioGroup4", &RadioGroup4}, {"vk", &vk}, {"mk", &mk},

      {"MaterialP", &MaterialP}, {"hp", &hp}, {"np", &np}, {"ap", &ap}, {"kolich", &kolich},
      {"vp", &vp}, {"mp", &mp},
  };
  // Until the start-up fill has run, the lists the handlers index are empty: no user action
  // may reach a handler before then.
  for (const NamedField& named : fields_) named.field->SetUserActionGate(&activated_);
}

TControl* TForm3::FindField(std::string_view name) const {
  for (const NamedField& named : fields_) {
    if (named.name == name) return named.field;
  }
  return nullptr;
}

void TForm3::Activate() {
  if (activated_) return;
  activated_ = true;
  RaiseGuarded(Bind(&TForm3::FormActivate), this);
}

TNotifyEvent TForm3::Bind(Handler handler) {
  return [this, handler](TObject* Sender) { (this->*handler)(Sender); };
}

TKeyPressEvent TForm3::Bind(KeyFilter filter) {
  return [this, filter](TObject* Sender, char16_t& Key) { (this->*filter)(Sender, Key); };
}

void TForm3::DesignInput(TEdit& edit, const char* text, Handler onChange, KeyFilter filter,
                         bool enabled) {
  edit.Design(text, enabled);
  edit.OnChange = Bind(onChange);
  edit.OnKeyPress = Bind(filter);
}

void TForm3::DesignResults(TEdit& volume, TEdit& mass) {
  volume.Design("", true, true);
  mass.Design("", true, true);
}

void TForm3::DesignMaterialList(TComboBox& list, Handler onChange) {
  list.OnChange = Bind(onChange);
}
