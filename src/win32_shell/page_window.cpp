/*
 * Builds a tab page as a child window and answers its messages. The constructor registers the
 * window class, creates the window, then binds the inputs to the form's fields and adds the
 * labels; from then on the controls report through WM_COMMAND and ask the page for their colours.
 * The list of bindings is the shared state that notifications, tab stops and lookups between
 * fields and controls walk through. The form, the layout and what the look refers to are borrowed
 * and must outlive the page.
 */
#include "win32_shell/page_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "win32_shell/bound_combo_box.h"
#include "win32_shell/bound_edit.h"
#include "win32_shell/bound_radio_group.h"
#include "win32_shell/slate_colours.h"
#include "win32_shell/wide_text.h"

namespace {

const wchar_t* const kPageClass = L"MetalCalculatorPage";

// Control ids: a field's is its number in the catalogue, spaced for a radio group's buttons.
constexpr int kFirstFieldId = 1000;
// Field number 3 gets 1000 + 3 * 8 = 1024, which leaves 1025 to 1031 for a radio group's buttons;
// an eighth button would take the next field's id.
constexpr int kIdsPerField = 8;
constexpr int kMakersLinkId = 900;

void RegisterPageClass(WNDPROC procedure) {
  // The static runs the registration on the first call alone; later pages reuse its result, a
  // failure included, and their procedure argument has no effect.
  static const bool registered = [procedure] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = kPageClass;
    return RegisterClassExW(&type) != 0;
  }();
  if (!registered) throw std::runtime_error("the page window class could not be registered");
}

// Compares the window class without regard to case, since Windows reports the name as it was
// registered.
bool IsEdit(HWND control) {
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  return lstrcmpiW(name, L"Edit") == 0;
}

}  // namespace

int ControlId(FieldId field) { return kFirstFieldId + static_cast<int>(field) * kIdsPerField; }

PageWindow::PageWindow(TForm3& form, const PageLayout& layout, HWND parent, const RECT& area,
                       const PageLook& look, std::function<void(HWND)> makersLinkClicked)
    : form_(form),
      layout_(layout),
      look_(look),
      makersLinkClicked_(std::move(makersLinkClicked)),
      window_(nullptr) {
  RegisterPageClass(Procedure);
  window_ =
      CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, Widen(PageOf(layout.page).caption).c_str(),
                      WS_CHILD, area.left, area.top, area.right - area.left, area.bottom - area.top,
                      parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Painted beneath its controls, as a dialog is: a radio group's frame leaves its inside to
  // the page.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  const PageInfo& info = PageOf(layout.page);
  // Created in tab order, so that the arrow keys and screen readers meet them in that order.
  std::vector<FieldPlacement> inputs = layout.inputs;
  // Volume and mass come from the page's catalogue entry, not from the layout's inputs, so they
  // are added here and take their places by the sort below.
  inputs.push_back({info.volume, CommonPlacement::kVolumeLabelTop, CommonPlacement::kVolume,
                    layout.volumeTabOrder});
  inputs.push_back(
      {info.mass, CommonPlacement::kMassLabelTop, CommonPlacement::kMass, layout.massTabOrder});
  // Stable, so inputs with equal tab orders keep the order in which they were listed.
  std::stable_sort(
      inputs.begin(), inputs.end(),
      [](const FieldPlacement& a, const FieldPlacement& b) { return a.tabOrder < b.tabOrder; });
  for (const FieldPlacement& input : inputs) {
    // A field whose caption is null gets its control without a label.
    if (const char* caption = Field(input.field).caption) {
      AddLabel(caption, CommonPlacement::kLabelLeft, input.labelTop, look_.fonts.regular());
    }
    Bind(input.field, input.rect, input.tabOrder, input.dropDownRows);
  }

  const DesignScale& scale = look_.scale;
  const std::wstring heading = Widen(WindowTexts::kResultHeading);
  heading_ = CreateChild(L"STATIC", heading.c_str(), WS_GROUP | SS_CENTER | SS_NOPREFIX, 0,
                         scale(CommonPlacement::kHeading), window_, 0, look_.fonts.heading());
  makersLink_ = AddLabel(WindowTexts::kMakersLink, CommonPlacement::kMakersLabel.x(),
                         CommonPlacement::kMakersLabel.y(), look_.fonts.link());
  // Without SS_NOTIFY a static control sends no STN_CLICKED, and the link would not react to the
  // mouse.
  SetWindowLongPtrW(makersLink_, GWL_STYLE, GetWindowLongPtrW(makersLink_, GWL_STYLE) | SS_NOTIFY);
  SetWindowLongPtrW(makersLink_, GWLP_ID, kMakersLinkId);
}

PageWindow::~PageWindow() {
  bound_.clear();  // the bindings let go of their fields before their windows go
  // The window still points to this object, so the last messages sent during destruction pass
  // through Handle; the members exist until this body ends.
  DestroyWindow(window_);
}

