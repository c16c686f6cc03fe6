/*
 * Turns a described page case into actions on a real form, or into the item inputs that should
 * stand for it, so tests can compare the form's results with the library's. The form side reaches
 * its controls through member pointers, while InputsOf converts the field names to the library's
 * ids. Both sides start from the same PageCases entries, and the tests that use those run through
 * them in the order given.
 */
#include "started_page.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Picks the first item whose text matches exactly, spaces included, so "10Б1 " needs its trailing
// space. When nothing matches, the test is marked as failed but goes on with the list as it was.
void PickText(TComboBox& list, const std::string& text) {
  for (int i = 0; i < list.ItemCount(); ++i) {
    if (list.Items()[static_cast<std::size_t>(i)] == text) {
      list.UserPick(i);
      return;
    }
  }
  ADD_FAILURE() << "no item " << text;
}

}  // namespace

// The order matters. The family comes before the profile because it decides which grades the
// profile list holds, and the mode comes before the sizes because it decides which edits can be
// typed into. Null pointers skip the family or mode step on pages without one.
void DriveForm(TForm3& form, const PageDrive& drive) {
  form.Activate();
  if (drive.familyList) PickText(form.*drive.familyList, drive.family);
  PickText(form.*drive.profileList, drive.profile);
  if (drive.modeGroup) (form.*drive.modeGroup).UserClick(drive.mode);
  for (const TypedField& size : drive.sizes) (form.*size.field).UserSetText(size.text);
  (form.*drive.count.field).UserSetText(drive.count.text);
}

Shown ShowOnStartedForm(const PageDrive& drive) {
  Shown shown;
  TForm3 form;
  // Installed before the form is driven, so messages raised during activation or typing are
  // recorded too. The lambda refers to shown, which is declared before the form and so outlives
  // it.
  form.SetErrorReporter([&shown](const std::string& box) { shown.boxes.push_back(box); });
  DriveForm(form, drive);
  // Read after the last input, when the results reflect the whole case.
  shown.volume = (form.*drive.volume).Text();
  shown.mass = (form.*drive.mass).Text();
  return shown;
}

// Works on its own copy, so the shared cases stay as they are. The length is found by comparing
// member pointers; where it is null, as for the sphere, no size matches and only the count
// changes.
PageDrive OneMetre(PageDrive drive) {
  for (TypedField& size : drive.sizes) {
    if (size.field == drive.length) size.text = "1";
  }
  drive.count.text = "1";
  return drive;
}

ItemInputs InputsOf(const PageDrive& drive) {
  ItemInputs inputs;
  inputs.page = drive.page;
  inputs.profile = drive.profile;
  inputs.family = drive.family;
  inputs.mode = drive.mode;
  for (const TypedField& size : drive.sizes) {
    // Turns the field's name into the library's id through the page table. The text is kept as
    // typed, decimal comma included, and the price stays unset for the caller to fill in.
    inputs.sizes.emplace_back(PageOf(drive.page).FieldNamed(size.name)->id, size.text);
  }
  inputs.count = drive.count.text;
  // Where the window's lists hold the texts, as an item taken from the window records it.
  if (!PlaceItem(inputs)) ADD_FAILURE() << "no list item " << drive.profile;
  // Set after PlaceItem so that this value stands: the case describes a row picked in the window,
  // not a bare name resolved to the first of several.
  inputs.firstOfRepeated = false;
  return inputs;
}

