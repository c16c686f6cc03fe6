/*
 * Builds the form from the page catalogue and routes its events. The constructor walks the
 * catalogue's fields, gives each control its design-time state, wires its handler by id and puts
 * it behind the activation gate. Lookup by id goes through controls_, and the typed accessors cast
 * the result to the kind the caller expects. Activate opens the gate and then runs the start-up
 * fill once, so it has to come before user actions can take effect.
 */
#include "form_logic/form3.h"

#include <stdexcept>

// The non-visual half of the layout, read from the page catalogue: design-time texts, flags,
// items, key filters and event wiring.
TForm3::TForm3() {
  // Control(id) indexes this list by the numeric FieldId, so the entries must stay in the
  // enumerators' order. A swap of two edits would compile and read the wrong field; a swap of an
  // edit and a list throws std::bad_cast in the typed accessors.
  controls_ = {
      &Material,   &l,           &d1,           &d2,          &h,           &n,      &RadioGroup1,
      &V,          &m,           &MaterialProf, &lprof,       &aprof,       &bprof,  &hprof,
      &nprof,      &vprof,       &mprof,        &MaterialS,   &ls,          &ds,     &rs,
      &ns,         &RadioGroup2, &vs,           &ms,          &MaterialL,   &ll,     &al,
      &bl,         &nl,          &vl,           &ml,          &la,          &da,     &na,
      &va,         &ma,          &MaterialGP,   &lgp,         &agp,         &bgp,    &hgp,
      &ngp,        &vgp,         &mgp,          &Material6,   &l6,          &d6,     &n6,
      &v6,         &m6,          &lshvel,       &sshvel,      &nshvel,      &vshvel, &mshvel,
      &DvutavrTip, &ldv,         &ddv,          &ndv,         &vdv,         &mdv,    &MaterialSh,
      &dsh,        &rsh,         &nsh,          &RadioGroup3, &vsh,         &msh,    &MaterialK,
      &hk,         &dk,          &rk,           &nk,          &RadioGroup4, &vk,     &mk,
      &MaterialP,  &hp,          &np,           &ap,          &kolich,      &vp,     &mp,
  };
  for (const PageInfo& page : Catalogue()) {
    for (const FieldInfo& info : page.fields) {
      Design(info);
      TControl& field = Control(info.id);
      fields_.push_back({info.name, &field});
      // Until the start-up fill has run, the lists the handlers index are empty: no user
      // action may reach a handler before then.
      field.SetUserActionGate(&activated_);
      // The control gets the address of reporter_, not its value, so a reporter set after
      // construction is still found.
      field.SetErrorReporter(&reporter_);
    }
  }
}

void TForm3::Design(const FieldInfo& info) {
  const Handler handler = HandlerOf(info.onChange);
  // A null handler has to become an empty event: a lambda around it would look callable and then
  // call through a null member pointer.
  const TNotifyEvent event =
      handler ? TNotifyEvent([this, handler](TObject* Sender) { (this->*handler)(Sender); })
              : TNotifyEvent();
  switch (info.kind) {
    case FieldKind::Edit: {
      TEdit& edit = Edit(info.id);
      // Result fields are designed read-only, so typing is refused while handlers can still write
      // them through SetText.
      const bool result = info.role == FieldRole::Volume || info.role == FieldRole::Mass;
      edit.Design(info.designText, info.designEnabled, result);
      edit.OnChange = event;
      if (info.keyFilter == KeyFilter::Decimal) {
        edit.OnKeyPress = [this](TObject* Sender, char16_t& Key) { KeyPress(Sender, Key); };
      } else if (info.keyFilter == KeyFilter::Integer) {
        edit.OnKeyPress = [this](TObject* Sender, char16_t& Key) { KeyPressInt(Sender, Key); };
      }
      break;
    }
    case FieldKind::ComboBox: {
      TComboBox& list = List(info.id);
      // The family list opens at its first item; a grade list's placeholder is not selected.
      if (!info.items.empty()) list.Design(info.items, info.role == FieldRole::Family ? 0 : -1);
      list.OnChange = event;
      break;
    }
    case FieldKind::RadioGroup: {
      TRadioGroup& group = RadioGroup(info.id);
      group.Design(info.items);
      group.OnClick = event;
      break;
    }
  }
}

TForm3::Handler TForm3::HandlerOf(HandlerId id) {
  switch (id) {
    case HandlerId::None:
      return nullptr;
    case HandlerId::Calc:
      return &TForm3::Calc;
    case HandlerId::CalcProf:
      return &TForm3::CalcProf;
    case HandlerId::CalcS:
      return &TForm3::CalcS;
    case HandlerId::CalcL:
      return &TForm3::CalcL;
    case HandlerId::CalcA:
      return &TForm3::CalcA;
    case HandlerId::CalcGP:
      return &TForm3::CalcGP;
    case HandlerId::Calc6:
      return &TForm3::Calc6;
    case HandlerId::CalcShvel:
      return &TForm3::CalcShvel;
    case HandlerId::CalcDv:
      return &TForm3::CalcDv;
    case HandlerId::CalcSh:
      return &TForm3::CalcSh;
    case HandlerId::CalcK:
      return &TForm3::CalcK;
    case HandlerId::CalcP:
      return &TForm3::CalcP;
    case HandlerId::RadioGroup1Click:
      return &TForm3::RadioGroup1Click;
    case HandlerId::RadioGroup2Click:
      return &TForm3::RadioGroup2Click;
    case HandlerId::RadioGroup3Click:
      return &TForm3::RadioGroup3Click;
    case HandlerId::RadioGroup4Click:
      return &TForm3::RadioGroup4Click;
    case HandlerId::DvutavrTipChange:
      return &TForm3::DvutavrTipChange;
  }
  // Reached only for a value that matches no case above; the event then stays empty.
  return nullptr;
}

TControl* TForm3::FindField(std::string_view name) const {
  for (const NamedField& named : fields_) {
    if (named.name == name) return named.field;
  }
  return nullptr;
}

// The reference form of dynamic_cast throws std::bad_cast when the id names a control of another
// kind, so a mismatch cannot go on as a null pointer.
TEdit& TForm3::Edit(FieldId id) const { return dynamic_cast<TEdit&>(Control(id)); }
TComboBox& TForm3::List(FieldId id) const { return dynamic_cast<TComboBox&>(Control(id)); }
TRadioGroup& TForm3::RadioGroup(FieldId id) const {
  return dynamic_cast<TRadioGroup&>(Control(id));
}

void TForm3::SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

void TForm3::Activate() {
  if (activated_) return;
  // Set before the fill, so a nested Activate returns at once. It stays set if the fill fails with
  // a CalcError, which is reported and not retried.
  activated_ = true;
  RaiseGuarded([this](TObject* Sender) { FormActivate(Sender); }, this, &reporter_);
}
