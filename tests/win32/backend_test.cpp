// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The Win32 backend as Windows sees it: the program's resources, the form's frames and
// place, the canvas on the screen, the timers, the icon and a hosted form.
#include "platform/win32/backend.h"
#include "platform/form.h"
#include "platform/host_window.h"
#include "platform/image_files.h"
#include "platform/test_hooks.h"
#include "platform/win32/top_down_image.h"
#include "platform/win32/win32_handles.h"
#include "setup/minimized_icon.h"
#include "setup/picture_set.h"
#include "test_support.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

TBytes SourceFile(const std::string& relative) {
  std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each picture and icon the program names is its committed file, as the program's
// resources hold it.
TEST(Win32Resources, HoldEveryPictureAndIconAsItsFile) {
  for (int n = 1; n <= kPictureCount; ++n) {
    const TBitmap fromResource = TBitmap::FromFile(PictureResource(n));
    EXPECT_FALSE(fromResource.Empty()) << n;
    EXPECT_EQ(fromResource,
              DecodeBitmap(SourceFile("resources/pictures/picture" + std::to_string(n) + ".bmp")))
        << n;
  }
  std::vector<const char*> icons(std::begin(kMinimizedIconFiles), std::end(kMinimizedIconFiles));
  icons.push_back(kMainIconFile);
  for (const char* icon : icons) {
    const TIcon fromResource = TIcon::FromFile(icon);
    EXPECT_EQ(fromResource.Width(), 32) << icon;
    EXPECT_EQ(fromResource, DecodeIcon(SourceFile("resources/icons/" + std::string(icon) + ".ico")))
        << icon;
  }
}

BOOL CALLBACK TakeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  *reinterpret_cast<std::wstring*>(found) = IS_INTRESOURCE(name) ? L"#" : name;
  return FALSE;
}

// Explorer shows a program's first icon group; Windows lists a saver under string 1.
TEST(Win32Resources, NameTheSaverAsWindowsReadsIt) {
  std::wstring first;
  EnumResourceNamesW(nullptr, RT_GROUP_ICON, TakeFirstName, LONG_PTR(&first));
  EXPECT_EQ(first, L"MAINICON");
  wchar_t name[64] = {};
  LoadStringW(GetModuleHandleW(nullptr), 1, name, 64);
  EXPECT_STREQ(name, L"Kestrava");

  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::vector<char> version(GetFileVersionInfoSizeW(self, nullptr));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(GetFileVersionInfoW(self, 0, DWORD(version.size()), version.data()));
  wchar_t* description = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\StringFileInfo\\040904B0\\FileDescription",
                             reinterpret_cast<void**>(&description), &length));
  EXPECT_STREQ(description, L"Kestrava");
}

// A function of a system DLL that older versions of Windows lack.
template <typename Function>
Function* SystemFunction(const wchar_t* dll, const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(dll), name)));
}

// The manifest is read: a button is the common controls' version 6, the themed one
// (whatever theme is on; without the manifest it is user32's own), and the process is
// aware of each monitor's scale (PerMonitorV2 where Windows knows it, Wine the first kind).
TEST(Win32Resources, TheManifestGivesThemedControlsAndPerMonitorScale) {
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  HWND button = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  MEMORY_BASIC_INFORMATION procedure{};
  VirtualQuery(reinterpret_cast<void*>(GetWindowLongPtrW(button, GWLP_WNDPROC)), &procedure,
               sizeof procedure);
  DestroyWindow(parent);
  HMODULE controls = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(procedure.AllocationBase, reinterpret_cast<void*>(controls));

  const auto context =
      SystemFunction<HANDLE WINAPI()>(L"user32.dll", "GetThreadDpiAwarenessContext");
  const auto awareness =
      SystemFunction<int WINAPI(HANDLE)>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
  ASSERT_TRUE(context && awareness);
  constexpr int kPerMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE
  EXPECT_EQ(awareness(context()), kPerMonitorAware);
}

