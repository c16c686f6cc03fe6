/*
 * Checks the computation of one bill row against the window's form, hand-worked numbers and exact
 * error texts. A PageDrive describes what a user enters on a page: ShowOnStartedForm plays it
 * through a form, InputsOf turns it into a row for ComputeItem, and the shown texts of both must
 * agree. Errors come back as text in the result and must not reach a form that happens to exist.
 * The last test goes the other way, driving a form and reading the row back from it.
 */
#include "bill_of_materials/compute_item.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "form_logic/calc_error.h"
#include "foundation/decimal_text.h"
#include "started_page.h"

namespace {

// Labels a failure with the page caption, profile and mode, since the loops below run through many
// drives.
std::string Describe(const PageDrive& drive) {
  std::string text = PageOf(drive.page).caption + std::string(" / ") + drive.profile + " / mode ";
  return text + IntegerText(drive.mode);
}

TEST(ComputeItem, EveryPageShowsWhatTheStartedFormShows) {
  // Collects the pages met, so that the count at the end fails if a page has no drive.
  std::set<PageId> pages;
  for (const PageDrive& drive : PageCases()) {
    SCOPED_TRACE(Describe(drive));
    pages.insert(drive.page);
    const Shown shown = ShowOnStartedForm(drive);
    ASSERT_TRUE(shown.boxes.empty()) << shown.boxes.front();
    // Without these two checks a form that reported an error or showed nothing could match an
    // equally empty result.
    ASSERT_FALSE(shown.mass.empty());

    const ItemResult result = ComputeItem(InputsOf(drive));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.volume, shown.volume);
    EXPECT_EQ(result.mass, shown.mass);
    // The grams are those of the rounded mass on display, not of the exact one: «0,735» is 735.
    EXPECT_EQ(ShownThousandths(shown.mass), result.grams);
    // The drives carry no price, and then the cost is absent, not zero.
    EXPECT_FALSE(result.costKopecks.has_value());
  }
  EXPECT_EQ(pages.size(), static_cast<std::size_t>(kPageCount));
}

