// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The surface straight to the compositor: our own opaque buffers on the window's Wayland
// surface, which Qt does not paint while presenting. Each commit names only the
// rectangles drawn since the last one, and commits follow the compositor's frame
// callbacks, so a window nobody sees gets none.
#include "platform/qt/presenter.h"

#include "platform/program_identity.h"
#include "platform/qt/backend_state.h"
#include "platform/qt/pixel_scale.h"
#include "platform/qt/wayland_connection.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QRegion>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace {

// More rectangles than a tick draws: damage that waited for several.
constexpr std::size_t kMostRectangles = 64;

// A row's written columns while none are.
constexpr std::pair<int, int> kNoColumns{std::numeric_limits<int>::max(),
                                         std::numeric_limits<int>::min()};

// The shared-memory global, bound on a queue of our own so that binding it dispatches
// none of Qt's events; its objects then live on Qt's queue, whose dispatch on the main
// thread runs our listeners between Qt's own.
wl_shm* BindShm(wl_display* display) {
  wl_event_queue* queue = wl_display_create_queue(display);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_shm* shm = nullptr;
  static const wl_registry_listener listener = {
      .global =
          [](void* data, wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t) {
            auto** found = static_cast<wl_shm**>(data);
            if (!*found && std::strcmp(interface, wl_shm_interface.name) == 0) {
              *found = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
            }
          },
      .global_remove = [](void*, wl_registry*, std::uint32_t) {},
  };
  wl_registry_add_listener(registry, &listener, &shm);
  wl_display_roundtrip_queue(display, queue);
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapped);
  if (shm) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shm), nullptr);
  wl_event_queue_destroy(queue);
  return shm;
}

QRect ToQRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

bool Black(TPixel p) {
  return (p & 0xFFFFFF) == 0;
}

class TWaylandPresenter;

// One XRGB8888 buffer at the window's pixels, in a memory file of its own.
struct TBuffer {
  TWaylandPresenter* owner = nullptr;
  wl_buffer* buffer = nullptr;
  TPixel* pixels = nullptr;
  std::size_t bytes = 0;
  int width = 0, height = 0;
  bool busy = false;  // the compositor may read it until it releases it
  QRegion stale;      // surface parts shown since through the other buffers
  // By surface row, the columns ever written; the rest is still zero, black, as made.
  std::vector<std::pair<int, int>> written;
};

class TWaylandPresenter : public TPresenter, public QObject {
 public:
  TWaylandPresenter(wl_display* display, wl_shm* shm) : display_(display), shm_(shm) {
    State().presenters.push_back(this);
  }
  ~TWaylandPresenter() override {
    Stop();
    std::erase(State().presenters, this);
    if (Connected()) wl_shm_destroy(shm_);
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
    Detach();
  }

  // The surface is copied into a buffer at the commit: drawing never waits.
  void BeforeDrawing() override {}

  void Changed(const TRect& r) override {
    if (!target_ || r.Empty()) return;
    const QRect part = ToQRect(r) & QRect(0, 0, surface_->Width(), surface_->Height());
    if (part.isEmpty()) return;
    damage_ += part;
    // The rectangles as drawn, for the compositor; a region cuts them into bands.
    if (std::none_of(drawn_.begin(), drawn_.end(),
                     [&](const QRect& d) { return d.contains(part); })) {
      drawn_.push_back(part);
    }
    if (!Application.InsideHandler() && !flushPosted_) {
      flushPosted_ = true;
      QMetaObject::invokeMethod(qApp, &FlushPresenters, Qt::QueuedConnection);
    }
  }

