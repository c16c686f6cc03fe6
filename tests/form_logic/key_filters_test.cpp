#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"

namespace {

using KeyFilters = StartedForm;

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kCtrlC = 3;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlX = 24;
constexpr char16_t kCtrlZ = 26;

enum class Filter { Decimal, Count };  // KeyPress, KeyPressInt

struct TypedKey {
  Filter filter;
  std::string before;
  char16_t key;
  std::string after;
};

// d1 carries KeyPress, n carries KeyPressInt; both are enabled on the started round-tube page.
TEST_F(KeyFilters, TypedKeysReachTheFieldOnlyWhenTheFilterLetsThem) {
  using F = Filter;
  const TypedKey cases[] = {
      // The decimal separator: a full stop arrives as a comma, and a second one never gets in.
      {F::Decimal, "1", u'.', "1,"},
      {F::Decimal, "1", u',', "1,"},
      {F::Decimal, "", u',', ","},
      {F::Decimal, "", u'.', ","},
      {F::Decimal, "1,5", u',', "1,5"},
      {F::Decimal, "1,5", u'.', "1,5"},
      {F::Decimal, ",", u'.', ","},
      {F::Count, "1", u',', "1"},
      {F::Count, "1", u'.', "1"},
      {F::Count, "", u',', ""},
      // Digits, "=" and Backspace pass in both.
      {F::Decimal, "1", u'0', "10"},
      {F::Decimal, "1", u'9', "19"},
      {F::Count, "1", u'0', "10"},
      {F::Count, "1", u'9', "19"},
      {F::Decimal, "13", u'=', "13="},
      {F::Count, "1", u'=', "1="},
      {F::Decimal, "1,5", kBackspace, "1,"},
      {F::Decimal, "1,", kBackspace, "1"},
      {F::Count, "12", kBackspace, "1"},
      {F::Count, "1", kBackspace, ""},
      // Everything else is discarded: signs, blanks, letters, exponents, Enter, the control
      // characters of copy, paste, cut and undo, and letters of a Cyrillic layout.
      {F::Decimal, "13", u'-', "13"},
      {F::Decimal, "13", u'+', "13"},
      {F::Decimal, "13", u' ', "13"},
      {F::Decimal, "13", u'a', "13"},
      {F::Decimal, "13", u'e', "13"},
      {F::Decimal, "13", u'E', "13"},
      {F::Decimal, "13", u'/', "13"},  // neighbours of the digits and the full stop
      {F::Decimal, "13", u':', "13"},
      {F::Decimal, "13", u'<', "13"},
      {F::Decimal, "13", kEnter, "13"},
      {F::Decimal, "13", kCtrlC, "13"},
      {F::Decimal, "13", kCtrlV, "13"},
      {F::Decimal, "13", kCtrlX, "13"},
      {F::Decimal, "13", kCtrlZ, "13"},
      {F::Decimal, "13", u'б', "13"},
      {F::Count, "1", u'-', "1"},
      {F::Count, "1", u'+', "1"},
      {F::Count, "1", u' ', "1"},
      {F::Count, "1", u'x', "1"},
      {F::Count, "1", u'e', "1"},
      {F::Count, "1", kEnter, "1"},
      {F::Count, "1", kCtrlC, "1"},
      {F::Count, "1", kCtrlV, "1"},
      {F::Count, "1", kCtrlX, "1"},
      {F::Count, "1", kCtrlZ, "1"},
      {F::Count, "1", u'ю', "1"},
  };
  for (const TypedKey& c : cases) {
    TEdit& field = c.filter == Filter::Decimal ? form.d1 : form.n;
    SCOPED_TRACE((c.filter == Filter::Decimal ? "d1 \"" : "n \"") + c.before + "\" + key " +
                 std::to_string(static_cast<int>(c.key)));
    Paste(field, c.before);
    ASSERT_EQ(field.Text(), c.before);
    field.TypeKey(c.key);
    EXPECT_EQ(field.Text(), c.after);
  }
}

TEST_F(KeyFilters, FullStopBetweenDigitsGivesADecimalComma) {
  Paste(form.d1, "");
  TypeText(form.d1, "1.5");
  EXPECT_EQ(form.d1.Text(), "1,5");
}

// The comma test looks at the whole text, so a comma before the end still blocks another.
TEST_F(KeyFilters, CommaAnywhereInTheTextBlocksAnother) {
  Paste(form.l, ",5");
  TypeText(form.l, "1.,");
  EXPECT_EQ(form.l.Text(), ",51");
}

// A lone comma is a valid number, zero: the wall becomes half the outer diameter.
TEST_F(KeyFilters, LoneCommaTypedIntoAnEmptySizeComputesAsZero) {
  Backspace(form.d1, 2);
  TypeText(form.d1, ",");
  EXPECT_EQ(form.h.Text(), "8,5");
  EXPECT_EQ(form.V.Text(), "226,865");  // 17 * 17 * 3.14 / 4 = 226.865
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(KeyFilters, TypedEqualsSignIsAcceptedAndTheConversionErrorNamesTheWholeText) {
  TypeText(form.n, "=");
  EXPECT_EQ(form.n.Text(), "1=");
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{"'1=' is not a valid floating point value."}));
}

