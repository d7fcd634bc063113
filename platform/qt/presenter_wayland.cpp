// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The surface straight to the compositor on the window's Wayland surface, which Qt does
// not paint while presenting.
#include "platform/qt/presenter.h"

#include "platform/qt/wayland_commits.h"
#include "platform/qt/wayland_connection.h"

#include <wayland-client.h>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The shared-memory global, bound without dispatching Qt's events; it then lives on Qt's
// queue, whose dispatch on the main thread runs our listeners between Qt's own.
wl_shm* BindShm(wl_display* display) {
  wl_shm* shm = nullptr;
  EachQtGlobal(display, [&](wl_registry* registry, std::uint32_t name, const char* interface) {
    if (shm || std::strcmp(interface, wl_shm_interface.name) != 0) return;
    shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shm), nullptr);
  });
  return shm;
}

class TWaylandPresenter : public TCommittingPresenter, public QObject {
 public:
  // Qt destroys the window's surface when it hides the window, and makes another when it
  // shows it again.
  TWaylandPresenter(wl_display* display, wl_shm* shm)
      : TCommittingPresenter(
            display, shm, [display] { return QtWaylandDisplay() == display; },
            [this] { return window_ && QtWaylandSurface(window_) == commits_.Target(); }),
        display_(display),
        shm_(shm) {}
  ~TWaylandPresenter() override {
    Stop();
    if (QtWaylandDisplay() == display_) wl_shm_destroy(shm_);
  }

  // The compositor reads our buffers, not the surface, so the surface is a plain one.

  // The window goes by its id, as Qt gives it; its surface comes with its first
  // exposure. Only whole ratios: a buffer's scale is an integer. Not a window whose frame
  // Qt draws into its surface (a compositor that draws none): Qt paints that one.
  bool Start(std::uint32_t window, const TBitmap* surface, double ratio,
             std::function<void(const std::vector<TRect>&)> exposed) override {
    Stop();
    QWindow* found = nullptr;
    for (QWindow* w : QGuiApplication::allWindows()) {
      if (w->handle() && std::uint32_t(w->winId()) == window) found = w;
    }
    if (!found || !surface || ratio < 1 || std::floor(ratio) != ratio) return false;
    const bool framed = !(found->flags() & Qt::FramelessWindowHint) &&
                        qEnvironmentVariableIntValue("QT_WAYLAND_DISABLE_WINDOWDECORATION") == 0;
    if (framed) return false;
    window_ = found;
    surface_ = surface;
    ratio_ = int(ratio);
    exposed_ = std::move(exposed);
    window_->installEventFilter(this);
    return true;
  }

  void Stop() override {
    if (!window_) return;
    window_->removeEventFilter(this);
    window_ = nullptr;
    surface_ = nullptr;
    exposed_ = nullptr;
    commits_.Detach();
  }

 protected:
  // The window's first exposure brings its surface: all of it is then drawn and
  // committed, which maps the window. Qt makes a new surface for a window shown again.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Expose || !window_->isExposed()) return false;
    wl_surface* surface = QtWaylandSurface(window_);
    if (!surface || surface == commits_.Target()) return false;
    commits_.Attach(surface, surface_, ratio_);
    exposed_({Rect(0, 0, surface_->Width(), surface_->Height())});
    return false;
  }

 private:
  wl_display* display_;
  wl_shm* shm_;
  QWindow* window_ = nullptr;
  const TBitmap* surface_ = nullptr;
  int ratio_ = 1;
  std::function<void(const std::vector<TRect>&)> exposed_;
};

}  // namespace

std::unique_ptr<TPresenter> CreateWaylandPresenter() {
  wl_display* display = QtWaylandDisplay();
  if (!display) return nullptr;
  wl_shm* shm = BindShm(display);
  if (!shm) return nullptr;
  return std::make_unique<TWaylandPresenter>(display, shm);
}
