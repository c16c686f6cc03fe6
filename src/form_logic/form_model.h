#pragma once

#include <functional>
#include <string>
#include <vector>

// The fields of the window without widgets: edits, combo boxes and radio groups with their
// texts, selections, flags and events. The window shell binds widgets to them.

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// Receives the text of the error box (message plus full stop rule) of every error that leaves
// an event handler. Each form has its own: the shell installs the modal box, tests a recorder.
using ErrorReporter = std::function<void(const std::string& boxText)>;

// Runs an event handler; an error that leaves it is handed to the reporter (the standard error
// stream when there is none) and goes no further.
void RaiseGuarded(const TNotifyEvent& handler, TObject* sender, const ErrorReporter* reporter);

// Shared by the field kinds: lets a bound widget follow every change of the model.
class TControl : public TObject {
 public:
  // Called after any change of what the control shows (text, flags, items, selection).
  std::function<void()> OnModelUpdate;

  // User actions reach the control only while *open is true. The form keeps its controls shut
  // until its lists are filled, since the handlers index them. Without a gate they always pass.
  void SetUserActionGate(const bool* open) { userActionGate_ = open; }
  // Errors of the control's events go to the owner's reporter.
  void SetErrorReporter(const ErrorReporter* reporter) { reporter_ = reporter; }

 protected:
  bool AcceptsUserActions() const { return !userActionGate_ || *userActionGate_; }
  void NotifyModelUpdate() const {
    if (OnModelUpdate) OnModelUpdate();
  }
  void Raise(const TNotifyEvent& handler) { RaiseGuarded(handler, this, reporter_); }

 private:
  const bool* userActionGate_ = nullptr;
  const ErrorReporter* reporter_ = nullptr;
};

class TEdit : public TControl {
 public:
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }
  // The change rule: an equal text changes nothing; a different one replaces the text and runs
  // OnChange, guarded, before returning.
  void SetText(const std::string& text);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  bool ReadOnly() const { return readOnly_; }

  TNotifyEvent OnChange;
  TKeyPressEvent OnKeyPress;

  // Layout: the design-time state, set without events.
  void Design(const std::string& text, bool enabled = true, bool readOnly = false);

  // User actions.
  // Runs the key filter; false when it discarded the key (or the edit takes no user action),
  // else Key holds what to insert.
  bool FilterKey(char16_t& Key);
  // Types one character at the end of the text: key filter first, then the text change.
  void TypeKey(char16_t Key);
  // Replaces the whole text as the user would (pasting, deleting a selection).
  void UserSetText(const std::string& text);

 private:
  std::string text_;
  bool enabled_ = true;
  bool readOnly_ = false;
};

class TComboBox : public TControl {
 public:
  const std::vector<std::string>& Items() const { return items_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  void AddItem(const std::string& item);
  // Appends several at once; what it shows changes once.
  void AddItems(const std::vector<std::string>& items);
  void ClearItems();  // leaves nothing selected

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);  // raises nothing

  TNotifyEvent OnChange;

  // Layout: the design-time items and selection.
  void Design(std::vector<std::string> items, int itemIndex);

  // User action: picks an item and raises OnChange.
  void UserPick(int index);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

class TRadioGroup : public TControl {
 public:
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }

  TNotifyEvent OnClick;

  // Layout: the captions, item 0 selected.
  void Design(std::vector<std::string> items);

  // User action: selecting another item raises OnClick; the selected one raises nothing.
  void UserClick(int index);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = 0;
};
