// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The timers tick on while a loop that is not the program's runs: a message box (the
// standard box of a failed handler), a window moved or sized from its system menu, a
// menu. Each tick of the cases below comes while that loop is up, and what it draws
// reaches the screen while the loop is still up; then a tick ends the loop.
//
// Under Wine a window manager moves and sizes a window it manages itself, and the system's
// own loop would never run: the windows are unmanaged, as Windows has them.
#include "platform/application.h"
#include "platform/form.h"
#include "platform/win32/win32_handles.h"
#include "unmanaged_under_wine.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kBoxCaption[] = L"Kestrava modal test";  // the application's title

struct ModalCase {
  const char* name;
  std::function<void(HWND)> enter;  // returns when the loop has ended
  std::function<void(HWND)> leave;  // from a tick: makes the loop end
};

void PrintTo(const ModalCase& c, std::ostream* out) {
  *out << c.name;
}

class ModalLoopTest : public ::testing::TestWithParam<ModalCase> {};

// What the screen shows at a point of the window's client area.
TColor ScreenPixel(HWND window, POINT at) {
  ClientToScreen(window, &at);
  HDC dc = GetDC(nullptr);
  const COLORREF colour = GetPixel(dc, at.x, at.y);
  ReleaseDC(nullptr, dc);
  return colour;  // $00BBGGRR, as a TColor
}

// Each tick fills the client area with a colour of its own and looks whether the screen
// shows one drawn by an earlier tick: the X server may take a tick or two to show a put.
// Once two of them have been seen, or after many ticks, each tick asks the loop to end:
// the box or menu may not be up yet when the first asks.
TEST_P(ModalLoopTest, TicksAndShowsWhatTheyDrawWhileItIsUp) {
  const ModalCase c = GetParam();
  TForm form;
  form.SetBorderStyle(bsSizeable);
  form.SetClientWidth(200);
  form.SetClientHeight(150);
  // Top left, away from the box in the screen's middle and the menu at the client's corner.
  form.SetLeft(0);
  form.SetTop(0);
  form.SetVisible(true);
  ProcessMessages();
  HWND window = WindowOf(form);
  const POINT probe{180, 130};

  TTimer timer;
  timer.SetInterval(20);
  bool inside = false;
  int ticksInside = 0;
  int ticks = 0;
  std::vector<TColor> drawn;
  std::vector<TColor> seen;
  timer.OnTimer = [&](TObject*) {
    if (inside) ++ticksInside;
    ++ticks;
    const TColor shown = ScreenPixel(window, probe);
    if (std::find(drawn.begin(), drawn.end(), shown) != drawn.end() &&
        std::find(seen.begin(), seen.end(), shown) == seen.end()) {
      seen.push_back(shown);
    }
    const TColor colour = TColor(0x20 + 7 * ticks % 0xC0) << 8 | 0x400030;
    drawn.push_back(colour);
    form.Canvas().Brush.Color = colour;
    form.Canvas().FillRect(Rect(0, 0, 200, 150));
    if (seen.size() >= 2 || ticks >= 50) c.leave(window);
  };
  inside = true;
  c.enter(window);
  inside = false;
  timer.SetEnabled(false);
  EXPECT_GE(ticksInside, 3) << c.name;
  EXPECT_GE(seen.size(), 2u) << c.name << ": " << ticks
                             << " ticks drew, and the screen showed what they drew " << seen.size()
                             << " times";
  EXPECT_LT(ticks, 100) << c.name << ": the loop did not end when asked";
}

INSTANTIATE_TEST_SUITE_P(
    Loops, ModalLoopTest,
    ::testing::Values(
        ModalCase{
            "message box",
            [](HWND) { Application.Dispatch([] { throw EInOutError(5, "File access denied"); }); },
            [](HWND) {
              if (HWND box = FindWindowW(L"#32770", kBoxCaption)) {
                PostMessageW(box, WM_COMMAND, IDOK, 0);
              }
            }},
        // SC_MOVE alone is the keyboard's move, which Enter ends.
        ModalCase{"move from the system menu",
                  [](HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_MOVE, 0); },
                  [](HWND window) { PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0); }},
        ModalCase{"size from the system menu",
                  [](HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_SIZE, 0); },
                  [](HWND window) { PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0); }},
        ModalCase{"menu",
                  [](HWND window) {
                    HMENU menu = CreatePopupMenu();
                    AppendMenuW(menu, MF_STRING, 1, L"One");
                    AppendMenuW(menu, MF_STRING, 2, L"Two");
                    SetForegroundWindow(window);
                    POINT at{10, 10};
                    ClientToScreen(window, &at);
                    TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, window, nullptr);
                    DestroyMenu(menu);
                  },
                  [](HWND) { EndMenu(); }}),
    [](const ::testing::TestParamInfo<ModalCase>& info) {
      std::string name;
      for (const char* p = info.param.name; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = RunUnmanagedUnderWine()) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  Application.Title = "Kestrava modal test";
  return RUN_ALL_TESTS();
}
