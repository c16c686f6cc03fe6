#pragma once

#include <vector>

#include "form_logic/form_model.h"
#include "form_logic/model_subscription.h"
#include "win32_shell/bound_control.h"

// A group box with a column of radio buttons that shows its model radio group and hands the
// user's choice to it. The buttons are the page's children, beside the frame, so that their
// clicks reach the page.
class BoundRadioGroup : public BoundControl {
 public:
  // Buttons take the ids id + 1, id + 2, ...
  BoundRadioGroup(TRadioGroup& field, HWND page, int id, const RECT& rect, HFONT font);
  BoundRadioGroup(const BoundRadioGroup&) = delete;
  BoundRadioGroup& operator=(const BoundRadioGroup&) = delete;

  bool Notify(HWND from, WORD code) override;
  // The selected button: only it is a Tab stop, the others are reached with the arrow keys.
  HWND TabStop() const override;
  bool Owns(HWND window) const override;
  const std::vector<HWND>& buttons() const { return buttons_; }

 private:
  void FollowModel();

  TRadioGroup& field_;
  HWND frame_;
  std::vector<HWND> buttons_;
  ModelSubscription subscription_;
};
