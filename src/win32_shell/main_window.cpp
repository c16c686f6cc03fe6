#include "win32_shell/main_window.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "form_logic/page_catalogue.h"
#include "form_logic/page_layouts.h"
#include "win32_shell/error_box.h"
#include "win32_shell/makers_link.h"
#include "win32_shell/wide_text.h"

namespace {

const wchar_t* const kWindowClass = L"MetalCalculatorWindow";
constexpr int kProgramIcon = 1;
constexpr UINT kActivateLater = WM_APP + 1;
constexpr int kTabPaddingX = 6;
constexpr int kTabPaddingY = 1;
// The title bar has the system menu and the close button only; the frame cannot be resized.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

HICON ProgramIcon(int metricX, int metricY) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon),
                                       IMAGE_ICON, GetSystemMetrics(metricX),
                                       GetSystemMetrics(metricY), LR_DEFAULTCOLOR));
}

void RegisterWindowClass(WNDPROC procedure, HBRUSH background) {
  static const bool registered = [&] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
    type.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = background;
    type.lpszClassName = kWindowClass;
    return RegisterClassExW(&type) != 0;
  }();
  if (!registered) throw std::runtime_error("the window class could not be registered");
}

// The frame's rectangle for the client area, centred on the desktop's work area.
RECT CentredFrame(int clientWidth, int clientHeight) {
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, kFrameStyle, FALSE, 0);
  RECT desktop{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = desktop.left + (desktop.right - desktop.left - width) / 2;
  const int top = desktop.top + (desktop.bottom - desktop.top - height) / 2;
  return RECT{left, top, left + width, top + height};
}

bool Usable(HWND control) {
  return control && IsWindowVisible(control) && IsWindowEnabled(control);
}

}  // namespace

MainWindow::MainWindow(Closing closing)
    : form_(std::make_unique<TForm3>()),
      closing_(closing),
      scale_(DesignScale::ForScreen()),
      fonts_(scale_),
      pictures_(scale_(CommonPlacement::kPictureDrawing)) {
  RegisterWindowClass(Procedure, brushes_.window);
  const RECT frame = CentredFrame(scale_(WindowPlacement::kClientArea.width()),
                                  scale_(WindowPlacement::kClientArea.height()));
  window_ =
      CreateWindowExW(0, kWindowClass, Widen(WindowTexts::kCaption).c_str(), kFrameStyle,
                      frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window_) {
    throw std::runtime_error("the window could not be created (" + std::to_string(GetLastError()) +
                             ")");
  }
  // The title bar and the taskbar ask the window itself for its icon.
  SendMessageW(window_, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(ProgramIcon(SM_CXICON, SM_CYICON)));
  SendMessageW(window_, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(ProgramIcon(SM_CXSMICON, SM_CYSMICON)));
  form_->SetErrorReporter([this](const std::string& boxText) { ShowErrorBox(window_, boxText); });
  CreateTabs();
}

MainWindow::~MainWindow() {
  pages_.clear();
  if (IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void MainWindow::CreateTabs() {
  const RECT area = scale_(WindowPlacement::kPageControl);
  tabs_ = CreateWindowExW(
      0, WC_TABCONTROLW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_MULTILINE | TCS_OWNERDRAWFIXED,
      area.left, area.top, area.right - area.left, area.bottom - area.top, window_, nullptr,
      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.regular()), FALSE);
  // Rows of tabs no taller than the caption needs: three of them leave the pages room for
  // the maker's label at the foot.
  SendMessageW(tabs_, TCM_SETPADDING, 0, MAKELPARAM(scale_(kTabPaddingX), scale_(kTabPaddingY)));
  const std::vector<PageLayout>& layouts = PageLayouts();
  for (std::size_t index = 0; index < layouts.size(); ++index) {
    std::wstring caption = Widen(PageOf(layouts[index].page).caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tabs_, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
  }
  // The pages cover the tab control's display area, in the window's coordinates; however the
  // rows of tabs turn, their number and so that area stay the same.
  RECT display{};
  GetClientRect(tabs_, &display);
  TabCtrl_AdjustRect(tabs_, FALSE, &display);
  OffsetRect(&display, area.left, area.top);
  const PageLook look{scale_, fonts_, brushes_, pictures_};
  for (const PageLayout& layout : layouts) {
    pages_.push_back(
        std::make_unique<PageWindow>(*form_, layout, window_, display, look,
                                     [this](HWND) { openAddress(window_, MakersAddress()); }));
  }
  // Beneath the pages, so that it never paints over them; the Tab key's order is the window's.
  SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowPage(0);
}

void MainWindow::Show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetFocus(tabs_);  // first in the window's tab order
  // Showing activates the window; should the desktop not give it the focus, the pages are
  // filled all the same once it is on screen.
  PostMessageW(window_, kActivateLater, 0, 0);
}

int MainWindow::CurrentPage() const {
  return static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
}

// The tabs in the style's colours: the current one in the page's, the others in the window's.
void MainWindow::DrawTab(const DRAWITEMSTRUCT& item) {
  const bool current = (item.itemState & ODS_SELECTED) != 0;
  RECT area = item.rcItem;
  FillRect(item.hDC, &area, current ? brushes_.page : brushes_.window);
  wchar_t caption[128] = {};
  TCITEMW tab{};
  tab.mask = TCIF_TEXT;
  tab.pszText = caption;
  tab.cchTextMax = 128;
  SendMessageW(tabs_, TCM_GETITEMW, item.itemID, reinterpret_cast<LPARAM>(&tab));
  HGDIOBJ old = SelectObject(item.hDC, fonts_.regular());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, Slate::kText);
  DrawTextW(item.hDC, caption, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hDC, old);
  if (current && GetFocus() == tabs_) {
    InflateRect(&area, -2, -2);
    DrawFocusRect(item.hDC, &area);
  }
}