// The list is built on the first call and lives until the program ends, so callers may keep
// references into it. The first entry is also used by itself as the base of a changed row, which
// needs it to have at least one size.
const std::vector<PageDrive>& PageCases() {
  using F = TForm3;
  // Each entry lists only the sizes its mode takes: for the round tube l, d1, d2 in mode 0, l, d1,
  // h in mode 1 and l, d2, h in mode 2. The last pointer is the length field, null for the sphere,
  // cone and pyramid. On the pyramid np is a size and the count is kolich, unlike pages where the
  // field starting with n holds the count.
  static const std::vector<PageDrive> cases = {
      {PageId::RoundTube,
       &F::Material,
       "Сталь Ст 3",
       nullptr,
       "",
       &F::RadioGroup1,
       0,
       {{"l", &F::l, "2"}, {"d1", &F::d1, "10"}, {"d2", &F::d2, "20"}},
       {"n", &F::n, "3"},
       &F::V,
       &F::m,
       &F::l},
      {PageId::RoundTube,
       &F::Material,
       "Медь М1",
       nullptr,
       "",
       &F::RadioGroup1,
       1,
       {{"l", &F::l, "1,5"}, {"d1", &F::d1, "20"}, {"h", &F::h, "2,5"}},
       {"n", &F::n, "2"},
       &F::V,
       &F::m,
       &F::l},
      {PageId::RoundTube,
       &F::Material,
       "Латунь Л63",
       nullptr,
       "",
       &F::RadioGroup1,
       2,
       {{"l", &F::l, "3"}, {"d2", &F::d2, "57"}, {"h", &F::h, "3,5"}},
       {"n", &F::n, "1"},
       &F::V,
       &F::m,
       &F::l},
      {PageId::RectangularTube,
       &F::MaterialProf,
       "Алюминий АД1",
       nullptr,
       "",
       nullptr,
       0,
       {{"lprof", &F::lprof, "6"},
        {"aprof", &F::aprof, "40"},
        {"bprof", &F::bprof, "20"},
        {"hprof", &F::hprof, "2"}},
       {"nprof", &F::nprof, "4"},
       &F::vprof,
       &F::mprof,
       &F::lprof},
      {PageId::RoundBar,
       &F::MaterialS,
       "Сталь 45",
       nullptr,
       "",
       &F::RadioGroup2,
       0,
       {{"ls", &F::ls, "1"}, {"ds", &F::ds, "20"}},
       {"ns", &F::ns, "1"},
       &F::vs,
       &F::ms,
       &F::ls},
      {PageId::RoundBar,
       &F::MaterialS,
       "Бронза БрБ2",
       nullptr,
       "",
       &F::RadioGroup2,
       1,
       {{"ls", &F::ls, "2,5"}, {"rs", &F::rs, "7,5"}},
       {"ns", &F::ns, "3"},
       &F::vs,
       &F::ms,
       &F::ls},
      {PageId::Strip,
       &F::MaterialL,
       "Сталь 12Х18Н10Т",
       nullptr,
       "",
       nullptr,
       0,
       {{"ll", &F::ll, "2"}, {"al", &F::al, "1250"}, {"bl", &F::bl, "2"}},
       {"nl", &F::nl, "1"},
       &F::vl,
       &F::ml,
       &F::ll},
      {PageId::Rebar,
       &F::da,
       "12",
       nullptr,
       "",
       nullptr,
       0,
       {{"la", &F::la, "11,7"}},
       {"na", &F::na, "10"},
       &F::va,
       &F::ma,
       &F::la},
      {PageId::Angle,
       &F::MaterialGP,
       "Сталь 09Г2С",
       nullptr,
       "",
       nullptr,
       0,
       {{"lgp", &F::lgp, "6"},
        {"agp", &F::agp, "50"},
        {"bgp", &F::bgp, "50"},
        {"hgp", &F::hgp, "5"}},
       {"ngp", &F::ngp, "2"},
       &F::vgp,
       &F::mgp,
       &F::lgp},
      {PageId::HexagonBar,
       &F::Material6,
       "Латунь ЛС59-1",
       nullptr,
       "",
       nullptr,
       0,
       {{"l6", &F::l6, "3"}, {"d6", &F::d6, "24"}},
       {"n6", &F::n6, "1"},
       &F::v6,
       &F::m6,
       &F::l6},
      {PageId::Channel,
       &F::sshvel,
       "10П",
       nullptr,
       "",
       nullptr,
       0,
       {{"lshvel", &F::lshvel, "12"}},
       {"nshvel", &F::nshvel, "2"},
       &F::vshvel,
       &F::mshvel,
       &F::lshvel},
      {PageId::IBeam,
       &F::ddv,
       "10Б1 ",
       &F::DvutavrTip,
       "Стальной горячекатаный",
       nullptr,
       0,
       {{"ldv", &F::ldv, "6"}},
       {"ndv", &F::ndv, "1"},
       &F::vdv,
       &F::mdv,
       &F::ldv},
      {PageId::IBeam,
       &F::ddv,
       "430170",
       &F::DvutavrTip,
       "Алюминиевый неравнополочный",
       nullptr,
       0,
       {{"ldv", &F::ldv, "3"}},
       {"ndv", &F::ndv, "2"},
       &F::vdv,
       &F::mdv,
       &F::ldv},
      {PageId::Sphere,
       &F::MaterialSh,
       "Сталь ШХ15",
       nullptr,
       "",
       &F::RadioGroup3,
       0,
       {{"dsh", &F::dsh, "50"}},
       {"nsh", &F::nsh, "100"},
       &F::vsh,
       &F::msh,
       nullptr},
      {PageId::Sphere,
       &F::MaterialSh,
       "Титан ВТ6",
       nullptr,
       "",
       &F::RadioGroup3,
       1,
       {{"rsh", &F::rsh, "12,5"}},
       {"nsh", &F::nsh, "4"},
       &F::vsh,
       &F::msh,
       nullptr},
      {PageId::Cone,
       &F::MaterialK,
       "Алюминий Д16",
       nullptr,
       "",
       &F::RadioGroup4,
       0,
       {{"hk", &F::hk, "200"}, {"dk", &F::dk, "80"}},
       {"nk", &F::nk, "1"},
       &F::vk,
       &F::mk,
       nullptr},
      {PageId::Cone,
       &F::MaterialK,
       "Медь М2",
       nullptr,
       "",
       &F::RadioGroup4,
       1,
       {{"hk", &F::hk, "50"}, {"rk", &F::rk, "20"}},
       {"nk", &F::nk, "2"},
       &F::vk,
       &F::mk,
       nullptr},
      {PageId::Pyramid,
       &F::MaterialP,
       "Сталь 20",
       nullptr,
       "",
       nullptr,
       0,
       {{"hp", &F::hp, "120"}, {"np", &F::np, "4"}, {"ap", &F::ap, "60"}},
       {"kolich", &F::kolich, "3"},
       &F::vp,
       &F::mp,
       nullptr},
  };
  return cases;
}
