/*
 * Drives a form the way a user would and records what it reports. Typed keys and Backspace go
 * through TypeKey, while pasting replaces the whole text in one step. Calculator names collect in
 * a list that tests count and clear.
 */
#include "form_fixture.h"

#include <algorithm>
#include <utility>

ErrorRecorder::ErrorRecorder() : hook_([this](const std::string& box) { boxes.push_back(box); }) {}

void ErrorRecorder::Attach(TForm3& form) {
  form.SetErrorReporter([this](const std::string& box) { boxes.push_back(box); });
}

StartedForm::StartedForm() {
  // Attached before activation, so boxes raised while the form starts up are recorded too.
  errors.Attach(form);
  form.Activate();
  // Set only after activation, so the start-up calculations are not counted.
  form.OnCalculatorRun = [this](std::string_view name) { runs_.emplace_back(name); };
}

int StartedForm::Runs(std::string_view calculator) const {
  return static_cast<int>(std::count(runs_.begin(), runs_.end(), calculator));
}

void TypeText(TEdit& edit, const std::string& text) {
  // Going through unsigned char keeps a byte above 127 from being sign-extended, e.g. 0xE0 to
  // 0xFFE0.
  for (char c : text) edit.TypeKey(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

void Backspace(TEdit& edit, int times) {
  for (int i = 0; i < times; ++i) edit.TypeKey(8);
}

void Paste(TEdit& edit, const std::string& text) { edit.UserSetText(text); }

void PasteAll(TForm3& form, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) Paste(form.*e.field, e.text);
}

void ExpectEmptyingClearsAndRetypingRestores(TEdit& field, const TEdit& volume, const TEdit& mass,
                                             const std::string& volumeText,
                                             const std::string& massText) {
  // Copied before the field is emptied, since it is typed back below.
  const std::string text = field.Text();
  SCOPED_TRACE(text);
  Paste(field, "");
  EXPECT_EQ(volume.Text(), "");
  EXPECT_EQ(mass.Text(), "");
  TypeText(field, text);
  EXPECT_EQ(volume.Text(), volumeText);
  EXPECT_EQ(mass.Text(), massText);
}