  // Commits what changed, once the compositor has shown the last commit and a buffer is
  // free; until then the damage waits, united.
  void Flush() override {
    flushPosted_ = false;
    if (!target_ || damage_.isEmpty() || frame_) return;
    // Made again only for a new size: making it maps every column and row.
    if (scale_.SurfaceWidth() != surface_->Width() ||
        scale_.SurfaceHeight() != surface_->Height() || scale_.Ratio() != ratio_) {
      scale_ = TPixelScale(ratio_, surface_->Width(), surface_->Height());
    }
    const TPixelScale& scale = scale_;
    TBuffer* buffer = FreeBuffer(scale.Width(), scale.Height());
    if (!buffer) return;
    CopyInto(*buffer, buffer->stale + damage_);
    for (TBuffer& b : buffers_) b.stale = &b == buffer ? QRegion() : b.stale + damage_;
    buffer->busy = true;
    wl_surface_attach(target_, buffer->buffer, 0, 0);
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(target_)) >= 3) {
      wl_surface_set_buffer_scale(target_, ratio_);
    }
    // Many ticks' worth, waiting while nobody looked, go as the region's bands.
    if (drawn_.size() > kMostRectangles) drawn_.assign(damage_.begin(), damage_.end());
    for (const QRect& r : drawn_)
      Damage(scale, Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    drawn_.clear();
    damage_ = QRegion();
    frame_ = wl_surface_frame(target_);
    static const wl_callback_listener shown = {.done = [](void* data, wl_callback*, std::uint32_t) {
      static_cast<TWaylandPresenter*>(data)->FrameShown();
    }};
    wl_callback_add_listener(frame_, &shown, this);
    wl_surface_commit(target_);
    wl_display_flush(display_);
  }

  void Released(TBuffer& b) {
    b.busy = false;
    if (b.width != bufferWidth_ || b.height != bufferHeight_) {
      DestroyBuffer(b);
      std::erase_if(buffers_, [](const TBuffer& each) { return !each.buffer; });
      return;
    }
    Flush();
  }

 protected:
  // The window's first exposure brings its surface: all of it is then drawn and
  // committed, which maps the window. Qt makes a new surface for a window shown again.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Expose || !window_->isExposed()) return false;
    wl_surface* surface = QtWaylandSurface(window_);
    if (!surface || surface == target_) return false;
    Detach();
    target_ = surface;
    exposed_({Rect(0, 0, surface_->Width(), surface_->Height())});
    return false;
  }

 private:
  wl_display* display_;
  wl_shm* shm_;
  QWindow* window_ = nullptr;
  wl_surface* target_ = nullptr;  // the window's surface, once exposed
  const TBitmap* surface_ = nullptr;
  int ratio_ = 1;
  TPixelScale scale_;  // the surface to the buffers' pixels
  std::function<void(const std::vector<TRect>&)> exposed_;
  std::list<TBuffer> buffers_;  // a list: the listeners hold their buffer's address
  int bufferWidth_ = 0, bufferHeight_ = 0;
  QRegion damage_;                // surface parts drawn since the last commit
  std::vector<QRect> drawn_;      // the same as drawn, each one once
  wl_callback* frame_ = nullptr;  // the last commit's, until the compositor has shown it
  bool flushPosted_ = false;

  // After Qt's display has gone, so have our objects with it.
  bool Connected() const { return QtWaylandDisplay() == display_; }

  void Detach() {
    if (frame_ && Connected()) wl_callback_destroy(frame_);
    frame_ = nullptr;
    for (TBuffer& b : buffers_) DestroyBuffer(b);
    buffers_.clear();
    target_ = nullptr;
    damage_ = QRegion();
    drawn_.clear();
  }

  void FrameShown() {
    wl_callback_destroy(frame_);
    frame_ = nullptr;
    Flush();
  }

  // A free buffer of the size; a new one while fewer than two are held. One of another
  // size goes once the compositor has let go of it.
  TBuffer* FreeBuffer(int width, int height) {
    if (width != bufferWidth_ || height != bufferHeight_) {
      bufferWidth_ = width;
      bufferHeight_ = height;
      for (TBuffer& b : buffers_) {
        if (!b.busy) DestroyBuffer(b);
      }
      std::erase_if(buffers_, [](const TBuffer& b) { return !b.buffer; });
    }
    int same = 0;
    for (TBuffer& b : buffers_) {
      if (b.width != width || b.height != height) continue;
      if (!b.busy) return &b;
      ++same;
    }
    return same < 2 ? NewBuffer(width, height) : nullptr;
  }

  TBuffer* NewBuffer(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    TBuffer b;
    b.owner = this;
    b.width = width;
    b.height = height;
    b.bytes = std::size_t(width) * std::size_t(height) * sizeof(TPixel);
    // Named for the maps of the process: program-use.
    const std::string name = ProgramIdentity().Name + "-buffer";
    const int fd = memfd_create(name.c_str(), MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* address = MAP_FAILED;
    if (ftruncate(fd, off_t(b.bytes)) == 0) {
      address = mmap(nullptr, b.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (address == MAP_FAILED) {
      close(fd);
      return nullptr;
    }
    b.pixels = static_cast<TPixel*>(address);
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, int(b.bytes));
    b.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * int(sizeof(TPixel)),
                                         WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    // Nothing shown is in it yet.
    b.stale = QRegion(0, 0, surface_->Width(), surface_->Height());
    b.written.assign(std::size_t(surface_->Height()), kNoColumns);
    TBuffer& made = buffers_.emplace_back(std::move(b));
    static const wl_buffer_listener released = {.release = [](void* data, wl_buffer*) {
      auto* buffer = static_cast<TBuffer*>(data);
      buffer->owner->Released(*buffer);
    }};
    wl_buffer_add_listener(made.buffer, &released, &made);
    return &made;
  }

  void DestroyBuffer(TBuffer& b) {
    if (b.buffer && Connected()) wl_buffer_destroy(b.buffer);
    if (b.pixels) munmap(b.pixels, b.bytes);
    b.buffer = nullptr;
    b.pixels = nullptr;
  }

  void Damage(const TPixelScale& scale, const TRect& part) {
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(target_)) >= 4) {
      const TRect r = scale.ToWindow(part);
      wl_surface_damage_buffer(target_, r.Left, r.Top, r.Width(), r.Height());
    } else {
      wl_surface_damage(target_, part.Left, part.Top, part.Width(), part.Height());
    }
  }

  // The parts of the surface into the buffer at its pixels. Columns never written are
  // still black as the file made them: of a row's part there, only what lies between its
  // first and last pixel that is not black is written, which leaves most of a buffer's
  // pages untouched, as its memory, at first, and its copies.
  void CopyInto(TBuffer& b, const QRegion& parts) {
    const TPixelRows rows = surface_->Rows();
    const TRect all = Rect(0, 0, rows.Width(), rows.Height());
    for (const QRect& q : parts) {
      const TRect part = Intersected(Rect(q.left(), q.top(), q.right() + 1, q.bottom() + 1), all);
      for (int y = part.Top; y < part.Bottom; ++y) {
        auto& [from, to] = b.written[std::size_t(y)];
        const TPixel* row = rows.Row(y);
        int left = part.Left;
        int right = part.Right;
        const int keptLeft = std::max(left, from);
        const int keptRight = std::min(right, to);
        while (left < right && left < keptLeft && Black(row[left])) ++left;
        while (right > left && right > keptRight && Black(row[right - 1])) --right;
        if (left >= right) continue;
        CopyLine(b, ratio_, rows, Rect(left, y, right, y + 1));
        from = std::min(from, left);
        to = std::max(to, right);
      }
    }
  }

  // A whole ratio r makes each surface pixel r x r buffer pixels: the first row is
  // written pixel by pixel, the others copied from it.
  static void CopyLine(TBuffer& b, int r, const TPixelRows& rows, const TRect& line) {
    const std::size_t stride = std::size_t(b.width);
    const TPixel* from = rows.Row(line.Top) + line.Left;
    TPixel* to = b.pixels + std::size_t(line.Top) * std::size_t(r) * stride +
                 std::size_t(line.Left) * std::size_t(r);
    const std::size_t count = std::size_t(line.Width());
    if (r == 1) {
      std::memcpy(to, from, count * sizeof(TPixel));
      return;
    }
    if (r == 2) {
      for (std::size_t i = 0; i < count; ++i) to[2 * i] = to[2 * i + 1] = from[i];
    } else {
      for (std::size_t i = 0; i < count; ++i) std::fill_n(to + i * std::size_t(r), r, from[i]);
    }
    for (int k = 1; k < r; ++k) {
      std::memcpy(to + std::size_t(k) * stride, to, count * std::size_t(r) * sizeof(TPixel));
    }
  }
};

}  // namespace

std::unique_ptr<TPresenter> CreateWaylandPresenter() {
  wl_display* display = QtWaylandDisplay();
  if (!display) return nullptr;
  wl_shm* shm = BindShm(display);
  if (!shm) return nullptr;
  return std::make_unique<TWaylandPresenter>(display, shm);
}
