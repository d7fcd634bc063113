// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Puts the form's surface straight into an X window, the way a bare X client draws:
// the rectangles drawn on it leave when the outermost event handler returns, in one
// flush, from memory the X server shares where it can. Qt neither paints the window nor
// keeps a copy of it meanwhile.
#pragma once

#include "platform/graphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A black bitmap of this size in the program's own memory, as Qt's paint path and a
// presenter that copies from it want.
inline TBitmap PlainSurface(int width, int height) {
  TBitmap plain;
  plain.SetWidth(width);
  plain.SetHeight(height);
  return plain;
}

class TPresenter {
 public:
  virtual ~TPresenter() = default;

  // A black surface of this size. The X11 presenter's lies over memory the X server reads
  // without a copy when it shares memory with us (passed to it as a file where it takes
  // one, so that no other client can reach it by an id); otherwise a plain one.
  virtual TBitmap NewSurface(int width, int height) { return PlainSurface(width, height); }

  // Starts putting the surface into the window: any X window whose pixels are the
  // surface's words (ours, a child of ours or another client's; not only a top-level
  // one). False, with nothing done, for a window of another kind. Until Stop the
  // window's background is black, so that the server clears what it uncovers, and its
  // exposures go to `exposed` instead of to Qt, as parts of the surface. The surface is
  // read at each flush, so it may be given new pixels or a new size at any time.
  // `ratio` is the window's pixels to a surface pixel (a scaled desktop's device pixel
  // ratio): each surface pixel is put as ratio x ratio window pixels, nearest neighbour.
  virtual bool Start(std::uint32_t window, const TBitmap* surface, double ratio,
                     std::function<void(const std::vector<TRect>& parts)> exposed) = 0;
  // The window's background is none again, as Qt makes its windows.
  virtual void Stop() = 0;

  // Called before the surface is drawn on: a put the server has not yet read its pixels
  // for is waited for, so that no frame on the screen mixes two ticks.
  virtual void BeforeDrawing() = 0;

  // A rectangle of the surface to put with the next flush; drawn outside a handler, it
  // is put once control is back in the event loop.
  virtual void Changed(const TRect& r) = 0;
  // Puts every rectangle changed since the last flush, the whole surface once when one
  // of them covers it, and flushes the connection once.
  virtual void Flush() = 0;
};

// One for the application's X display or Wayland compositor; none where Qt runs on
// neither (the offscreen platform, a build without both).
std::unique_ptr<TPresenter> CreatePresenter();
// The compositor's, whose window is named by Qt's id for it (presenter_wayland.cpp).
std::unique_ptr<TPresenter> CreateWaylandPresenter();

// A full-screen window of the presenter's own, made apart from Qt where Qt's way to the
// window system costs more than the animation (wayland_own_window.cpp): what it is, and
// what it reports, in the surface's pixels.
struct TOwnWindow {
  std::string title;
  std::string output;  // the output to cover, by the name Qt gives its screen
  struct {
    std::function<void(int width, int height)> resized;
    std::function<void()> activated;
    std::function<void()> closeAsked;
    std::function<void(std::u32string_view text, bool isDelete)> key;
    std::function<void(int x, int y)> moved;
    std::function<void(bool down, int x, int y)> leftButton;
    std::function<bool()> pointerHidden;
    std::function<void()> gone;  // the window system went away
  } events;
};
// None where it cannot be made; Start then shows it, its id unused, and Stop takes it away.
std::unique_ptr<TPresenter> CreateOwnWaylandWindow(TOwnWindow window);

// Every presenter's flush: the application runs it when its outermost handler returns.
void FlushPresenters();
