// The application object, the message loop with its timers, and the screen.
#include "platform/application.h"

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/host_window.h"
#include "platform/win32/backend.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_handles.h"
#include "platform/window_system.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

TApplication Application;
TScreen Screen;

// A timer is a waitable timer of the kernel's that the message loop waits on beside the
// messages. Its period is the kernel's, exact to the 100 ns, so the ticks keep the
// interval on average whatever the clock's granularity; SetTimer would round each
// period up to the next tick of the 15.6 ms system clock instead.
struct TNativeTimer {
  HANDLE Handle = nullptr;
  TTimer* Owner = nullptr;
};

namespace {

HICON g_icon = nullptr;
std::vector<TNativeTimer*> g_runningTimers;  // in the order they started
bool g_highResolution = false;
bool g_fineClock = false;  // the system clock asked to tick every millisecond

HANDLE NewWaitableTimer() {
  if (HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                            TIMER_ALL_ACCESS)) {
    g_highResolution = true;
    return timer;
  }
  // Before Windows 10 1803 a timer fires on the system clock's ticks; at 1 ms they are
  // fine enough that no tick comes noticeably late.
  if (!g_fineClock) g_fineClock = timeBeginPeriod(1) == TIMERR_NOERROR;
  return CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

void RunTimer(TNativeTimer* timer) {
  // A handler before it may have stopped or deleted it.
  if (std::find(g_runningTimers.begin(), g_runningTimers.end(), timer) == g_runningTimers.end()) {
    return;
  }
  TTimer* owner = timer->Owner;
  RaiseEvent(owner->OnTimer, owner);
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

// Shows what the last handlers drew, then waits for a timer or a message and runs it.
TWoke RunOnce(DWORD timeout) {
  FlushForms();
  const std::vector<TNativeTimer*> timers = g_runningTimers;
  std::vector<HANDLE> handles;
  for (const TNativeTimer* timer : timers) handles.push_back(timer->Handle);
  const DWORD count = DWORD(std::min<std::size_t>(handles.size(), MAXIMUM_WAIT_OBJECTS - 1));
  const DWORD woke =
      MsgWaitForMultipleObjectsEx(count, handles.data(), timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (woke == WAIT_TIMEOUT || woke == WAIT_FAILED) return TWoke::ForNothing;
  if (woke < WAIT_OBJECT_0 + count) {
    RunTimer(timers[woke - WAIT_OBJECT_0]);
    return TWoke::ForWork;
  }
  return DispatchWaitingMessages() ? TWoke::ForWork : TWoke::ToEnd;
}

}  // namespace

HICON ApplicationIcon() {
  return g_icon;
}

bool HighResolutionTimers() {
  return g_highResolution;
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

// Sizes are pixels: without this, Windows would scale the program's windows to the
// screen's resolution and tell it a smaller screen.
void TApplication::Initialize(int&, char**) {
  SetProcessDPIAware();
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
  HICON previous = g_icon;
  g_icon = NewIcon(icon);
  ShowIconOnForms(g_icon);
  if (previous) DestroyIcon(previous);
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& e) {
    ShowException(e);
  }
}

// Above a full-screen saver too; the saver's hidden pointer is the saver's window's only.
void TApplication::ShowExceptionBox(const std::string& text) {
  HWND owner = MainForm && MainForm->Visible() ? WindowOf(*MainForm) : nullptr;
  MessageBoxW(owner, Wide(text).c_str(), Wide(Title).c_str(),
              MB_OK | MB_ICONSTOP | MB_TOPMOST | MB_SETFOREGROUND);
}

// While hosted, the host's window stands for the screen.
int TScreen::Width() const {
  return Hosted() ? HostClientSize().cx : GetSystemMetrics(SM_CXSCREEN);
}
int TScreen::Height() const {
  return Hosted() ? HostClientSize().cy : GetSystemMetrics(SM_CYSCREEN);
}

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  auto& monitors = *reinterpret_cast<std::vector<TRect>*>(data);
  const TRect r =
      Rect(info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom);
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    monitors.insert(monitors.begin(), r);
  } else {
    monitors.push_back(r);
  }
  return TRUE;
}

}  // namespace

std::vector<TRect> TScreen::Monitors() const {
  if (Hosted()) return {Rect(0, 0, Width(), Height())};
  std::vector<TRect> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, LPARAM(&monitors));
  if (monitors.empty()) monitors.push_back(Rect(0, 0, Screen.Width(), Screen.Height()));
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
  timer_->Handle = NewWaitableTimer();
  timer_->Owner = this;
  Restart();
}

TTimer::~TTimer() {
  std::erase(g_runningTimers, timer_.get());
  CloseHandle(timer_->Handle);
}

// A change of interval or a fresh enable starts a whole period anew. Ticks that a long
// handler makes the loop miss come as one, never as a burst.
void TTimer::Restart() {
  CancelWaitableTimer(timer_->Handle);
  std::erase(g_runningTimers, timer_.get());
  if (!enabled_ || interval_ <= 0) return;
  LARGE_INTEGER due;
  due.QuadPart = -10000LL * interval_;  // relative, in 100 ns
  if (SetWaitableTimer(timer_->Handle, &due, interval_, nullptr, nullptr, FALSE)) {
    g_runningTimers.push_back(timer_.get());
  }
}