void MainWindow::ShowPage(int index) {
  if (index == shownPage_ || index < 0 || index >= PageCount()) return;
  HWND focus = GetFocus();
  const bool focusOnPage =
      shownPage_ >= 0 && IsChild(pages_[static_cast<std::size_t>(shownPage_)]->hwnd(), focus);
  if (CurrentPage() != index) SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowWindow(pages_[static_cast<std::size_t>(index)]->hwnd(), SW_SHOW);
  if (shownPage_ >= 0) ShowWindow(pages_[static_cast<std::size_t>(shownPage_)]->hwnd(), SW_HIDE);
  shownPage_ = index;
  if (focusOnPage) SetFocus(tabs_);  // a hidden control keeps no focus
}

void MainWindow::SwitchPage(int step) {
  const int count = PageCount();
  ShowPage(((CurrentPage() + step) % count + count) % count);
}

// The window's tab order: the tab control, then the page's controls in the page's order.
void MainWindow::MoveFocus(int step) {
  PageWindow& shown = page(CurrentPage());
  std::vector<HWND> stops{tabs_};
  for (HWND stop : shown.TabStops()) stops.push_back(stop);
  // Where the focus is: the tab control, or a field's control (a radio group by any button).
  const std::optional<FieldId> focused = shown.FieldOf(GetFocus());
  int at = 0;
  const int count = static_cast<int>(stops.size());
  for (int i = 1; focused && i < count; ++i) {
    if (shown.FieldOf(stops[static_cast<std::size_t>(i)]) == focused) at = i;
  }
  for (int tried = 1; tried <= count; ++tried) {
    HWND next = stops[static_cast<std::size_t>(((at + step * tried) % count + count) % count)];
    if (!Usable(next)) continue;  // a disabled edit is skipped
    SetFocus(next);
    // As the dialog keys do: an edit reached by Tab has its text selected.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
      SendMessageW(next, EM_SETSEL, 0, -1);
    return;
  }
}

bool MainWindow::PreTranslate(MSG& message) {
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const int step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    if (control) {
      SwitchPage(step);
    } else {
      MoveFocus(step);
    }
    return true;
  }
  if (message.message == WM_CHAR && message.wParam == L'\t') return true;
  return IsDialogMessageW(window_, &message) != FALSE;
}

void MainWindow::ActivateForm() {
  if (!form_->Activated()) form_->Activate();  // the start-up fill
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (!self->window_) self->window_ = window;
  return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (IsChild(window_, focus)) lastFocus_ = focus;
        return 0;
      }
      ActivateForm();
      SetFocus(Usable(lastFocus_) ? lastFocus_ : tabs_);
      return 0;
    case kActivateLater:
      ActivateForm();
      return 0;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (notice->hwndFrom == tabs_ && notice->code == TCN_SELCHANGE) ShowPage(CurrentPage());
      break;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->hwndItem != tabs_) break;
      DrawTab(*item);
      return TRUE;
    }
    case WM_COMMAND:
      return 0;  // Enter and Esc reach the window as OK and Cancel; neither means anything here
    case WM_DESTROY:
      if (closing_ == Closing::EndsProgram) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

int RunMessageLoop(MainWindow& window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
