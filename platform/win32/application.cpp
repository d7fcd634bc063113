// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The application object, the message loop with its timers, and the screen.
#include "platform/application.h"

#include "platform/controls.h"
#include "platform/first_paint.h"
#include "platform/form.h"
#include "platform/host_window.h"
#include "platform/os/wide_text.h"
#include "platform/program_identity.h"
#include "platform/win32/backend.h"
#include "platform/win32/backend_state.h"
#include "platform/win32/win32_handles.h"
#include "platform/window_system.h"

#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

TApplication Application;
TScreen Screen;

// A timer is a waitable timer of the kernel's, watched by a thread of its own that posts
// each tick to the program's timer window. Its period is the kernel's, exact to the
// 100 ns, so the ticks keep the interval on average whatever the clock's granularity
// (SetTimer would round each period up to the next tick of the 15.6 ms system clock),
// and a posted message is dispatched by every message loop: ours, and the modal ones of
// a message box, a menu, or a window being moved or sized.
struct TNativeTimer {
  HANDLE Handle = nullptr;
  HANDLE Stop = nullptr;  // set: the watcher ends
  TTimer* Owner = nullptr;
  bool FineClock = false;  // asked the system clock to tick every millisecond
  // The run the watcher posts for: a restart makes a new one, so a tick posted before
  // it is no tick of the new period.
  std::atomic<WPARAM> Run{0};
  std::atomic<bool> Posted{false};  // a tick waits in the queue: the next one joins it
  std::thread Watcher;
};

