// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What the form does whatever the backend: its properties, its creation event, the
// order of a close, its bounds, where it may stand and where the focus goes.
#include "platform/form.h"

#include "platform/backend.h"

#include <algorithm>
#include <cstdint>

void TForm::DoCreate() {
  RaiseEvent(OnCreate, this);
}

void TForm::SetFormStyle(TFormStyle style) {
  formStyle_ = style;
}

void TForm::SetPosition(TPosition position) {
  position_ = position;
}

void TForm::SetMinimumClientSize(int width, int height) {
  minimumClientWidth_ = std::max(width, 0);
  minimumClientHeight_ = std::max(height, 0);
}

// Each handler runs on its own, one box at the most whatever fails, so a failing handler
// never keeps the program open.
bool TForm::RunCloseHandlers() {
  bool canClose = true;
  bool reported = false;
  const auto run = [&](const std::function<void()>& handler) {
    try {
      handler();
    } catch (const Exception& failure) {
      if (!reported) Application.ShowException(failure);
      reported = true;
    }
  };
  run([&] {
    if (OnCloseQuery) OnCloseQuery(this, canClose);
  });
  if (!canClose) return false;
  TCloseAction action = caFree;
  run([&] {
    if (OnClose) OnClose(this, action);
  });
  if (action == caNone) return false;
  closing_ = true;
  return true;
}

int TForm::ClientWidth() const {
  const TSize client = WindowClientSize();
  return BoundedClientSize(client.Width, client.Height).Width;
}
int TForm::ClientHeight() const {
  const TSize client = WindowClientSize();
  return BoundedClientSize(client.Width, client.Height).Height;
}
void TForm::SetClientWidth(int width) {
  ResizeWindowClient(BoundedClientSize(width, ClientHeight()));
}
void TForm::SetClientHeight(int height) {
  ResizeWindowClient(BoundedClientSize(ClientWidth(), height));
}

TSize BoundedClientSize(int width, int height) {
  return TSize{std::clamp(width, 1, std::max(Screen.MaxClientWidth(), 1)),
               std::clamp(height, 1, std::max(Screen.MaxClientHeight(), 1))};
}

namespace {

std::int64_t Area(const TRect& r) {
  return r.Empty() ? 0 : std::int64_t(r.Width()) * r.Height();
}

// The frame moved the least that puts all of its title bar on the monitor.
TRect TitleBarOn(const TRect& frame, int titleBar, const TRect& m) {
  const int left = std::clamp(frame.Left, m.Left, std::max(m.Right - frame.Width(), m.Left));
  const int top = std::clamp(frame.Top, m.Top, std::max(m.Bottom - titleBar, m.Top));
  return Rect(left, top, left + frame.Width(), top + frame.Height());
}

std::int64_t MoveLength(const TRect& from, const TRect& to) {
  const std::int64_t dx = to.Left - from.Left;
  const std::int64_t dy = to.Top - from.Top;
  return dx * dx + dy * dy;
}

}  // namespace

TRect FrameOnScreen(const TRect& frame, int titleBar) {
  return FrameOnScreen(frame, titleBar, Screen.Monitors());
}

TRect FrameOnScreen(const TRect& frame, int titleBar, const std::vector<TRect>& monitors) {
  const int rows = std::max(titleBar, 1);
  const TRect bar = Rect(frame.Left, frame.Top, frame.Right, frame.Top + rows);
  const auto reached = [&](const TRect& m) { return Area(Intersected(bar, m)) > 0; };
  if (monitors.empty() || std::any_of(monitors.begin(), monitors.end(), reached)) return frame;
  TRect nearest = TitleBarOn(frame, rows, monitors.front());
  for (const TRect& m : monitors) {
    const TRect placed = TitleBarOn(frame, rows, m);
    if (MoveLength(frame, placed) < MoveLength(frame, nearest)) nearest = placed;
  }
  return nearest;
}

TRect CentredFrame(int width, int height) {
  return CentredFrame(width, height, TSize{Screen.Width(), Screen.Height()});
}

TRect CentredFrame(int width, int height, TSize screen) {
  const int left = std::max((screen.Width - width) / 2, 0);
  const int top = std::max((screen.Height - height) / 2, 0);
  return Rect(left, top, left + width, top + height);
}

TNativeControl* FirstFocus(const TForm& form) {
  const TControl* first = form.FirstTabStop();
  return first ? first->Handle() : form.Handle();
}