DWORD StyleOf(HWND window) {
  return DWORD(GetWindowLongPtrW(window, GWL_STYLE));
}
DWORD ExStyleOf(HWND window) {
  return DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

struct FrameCase {
  TFormBorderStyle style;
  DWORD has;
  DWORD hasNot;
};

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

// The frames of the three styles, and the exact client size the program asks for, small
// ones too; the outer size is the client's and the frame's.
TEST_P(FrameTest, HasTheStylesBoxesAndSizes) {
  const FrameCase c = GetParam();
  TForm form;
  form.SetBorderStyle(c.style);
  form.SetClientWidth(96);
  form.SetClientHeight(150);
  form.SetVisible(true);
  ProcessMessages();
  HWND window = WindowOf(form);
  EXPECT_EQ(StyleOf(window) & c.has, c.has);
  EXPECT_EQ(StyleOf(window) & c.hasNot, 0u);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 96);
  EXPECT_EQ(client.bottom, 150);
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(form.Width(), outer.right - outer.left);
  EXPECT_EQ(form.Height(), outer.bottom - outer.top);
  if (c.style == bsNone) {
    EXPECT_EQ(form.Width(), 96);
  } else {
    EXPECT_GT(form.Height(), 150);
  }
  form.SetWidth(form.Width() + 10);
  EXPECT_EQ(form.ClientWidth(), 106);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FrameTest,
    ::testing::Values(FrameCase{bsNone, WS_POPUP, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME},
                      FrameCase{bsSizeable,
                                WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                                WS_MAXIMIZEBOX},
                      FrameCase{bsDialog, WS_CAPTION | WS_SYSMENU,
                                WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX}));

// A sizeable frame is dragged, and sized, no smaller than the least client size; other
// frames keep the program's sizes however small.
TEST(Win32Form, TheLeastClientSizeIsTheMinimumTrackSize) {
  for (const TFormBorderStyle style : {bsSizeable, bsDialog}) {
    SCOPED_TRACE(style == bsSizeable ? "sizeable" : "dialog");
    TForm form;
    form.SetBorderStyle(style);
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    form.SetMinimumClientSize(250, 180);
    form.SetVisible(true);
    ProcessMessages();
    HWND window = WindowOf(form);
    const int frameWidth = form.Width() - form.ClientWidth();
    const int frameHeight = form.Height() - form.ClientHeight();
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, LPARAM(&info));
    const bool sizeable = style == bsSizeable;
    EXPECT_EQ(info.ptMinTrackSize.x, frameWidth + (sizeable ? 250 : 1));
    EXPECT_EQ(info.ptMinTrackSize.y, frameHeight + (sizeable ? 180 : 1));
    SetWindowPos(window, nullptr, 0, 0, frameWidth + 100, frameHeight + 50,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form.ClientWidth(), sizeable ? 250 : 100);
    EXPECT_EQ(form.ClientHeight(), sizeable ? 180 : 50);
  }
}

TEST(Win32Form, StaysOnTopAndCentresAsAsked) {
  TForm form;
  form.SetBorderStyle(bsDialog);
  form.SetClientWidth(326);
  form.SetClientHeight(369);
  form.SetFormStyle(fsStayOnTop);
  form.SetPosition(poScreenCenter);
  form.SetVisible(true);
  ProcessMessages();
  EXPECT_TRUE(ExStyleOf(WindowOf(form)) & WS_EX_TOPMOST);
  EXPECT_EQ(form.Left(), (Screen.Width() - form.Width()) / 2);
  EXPECT_EQ(form.Top(), (Screen.Height() - form.Height()) / 2);
  form.SetVisible(false);
  form.SetFormStyle(fsNormal);
  form.SetVisible(true);
  EXPECT_FALSE(ExStyleOf(WindowOf(form)) & WS_EX_TOPMOST);
}

// A place off every screen brings the window back onto the screen.
TEST(Win32Form, APlaceOffTheScreensComesOntoIt) {
  TForm form;
  form.SetBorderStyle(bsSizeable);
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  form.SetLeft(5000);
  form.SetTop(-3000);
  form.SetVisible(true);
  EXPECT_EQ(form.Left(), Screen.Width() - form.Width());
  EXPECT_EQ(form.Top(), 0);
}

TColor ScreenPixel(int x, int y) {
  HDC dc = GetDC(nullptr);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(nullptr, dc);
  return colour;  // $00BBGGRR, as a TColor
}

