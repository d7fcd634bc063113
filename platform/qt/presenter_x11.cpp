#include "platform/qt/presenter.h"

#include "platform/qt/window_exposures.h"
#include "platform/qt/xcb_connection.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QMetaObject>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The server's side of the memory under the surfaces: segment ids by the pixels.
using TSegments = std::map<const TPixel*, std::uint32_t>;

// True when the window's pixels are 32-bit words 0x??RRGGBB in our byte order: a
// true-colour visual of depth 24 or 32, as every local server gives its screens.
bool TakesOurWords(xcb_connection_t* c, std::uint32_t window, std::uint8_t& depth) {
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  bool takes = false;
  if (geometry && attributes) {
    depth = geometry->depth;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const bool ourOrder = setup->image_byte_order == (std::endian::native == std::endian::little
                                                          ? XCB_IMAGE_ORDER_LSB_FIRST
                                                          : XCB_IMAGE_ORDER_MSB_FIRST);
    bool wordPixels = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
      if (f.data->depth == depth) {
        wordPixels = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
      }
    }
    bool trueColour = false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
      for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
          if (v.data->visual_id != attributes->visual) continue;
          trueColour = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                       v.data->blue_mask == 0xFF;
        }
      }
    }
    takes = ourOrder && wordPixels && trueColour && (depth == 24 || depth == 32);
  }
  std::free(geometry);
  std::free(attributes);
  return takes;
}

class TX11Presenter;
std::vector<TX11Presenter*> presenters;

class TX11Presenter : public TPresenter {
 public:
  TX11Presenter(xcb_connection_t* c, bool shm) : c_(c), shm_(shm) { presenters.push_back(this); }
  ~TX11Presenter() override {
    Stop();
    std::erase(presenters, this);
  }

  TBitmap NewSurface(int width, int height) override {
    if (shm_) {
      TBitmap shared = SharedSurface(width, height);
      if (!shared.Empty()) return shared;
    }
    TBitmap plain;
    plain.SetWidth(width);
    plain.SetHeight(height);
    return plain;
  }

  bool Start(std::uint32_t window, const TBitmap* surface,
             std::function<void(const std::vector<TRect>&)> exposed) override {
    Stop();
    if (!window || !surface || !TakesOurWords(c_, window, depth_)) return false;
    window_ = window;
    surface_ = surface;
    gc_ = xcb_generate_id(c_);
    // A put never asks for exposure events of its own.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c_, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    const std::uint32_t black = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->black_pixel;
    xcb_change_window_attributes(c_, window, XCB_CW_BACK_PIXEL, &black);
    TakeExposures(window, std::move(exposed));
    return true;
  }

  void Stop() override {
    if (!window_) return;
    ReleaseExposures(window_);
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(c_, window_, XCB_CW_BACK_PIXMAP, &none);
    xcb_free_gc(c_, gc_);
    xcb_flush(c_);
    window_ = 0;
    surface_ = nullptr;
    pending_.clear();
    whole_ = false;
  }

  void Changed(const TRect& r) override {
    if (!window_ || whole_ || r.Empty()) return;
    const TRect all = Rect(0, 0, surface_->Width(), surface_->Height());
    if (Covers(r, all)) {
      whole_ = true;
      pending_.clear();
    } else if (std::none_of(pending_.begin(), pending_.end(),
                            [&](const TRect& p) { return Covers(p, r); })) {
      pending_.push_back(r);
    }
    if (!InsideHandler() && !flushPosted_) {
      flushPosted_ = true;
      QMetaObject::invokeMethod(qApp, &FlushPresenters, Qt::QueuedConnection);
    }
  }

  void Flush() override {
    flushPosted_ = false;
    if (!window_ || (!whole_ && pending_.empty())) return;
    // The view settles any black not yet written and is let go before the next drawing.
    const TPixelRows rows = surface_->Rows();
    const auto segment = segments_->find(rows.Bits());
    const std::uint32_t shmseg = segment != segments_->end() ? segment->second : 0;
    const TRect all = Rect(0, 0, rows.Width(), rows.Height());
    if (whole_) pending_.assign(1, all);
    for (const TRect& r : pending_) {
      const TRect part = Intersected(r, all);
      if (part.Empty()) continue;
      if (shmseg) {
        PutShared(rows, part, shmseg);
      } else {
        PutPlain(rows, part);
      }
    }
    pending_.clear();
    whole_ = false;
    xcb_flush(c_);
  }

