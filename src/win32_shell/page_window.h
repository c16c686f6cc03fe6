#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "form_logic/form3.h"
#include "form_logic/page_layouts.h"
#include "win32_shell/bound_control.h"
#include "win32_shell/design_scale.h"
#include "win32_shell/shape_pictures.h"
#include "win32_shell/slate_colours.h"
#include "win32_shell/window_fonts.h"

// The control id of a field's control (a radio group's frame; its buttons follow it).
int ControlId(FieldId field);

// What every page draws with, made once for the window.
struct PageLook {
  DesignScale scale;
  const WindowFonts& fonts;
  const SlateBrushes& brushes;
  ShapePictures& pictures;
};

// One tab page: a child window holding the layout's controls bound to the form's fields of the
// same names, their labels, the result heading, the shape drawing and the maker's label.
class PageWindow {
 public:
  PageWindow(TForm3& form, const PageLayout& layout, HWND parent, const RECT& area,
             const PageLook& look, std::function<void(HWND link)> makersLinkClicked);
  ~PageWindow();
  PageWindow(const PageWindow&) = delete;
  PageWindow& operator=(const PageWindow&) = delete;

  HWND hwnd() const { return window_; }
  const PageLayout& layout() const { return layout_; }
  // Where the Tab key goes, in the page's order (a radio group by its selected button).
  std::vector<HWND> TabStops() const;
  // The field a control of the page shows, if any.
  std::optional<FieldId> FieldOf(HWND control) const;
  // The control of a field (a radio group's selected button).
  HWND ControlOf(FieldId field) const;
  HWND makersLink() const { return makersLink_; }

 private:
  struct Bound {
    FieldId field;
    int tabOrder;
    std::unique_ptr<BoundControl> control;
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Bind(FieldId field, const DesignRect& rect, int tabOrder, int dropDownRows);
  HWND AddLabel(const char* caption, int left, int top, HFONT font);
  HBRUSH Colour(UINT message, HDC dc, HWND control);
  void Paint();

  TForm3& form_;
  const PageLayout& layout_;
  PageLook look_;
  std::function<void(HWND)> makersLinkClicked_;
  HWND window_;
  HWND heading_ = nullptr;
  HWND makersLink_ = nullptr;
  std::vector<Bound> bound_;  // in tab order
};