// The X server under Wine maps a window a little after Windows shows it, later still on
// a loaded machine, so the screen is asked until it shows the colour, for 30 s at most.
bool ScreenShows(int x, int y, TColor colour) {
  const ULONGLONG deadline = GetTickCount64() + 30000;
  do {
    ProcessMessages();
    if (ScreenPixel(x, y) == colour) return true;
    Sleep(10);
  } while (GetTickCount64() < deadline);
  return false;
}

// What the canvas draws reaches the screen; a part the window system asks to repaint
// runs OnPaint for that part alone.
TEST(Win32Form, ShowsTheCanvasAndRepaintsOnlyWhatWasExposed) {
  TForm form;
  form.SetBorderStyle(bsNone);
  form.SetClientWidth(64);
  form.SetClientHeight(48);
  form.SetLeft(100);
  form.SetTop(120);
  int paints = 0;
  form.OnPaint = [&](TObject*) {
    ++paints;
    form.Canvas().Brush.Color = clLime;
    form.Canvas().FillRect(Rect(0, 0, 64, 48));
  };
  form.SetVisible(true);
  EXPECT_TRUE(ScreenShows(110, 130, clLime));
  EXPECT_GE(paints, 1);

  form.Canvas().Brush.Color = clRed;
  form.Canvas().FillRect(Rect(0, 0, 64, 48));
  EXPECT_TRUE(ScreenShows(110, 130, clRed));

  const int before = paints;
  const RECT exposed{10, 10, 20, 20};
  InvalidateRect(WindowOf(form), &exposed, FALSE);
  ProcessMessages();
  EXPECT_EQ(paints, before + 1);
  EXPECT_EQ(form.Surface().Pixel(15, 15), clLime);
  EXPECT_EQ(form.Surface().Pixel(30, 30), clRed);
  EXPECT_TRUE(ScreenShows(115, 135, clLime));
  EXPECT_EQ(ScreenPixel(130, 150), clRed);
}

