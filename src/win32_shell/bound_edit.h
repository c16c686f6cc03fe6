#pragma once

#include "form_logic/form_model.h"
#include "form_logic/model_subscription.h"
#include "win32_shell/bound_control.h"

// An edit control that shows its model edit and hands the user's editing to it: every typed
// character goes through the field's key filter first (what it discards never reaches the
// control), and every change the user makes reaches the model as the control's whole text.
class BoundEdit : public BoundControl {
 public:
  BoundEdit(TEdit& field, HWND page, int id, const RECT& rect, HFONT font);
  ~BoundEdit() override;
  BoundEdit(const BoundEdit&) = delete;
  BoundEdit& operator=(const BoundEdit&) = delete;

  bool Notify(HWND from, WORD code) override;
  HWND TabStop() const override { return window_; }
  bool Owns(HWND window) const override { return window == window_; }

 private:
  static LRESULT CALLBACK FilterKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
  void FollowModel();

  TEdit& field_;
  HWND window_;
  bool following_ = false;  // the control's own change notifications are the model's echo
  ModelSubscription subscription_;
};