 private:
  xcb_connection_t* c_;
  bool shm_;
  std::shared_ptr<TSegments> segments_ = std::make_shared<TSegments>();
  std::uint32_t window_ = 0;
  const TBitmap* surface_ = nullptr;
  std::uint32_t gc_ = 0;
  std::uint8_t depth_ = 24;
  std::vector<TRect> pending_;
  bool whole_ = false;
  bool flushPosted_ = false;
  std::vector<TPixel> scratch_;

  static bool Covers(const TRect& outer, const TRect& inner) {
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
  }
  static TRect Intersected(const TRect& a, const TRect& b) {
    return Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom));
  }

  // A segment the server attaches too, removed at once so that it goes when both sides
  // let go, whatever ends the program; it is given back when the surface's last copy goes.
  TBitmap SharedSurface(int width, int height) {
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * sizeof(TPixel);
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return TBitmap();
    void* address = shmat(id, nullptr, 0);
    shmctl(id, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) return TBitmap();
    const std::uint32_t seg = xcb_generate_id(c_);
    xcb_generic_error_t* error =
        xcb_request_check(c_, xcb_shm_attach_checked(c_, seg, std::uint32_t(id), 0));
    if (error) {
      // A server that cannot reach our memory (another machine's) never will.
      std::free(error);
      shmdt(address);
      shm_ = false;
      return TBitmap();
    }
    auto* pixels = static_cast<TPixel*>(address);
    segments_->emplace(pixels, seg);
    std::weak_ptr<TSegments> segments = segments_;
    xcb_connection_t* c = c_;
    std::shared_ptr<TPixel[]> memory(pixels, [segments, c, seg](TPixel* p) {
      if (const auto held = segments.lock()) held->erase(p);
      // After Qt's connection has gone, the server has let go already.
      if (QtXcbConnection() == c) xcb_shm_detach(c, seg);
      shmdt(p);
    });
    return TBitmap::OverPixels(width, height, std::move(memory));
  }

  void PutShared(const TPixelRows& rows, const TRect& r, std::uint32_t seg) {
    xcb_shm_put_image(c_, window_, gc_, std::uint16_t(rows.Width()), std::uint16_t(rows.Height()),
                      std::uint16_t(r.Left), std::uint16_t(r.Top), std::uint16_t(r.Width()),
                      std::uint16_t(r.Height()), std::int16_t(r.Left), std::int16_t(r.Top), depth_,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg, 0);
  }

  // Without shared memory the pixels travel in the requests, as many as the server's
  // largest request takes (a request's own fields and a big request's length first).
  void PutPlain(const TPixelRows& rows, const TRect& r) {
    const std::size_t room = std::size_t(xcb_get_maximum_request_length(c_)) * 4 - 32;
    const int columns = std::max(1, std::min(r.Width(), int(room / sizeof(TPixel))));
    const int lines = std::max(1, int(room / (std::size_t(columns) * sizeof(TPixel))));
    for (int top = r.Top; top < r.Bottom; top += lines) {
      for (int left = r.Left; left < r.Right; left += columns) {
        const TRect tile =
            Rect(left, top, std::min(left + columns, r.Right), std::min(top + lines, r.Bottom));
        PutTile(rows, tile);
      }
    }
  }

  void PutTile(const TPixelRows& rows, const TRect& tile) {
    const std::size_t count = std::size_t(tile.Width()) * std::size_t(tile.Height());
    const TPixel* data = rows.Row(tile.Top);
    if (tile.Width() != rows.Width()) {
      // Part of each row: the rows of the tile one after the other.
      scratch_.resize(count);
      for (int y = tile.Top; y < tile.Bottom; ++y) {
        std::memcpy(scratch_.data() + std::size_t(y - tile.Top) * std::size_t(tile.Width()),
                    rows.Row(y) + tile.Left, std::size_t(tile.Width()) * sizeof(TPixel));
      }
      data = scratch_.data();
    }
    xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, std::uint16_t(tile.Width()),
                  std::uint16_t(tile.Height()), std::int16_t(tile.Left), std::int16_t(tile.Top), 0,
                  depth_, std::uint32_t(count * sizeof(TPixel)),
                  reinterpret_cast<const std::uint8_t*>(data));
  }
};

}  // namespace

std::unique_ptr<TPresenter> CreatePresenter() {
  xcb_connection_t* c = QtXcbConnection();
  if (!c) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  return std::make_unique<TX11Presenter>(c, shm && shm->present);
}

void FlushPresenters() {
  for (TX11Presenter* presenter : presenters) presenter->Flush();
}
