#pragma once

#include <string>
#include <vector>

#include "bill_of_materials/item_inputs.h"
#include "form_logic/form3.h"

// Drives a started window of its own, by member rather than by name, so that the library's
// page table is checked against the form and not against itself.

struct TypedField {
  const char* name;
  TEdit TForm3::*field;
  std::string text;
};

struct PageDrive {
  PageId page;
  TComboBox TForm3::*profileList;
  std::string profile;
  TComboBox TForm3::*familyList;  // or null
  std::string family;
  TRadioGroup TForm3::*modeGroup;  // or null
  int mode;
  std::vector<TypedField> sizes;  // in page order
  TypedField count;
  TEdit TForm3::*volume;
  TEdit TForm3::*mass;
  TEdit TForm3::*length;  // or null
};

struct Shown {
  std::string volume;
  std::string mass;
  std::vector<std::string> boxes;
};

// Picks, clicks and pastes as the user would on a fresh activated window; reads the results.
Shown ShowOnStartedForm(const PageDrive& drive);

// The same case with length "1" and count "1".
PageDrive OneMetre(PageDrive drive);

// The inputs that describe the case.
ItemInputs InputsOf(const PageDrive& drive);

// Drives the window and returns it for inspection.
void DriveForm(TForm3& form, const PageDrive& drive);

// One case per page, several modes for the round tube, bar, sphere and cone, and the I-beam in
// a steel and an aluminium family.
const std::vector<PageDrive>& PageCases();