// What a memory DC of the monitor's pixels holds after the blits.
std::vector<std::uint32_t> BlitInto(SIZE device, const std::function<void(HDC)>& blit) {
  BITMAPINFO info = TopDownImage(device.cx, device.cy);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  blit(dc);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> out(pixels, pixels + device.cx * device.cy);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  for (std::uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// At scale s each pixel of the surface is a block of the monitor's, nearest neighbour,
// the last row and column reaching the client area's edge; a part put again gives the
// very pixels the whole did.
TEST(Win32Scale, TheSurfaceIsShownNearestNeighbour) {
  TBitmap surface;
  surface.SetWidth(7);
  surface.SetHeight(5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      surface.Canvas().Brush.Color = TColor(0x010000 * (x + 1) + 0x000100 * (y + 1));
      surface.Canvas().FillRect(Rect(x, y, x + 1, y + 1));
    }
  }
  const TPixelRows rows = surface.Rows();
  for (const int dpi : {120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const SIZE device{MulDiv(7, dpi, 96), MulDiv(5, dpi, 96)};
    const RECT whole{0, 0, 7, 5};
    const std::vector<std::uint32_t> once =
        BlitInto(device, [&](HDC dc) { BlitScaled(dc, rows, whole, device, dpi); });
    for (int y = 0; y < device.cy; ++y) {
      for (int x = 0; x < device.cx; ++x) {
        const int sx = std::min(x * 96 / dpi, 6);
        const int sy = std::min(y * 96 / dpi, 4);
        ASSERT_EQ(once[std::size_t(y * device.cx + x)], PixelOf(surface.Pixel(sx, sy)) & 0xFFFFFF)
            << x << ", " << y;
      }
    }
    const std::vector<std::uint32_t> inParts = BlitInto(device, [&](HDC dc) {
      for (const RECT& part : {RECT{0, 0, 3, 2}, RECT{3, 0, 7, 2}, RECT{0, 2, 1, 5},
                               RECT{1, 2, 6, 4}, RECT{6, 2, 7, 5}, RECT{1, 4, 6, 5}}) {
        BlitScaled(dc, rows, part, device, dpi);
      }
    });
    EXPECT_EQ(inParts, once);
  }
}

// Moved to a monitor of another scale, the form keeps its size in the program's pixels,
// and its frame, controls and fonts take the new scale.
TEST(Win32Scale, AChangeOfDpiRescalesTheFormAndItsControls) {
  TForm form;
  form.SetBorderStyle(bsDialog);
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  TPanel panel(&form);
  panel.SetAlign(alClient);
  TCheckBox box(&panel);
  box.SetBounds(10, 20, 150, 17);
  box.SetCaption("Box");
  box.SetFont(TFont{"MS Sans Serif", -13, clWindowText});
  form.SetVisible(true);
  ProcessMessages();
  const int dpi = DpiOfForm(WindowOf(form));
  const int next = dpi * 2;
  // Windows suggests the frame that keeps the client area's size at the new scale.
  RECT frame{};
  GetWindowRect(WindowOf(form), &frame);
  RECT before{};
  GetClientRect(WindowOf(form), &before);
  const RECT suggested{
      frame.left, frame.top,
      frame.left + MulDiv(200, next, 96) + (frame.right - frame.left - before.right),
      frame.top + MulDiv(100, next, 96) + (frame.bottom - frame.top - before.bottom)};
  int resizes = 0;
  form.OnResize = [&](TObject*) { ++resizes; };
  SendMessageW(WindowOf(form), WM_DPICHANGED, MAKEWPARAM(next, next), LPARAM(&suggested));
  EXPECT_EQ(DpiOfForm(WindowOf(box)), next);
  EXPECT_EQ(form.ClientWidth(), 200);
  EXPECT_EQ(form.ClientHeight(), 100);
  EXPECT_EQ(resizes, 0);
  RECT client{};
  GetClientRect(WindowOf(form), &client);
  EXPECT_EQ(client.right, MulDiv(200, next, 96));
  EXPECT_EQ(client.bottom, MulDiv(100, next, 96));
  RECT place{};
  GetWindowRect(WindowOf(box), &place);
  MapWindowPoints(HWND_DESKTOP, WindowOf(panel), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, MulDiv(10, next, 96));
  EXPECT_EQ(place.right - place.left, MulDiv(150, next, 96));
  LOGFONTW font{};
  GetObjectW(HGDIOBJ(SendMessageW(WindowOf(box), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, MulDiv(-13, next, 96));
}

// A close query that fails as the session ends holds no log-off behind a box: the box
// comes only when the log-off was called off.
TEST(Win32Form, AFailingSaveAtLogOffShowsNoBoxWhileTheSessionEnds) {
  int boxes = 0;
  std::string text;
  ReplaceExceptionBox([&](const std::string& shown) {
    ++boxes;
    text = shown;
  });
  for (const bool ends : {true, false}) {
    SCOPED_TRACE(ends ? "the session ends" : "the log-off is called off");
    boxes = 0;
    TForm form;
    form.OnCloseQuery = [](TObject*, bool&) { throw EInOutError(112, "Disk full"); };
    Application.MainForm = &form;
    form.SetVisible(true);
    HWND window = WindowOf(form);
    EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_EQ(boxes, 0);
    SendMessageW(window, WM_ENDSESSION, ends, ENDSESSION_LOGOFF);
    EXPECT_EQ(boxes, ends ? 0 : 1);
    if (!ends) {
      EXPECT_EQ(text, "Disk full.");
    }
    Application.MainForm = nullptr;
  }
  ReplaceExceptionBox({});
}

// The saver's window follows the primary monitor when the display changes.
TEST(Win32Form, TheSaverFollowsAChangeOfTheDisplay) {
  TForm form;
  form.SetBorderStyle(bsNone);
  form.SetCoversOtherMonitors(true);
  form.SetVisible(true);
  HWND window = WindowOf(form);
  SetWindowPos(window, nullptr, 10, 20, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  const TRect primary = Screen.Monitors().front();
  SendMessageW(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(primary.Right, primary.Bottom));
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ((std::array<LONG, 4>{frame.left, frame.top, frame.right, frame.bottom}),
            (std::array<LONG, 4>{primary.Left, primary.Top, primary.Right, primary.Bottom}));
  EXPECT_EQ(form.Surface().Width(), primary.Right - primary.Left);
  form.SetCoversOtherMonitors(false);
}

// Ticks come through the loop, never before their time, and stop with the timer.
TEST(Win32Timer, TicksThroughTheLoopUntilStopped) {
  TTimer timer;
  timer.SetInterval(20);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 3) timer.SetEnabled(false);
  };
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(5);
  while (ticks < 3 && std::chrono::steady_clock::now() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    ProcessMessages();
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(55));
  Sleep(60);
  ProcessMessages();
  EXPECT_EQ(ticks, 3);
}

// The icon the windows get is the platform's: the disc where it is, transparent around.
TEST(Win32Icon, EveryFormShowsTheApplicationsIcon) {
  TForm form;
  const TIcon icon = TIcon::FromFile(kMinimizedIconFiles[0]);
  Application.SetIcon(icon);
  const HICON shown = HICON(SendMessageW(WindowOf(form), WM_GETICON, ICON_BIG, 0));
  ASSERT_NE(shown, nullptr);
  ICONINFO parts{};
  ASSERT_TRUE(GetIconInfo(shown, &parts));
  BITMAPINFO info = TopDownImage(32, 32);
  std::vector<std::uint32_t> colour(32 * 32);
  std::vector<std::uint32_t> mask(32 * 32);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, parts.hbmColor, 0, 32, colour.data(), &info, DIB_RGB_COLORS);
  GetDIBits(dc, parts.hbmMask, 0, 32, mask.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  // Icon 1's disc fills a 17 x 17 box at the left edge, rows 7 to 23.
  EXPECT_EQ(colour[15 * 32 + 8] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(mask[15 * 32 + 8] & 0xFFFFFF, 0u);
  EXPECT_EQ(mask[2 * 32 + 28] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Win32Icon, AMinimizedMainFormIsIconic) {
  TForm form;
  form.SetBorderStyle(bsSizeable);
  form.SetVisible(true);
  Application.MainForm = &form;
  EXPECT_FALSE(Application.IsIconic());
  ShowWindow(WindowOf(form), SW_MINIMIZE);
  EXPECT_TRUE(Application.IsIconic());
  Application.MainForm = nullptr;
}

// A host's preview: the form fills the host as its child, and goes with it.
TEST(Win32Hosted, FillsTheHostAndClosesWhenItGoes) {
  HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 160,
                              120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  RECT room{};
  GetClientRect(host, &room);
  TForm form;
  int closes = 0;
  form.OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  HostForm(form, host);
  form.SetVisible(true);
  HWND window = WindowOf(form);
  EXPECT_EQ(GetParent(window), host);
  EXPECT_TRUE(StyleOf(window) & WS_CHILD);
  EXPECT_FALSE(StyleOf(window) & WS_CAPTION);
  EXPECT_EQ(form.ClientWidth(), room.right);
  EXPECT_EQ(form.ClientHeight(), room.bottom);
  EXPECT_EQ(form.Surface().Width(), room.right);
  EXPECT_EQ(closes, 0);
  DestroyWindow(host);
  EXPECT_EQ(closes, 1);
}

// The setup of Windows' settings: owned by their window, with no taskbar button, and the
// owner disabled while it shows; a window the system does not know owns nothing.
TEST(Win32Owned, TheOwnerWaitsWhileTheFormShows) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               160, 120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  OwnBy(TWindowId(reinterpret_cast<std::uintptr_t>(owner)));
  TForm form;
  form.SetBorderStyle(bsDialog);
  form.SetVisible(true);
  HWND window = WindowOf(form);
  EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
  EXPECT_FALSE(ExStyleOf(window) & WS_EX_APPWINDOW);
  EXPECT_FALSE(IsWindowEnabled(owner));
  form.SetVisible(false);
  EXPECT_TRUE(IsWindowEnabled(owner));
  form.SetVisible(true);
  EXPECT_FALSE(IsWindowEnabled(owner));
  form.Close();
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // An owner that was disabled before is not the form's to enable.
  EnableWindow(owner, FALSE);
  TForm second;
  second.SetBorderStyle(bsDialog);
  second.SetVisible(true);
  second.Close();
  EXPECT_FALSE(IsWindowEnabled(owner));
  EnableWindow(owner, TRUE);
  OwnBy(kRootWindow);
  TForm alone;
  alone.SetVisible(true);
  EXPECT_EQ(GetWindow(WindowOf(alone), GW_OWNER), nullptr);
  DestroyWindow(owner);
}

}  // namespace
