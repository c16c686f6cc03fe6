#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form_logic/form3.h"
#include "win32_shell/design_scale.h"
#include "win32_shell/makers_link.h"
#include "win32_shell/page_window.h"
#include "win32_shell/shape_pictures.h"
#include "win32_shell/slate_colours.h"
#include "win32_shell/window_fonts.h"

// The calculator's window: fixed in size, centred on the desktop, its tab control of the twelve
// pages filling it. The first activation runs the start-up fill; the form's errors show in the
// error box.
class MainWindow {
 public:
  // Whether closing the window ends the thread's message loop.
  enum class Closing { EndsProgram, LeavesLoop };

  explicit MainWindow(Closing closing = Closing::EndsProgram);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window with the first page; showing it activates it.
  void Show();

  HWND hwnd() const { return window_; }
  HWND tabControl() const { return tabs_; }
  TForm3& form() { return *form_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int CurrentPage() const;
  PageWindow& page(int index) { return *pages_[static_cast<std::size_t>(index)]; }
  const DesignScale& scale() const { return scale_; }

  // The keys the window handles itself before a message is dispatched: Tab and Shift+Tab in
  // the page's tab order, Ctrl+Tab and Ctrl+Shift+Tab between pages, the arrow keys within a
  // radio group. True when the message needs nothing more.
  bool PreTranslate(MSG& message);

  // How the maker's label opens its address; the Windows shell unless replaced.
  std::function<void(HWND owner, const std::wstring& address)> openAddress = OpenWithShell;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateTabs();
  void DrawTab(const DRAWITEMSTRUCT& item);
  void ShowPage(int index);
  void SwitchPage(int step);
  void MoveFocus(int step);
  void ActivateForm();

  std::unique_ptr<TForm3> form_;
  Closing closing_;
  DesignScale scale_;
  WindowFonts fonts_;
  SlateBrushes brushes_;
  ShapePictures pictures_;
  HWND window_ = nullptr;
  HWND tabs_ = nullptr;
  HWND lastFocus_ = nullptr;  // given back when the window is activated again
  std::vector<std::unique_ptr<PageWindow>> pages_;
  int shownPage_ = -1;
};

// Runs the thread's message loop with the window's keys until the window is closed.
int RunMessageLoop(MainWindow& window);
