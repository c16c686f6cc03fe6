/*
 * Holds the state of the form's controls and raises their events. Handlers write through the Set
 * methods, which ignore the activation gate, while the user-action methods check the gate and the
 * control's own limits first. Design sets state without notifying the model or raising an event.
 */
#include "form_logic/form_model.h"

#include <iostream>
#include <utility>

#include "form_logic/calc_error.h"
#include "foundation/utf8.h"

namespace {

// Removes the last character, whole even when it takes several bytes.
void EraseLastUtf8(std::string& text) {
  while (!text.empty()) {
    // Continuation bytes have the form 10xxxxxx, so the loop stops once it has removed a lead or
    // single byte: for D0 B4 it drops B4 and goes on, then drops D0 and ends.
    const unsigned char last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0) != 0x80) break;
  }
}

constexpr char16_t kBackspace = 8;

}  // namespace

void RaiseGuarded(const TNotifyEvent& handler, TObject* sender, const ErrorReporter* reporter) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (const CalcError& error) {
    const std::string box = ErrorBoxText(error.what());
    if (reporter && *reporter) {
      (*reporter)(box);
    } else {
      std::cerr << box << '\n';
    }
  }
}

void TEdit::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  NotifyModelUpdate();
  Raise(OnChange);
}

void TEdit::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  NotifyModelUpdate();
}

void TEdit::Design(const std::string& text, bool enabled, bool readOnly) {
  text_ = text;
  enabled_ = enabled;
  readOnly_ = readOnly;
}

bool TEdit::FilterKey(char16_t& Key) {
  if (!AcceptsUserActions()) return false;
  if (OnKeyPress) OnKeyPress(this, Key);
  return Key != 0;
}

void TEdit::TypeKey(char16_t Key) {
  // FilterKey comes last so the key handler does not run for a disabled or read-only field; a
  // handler rejects a key by setting it to 0.
  if (!enabled_ || readOnly_ || !FilterKey(Key)) return;
  // Edited as a copy, because SetText compares with text_ and would otherwise see no change.
  std::string text = text_;
  if (Key == kBackspace) {
    EraseLastUtf8(text);
  } else {
    AppendUtf8(text, Key);
  }
  SetText(text);
}

void TEdit::UserSetText(const std::string& text) {
  if (!enabled_ || readOnly_ || !AcceptsUserActions()) return;
  SetText(text);
}

void TComboBox::AddItem(const std::string& item) {
  items_.push_back(item);
  NotifyModelUpdate();
}

void TComboBox::AddItems(const std::vector<std::string>& items) {
  items_.insert(items_.end(), items.begin(), items.end());
  NotifyModelUpdate();
}

void TComboBox::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  NotifyModelUpdate();
}

// An index outside the list selects nothing (-1). No OnChange is raised, so a handler that sets
// the index must run the calculation itself.
void TComboBox::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < ItemCount() ? index : -1;
  NotifyModelUpdate();
}

void TComboBox::Design(std::vector<std::string> items, int itemIndex) {
  items_ = std::move(items);
  itemIndex_ = itemIndex;
}

void TComboBox::UserPick(int index) {
  if (!AcceptsUserActions() || index < 0 || index >= ItemCount()) return;
  SetItemIndex(index);
  Raise(OnChange);
}

void TRadioGroup::Design(std::vector<std::string> items) {
  items_ = std::move(items);
  itemIndex_ = 0;
}

void TRadioGroup::UserClick(int index) {
  if (!AcceptsUserActions() || index < 0 || index >= static_cast<int>(items_.size()) ||
      index == itemIndex_)
    return;
  itemIndex_ = index;
  NotifyModelUpdate();
  Raise(OnClick);
}