TEST_F(KeyFilters, PastedTextIsNotFiltered) {
  Paste(form.d1, "1.5e-3 x");
  Paste(form.n, "2,5");
  EXPECT_EQ(form.d1.Text(), "1.5e-3 x");
  EXPECT_EQ(form.n.Text(), "2,5");
}

// Which filter each input edit carries. On a freshly built window no text holds a comma yet,
// so a full stop tells the two filters apart: KeyPress turns it into a comma, KeyPressInt
// drops it. Result fields have no filter at all. The filters are called directly, since the
// window takes no user action before its first activation.
TEST(KeyFilterWiring, EveryInputEditCarriesItsFilter) {
  TForm3 form;
  TEdit* const decimal[] = {&form.d1,    &form.d2,     &form.h,     &form.l,   &form.lprof,
                            &form.aprof, &form.bprof,  &form.hprof, &form.ls,  &form.ds,
                            &form.rs,    &form.ll,     &form.al,    &form.bl,  &form.la,
                            &form.lgp,   &form.agp,    &form.bgp,   &form.hgp, &form.l6,
                            &form.d6,    &form.lshvel, &form.ldv,   &form.dsh, &form.rsh,
                            &form.hk,    &form.dk,     &form.rk,    &form.hp,  &form.ap};
  TEdit* const count[] = {&form.n,   &form.nprof, &form.ns,     &form.nl,  &form.na,
                          &form.ngp, &form.n6,    &form.nshvel, &form.ndv, &form.nsh,
                          &form.nk,  &form.np,    &form.kolich};
  TEdit* const results[] = {&form.V,   &form.m,   &form.vprof,  &form.mprof,  &form.vs,  &form.ms,
                            &form.vl,  &form.ml,  &form.va,     &form.ma,     &form.vgp, &form.mgp,
                            &form.v6,  &form.m6,  &form.vshvel, &form.mshvel, &form.vdv, &form.mdv,
                            &form.vsh, &form.msh, &form.vk,     &form.mk,     &form.vp,  &form.mp};

  for (std::size_t i = 0; i < std::size(decimal); ++i) {
    SCOPED_TRACE("decimal field " + std::to_string(i));
    ASSERT_EQ(decimal[i]->Text().find(','), std::string::npos);
    char16_t key = u'.';
    decimal[i]->OnKeyPress(decimal[i], key);
    EXPECT_EQ(key, u',');
  }
  for (std::size_t i = 0; i < std::size(count); ++i) {
    SCOPED_TRACE("count field " + std::to_string(i));
    char16_t key = u'.';
    count[i]->OnKeyPress(count[i], key);
    EXPECT_EQ(key, 0);
    char16_t digit = u'7';
    count[i]->OnKeyPress(count[i], digit);
    EXPECT_EQ(digit, u'7');
  }
  for (std::size_t i = 0; i < std::size(results); ++i) {
    SCOPED_TRACE("result field " + std::to_string(i));
    EXPECT_FALSE(results[i]->OnKeyPress);
    EXPECT_TRUE(results[i]->ReadOnly());
  }
}

}  // namespace
