// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What only Windows can tell of the setup dialog: its controls are the system's own
// windows, of their classes and styles, with the fonts the old platform gave them.
#include "form_fixture.h"
#include "platform/win32/win32_handles.h"
#include "saver/saver_start.h"

#include <windows.h>

#include <array>
#include <initializer_list>
#include <string>

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  GetObjectW(HGDIOBJ(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

using DialogControlsTest = FormTest;

TEST_F(DialogControlsTest, AreTheSystemsButtonsAndAnEditableDropDown) {
  auto form = Start("/c");
  for (TControl* control : std::initializer_list<TControl*>{
           &form->ExitButton, &form->SaveButton, &form->FastCheckbox, &form->ShowSkyCheckBox,
           &form->UseColorsCheckBox, &form->UseMoreStarsCheckBox, &form->TransparentCheckBox,
           &form->CycleCheckBox}) {
    EXPECT_EQ(ClassOf(WindowOf(*control)), L"Button") << driver::ShownText(*control);
  }
  HWND combo = WindowOf(form->PictureBox);
  EXPECT_EQ(ClassOf(combo), L"ComboBox");
  EXPECT_EQ(GetWindowLongPtrW(combo, GWL_STYLE) & 3, CBS_DROPDOWN);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 7);
}

TEST_F(DialogControlsTest, TheControlsHaveTheirFonts) {
  auto form = Start("/c");
  for (TControl* control : std::initializer_list<TControl*>{
           &form->ExitButton, &form->FastCheckbox, &form->CycleCheckBox, &form->PictureBox}) {
    const LOGFONTW font = FontOf(WindowOf(*control));
    EXPECT_STREQ(font.lfFaceName, L"System") << driver::ShownText(*control);
    EXPECT_EQ(font.lfHeight, -17);
  }
  for (TLabel* label : {&form->PR1, &form->PR2}) {
    const LOGFONTW font = FontOf(WindowOf(*label));
    EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg");
    EXPECT_EQ(font.lfHeight, -13);
  }
}

// The window keeps 1.25 times the picture as its minimum track size, so a drag to a
// smaller size stops there and never makes a resize that restarts the animation.
TEST_F(DialogControlsTest, TheWindowIsDraggedNoSmallerThanItsRoomAroundThePicture) {
  TSaverSettings settings = StartDefaults();
  settings.Cycle = 0;
  settings.Picture = 2;
  WriteSettings(settings);
  auto form = Start("x");
  ProcessMessages();
  HWND window = WindowOf(*form);
  const int wide = MinimumClientSide(form->Earth.Width());
  const int high = MinimumClientSide(form->Earth.Height());
  const int frameWidth = form->Width() - form->ClientWidth();
  const int frameHeight = form->Height() - form->ClientHeight();
  MINMAXINFO info{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, LPARAM(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, frameWidth + wide);
  EXPECT_EQ(info.ptMinTrackSize.y, frameHeight + high);

  SetWindowPos(window, nullptr, 0, 0, frameWidth + wide + 40, frameHeight + high + 30,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(form->ClientWidth(), wide + 40);
  int resizes = 0;
  const TNotifyEvent resize = form->OnResize;
  form->OnResize = [&](TObject* sender) {
    ++resizes;
    resize(sender);
  };
  // A drag's steps, each past the minimum.
  for (const int less : {10, 20, 60}) {
    SetWindowPos(window, nullptr, 0, 0, frameWidth + wide - less, frameHeight + high - less,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  EXPECT_EQ(form->ClientWidth(), wide);
  EXPECT_EQ(form->ClientHeight(), high);
  EXPECT_EQ(resizes, 1);  // the first step's, to the minimum; then the size stays
}
// What a DC shows after the panel erased it: its colour, as the pixel at its middle.
COLORREF ErasedColor(HWND panel) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 400);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(panel, WM_ERASEBKGND, WPARAM(dc), 0);
  const COLORREF color = GetPixel(dc, 100, 100);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return color;
}

// The panel and the texts on it are in the system's colours, and follow a new scheme.
TEST_F(DialogControlsTest, ThePanelHasTheSystemsColours) {
  auto form = Start("/c");
  ProcessMessages();
  HWND panel = WindowOf(form->BackPanel);
  HWND box = WindowOf(form->FastCheckbox);
  const auto textColours = [&] {
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(panel, WM_CTLCOLORBTN, WPARAM(dc), LPARAM(box));
    const std::array<COLORREF, 2> colours{GetTextColor(dc), GetBkColor(dc)};
    DeleteDC(dc);
    return colours;
  };
  const INT elements[] = {COLOR_BTNFACE, COLOR_WINDOWTEXT};
  const COLORREF before[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT)};
  EXPECT_EQ(ErasedColor(panel), before[0]);
  EXPECT_EQ(textColours(), (std::array<COLORREF, 2>{before[1], before[0]}));

  const COLORREF scheme[] = {RGB(10, 200, 30), RGB(250, 240, 0)};
  ASSERT_TRUE(SetSysColors(2, elements, scheme));
  ProcessMessages();
  const COLORREF erased = ErasedColor(panel);
  const std::array<COLORREF, 2> texts = textColours();
  SetSysColors(2, elements, before);
  ProcessMessages();
  EXPECT_EQ(erased, scheme[0]);
  EXPECT_EQ(texts, (std::array<COLORREF, 2>{scheme[1], scheme[0]}));
}

}  // namespace
