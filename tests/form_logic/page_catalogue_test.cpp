/*
 * Checks the page catalogue against a real form in three passes. The first looks up each
 * catalogued field by id and by name on an unstarted form and compares kinds, captions and order.
 * The second starts a new form for each mode and compares which size edits are enabled. The third
 * starts one form and compares the offered lists, after picking each I-beam family in turn.
 */
#include "form_logic/page_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "form_logic/form3.h"

// The catalogue against the form it describes: fields of the right kinds in page order, the
// sizes each mode lets the user type, and the lists the pages offer once started.

namespace {

// Gives the field's index in Fields(), or -1 when the name is absent. Callers start from -1 and
// demand a strictly larger value, so a missing field fails the order check too.
int Position(const TForm3& form, const char* name) {
  const auto& fields = form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Null means either no such field or a field of another kind, since dynamic_cast passes null
// through.
template <class Field>
const Field* As(const TForm3& form, FieldId id) {
  return dynamic_cast<const Field*>(form.FindField(FieldName(id)));
}

TEST(PageCatalogue, FieldsExistWithTheirKindsInPageOrder) {
  const TForm3 form;
  int linear = 0;
  for (int p = 0; p < kPageCount; ++p) {
    const PageInfo& page = PageOf(static_cast<PageId>(p));
    SCOPED_TRACE(page.caption);
    EXPECT_EQ(static_cast<int>(page.id), p);
    EXPECT_EQ(PageByKey(page.key), &page);
    EXPECT_EQ(PageByCaption(page.caption), &page);
    EXPECT_NE(As<TComboBox>(form, page.profile), nullptr);
    if (page.family) {
      EXPECT_NE(As<TComboBox>(form, page.family->id), nullptr);
    }
    const auto* group = page.modeGroup ? As<TRadioGroup>(form, page.modeGroup->id) : nullptr;
    // A catalogued group that the form lacks, or holds as another kind, leaves group null and
    // fails here. A page without a group counts as having one mode.
    EXPECT_EQ(page.modeGroup != nullptr, group != nullptr);
    EXPECT_EQ(page.ModeCount(), group ? static_cast<int>(group->Items().size()) : 1);
    for (int mode = 0; group && mode < page.ModeCount(); ++mode) {
      EXPECT_EQ(page.modes[static_cast<std::size_t>(mode)].caption,
                group->Items()[static_cast<std::size_t>(mode)]);
    }

    int previous = -1;
    for (const FieldInfo& field : page.fields) {
      EXPECT_EQ(&PageOfField(field.id), &page) << field.name;
      // Compares addresses: name and id must lead to the same control object.
      EXPECT_EQ(form.FindField(field.name), &form.Control(field.id)) << field.name;
      EXPECT_GT(Position(form, field.name), previous) << field.name;
      previous = Position(form, field.name);
    }
    for (FieldId size : page.sizes) EXPECT_NE(As<TEdit>(form, size), nullptr) << FieldName(size);
    EXPECT_NE(As<TEdit>(form, page.count), nullptr);
    for (FieldId result : {page.volume, page.mass}) {
      const auto* edit = As<TEdit>(form, result);
      // ASSERT rather than EXPECT, because the pointer is dereferenced next.
      ASSERT_NE(edit, nullptr) << FieldName(result);
      EXPECT_TRUE(edit->ReadOnly()) << FieldName(result);
    }
    if (page.Linear()) {
      ++linear;
      EXPECT_EQ(page.SizeSlot(page.length->id), 0);
      EXPECT_STREQ(page.length->caption, "Длина, м");
    }
    // The std::string makes this compare characters, not pointers.
    EXPECT_EQ(page.HasMaterialList(), std::string(Field(page.profile).caption) == "Материал");
  }
  EXPECT_EQ(linear, 9);
}

TEST(PageCatalogue, SourcesAreExactlyTheEditableSizesOfEachModeAndTheRestAreDerived) {
  for (const PageInfo& page : Catalogue()) {
    for (int mode = 0; mode < page.ModeCount(); ++mode) {
      SCOPED_TRACE(std::string(page.caption) + " mode " + std::to_string(mode));
      // A new form for each mode, so no earlier click affects which edits are enabled.
      TForm3 form;
      form.Activate();
      if (page.modeGroup) form.RadioGroup(page.modeGroup->id).UserClick(mode);
      const ModeInfo& info = page.modes[static_cast<std::size_t>(mode)];
      std::vector<FieldId> enabled, disabled;
      // Keeps the order of page.sizes in both vectors, so the comparisons below check order as
      // well as membership.
      for (FieldId size : page.sizes) {
        (form.Edit(size).Enabled() ? enabled : disabled).push_back(size);
      }
      EXPECT_EQ(enabled, info.sources);
      EXPECT_EQ(disabled, info.derived);
      if (page.Linear()) {
        EXPECT_EQ(info.sources.front(), page.length->id);
      }
    }
  }
}

// Every list a page offers once started, item for item, for every I-beam family too.
TEST(PageCatalogue, ProfileItemsAreWhatTheStartedPagesOffer) {
  ErrorRecorder errors;
  TForm3 form;
  // Attached before Activate, so errors raised while starting count in the final check.
  errors.Attach(form);
  form.Activate();
  for (const PageInfo& page : Catalogue()) {
    SCOPED_TRACE(page.caption);
    if (!page.family) {
      EXPECT_EQ(ProfileItems(page.id), form.List(page.profile).Items());
      continue;
    }
    EXPECT_EQ(IBeamFamilies(), form.List(page.family->id).Items());
    for (int family = 0; family < static_cast<int>(IBeamFamilies().size()); ++family) {
      form.List(page.family->id).UserPick(family);
      EXPECT_EQ(ProfileItems(page.id, family), form.List(page.profile).Items()) << family;
    }
    // Indexes on either side of the valid families 0 to 4 give an empty list.
    EXPECT_TRUE(ProfileItems(page.id, -1).empty());
    EXPECT_TRUE(ProfileItems(page.id, 5).empty());
  }
  EXPECT_TRUE(errors.boxes.empty());
}

}  // namespace
