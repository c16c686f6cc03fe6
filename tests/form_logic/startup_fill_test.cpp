/*
 * Compares the form as constructed with the form after Activate, which fills the lists and runs
 * the calculators. The fixture attaches its recorders but leaves activation to each test, so runs
 * made during activation are captured too. One table of start values serves both sides: its result
 * fields must be empty before activation and hold the listed texts after it. Where nothing at all
 * may change, as with early user input or a second activation, the tests compare two snapshots of
 * the form.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "reference_data/materials.h"

// The window before and after its first activation, which fills the lists and computes every
// page once.

namespace {

using EditField = TEdit TForm3::*;
using ListField = TComboBox TForm3::*;

// These lists share one set of material names and one default row. The da, sshvel and ddv lists
// are left out because they are filled with other entries and have their own checks.
const ListField kMaterialLists[] = {
    &TForm3::Material,  &TForm3::MaterialS, &TForm3::MaterialSh,
    &TForm3::MaterialK, &TForm3::MaterialP, &TForm3::MaterialProf,
    &TForm3::MaterialL, &TForm3::Material6, &TForm3::MaterialGP,
};

// Every page's results and its derived size, if it has one, as the window opens.
struct PageAtStart {
  // Used only to label a failure through SCOPED_TRACE.
  const char* page;
  EditField derived;  // nullptr when the page derives nothing
  // Not read when derived is nullptr, so those rows leave it empty.
  const char* derivedText;
  EditField volume;
  EditField mass;
  const char* volumeText;
  const char* massText;
};
// The texts are the displayed, rounded values: 94,2 * 0,0078 = 0,73476 shows as "0,735". The
// vshvel and vdv pages have no material list, and their masses follow 0,00785 instead: 1200 *
// 0,00785 = 9,42.
const PageAtStart kStartTable[] = {
    {"Труба", &TForm3::h, "2", &TForm3::V, &TForm3::m, "94,2", "0,735"},
    {"Профильная труба", nullptr, "", &TForm3::vprof, &TForm3::mprof, "1216", "9,485"},
    {"Пруток", &TForm3::rs, "6,5", &TForm3::vs, &TForm3::ms, "132,665", "1,035"},
    {"Лента, лист, плита", nullptr, "", &TForm3::vl, &TForm3::ml, "225", "1,755"},
    {"Арматура", nullptr, "", &TForm3::va, &TForm3::ma, "7,07", "0,055"},
    {"Уголок", nullptr, "", &TForm3::vgp, &TForm3::mgp, "114", "0,889"},
    {"Шестигранник", nullptr, "", &TForm3::v6, &TForm3::m6, "194,856", "1,52"},
    {"Швеллер", nullptr, "", &TForm3::vshvel, &TForm3::mshvel, "1090", "8,556"},
    {"Двутавр", nullptr, "", &TForm3::vdv, &TForm3::mdv, "1200", "9,42"},
    {"Шар", &TForm3::rsh, "6,5", &TForm3::vsh, &TForm3::msh, "1,15", "0,009"},
    {"Конус", &TForm3::rk, "6,5", &TForm3::vk, &TForm3::mk, "4,422", "0,034"},
    {"Пирамида", nullptr, "", &TForm3::vp, &TForm3::mp, "0,52", "0,004"},
};

// Everything the user can see on the twelve pages, as one comparable list of lines.
std::vector<std::string> Snapshot(const TForm3& form) {
  // A field missing from these arrays could change without any snapshot test noticing, so a new
  // field has to be added here as well.
  static const EditField edits[] = {
      &TForm3::l,      &TForm3::d1,    &TForm3::d2,     &TForm3::h,      &TForm3::n,
      &TForm3::V,      &TForm3::m,     &TForm3::lprof,  &TForm3::aprof,  &TForm3::bprof,
      &TForm3::hprof,  &TForm3::nprof, &TForm3::vprof,  &TForm3::mprof,  &TForm3::ls,
      &TForm3::ds,     &TForm3::rs,    &TForm3::ns,     &TForm3::vs,     &TForm3::ms,
      &TForm3::ll,     &TForm3::al,    &TForm3::bl,     &TForm3::nl,     &TForm3::vl,
      &TForm3::ml,     &TForm3::la,    &TForm3::na,     &TForm3::va,     &TForm3::ma,
      &TForm3::lgp,    &TForm3::agp,   &TForm3::bgp,    &TForm3::hgp,    &TForm3::ngp,
      &TForm3::vgp,    &TForm3::mgp,   &TForm3::l6,     &TForm3::d6,     &TForm3::n6,
      &TForm3::v6,     &TForm3::m6,    &TForm3::lshvel, &TForm3::nshvel, &TForm3::vshvel,
      &TForm3::mshvel, &TForm3::ldv,   &TForm3::ndv,    &TForm3::vdv,    &TForm3::mdv,
      &TForm3::dsh,    &TForm3::rsh,   &TForm3::nsh,    &TForm3::vsh,    &TForm3::msh,
      &TForm3::hk,     &TForm3::dk,    &TForm3::rk,     &TForm3::nk,     &TForm3::vk,
      &TForm3::mk,     &TForm3::hp,    &TForm3::np,     &TForm3::ap,     &TForm3::kolich,
      &TForm3::vp,     &TForm3::mp,
  };
  static const ListField lists[] = {
      &TForm3::Material,   &TForm3::MaterialProf, &TForm3::MaterialS,  &TForm3::MaterialL,
      &TForm3::da,         &TForm3::MaterialGP,   &TForm3::Material6,  &TForm3::sshvel,
      &TForm3::DvutavrTip, &TForm3::ddv,          &TForm3::MaterialSh, &TForm3::MaterialK,
      &TForm3::MaterialP,
  };
  static const TRadioGroup TForm3::*const groups[] = {&TForm3::RadioGroup1, &TForm3::RadioGroup2,
                                                      &TForm3::RadioGroup3, &TForm3::RadioGroup4};
  std::vector<std::string> lines;
  for (EditField e : edits) {
    const TEdit& edit = form.*e;
    // The enabled state is part of the line, so a field that keeps its text but is switched on or
    // off still makes two snapshots differ. After activation h gives "2 disabled".
    lines.push_back(edit.Text() + (edit.Enabled() ? " enabled" : " disabled"));
  }
  for (ListField c : lists) {
    const TComboBox& list = form.*c;
    // The selection is recorded apart from the items, since it can move while they stay the same.
    // An empty list leaves just "selected -1".
    lines.push_back("selected " + std::to_string(list.ItemIndex()));
    lines.insert(lines.end(), list.Items().begin(), list.Items().end());
  }
  for (auto g : groups) lines.push_back("mode " + std::to_string((form.*g).ItemIndex()));
  return lines;
}

// The window as constructed, with the calculator runs recorded from before activation.
class StartUp : public ::testing::Test {
 protected:
  // Both hooks are set before any test calls Activate; attached later, they would miss the runs
  // and error boxes of the activation itself.
  StartUp() {
    errors.Attach(form);
    form.OnCalculatorRun = [this](std::string_view name) { runs.emplace_back(name); };
  }
  // Declared before form, so it is destroyed after the form it is attached to.
  ErrorRecorder errors;
  TForm3 form;
  // Keeps names in call order with repeats, which lets a test check the sequence as well as double
  // runs.
  std::vector<std::string> runs;
};

}  // namespace

TEST_F(StartUp, BeforeActivationFieldsHoldTheirDesignTimeState) {
  for (const PageAtStart& page : kStartTable) {
    SCOPED_TRACE(page.page);
    EXPECT_EQ((form.*page.volume).Text(), "");
    EXPECT_EQ((form.*page.mass).Text(), "");
    if (page.derived) {
      EXPECT_EQ((form.*page.derived).Text(), "");
    }
  }
  // The wall is already disabled by construction, before any mode handler has run.
  EXPECT_FALSE(form.h.Enabled());
  for (ListField list : kMaterialLists) {
    EXPECT_EQ((form.*list).ItemCount(), 0);
    EXPECT_EQ((form.*list).ItemIndex(), -1);
  }
  EXPECT_EQ(form.da.ItemCount(), 0);
  EXPECT_EQ(form.sshvel.ItemCount(), 0);
  // This list starts with one design-time entry that the fill has to replace, not extend; the
  // activation test checks that it is gone.
  EXPECT_EQ(form.ddv.Items(), std::vector<std::string>{"abuyz"});
  EXPECT_EQ(form.ddv.ItemIndex(), -1);
  // The only list here whose entries and selection exist before the fill; activation leaves it at
  // five entries with the first selected.
  EXPECT_EQ(form.DvutavrTip.ItemCount(), 5);
  EXPECT_EQ(form.DvutavrTip.ItemIndex(), 0);
  EXPECT_TRUE(runs.empty());
}

// The handlers index lists that only the fill makes, so a key typed or an item picked before
// the first activation must not reach them.
TEST_F(StartUp, UserActionsBeforeActivationAreIgnored) {
  const std::vector<std::string> before = Snapshot(form);
  // Walking Fields() brings newly listed fields into this test without an edit; the casts choose
  // the user action that suits each kind of control.
  for (const TForm3::NamedField& named : form.Fields()) {
    SCOPED_TRACE(std::string(named.name));
    if (auto* edit = dynamic_cast<TEdit*>(named.field)) {
      char16_t key = u'5';
      EXPECT_FALSE(edit->FilterKey(key));
      edit->TypeKey(u'5');
      // Character code 8 is backspace, so deleting is tried as well as typing.
      edit->TypeKey(8);
      // "=" does not convert to a number, so a handler that ran in spite of the block would show
      // up as an error box.
      edit->UserSetText("=");
    } else if (auto* list = dynamic_cast<TComboBox*>(named.field)) {
      list->UserPick(0);
    } else if (auto* group = dynamic_cast<TRadioGroup*>(named.field)) {
      group->UserClick(1);
    } else {
      // A new kind of control must fail here instead of being skipped silently.
      ADD_FAILURE() << "a field of an unknown kind";
    }
  }
  EXPECT_EQ(Snapshot(form), before);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(errors.boxes.empty());

  // Shows that the block ends with activation. The runs are cleared because activation records
  // sixteen of its own; then "2" typed behind the initial "1" gives "12" and a single Calc, as the
  // length is not part of a link.
  form.Activate();
  runs.clear();
  form.l.TypeKey(u'2');
  EXPECT_EQ(form.l.Text(), "12");
  EXPECT_EQ(runs, std::vector<std::string>{"Calc"});
}

// Looking each name up again must return the same object. If two different fields shared a name,
// one of them would get the other's pointer and fail.
TEST_F(StartUp, EveryFieldIsListedOnceUnderItsName) {
  for (const TForm3::NamedField& named : form.Fields()) {
    EXPECT_EQ(form.FindField(named.name), named.field) << named.name;
  }
  EXPECT_EQ(form.FindField("d1"), &form.d1);
  EXPECT_EQ(form.FindField("kolich"), &form.kolich);
  EXPECT_EQ(form.FindField("nosuchfield"), nullptr);
}

TEST_F(StartUp, ActivationComputesEveryPage) {
  form.Activate();
  for (const PageAtStart& page : kStartTable) {
    SCOPED_TRACE(page.page);
    if (page.derived) {
      EXPECT_EQ((form.*page.derived).Text(), page.derivedText);
      // The derived size belongs to the form, so the user must not be able to edit it in the start
      // mode.
      EXPECT_FALSE((form.*page.derived).Enabled());
    }
    EXPECT_EQ((form.*page.volume).Text(), page.volumeText);
    EXPECT_EQ((form.*page.mass).Text(), page.massText);
  }
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(StartUp, ActivationFillsAndSelectsEveryList) {
  form.Activate();
  std::vector<std::string> names;
  // Mat is a flat array, so row * MatColumns is the first cell of a row, which holds the name.
  // Expected names come from the same table, so an edited name needs no change here, while the
  // count of 76 below does.
  for (int row = 0; row < MatRows; ++row) names.emplace_back(Mat[row * MatColumns]);
  for (ListField list : kMaterialLists) {
    const TComboBox& box = form.*list;
    // An assertion that stops the test, because Items()[55] below would read past the end of a
    // shorter list.
    ASSERT_EQ(box.ItemCount(), 76);
    EXPECT_EQ(box.Items(), names);
    EXPECT_EQ(box.ItemIndex(), 55);
    EXPECT_EQ(box.Items()[55], "Сталь Ст 3");
  }
  struct Catalogue {
    ListField list;
    int count;
    int selected;
    const char* selectedText;
  };
  // Expected length, selected index and the text at that index for the lists that don't hold
  // materials.
  const Catalogue catalogues[] = {
      {&TForm3::da, 24, 0, "3"},
      {&TForm3::sshvel, 78, 0, "10П"},
      {&TForm3::ddv, 120, 0, "10"},
      {&TForm3::DvutavrTip, 5, 0, "Стальной горячекатаный"},
  };
  for (const Catalogue& c : catalogues) {
    const TComboBox& box = form.*c.list;
    SCOPED_TRACE(c.selectedText);
    ASSERT_EQ(box.ItemCount(), c.count);
    EXPECT_EQ(box.ItemIndex(), c.selected);
    EXPECT_EQ(box.Items()[c.selected], c.selectedText);
  }
  // The count of 120 alone would not show whether the design-time entry survived among the items.
  EXPECT_EQ(std::count(form.ddv.Items().begin(), form.ddv.Items().end(), "abuyz"), 0);
  // The ends of the rebar and channel lists.
  EXPECT_EQ(form.da.Items().back(), "80");
  EXPECT_EQ(form.sshvel.Items().back(), "8Э");
}

TEST_F(StartUp, CalculatorsRunInTheFillsOrder) {
  form.Activate();
  // The four linked pages start with an empty derived field, so writing it starts an inner run
  // and their calculator runs twice; every other page runs once.
  const std::vector<std::string> expected = {
      "Calc",  "Calc",     "CalcS", "CalcS", "CalcSh", "CalcSh", "CalcK",     "CalcK",
      "CalcP", "CalcProf", "CalcL", "Calc6", "CalcGP", "CalcA",  "CalcShvel", "CalcDv",
  };
  // Comparing whole vectors pins the order and the repeats: four linked pages with two runs each
  // and eight others with one make sixteen.
  EXPECT_EQ(runs, expected);
}

// The snapshot includes the list items, so a second fill that appended its rows would be caught
// even if the selection and results stayed the same.
TEST_F(StartUp, SecondActivationChangesNothing) {
  form.Activate();
  const std::vector<std::string> before = Snapshot(form);
  // Drops the sixteen runs of the first activation, so that anything recorded afterwards comes
  // from the second.
  runs.clear();
  form.Activate();
  EXPECT_EQ(Snapshot(form), before);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(form.Material.ItemCount(), 76);
  EXPECT_EQ(form.da.ItemCount(), 24);
  EXPECT_TRUE(errors.boxes.empty());
}
