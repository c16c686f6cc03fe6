#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "form_logic/form3.h"

// Collects the error boxes of the forms and controls attached to it; it must outlive them.
class ErrorRecorder {
 public:
  ErrorRecorder();
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

  void Attach(TForm3& form);
  void Attach(TControl& control) { control.SetErrorReporter(&hook_); }
  const ErrorReporter* Hook() const { return &hook_; }

  std::vector<std::string> boxes;

 private:
  ErrorReporter hook_;
};

// A window as the user first sees it: built, activated once, every page computed. Records the
// calculators that run and the error boxes shown after construction.
class StartedForm : public ::testing::Test {
 protected:
  StartedForm();

  // How often the named calculator ran since the last ForgetRuns().
  int Runs(std::string_view calculator) const;
  void ForgetRuns() { runs_.clear(); }

  ErrorRecorder errors;
  TForm3 form;

 private:
  std::vector<std::string> runs_;
};

// Types each character of an ASCII text at the end of the edit, key filter included.
void TypeText(TEdit& edit, const std::string& text);
// Presses Backspace the given number of times.
void Backspace(TEdit& edit, int times = 1);
// Replaces the text as the user would by pasting over everything (no key filter).
void Paste(TEdit& edit, const std::string& text);

// Empties the field as the user would, expects both results blank, types the old text back
// and expects the given results again.
void ExpectEmptyingClearsAndRetypingRestores(TEdit& field, const TEdit& volume, const TEdit& mass,
                                             const std::string& volumeText,
                                             const std::string& massText);

// A text for one edit of the form, for tables of inputs.
struct Entry {
  TEdit TForm3::*field;
  const char* text;
};
// Pastes each text in order.
void PasteAll(TForm3& form, const std::vector<Entry>& entries);
