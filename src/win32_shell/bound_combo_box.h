#pragma once

#include "form_logic/form_model.h"
#include "form_logic/model_subscription.h"
#include "win32_shell/bound_control.h"

// A drop-down list that shows its model list and hands the user's picks to it.
class BoundComboBox : public BoundControl {
 public:
  // `rect` is the closed list; `dropDownRows` how many items it shows when open.
  BoundComboBox(TComboBox& field, HWND page, int id, const RECT& rect, int dropDownRows,
                HFONT font);
  BoundComboBox(const BoundComboBox&) = delete;
  BoundComboBox& operator=(const BoundComboBox&) = delete;

  bool Notify(HWND from, WORD code) override;
  HWND TabStop() const override { return window_; }
  bool Owns(HWND window) const override { return window == window_; }

 private:
  void FollowModel();

  TComboBox& field_;
  HWND window_;
  int shownCount_ = 0;
  ModelSubscription subscription_;
};
