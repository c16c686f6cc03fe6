/*
 * Holds the library's page table against a live form, so a field renamed, moved or changed in kind
 * on either side fails here. The first test walks the pages and looks up each named field by type
 * and position; the second clicks through the modes and compares the enabled edits with the
 * sources the table lists.
 */
#include "bill_of_materials/pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bill_of_materials/decimal_text.h"
#include "form_logic/form3.h"

// The page table against the form itself: field kinds, page order, and which size edits the
// user can type into in each mode.

namespace {

// The index of the field within the form's own list, or -1 when the name is not there.
int Position(const TForm3& form, const char* name) {
  const auto& fields = form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Gives null for a null name, an unknown field or one of another kind, so a single null check
// covers all three.
template <class Field>
const Field* As(const TForm3& form, const char* name) {
  return name ? dynamic_cast<const Field*>(form.FindField(name)) : nullptr;
}

TEST(Pages, FieldsExistWithTheirKindsInPageOrder) {
  const TForm3 form;
  ASSERT_EQ(Pages().size(), static_cast<std::size_t>(kPageCount));
  int linear = 0;
  for (int p = 0; p < kPageCount; ++p) {
    const PageInfo& info = InfoOf(static_cast<Page>(p));
    SCOPED_TRACE(info.caption);
    // The table is indexed by the enum value, so its order must follow the enum.
    EXPECT_EQ(static_cast<int>(info.page), p);
    // Lookups must return this very entry. If two pages shared a key or caption, one of them would
    // get the other's address.
    EXPECT_EQ(PageByKey(info.key), &info);
    EXPECT_EQ(PageByCaption(info.caption), &info);
    EXPECT_NE(As<TComboBox>(form, info.profileField), nullptr);
    if (info.familyField) {
      EXPECT_NE(As<TComboBox>(form, info.familyField), nullptr);
    }
    const auto* group = As<TRadioGroup>(form, info.radioGroup);
    // A group the table names but the form lacks fails here, and a page without a group counts as
    // having one mode.
    EXPECT_EQ(info.radioGroup != nullptr, group != nullptr);
    EXPECT_EQ(info.ModeCount(), group ? static_cast<int>(group->Items().size()) : 1);
    EXPECT_EQ(ModeCaptions(info.page), group ? group->Items() : std::vector<std::string>{});

    // Starting at -1 also catches a missing field: its position of -1 is not greater than the
    // start.
    int previous = -1;
    for (const SizeField& size : info.sizes) {
      EXPECT_NE(As<TEdit>(form, size.name), nullptr) << size.name;
      EXPECT_GT(Position(form, size.name), previous) << size.name;
      previous = Position(form, size.name);
    }
    EXPECT_NE(As<TEdit>(form, info.count.name), nullptr);
    for (const char* result : {info.volumeField, info.massField}) {
      const auto* edit = As<TEdit>(form, result);
      // Fatal, unlike the checks around it, because the next line dereferences the pointer.
      ASSERT_NE(edit, nullptr) << result;
      EXPECT_TRUE(edit->ReadOnly()) << result;
    }
    if (info.Linear()) {
      ++linear;
      EXPECT_NE(info.Size(info.lengthField), nullptr);
      EXPECT_STREQ(info.Size(info.lengthField)->caption, "Длина, м");
    }
    EXPECT_EQ(HasMaterialList(info.page), std::string(info.profileCaption) == "Материал");
  }
  EXPECT_EQ(linear, 9);
}

TEST(Pages, SourcesAreExactlyTheEditableSizesOfEachMode) {
  for (const PageInfo& info : Pages()) {
    for (int mode = 0; mode < info.ModeCount(); ++mode) {
      SCOPED_TRACE(std::string(info.caption) + " mode " + IntegerText(mode));
      // A new form for each mode, so the enabled state left by one mode cannot hide a mistake in
      // the next.
      TForm3 form;
      form.Activate();
      if (info.radioGroup) {
        dynamic_cast<TRadioGroup&>(*form.FindField(info.radioGroup)).UserClick(mode);
      }
      const auto& sources = info.modeSources[static_cast<std::size_t>(mode)];
      std::vector<std::string> enabled;
      for (const SizeField& size : info.sizes) {
        if (As<TEdit>(form, size.name)->Enabled()) enabled.push_back(size.name);
      }
      // Compared as ordered lists: the sources must name the same edits in page order, with none
      // extra. For the round tube's second mode these are l, d1 and h.
      EXPECT_EQ(enabled, std::vector<std::string>(sources.begin(), sources.end()));
      if (info.Linear()) {
        // On pages sold by length, the length comes first among the sources in each mode.
        EXPECT_STREQ(sources.front(), info.lengthField);
      }
    }
  }
}

}  // namespace