TEST(ComputeItem, LinearPagesGiveTheMassOfOneMetreAndMetresPerTonne) {
  int linear = 0;
  for (const PageDrive& drive : PageCases()) {
    SCOPED_TRACE(Describe(drive));
    const ItemResult result = ComputeItem(InputsOf(drive));
    // Pages without a length leave both texts empty; a zero there would look like a computed
    // value.
    if (!drive.length) {
      EXPECT_EQ(result.massPerMetre, "");
      EXPECT_EQ(result.metresPerTonne, "");
      continue;
    }
    ++linear;
    // The form is played again with one metre, so the mass of a metre is rounded from its own
    // computation and not derived from the rounded total.
    const Shown metre = ShowOnStartedForm(OneMetre(drive));
    EXPECT_EQ(result.massPerMetre, metre.mass);
    const auto grams = ShownThousandths(metre.mass);
    // The mass must be readable and above zero before it is used as a divisor.
    ASSERT_TRUE(grams && *grams > 0);
    // Hand rule: metres per tonne in thousandths, 10^9 / grams rounded half up.
    const long long thousandths = (2'000'000'000LL / *grams + 1) / 2;
    // Doubling, adding one and halving rounds half up in whole numbers. For 735 grams,
    // 2'000'000'000 / 735 is 2'721'088, and (2'721'088 + 1) / 2 is 1'360'544, shown as «1360,544».
    EXPECT_EQ(result.metresPerTonne, FixedText(thousandths, 3));
  }
  // Keeps the test from passing with the linear branch hardly entered, should the drives lose
  // their lengths.
  EXPECT_GE(linear, 9);
}

// Diameters are in millimetres and lengths in metres, so a square millimetre times a metre is one
// cubic centimetre. The figures rest on pi taken as 3.14; a longer value would make the first
// volume about 1413,7.
TEST(ComputeItem, HandCheckedValues) {
  struct Case {
    ItemInputs inputs;
    const char* volume;
    const char* mass;
    const char* massPerMetre;
    // Follows from the rounded mass of a metre: in the first case 10^6 / 1837 = 544,366, while the
    // unrounded 1836,9 grams would give 544,395.
    const char* metresPerTonne;
  };
  const Case cases[] = {
      // 3 x 2 x (20^2 - 10^2) x 3.14 / 4 = 1413 cm3; x 0.0078 = 11.0214 kg.
      {{PageId::RoundTube,
        "Сталь Ст 3",
        "",
        0,
        {{FieldId::l, "2"}, {FieldId::d1, "10"}, {FieldId::d2, "20"}},
        "3",
        {}},
       "1413",
       "11,021",
       "1,837",
       "544,366"},
      // The window's opening tube: 94.2 cm3, 0.73476 kg; 10^6 / 735 = 1360.5442 m.
      {{PageId::RoundTube,
        "Сталь Ст 3",
        "",
        0,
        {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
        "1",
        {}},
       "94,2",
       "0,735",
       "0,735",
       "1360,544"},
      // 20^2 x 3.14 / 4 = 314 cm3; x 0.00782 = 2.45548 kg; 10^6 / 2455 = 407.33198 m.
      {{PageId::RoundBar, "Сталь 45", "", 0, {{FieldId::ls, "1"}, {FieldId::ds, "20"}}, "1", {}},
       "314",
       "2,455",
       "2,455",
       "407,332"},
      // 1250 x 2 x 10 = 25000 cm3; x 0.0078 = 195 kg, 19.5 kg a metre; 10^6 / 19500 = 51.28205 m.
      {{PageId::Strip,
        "Сталь Ст 3",
        "",
        0,
        {{FieldId::ll, "10"}, {FieldId::al, "1250"}, {FieldId::bl, "2"}},
        "1",
        {}},
       "25000",
       "195",
       "19,5",
       "51,282"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    const ItemResult result = ComputeItem(c.inputs);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.volume, c.volume);
    EXPECT_EQ(result.mass, c.mass);
    EXPECT_EQ(result.massPerMetre, c.massPerMetre);
    EXPECT_EQ(result.metresPerTonne, c.metresPerTonne);
  }
}

TEST(ComputeItem, ErrorsAreTheFirstBoxOrNameTheEmptyField) {
  // The texts are compared in full, since they are what the user reads in the error column. A bad
  // value is quoted as typed, with its spaces.
  struct Case {
    ItemInputs inputs;
    std::string error;
  };
  // A row that computes without errors; most cases change one thing in it, so the message can be
  // traced to that change.
  const ItemInputs tube{PageId::RoundTube,
                        "Сталь Ст 3",
                        "",
                        0,
                        {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
                        "1",
                        {}};
  // Takes the row by value and returns the changed copy, which leaves the base row intact for the
  // next case.
  auto with = [](ItemInputs inputs, auto change) {
    change(inputs);
    return inputs;
  };
  // An inner diameter of 30 inside an outer one of 17 leaves a wall of (17 − 30) / 2, below zero,
  // so the wall is reported as not computable. A profile 10 wide cannot hold two walls of 6. The
  // radius 1e5000 does not fit a double and counts as no number, whereas 1e300 does fit and fails
  // later, when the volume needs its cube.
  const Case cases[] = {
      {with(tube, [](ItemInputs& i) { i.sizes[0].second = "="; }), "Длина: «=» — не число"},
      {with(tube, [](ItemInputs& i) { i.count = "abc"; }), "Количество: «abc» — не число"},
      {with(tube, [](ItemInputs& i) { i.sizes[0].second = "0"; }),
       "Длина: «0» — должно быть больше нуля"},
      {with(tube, [](ItemInputs& i) { i.sizes[1].second = "-13"; }),
       "Внутренний диаметр: «-13» — должно быть больше нуля"},
      {with(tube, [](ItemInputs& i) { i.count = "0"; }),
       "Количество: «0» — должно быть больше нуля"},
      {with(tube, [](ItemInputs& i) { i.count = "-2"; }),
       "Количество: «-2» — должно быть больше нуля"},
      // Zero or below however it is written: signs, commas, spaces, exponents.
      {with(tube, [](ItemInputs& i) { i.count = " +0,00 "; }),
       "Количество: « +0,00 » — должно быть больше нуля"},
      {with(tube, [](ItemInputs& i) { i.count = "0e5"; }),
       "Количество: «0e5» — должно быть больше нуля"},
      {with(tube, [](ItemInputs& i) { i.sizes[0].second = "-0,5e1"; }),
       "Длина: «-0,5e1» — должно быть больше нуля"},
      {with(tube,
            [](ItemInputs& i) {
              // In this mode the outer diameter and the wall are given and the inner diameter
              // follows: 10 − 2 × 6 = −2, which is no diameter.
              i.mode = 2;
              i.sizes = {{FieldId::l, "1"}, {FieldId::d2, "10"}, {FieldId::h, "6"}};
            }),
       "Поле «Внутренний диаметр, мм» не вычисляется из введённых размеров"},
      {with(tube, [](ItemInputs& i) { i.count = ""; }), "Не заполнено поле «Количество, шт»"},
      {with(tube, [](ItemInputs& i) { i.sizes[1].second = ""; }),
       "Не заполнено поле «Внутренний диаметр, мм»"},
      {with(tube, [](ItemInputs& i) { i.sizes[1].second = "30"; }),
       "Поле «Толщина стенки, мм» не вычисляется из введённых размеров"},
      {with(tube, [](ItemInputs& i) { i.profile = "Сталь Ст 99"; }),
       "Нет такого материала: Сталь Ст 99"},
      {with(tube, [](ItemInputs& i) { i.mode = 3; }), "Нет такого способа задания размеров: 3"},
      {with(tube, [](ItemInputs& i) { i.sizes.pop_back(); }),
       "Размер «Внешний диаметр, мм» не указан"},
      {with(tube, [](ItemInputs& i) { i.sizes.emplace_back(FieldId::h, "2"); }),
       "Размер «h» не задаётся на этой странице в этом способе"},
      {{PageId::Rebar, "13", "", 0, {{FieldId::la, "1"}}, "1", {}},
       "Нет такого номера профиля: 13"},
      {{PageId::Channel, "10", "", 0, {{FieldId::lshvel, "1"}}, "1", {}}, "Нет такой марки: 10"},
      {{PageId::IBeam, "10", "Чугунный", 0, {{FieldId::ldv, "1"}}, "1", {}},
       "Нет такого типа профиля: Чугунный"},
      {{PageId::RectangularTube,
        "Сталь Ст 3",
        "",
        0,
        {{FieldId::lprof, "1"},
         {FieldId::aprof, "10"},
         {FieldId::bprof, "80"},
         {FieldId::hprof, "6"}},
        "1",
        {}},
       "Такие размеры не дают детали"},
      {{PageId::Sphere, "Сталь Ст 3", "", 1, {{FieldId::rsh, "1e5000"}}, "1", {}},
       "Радиус: «1e5000» — не число"},
      // A number too large to hold is the count's when one piece computes, else the sizes'.
      {with(tube, [](ItemInputs& i) { i.count = "1e308"; }),
       "Количество: «1e308» — слишком большое число"},
      {with(tube, [](ItemInputs& i) { i.count = "1e30"; }),
       "Количество: «1e30» — слишком большое число"},
      {with(tube, [](ItemInputs& i) { i.count = "99999999999999999999"; }),
       "Количество: «99999999999999999999» — слишком большое число"},
      {{PageId::Sphere, "Сталь Ст 3", "", 1, {{FieldId::rsh, "1e300"}}, "1", {}},
       "Размеры дают слишком большое число"},
      {{PageId::Sphere, "Сталь Ст 3", "", 1, {{FieldId::rsh, "1e300"}}, "2", {}},
       "Размеры дают слишком большое число"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const ItemResult result = ComputeItem(c.inputs);
    EXPECT_EQ(result.error, c.error);
    EXPECT_FALSE(result.Ok());
  }
}

TEST(ComputeItem, ErrorMatchesTheBoxOfTheStartedForm) {
  // Taken by position, so reordering the drives in PageCases changes what this test runs on. The
  // entry edited next has to be the radius.
  PageDrive drive = PageCases()[5];  // round bar by radius
  drive.sizes[1].text = "7,5=";
  const Shown shown = ShowOnStartedForm(drive);
  // front() on an empty list is undefined, hence the assertion first.
  ASSERT_FALSE(shown.boxes.empty());
  // The window keeps its English box; the bill says the same in Russian, naming the field.
  EXPECT_EQ(shown.boxes.front(), "'7,5=' is not a valid floating point value.");
  EXPECT_EQ(ComputeItem(InputsOf(drive)).error, "Радиус: «7,5=» — не число");
}

// The row is computed without a form: a form that exists meanwhile shows no box of it.
TEST(ComputeItem, RaisesNoBoxOfAnyForm) {
  // Declared before the form, because the reporter holds a reference to it and locals are
  // destroyed in reverse order: the list outlives the form.
  std::vector<std::string> boxes;
  TForm3 form;
  form.SetErrorReporter([&boxes](const std::string& box) { boxes.push_back(box); });
  form.Activate();
  // The length «=» is an input that is bound to fail, so a box would appear if the computation
  // went through the form.
  ItemInputs bad{PageId::Strip,
                 "Сталь Ст 3",
                 "",
                 0,
                 {{FieldId::ll, "="}, {FieldId::al, "1"}, {FieldId::bl, "1"}},
                 "1",
                 {}};
  EXPECT_EQ(ComputeItem(bad).error, "Длина: «=» — не число");
  EXPECT_TRUE(boxes.empty());
}

// The cost comes from the mass the buyer sees, not from the exact one: 735 grams give 6247,5
// kopecks and so 6248, whereas the unrounded 734,76 grams would give 6245.
TEST(ComputeItem, CostIsTheShownMassTimesThePrice) {
  ItemInputs inputs{PageId::RoundTube,
                    "Сталь Ст 3",
                    "",
                    0,
                    {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
                    "1",
                    8'500'000};
  // 0,735 kg at 85 000 rub a tonne is 62,475 rub: half a kopeck rounds up.
  EXPECT_EQ(ComputeItem(inputs).costKopecks, 6248);
}

}  // namespace

TEST(CaptureInputs, ReadsWhatTheUserLeftOnThePage) {
  for (const PageDrive& drive : PageCases()) {
    SCOPED_TRACE(Describe(drive));
    // A new form for each drive, so nothing left by the previous page can end up in the captured
    // row.
    TForm3 form;
    DriveForm(form, drive);
    EXPECT_EQ(CaptureInputs(form, drive.page), InputsOf(drive));
  }
}
