#include "form_logic/form3.h"

// What may be typed into the numeric edits, one character at a time. Pasted text is not
// filtered; the calculators report what does not convert.

namespace {

bool PassesAlways(char16_t key) { return key == 8 || (key >= u'0' && key <= u'9') || key == u'='; }

}  // namespace

void TForm3::KeyPress(TObject* Sender, char16_t& Key) {
  if (Key == u',' || Key == u'.') {
    // One decimal comma per field, wherever the caret stands; a full stop becomes the comma.
    const auto* edit = dynamic_cast<const TEdit*>(Sender);
    const bool hasComma = edit && edit->Text().find(',') != std::string::npos;
    Key = hasComma ? 0 : u',';
    return;
  }
  if (!PassesAlways(Key)) Key = 0;
}

void TForm3::KeyPressInt(TObject*, char16_t& Key) {
  if (!PassesAlways(Key)) Key = 0;
}
