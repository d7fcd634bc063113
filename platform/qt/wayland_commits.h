// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The surface straight to a Wayland compositor: our own opaque buffers on a wl_surface.
// Each commit names only the rectangles drawn since the last one, and commits follow the
// compositor's frame callbacks, so a window nobody sees gets none. Shared by the
// presenter on Qt's window and the saver's window of the program's own.
#pragma once

#include "platform/graphics.h"
#include "platform/qt/pixel_scale.h"
#include "platform/qt/presenter.h"

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <functional>
#include <list>
#include <utility>
#include <vector>

struct wl_buffer;
struct wl_callback;
struct wl_display;
struct wl_shm;
struct wl_surface;

class TWaylandCommits {
 public:
  // `connected` tells whether the display still holds our objects: once its connection
  // has gone, so have they, and nothing is destroyed twice. `targetLive`, where given,
  // whether the target is still there: one another part of the program destroys (Qt's
  // window hidden) is never committed to again.
  TWaylandCommits(wl_display* display, wl_shm* shm, std::function<bool()> connected,
                  std::function<bool()> targetLive = {});
  ~TWaylandCommits();
  TWaylandCommits(const TWaylandCommits&) = delete;
  TWaylandCommits& operator=(const TWaylandCommits&) = delete;

  // Commits the surface, `ratio` buffer pixels to a surface pixel each way, to `target`
  // from now on; what was committed elsewhere is forgotten.
  void Attach(wl_surface* target, const TBitmap* surface, int ratio);
  void Detach();
  wl_surface* Target() const { return target_; }

  // A rectangle of the surface drawn since the last commit.
  void Changed(const TRect& r);
  // Commits what changed, once the compositor has shown the last commit and a buffer is
  // free; until then the damage waits, united.
  void Commit();

  struct TBuffer;

 private:
  wl_display* display_;
  wl_shm* shm_;
  std::function<bool()> connected_;
  std::function<bool()> targetLive_;
  wl_surface* target_ = nullptr;
  const TBitmap* surface_ = nullptr;
  int ratio_ = 1;
  TPixelScale scale_;           // the surface to the buffers' pixels
  std::list<TBuffer> buffers_;  // a list: the listeners hold their buffer's address
  int bufferWidth_ = 0, bufferHeight_ = 0;
  QRegion damage_;                // surface parts drawn since the last commit
  std::vector<QRect> drawn_;      // the same as drawn, each one once
  wl_callback* frame_ = nullptr;  // the last commit's, until the compositor has shown it
  int scaleSet_ = 0;              // the buffer scale the target has been told
  bool committed_ = false;        // the target has had its first commit, all of the surface

  void FrameShown();
  void Released(TBuffer& b);
  TBuffer* FreeBuffer(int width, int height);
  TBuffer* NewBuffer(int width, int height);
  void DestroyBuffer(TBuffer& b);
  void Damage(const TRect& part);
  void CopyInto(TBuffer& b, const QRegion& parts);
};

// What both Wayland presenters do alike: drawing never waits, since the surface is
// copied into a buffer at the commit, and what is drawn outside a handler is committed
// once control is back in the loop.
class TCommittingPresenter : public TPresenter {
 public:
  void BeforeDrawing() override {}
  void Changed(const TRect& r) override;
  void Flush() override;

 protected:
  TCommittingPresenter(wl_display* display, wl_shm* shm, std::function<bool()> connected,
                       std::function<bool()> targetLive = {});
  ~TCommittingPresenter() override;
  TWaylandCommits commits_;

 private:
  bool flushPosted_ = false;
};
