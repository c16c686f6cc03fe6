#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_logic/page_catalogue.h"
#include "form_logic/page_layouts.h"
#include "win32_shell/wide_text.h"
#include "window_driver.h"

// The calculator's window under Wine, driven by keyboard and mouse input through the system's
// queue, as a user drives it.

namespace {

using F = FieldId;

class WindowTest : public ::testing::Test {
 protected:
  ShownWindow window;
};

TEST_F(WindowTest, OpensFixedAndCentredOnTheRoundTubeWithEveryPageComputed) {
  HWND frame = window->hwnd();
  EXPECT_EQ(WindowText(frame), L"Калькулятор металлопроката");
  const LONG_PTR style = GetWindowLongPtrW(frame, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  // The program's icon, from its resources, in the title bar and on the taskbar.
  EXPECT_NE(SendMessageW(frame, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(frame, WM_GETICON, ICON_SMALL, 0), 0);

  RECT client;
  GetClientRect(frame, &client);
  EXPECT_EQ(client.right, window->scale()(549));
  EXPECT_EQ(client.bottom, window->scale()(381));
  RECT outer, desktop;
  GetWindowRect(frame, &outer);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  EXPECT_LE(std::abs((outer.left + outer.right) - (desktop.left + desktop.right)), 1);
  EXPECT_LE(std::abs((outer.top + outer.bottom) - (desktop.top + desktop.bottom)), 1);

  EXPECT_EQ(window->CurrentPage(), 0);
  EXPECT_EQ(window.Shown(F::V), L"94,2");
  EXPECT_EQ(window.Shown(F::m), L"0,735");
  EXPECT_EQ(window.Shown(F::Material), L"Сталь Ст 3");
  EXPECT_FALSE(IsWindowEnabled(window.Control(F::h)));
  EXPECT_EQ(window.Shown(F::h), L"2");
}

TEST_F(WindowTest, TypingIntoTheLengthRecomputesAtOnce) {
  for (int i = 0; i < 3; ++i) window.PressMovingFocus(VK_TAB);  // d1, d2, past h to l
  ASSERT_EQ(window.FocusedName(), "l");
  window.TypeShowing(L"2", F::l, L"2");  // over the text, which Tab selected
  EXPECT_EQ(window.Shown(F::V), L"188,4");
  EXPECT_EQ(window.Shown(F::m), L"1,47");
  window.TypeShowing(L".5", F::l, L"2,5");  // the full stop becomes the comma
  EXPECT_EQ(window.Shown(F::V), L"235,5");
  Type(L"a,");  // neither a letter nor a second comma gets in
  Press(VK_BACK);
  PumpUntil(
      *window, [&] { return window.Shown(F::l) == L"2,"; }, "the last digit erased");
  EXPECT_EQ(window.Shown(F::V), L"188,4");  // "2," is 2
  EXPECT_EQ(window->form().l.Text(), "2,");
}

TEST_F(WindowTest, ABadNumberBringsTheErrorBoxAndTheFieldStaysUsable) {
  MessageBoxAnswerer answerer;
  for (int i = 0; i < 3; ++i) window.PressMovingFocus(VK_TAB);
  ASSERT_EQ(window.FocusedName(), "l");
  Type(L"1=");
  PumpUntil(
      *window, [&] { return !answerer.boxes().empty() && window.Shown(F::l) == L"1="; },
      "the error box");
  ASSERT_EQ(answerer.boxes().size(), 1u);
  const SeenBox& box = answerer.boxes()[0];
  EXPECT_EQ(box.caption, L"win32_shell_tests");  // the program file's name
  EXPECT_EQ(box.text, L"'1=' is not a valid floating point value.");
  EXPECT_TRUE(box.errorIcon);
  EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
  EXPECT_EQ(window.Shown(F::V), L"94,2");  // the results of "1" stay

  // Back in the window, the field has the focus again and takes the next key.
  PumpUntil(
      *window, [&] { return window.FocusedName() == "l"; }, "the focus back on the length");
  window.TypeShowing(L"\b\b5", F::l, L"5");
  EXPECT_EQ(window.Shown(F::V), L"471");
  EXPECT_EQ(answerer.boxes().size(), 1u);
}

struct TabWalk {
  int page;
  std::vector<std::string> order;  // from the tab control onwards, back to it
};

class TabWalkTest : public WindowTest, public ::testing::WithParamInterface<TabWalk> {};

TEST_P(TabWalkTest, TabFollowsThePagesOrderAndShiftTabGoesBack) {
  const TabWalk& walk = GetParam();
  for (int i = 0; i < walk.page; ++i) {
    const int before = window->CurrentPage();
    Press(VK_TAB, kControl);
    PumpUntil(
        *window, [&] { return window->CurrentPage() != before; }, "the next page");
  }
  ASSERT_EQ(window->CurrentPage(), walk.page);
  ASSERT_EQ(window.FocusedName(), "tabs");
  std::vector<std::string> forward;
  for (std::size_t i = 0; i < walk.order.size(); ++i) {
    window.PressMovingFocus(VK_TAB);
    forward.push_back(window.FocusedName());
  }
  EXPECT_EQ(forward, walk.order);
  std::vector<std::string> backward;
  for (std::size_t i = 0; i < walk.order.size(); ++i) {
    window.PressMovingFocus(VK_TAB, kShift);
    backward.push_back(window.FocusedName());
  }
  std::vector<std::string> expectedBack(walk.order.rbegin() + 1, walk.order.rend());
  expectedBack.push_back("tabs");
  EXPECT_EQ(backward, expectedBack);
}

// The orders of the design's tab numbers: on the round tube the disabled wall is skipped, on
// the angle the count and the results come before the width.
INSTANTIATE_TEST_SUITE_P(
    Pages, TabWalkTest,
    ::testing::Values(
        TabWalk{0, {"d1", "d2", "l", "m", "Material", "RadioGroup1", "V", "n", "tabs"}},
        TabWalk{5, {"MaterialGP", "lgp", "ngp", "vgp", "mgp", "agp", "bgp", "hgp", "tabs"}},
        TabWalk{8, {"ldv", "ddv", "ndv", "vdv", "mdv", "DvutavrTip", "tabs"}}));

TEST_F(WindowTest, TheArrowKeysChooseTheModeAndTheDerivedSizeFollows) {
  for (int i = 0; i < 6; ++i) window.PressMovingFocus(VK_TAB);
  ASSERT_EQ(window.FocusedName(), "RadioGroup1");
  window.PressMovingFocus(VK_DOWN);  // "По внутреннему диаметру и толщине"
  EXPECT_EQ(window->form().RadioGroup1.ItemIndex(), 1);
  EXPECT_FALSE(IsWindowEnabled(window.Control(F::d2)));
  EXPECT_TRUE(IsWindowEnabled(window.Control(F::h)));
  EXPECT_EQ(window.Shown(F::d2), L"17");
  EXPECT_EQ(window.Shown(F::V), L"94,2");
  // Tab now stops at the chosen item and walks the wall instead of the outer diameter.
  window.PressMovingFocus(VK_TAB);
  EXPECT_EQ(window.FocusedName(), "V");
}

TEST_F(WindowTest, TheIBeamPageOpensOnTheFirstFamilyAndGrade) {
  for (int i = 0; i < 8; ++i) {
    const int before = window->CurrentPage();
    Press(VK_TAB, kControl);
    PumpUntil(
        *window, [&] { return window->CurrentPage() != before; }, "the next page");
  }
  EXPECT_EQ(window.Shown(F::DvutavrTip), L"Стальной горячекатаный");
  EXPECT_EQ(window.Shown(F::ddv), L"10");
  EXPECT_FALSE(window.Shown(F::mdv).empty());
}

TEST_F(WindowTest, TheMakersLabelAsksTheShellToOpenTheAboutPageOncePerClick) {
  std::vector<std::wstring> opened;
  std::vector<HWND> owners;
  window->openAddress = [&](HWND owner, const std::wstring& address) {
    owners.push_back(owner);
    opened.push_back(address);
  };
  // Two clicks far enough apart not to make a double click, however quick the machine.
  for (const auto& [page, across] : {std::pair{0, 0.2}, std::pair{3, 0.8}}) {
    while (window->CurrentPage() != page) {
      const int before = window->CurrentPage();
      Press(VK_TAB, kControl);
      PumpUntil(
          *window, [&] { return window->CurrentPage() != before; }, "the next page");
    }
    const PageInfo& info = PageOf(window->page(page).layout().page);
    const std::wstring volume = window.Shown(info.volume);
    const std::size_t before = opened.size();
    Click(*window, window->page(page).makersLink(), across);
    PumpUntil(
        *window, [&] { return opened.size() > before; }, "the maker's address opened");
    EXPECT_EQ(window.Shown(info.volume), volume);  // nothing else changes
    EXPECT_FALSE(volume.empty());
  }
  ASSERT_EQ(opened.size(), 2u);
  for (const std::wstring& address : opened) {
    const std::wstring end = L"\\about.html";
    EXPECT_TRUE(address.size() > end.size() &&
                address.compare(address.size() - end.size(), end.size(), end) == 0)
        << Narrow(address);
  }
  EXPECT_EQ(opened[0], opened[1]);
  EXPECT_EQ(owners, (std::vector<HWND>{window->hwnd(), window->hwnd()}));
}

}  // namespace
