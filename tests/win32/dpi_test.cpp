// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The dialog and the window on a scaled screen: run with the system at KESTRAVA_TEST_DPI
// (under Wine, the prefix's LogPixels; test_dpi.sh runs it at 96, 120, 144 and 192). The
// places, sizes and fonts are the 96-DPI layout's times DPI / 96, and every caption fits
// its control, measured with the font the control really has.
#include "Earth01.h"
#include "app/program_info.h"
#include "app/run_mode.h"
#include "app/settings.h"
#include "platform/test_hooks.h"
#include "platform/win32/backend.h"
#include "platform/win32/top_down_image.h"
#include "platform/win32/win32_handles.h"
#include "platform/windows_services.h"
#include "saver/saver_start.h"
#include "test_support.h"
#include "unmanaged_under_wine.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

int g_dpi = 96;

int Scaled(int v) {
  return MulDiv(v, g_dpi, 96);
}

std::wstring TextOf(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

// A control's place in its panel.
RECT PlaceOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The caption's size in the font the control has, as GDI lays it out: its width, and
// the height of its letters (the line without the font's internal leading).
SIZE CaptionSize(HWND window, std::wstring text) {
  // "&&" is one ampersand on the screen.
  for (std::size_t at = text.find(L"&&"); at != std::wstring::npos; at = text.find(L"&&", at + 1)) {
    text.erase(at, 1);
  }
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  size.cy -= metrics.tmInternalLeading;
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

// The rightmost column a control draws anything but its background in, drawn at its
// own height and the given width; -1 for none. The control gets its own size back.
int RightmostDrawnColumn(HWND control, int width) {
  const RECT place = PlaceOf(control);
  const int height = place.bottom - place.top;
  SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  BITMAPINFO info = TopDownImage(width, height);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // A colour no control draws in: where the control paints no background, it stays.
  auto* pixels = static_cast<DWORD*>(bits);
  std::fill(pixels, pixels + std::size_t(width) * std::size_t(height), DWORD(0x00FF00FF));
  SendMessageW(control, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
  GdiFlush();
  // Its far right is background, however the control paints that.
  const DWORD background = pixels[width - 1];
  int rightmost = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = width - 1; x > rightmost; --x) {
      if (pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] != background) {
        rightmost = x;
        break;
      }
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  SetWindowPos(control, nullptr, 0, 0, place.right - place.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return rightmost;
}

class DpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(roaming_.Valid());
    SetEnvironmentVariableW(L"APPDATA", std::filesystem::path(roaming_.Path()).c_str());
    ReplaceExceptionBox([](const std::string&) {});
    ASSERT_EQ(SystemDpi(), g_dpi) << "the system is not at the DPI the test was started for";
  }
  void TearDown() override {
    form_.reset();
    SetEnvironmentVariableW(L"APPDATA", nullptr);
    ReplaceExceptionBox({});
  }

  Tf_ScreenSaver& Start(const std::string& cmdLine) {
    TSaverSettings settings = DefaultSettings(48, 75);
    settings.Cycle = 0;
    std::filesystem::create_directories(roaming_.Path() + "\\Kestrava");
    const auto bytes = EncodeSettings(settings);
    std::FILE* file = std::fopen((roaming_.Path() + "\\Kestrava\\M_EARTH.DAT").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    SetStart(StartFor(cmdLine, std::nullopt));
    form_ = std::make_unique<Tf_ScreenSaver>();
    ProcessMessages();
    return *form_;
  }

  TempDir roaming_;
  std::unique_ptr<Tf_ScreenSaver> form_;
};

TEST_F(DpiTest, TheDialogScalesFromItsLayout) {
  Tf_ScreenSaver& form = Start("/c");
  HWND window = WindowOf(form);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Scaled(326));
  EXPECT_EQ(client.bottom, Scaled(369));
  if (g_dpi == 144) {
    EXPECT_EQ(client.right, 489);
    EXPECT_EQ(client.bottom, 554);
  }
  // The program still sees its own layout's sizes.
  EXPECT_EQ(form.ClientWidth(), 326);
  EXPECT_EQ(form.ClientHeight(), 369);

  const struct {
    TControl* control;
    RECT place;  // at 96 DPI
    int fontHeight;
  } cases[] = {
      {&form.ExitButton, {195, 33, 305, 66}, -17},
      {&form.FastCheckbox, {23, 31, 130, 48}, -17},
      {&form.ShowSkyCheckBox, {23, 57, 152, 74}, -17},
      {&form.UseColorsCheckBox, {23, 82, 166, 99}, -17},
      {&form.UseMoreStarsCheckBox, {23, 108, 153, 125}, -17},
      {&form.TransparentCheckBox, {23, 133, 168, 150}, -17},
      {&form.CycleCheckBox, {23, 159, 130, 176}, -17},
      {&form.PictureBox, {24, 187, 169, 211}, -17},
  };
  for (const auto& c : cases) {
    HWND control = WindowOf(*c.control);
    const std::wstring text = TextOf(control);
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    const RECT place = PlaceOf(control);
    EXPECT_EQ(place.left, Scaled(c.place.left));
    // A check box grows only where its caption would not fit: to the right, and about its
    // middle where its letters are taller than the box.
    if (dynamic_cast<TCheckBox*>(c.control)) {
      EXPECT_GE(place.right - place.left, Scaled(c.place.right - c.place.left));
      EXPECT_NEAR((place.top + place.bottom) / 2.0,
                  Scaled(c.place.top) + Scaled(c.place.bottom - c.place.top) / 2.0, 1);
    } else {
      EXPECT_EQ(place.top, Scaled(c.place.top));
      EXPECT_EQ(place.right - place.left, Scaled(c.place.right - c.place.left));
    }
    // Wine sizes a combo box's field by its font alone.
    if (c.control != &form.PictureBox && !dynamic_cast<TCheckBox*>(c.control)) {
      EXPECT_EQ(place.bottom - place.top, Scaled(c.place.bottom - c.place.top));
    }
    LOGFONTW font{};
    GetObjectW(HGDIOBJ(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, Scaled(c.fontHeight));
  }
}

// No caption is clipped: a check box's text beside its box, a button's within its edges.
TEST_F(DpiTest, EveryCaptionFitsItsControl) {
  Tf_ScreenSaver& form = Start("/c");
  const int box = Scaled(13) + Scaled(4);  // the check box's square and the gap after it
  for (TCheckBox* check :
       {&form.FastCheckbox, &form.ShowSkyCheckBox, &form.UseColorsCheckBox,
        &form.UseMoreStarsCheckBox, &form.TransparentCheckBox, &form.CycleCheckBox}) {
    HWND control = WindowOf(*check);
    const std::wstring text = TextOf(control);
    const SIZE caption = CaptionSize(control, text);
    RECT room{};
    GetClientRect(control, &room);
    std::printf("%d DPI: \"%ls\" %ld x %ld in %ld x %ld\n", g_dpi, text.c_str(), caption.cx,
                caption.cy, room.right, room.bottom);
    EXPECT_LE(box + caption.cx, room.right) << std::string(text.begin(), text.end());
    EXPECT_LE(caption.cy, room.bottom) << std::string(text.begin(), text.end());
  }
  HWND button = WindowOf(form.ExitButton);
  const SIZE caption = CaptionSize(button, TextOf(button));
  RECT room{};
  GetClientRect(button, &room);
  EXPECT_LE(caption.cx + 2 * Scaled(3), room.right);
  EXPECT_LE(caption.cy, room.bottom);
  // The credits fit the labels they are in, and the labels the dialog.
  for (TLabel* label : {&form.PR1, &form.PR2}) {
    HWND control = WindowOf(*label);
    const SIZE credit = CaptionSize(control, TextOf(control));
    const RECT place = PlaceOf(control);
    EXPECT_LE(credit.cx, place.right - place.left);
    EXPECT_GE(place.left, 0);
    EXPECT_LE(place.right, Scaled(326));
  }
}

// Each check box, drawn with room to spare, draws its caption wholly inside the width it
// has: no letter is cut off at its right edge. Drawn, since where the caption starts is
// the control's own affair. The focus's dotted frame goes elsewhere first.
TEST_F(DpiTest, EveryCheckBoxDrawsItsWholeCaption) {
  Tf_ScreenSaver& form = Start("/c");
  SetFocus(WindowOf(form.ExitButton));
  for (TCheckBox* check :
       {&form.FastCheckbox, &form.ShowSkyCheckBox, &form.UseColorsCheckBox,
        &form.UseMoreStarsCheckBox, &form.TransparentCheckBox, &form.CycleCheckBox}) {
    HWND control = WindowOf(*check);
    const std::wstring text = TextOf(control);
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    RECT room{};
    GetClientRect(control, &room);
    const int drawn = RightmostDrawnColumn(control, int(room.right) + Scaled(100));
    ASSERT_GE(drawn, 0) << "the check box draws nothing";
    EXPECT_LT(drawn, room.right) << "at " << g_dpi << " DPI the caption reaches column " << drawn
                                 << " of a box " << room.right << " wide";
    // Grown, it is no wider than its caption needs, but for the few pixels the control
    // keeps after the last letter's ink.
    if (room.right > Scaled(check->Width())) {
      EXPECT_LE(room.right - drawn, Scaled(10));
    }
  }
}

// The window mode's least size is 1.25 times the picture in the program's pixels, and so
// DPI / 96 times that in the monitor's.
TEST_F(DpiTest, TheWindowsMinimumScales) {
  Tf_ScreenSaver& form = Start("x");
  HWND window = WindowOf(form);
  RECT frame{};
  GetWindowRect(window, &frame);
  RECT client{};
  GetClientRect(window, &client);
  MINMAXINFO info{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, LPARAM(&info));
  EXPECT_EQ(info.ptMinTrackSize.x - (frame.right - frame.left - client.right),
            Scaled(MinimumClientSide(form.Earth.Width())));
  EXPECT_EQ(info.ptMinTrackSize.y - (frame.bottom - frame.top - client.bottom),
            Scaled(MinimumClientSide(form.Earth.Height())));
  EXPECT_EQ(form.ClientWidth(), MulDiv(client.right, 96, g_dpi));
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = RunUnmanagedUnderWine()) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* dpi = std::getenv("KESTRAVA_TEST_DPI")) g_dpi = std::atoi(dpi);
  SetProgramIdentity(ThisProgram());
  Application.Initialize(argc, argv);
  Application.Title = "Kestrava";
  return RUN_ALL_TESTS();
}