// The field's kind in the catalogue chooses the binding; the row count matters to a combo box
// alone.
void PageWindow::Bind(FieldId field, const DesignRect& design, int tabOrder, int dropDownRows) {
  const RECT rect = look_.scale(design);
  const int id = ControlId(field);
  HFONT font = look_.fonts.regular();
  std::unique_ptr<BoundControl> control;
  switch (Field(field).kind) {
    case FieldKind::Edit:
      control = std::make_unique<BoundEdit>(form_.Edit(field), window_, id, rect, font);
      break;
    case FieldKind::ComboBox:
      control =
          std::make_unique<BoundComboBox>(form_.List(field), window_, id, rect, dropDownRows, font);
      break;
    case FieldKind::RadioGroup:
      control = std::make_unique<BoundRadioGroup>(form_.RadioGroup(field), window_, id, rect, font);
      break;
  }
  bound_.push_back({field, tabOrder, std::move(control)});
}

HWND PageWindow::AddLabel(const char* caption, int left, int top, HFONT font) {
  const std::wstring text = Widen(caption);
  // Measured in device pixels with the scaled font, so only the position goes through the scale.
  const SIZE size = CaptionSize(window_, font, text.c_str());  // labels take their caption's size
  const int x = look_.scale(left);
  const int y = look_.scale(top);
  return CreateChild(L"STATIC", text.c_str(), WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0,
                     RECT{x, y, x + size.cx, y + size.cy}, window_, 0, font);
}

// Gathered anew at each call, because a radio group's stop moves with its selection.
std::vector<HWND> PageWindow::TabStops() const {
  std::vector<HWND> stops;
  for (const Bound& bound : bound_) stops.push_back(bound.control->TabStop());
  return stops;
}

std::optional<FieldId> PageWindow::FieldOf(HWND control) const {
  for (const Bound& bound : bound_) {
    if (bound.control->Owns(control)) return bound.field;
  }
  return std::nullopt;
}

HWND PageWindow::ControlOf(FieldId field) const {
  for (const Bound& bound : bound_) {
    if (bound.field == field) return bound.control->TabStop();
  }
  return nullptr;
}

LRESULT CALLBACK PageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* page = reinterpret_cast<PageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages sent while CreateWindowExW is still running arrive before the pointer is stored, so
  // they take the default handling.
  if (!page) return DefWindowProcW(window, message, wParam, lParam);
  return page->Handle(message, wParam, lParam);
}

LRESULT PageWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const auto from = reinterpret_cast<HWND>(lParam);
      if (from == makersLink_ && HIWORD(wParam) == STN_CLICKED) {
        makersLinkClicked_(makersLink_);
        return 0;
      }
      // Each binding is offered the notification until one accepts it; what none accepts goes on
      // to the default procedure.
      for (const Bound& bound : bound_) {
        if (bound.control->Notify(from, HIWORD(wParam))) return 0;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return reinterpret_cast<LRESULT>(
          Colour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    // The label's default procedure asks its parent first; TRUE ends the matter there, so the
    // arrow does not replace the hand.
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == makersLink_) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    // The window class has no background brush, so the page colour is filled in here; TRUE tells
    // Windows that the erasing is done.
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, look_.brushes.page);
      return TRUE;
    }
    case WM_PAINT:
      Paint();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// Text on the page's colour; edits and lists on their own base, an edit lighter when read-only
// and lighter still when disabled.
HBRUSH PageWindow::Colour(UINT message, HDC dc, HWND control) {
  // Set first for whatever control is asking; the disabled edit below replaces it with its own
  // colour.
  SetTextColor(dc, control == heading_      ? Slate::kHeading
                   : control == makersLink_ ? Slate::kLink
                                            : Slate::kText);
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
    // The background colour fills behind the characters and the returned brush fills the rest, so
    // the two must match or the text would stand in a box of another shade. The brushes stay the
    // property of the look.
    SetBkColor(dc, Slate::kBase);
    return look_.brushes.base;
  }
  if (IsEdit(control)) {  // read-only and disabled edits ask as static controls do
    // Checked before the read-only colours, so an edit that is both disabled and read-only looks
    // disabled.
    if (!IsWindowEnabled(control)) {
      SetTextColor(dc, Slate::kDisabledText);
      SetBkColor(dc, Slate::kDisabledBase);
      return look_.brushes.disabled;
    }
    SetBkColor(dc, Slate::kReadOnlyBase);
    return look_.brushes.readOnly;
  }
  // Labels and radio buttons let the page's brush show behind their text.
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, Slate::kPage);
  return look_.brushes.page;
}

void PageWindow::Paint() {
  PAINTSTRUCT paint;
  // BeginPaint marks the area as painted; without the pair WM_PAINT would keep coming back.
  HDC dc = BeginPaint(window_, &paint);
  look_.pictures.Draw(dc, layout_.picture, look_.scale(CommonPlacement::kPicture));
  EndPaint(window_, &paint);
}