namespace {

constexpr UINT kTickMessage = WM_APP + 1;

void RunTimer(WPARAM run) {
  // A handler before it may have stopped or deleted it, or restarted it anew.
  const auto found = std::find_if(State().runningTimers.begin(), State().runningTimers.end(),
                                  [run](const TNativeTimer* t) { return t->Run == run; });
  if (found == State().runningTimers.end()) return;
  TNativeTimer* timer = *found;
  timer->Posted = false;
  TTimer* owner = timer->Owner;
  RaiseEvent(owner->OnTimer, owner);
}

LRESULT CALLBACK TimerWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kTickMessage) {
    RunTimer(wParam);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A message-only window of the thread that makes the timers: their ticks' address.
HWND TimerWindow() {
  if (State().timerWindow) return State().timerWindow;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = TimerWindowProcedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TTimers";
  State().timerWindow = CreateWindowExW(0, RegisteredWindowClass(wc), L"", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  return State().timerWindow;
}

void WatchTimer(TNativeTimer* timer, HWND window) {
  const HANDLE handles[] = {timer->Stop, timer->Handle};
  while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
    if (!timer->Posted.exchange(true)) PostMessageW(window, kTickMessage, timer->Run, 0);
  }
}

void NewWaitableTimer(TNativeTimer& timer) {
  timer.Handle = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                        TIMER_ALL_ACCESS);
  if (timer.Handle) {
    State().highResolution = true;
    return;
  }
  // Before Windows 10 1803 a timer fires on the system clock's ticks; at 1 ms they are
  // fine enough that no tick comes noticeably late. Each such timer gives its request
  // back when it goes.
  timer.FineClock = timeBeginPeriod(1) == TIMERR_NOERROR;
  timer.Handle = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

void DeleteWaitableTimer(TNativeTimer& timer) {
  if (timer.Watcher.joinable()) {
    SetEvent(timer.Stop);
    timer.Watcher.join();
  }
  if (timer.Handle) CloseHandle(timer.Handle);
  if (timer.Stop) CloseHandle(timer.Stop);
  if (timer.FineClock) timeEndPeriod(1);
}

// The messages waiting now; false once the loop is asked to end.
bool DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    if (HandleDialogKeys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

enum class TWoke { ForNothing, ForWork, ToEnd };

// Shows what the last handlers drew, then waits for a message (a tick is one) and runs it.
// A wait that fails would fail again at once: the loop ends instead of spinning.
TWoke RunOnce(DWORD timeout) {
  FlushForms();
  const DWORD woke =
      MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (woke == WAIT_TIMEOUT) return TWoke::ForNothing;
  if (woke == WAIT_FAILED) {
    std::fprintf(stderr, "%s: waiting for messages failed (error %lu)\n",
                 ProgramIdentity().Name.c_str(), GetLastError());
    return TWoke::ToEnd;
  }
  return DispatchWaitingMessages() ? TWoke::ForWork : TWoke::ToEnd;
}

}  // namespace

HICON ApplicationIcon() {
  return State().icon;
}

void ProcessMessages() {
  TWoke woke = TWoke::ForWork;
  for (int round = 0; round < 100000 && woke == TWoke::ForWork; ++round) woke = RunOnce(0);
  if (woke == TWoke::ToEnd) PostQuitMessage(0);  // for the loop that is to end
  FlushForms();
}

// Windows always has its window system; there is nothing to ask before starting.
bool WindowSystemReachable(int, char**, bool) {
  return true;
}

// Sizes are pixels. The manifest makes the program aware of each monitor's scale; where
// Windows reads no such manifest (before 8.1) it is at least aware of the system's, so
// that Windows never stretches its windows or tells it a smaller screen. The themed
// controls of the manifest's common controls are registered before the first window. The
// system colours are the system's, so that its colour schemes and High Contrast apply.
void TApplication::Initialize(int&, char**) {
  SetProcessDPIAware();
  SetSystemColorSource([](int index) { return TColor(GetSysColor(index)); });
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
  NoteToolkitStarted();
}

void TApplication::Run() {
  while (!terminated_ && RunOnce(INFINITE) != TWoke::ToEnd) {
  }
  terminated_ = true;
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

// Every form shows the icon in its frame and on the taskbar, minimized too.
void TApplication::SetIcon(const TIcon& icon) {
  HICON previous = State().icon;
  State().icon = NewIcon(icon);
  ShowIconOnForms(State().icon);
  if (previous) DestroyIcon(previous);
}

// What a handler drew goes to the screen as it returns, whichever loop ran it: a timer's
// tick runs in the loops of a message box, a menu, or a window moved or sized too, and
// this one's flush after each message would come only once they end.
void FlushDrawn() {
  FlushForms();
}

std::shared_ptr<TBackendState> NewBackendState() {
  return std::make_shared<TBackendState>();
}

// Above a full-screen saver too; the saver's hidden pointer is the saver's window's only.
void TApplication::ShowExceptionBox(const std::string& text) {
  HWND owner = MainForm && MainForm->Visible() ? WindowOf(*MainForm) : nullptr;
  MessageBoxW(owner, Wide(text).c_str(), Wide(Title).c_str(),
              MB_OK | MB_ICONSTOP | MB_TOPMOST | MB_SETFOREGROUND);
}

// While hosted, the host's window stands for the screen, in its own pixels; otherwise the
// screen is the primary monitor's, in 96-DPI pixels at the system's scale.
int TScreen::Width() const {
  return Hosted() ? HostClientSize().cx : ToLogical(GetSystemMetrics(SM_CXSCREEN), SystemDpi());
}
int TScreen::Height() const {
  return Hosted() ? HostClientSize().cy : ToLogical(GetSystemMetrics(SM_CYSCREEN), SystemDpi());
}

std::vector<TRect> TScreen::Monitors() const {
  if (Hosted()) return {Rect(0, 0, Width(), Height())};
  const int dpi = SystemDpi();
  std::vector<TRect> monitors;
  for (const RECT& m : DeviceMonitors()) {
    monitors.push_back(Rect(ToLogical(m.left, dpi), ToLogical(m.top, dpi), ToLogical(m.right, dpi),
                            ToLogical(m.bottom, dpi)));
  }
  return monitors;
}

TRect TScreen::Desktop() const {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return Rect(left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
              top + GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

// TTimer

TTimer::TTimer() : timer_(std::make_unique<TNativeTimer>()) {
  TNativeTimer& timer = *timer_;
  timer.Owner = this;
  NewWaitableTimer(timer);
  timer.Stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (timer.Handle && timer.Stop) timer.Watcher = std::thread(WatchTimer, &timer, TimerWindow());
  Restart();
}

TTimer::~TTimer() {
  std::erase(State().runningTimers, timer_.get());
  DeleteWaitableTimer(*timer_);
}

// A change of interval or a fresh enable starts a whole period anew. Ticks that a long
// handler makes the loop miss come as one, never as a burst.
void TTimer::Restart() {
  TNativeTimer& timer = *timer_;
  CancelWaitableTimer(timer.Handle);
  std::erase(State().runningTimers, &timer);
  timer.Run = ++State().lastRun;
  timer.Posted = false;
  if (!enabled_ || interval_ <= 0 || !timer.Watcher.joinable()) return;
  LARGE_INTEGER due;
  due.QuadPart = -10000LL * interval_;  // relative, in 100 ns
  if (SetWaitableTimer(timer.Handle, &due, interval_, nullptr, nullptr, FALSE)) {
    State().runningTimers.push_back(&timer);
  }
}
