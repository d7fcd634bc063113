// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/presenter.h"

#include "platform/program_identity.h"
#include "platform/qt/backend_state.h"
#include "platform/qt/pixel_scale.h"
#include "platform/qt/window_exposures.h"
#include "platform/qt/xcb_connection.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/dpms.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <QGuiApplication>
#include <QMetaObject>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

// The server's side of the memory under the surfaces: segment ids by the pixels.
using TSegments = std::map<const TPixel*, std::uint32_t>;

// A file descriptor reaches the server only over a local socket.
bool LocalSocket(xcb_connection_t* c) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr*>(&address), &length) ==
             0 &&
         address.ss_family == AF_UNIX;
}

// True when the window's pixels are 32-bit words 0x??RRGGBB in our byte order: a
// true-colour visual of depth 24 or 32, as every local server gives its screens. Also
// whether the window is mapped now.
bool TakesOurWords(xcb_connection_t* c, std::uint32_t window, std::uint8_t& depth, bool& mapped) {
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  bool takes = false;
  if (geometry && attributes) {
    depth = geometry->depth;
    mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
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

class TX11Presenter : public TPresenter {
 public:
  TX11Presenter(xcb_connection_t* c, bool shm) : c_(c), shm_(shm) {
    OpenOwnConnection();
    // Asked now, answered by the first surface's time.
    if (shm_ && LocalSocket(p_)) version_ = xcb_shm_query_version(p_);
    State().presenters.push_back(this);
  }
  ~TX11Presenter() override {
    Stop();
    std::erase(State().presenters, this);
  }

  TBitmap NewSurface(int width, int height) override {
    if (shm_) {
      TBitmap shared = SharedSurface(width, height);
      if (!shared.Empty()) return shared;
    }
    return PlainSurface(width, height);
  }

  bool Start(std::uint32_t window, const TBitmap* surface, double ratio,
             std::function<void(const std::vector<TRect>&)> exposed) override {
    Stop();
    bool mapped = true;
    if (!window || !surface || !TakesOurWords(c_, window, depth_, mapped)) return false;
    // Mapped only from now on, with the black background, it shows black wherever the
    // surface has not been put yet.
    clearedOnMap_ = !mapped;
    window_ = window;
    surface_ = surface;
    ratio_ = ratio > 0 ? ratio : 1;
    mapped_ = mapped;
    obscured_ = false;
    owed_ = false;
    gc_ = xcb_generate_id(p_);
    // A put never asks for exposure events of its own.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(p_, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // Whether the window can be seen comes to our own connection: each client has its
    // own choice of a window's events, so Qt's and a host's stay as they are.
    if (own_) {
      const std::uint32_t sight =
          XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(p_, window, XCB_CW_EVENT_MASK, &sight);
      // Asked over the same connection, so after the events are ours: a map over Qt's
      // connection in between is in the answer, or comes as an event.
      xcb_get_window_attributes_reply_t* attributes =
          xcb_get_window_attributes_reply(p_, xcb_get_window_attributes(p_, window), nullptr);
      if (attributes) mapped_ = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
      std::free(attributes);
    }
    const std::uint32_t black = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->black_pixel;
    xcb_change_window_attributes(c_, window, XCB_CW_BACK_PIXEL, &black);
    // The server reports window pixels; the form hears of the surface's.
    TakeExposures(window, [this, exposed = std::move(exposed)](const std::vector<TRect>& parts) {
      shown_ = true;
      if (ratio_ == 1) return exposed(parts);
      const TPixelScale scale(ratio_, surface_->Width(), surface_->Height());
      std::vector<TRect> shown;
      for (const TRect& r : parts) {
        const TRect part = scale.ToSurface(r);
        if (!part.Empty()) shown.push_back(part);
      }
      exposed(shown);
    });
    xcb_flush(c_);
    xcb_flush(p_);
    return true;
  }

  void Stop() override {
    if (!window_) return;
    ReleaseExposures(window_);
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(c_, window_, XCB_CW_BACK_PIXMAP, &none);
    xcb_flush(c_);
    xcb_free_gc(p_, gc_);
    if (own_) {
      const std::uint32_t nothing = 0;
      xcb_change_window_attributes(p_, window_, XCB_CW_EVENT_MASK, &nothing);
      // What the window sent before is taken in and let go now, so that a start on the
      // same window later hears only of what comes after it.
      window_ = 0;
      std::free(xcb_get_input_focus_reply(p_, xcb_get_input_focus(p_), nullptr));
      Poll();
      putsInFlight_ = false;
    }
    xcb_flush(p_);
    window_ = 0;
    shown_ = false;
    surface_ = nullptr;
    pending_.clear();
    whole_ = false;
    windowImage_ = TWindowImage();
  }

  // Called before each drawing call: it costs nothing once the last puts are known done.
  void BeforeDrawing() override {
    // Only the surface's own segment is read by the server after a put; the scaled
    // window image is waited for before it is written, at the flush.
    if (ratio_ == 1) AwaitPuts();
  }

  void Changed(const TRect& r) override {
    if (!window_ || whole_ || r.Empty()) return;
    const TRect all = Rect(0, 0, surface_->Width(), surface_->Height());
    // The server clears the window to black wherever it maps or exposes it, and a part
    // still black as made was either never put or put black: it shows black already. So
    // the black of a new surface is never put, at the show or at the first tick's
    // clearing of the scene.
    if (clearedOnMap_ && surface_->BlackAsMade(Intersected(r, all))) return;
    if (Covers(r, all)) {
      whole_ = true;
      pending_.clear();
    } else if (std::none_of(pending_.begin(), pending_.end(),
                            [&](const TRect& p) { return Covers(p, r); })) {
      pending_.push_back(r);
    }
    PostFlush();
  }

  void Flush() override {
    flushPosted_ = false;
    if (!window_ || (!whole_ && pending_.empty())) return;
    AskWhetherTheDisplayIsOn();
    // Whether the window can be seen comes with the last puts' completion, taken in before
    // the drawing; it is looked for here when nothing was since the last flush, or while
    // nobody could see the window.
    if (ratio_ != 1) AwaitPuts();
    if (!polled_ || !Seen()) Poll();
    polled_ = false;
    // Nothing is put while nobody can see it; what it missed is put whole once one can.
    if (!Seen()) {
      owed_ = true;
      whole_ = false;
      pending_.clear();
      xcb_flush(p_);
      return;
    }
    const TRect all = Rect(0, 0, surface_->Width(), surface_->Height());
    if (whole_) pending_.assign(1, all);
    whole_ = false;
    // Nothing to put before the window's first exposure: its rows wait too, for the
    // paint the exposure asks for.
    if (pending_.empty() && !shown_) return;
    // Taken even with nothing to put, so that any black still to write is written now,
    // not in the first tick's time; let go before the next drawing.
    const TPixelRows rows = SurfaceRows();
    if (pending_.empty()) return;
    if (ratio_ == 1) {
      PutAll(rows.Bits(), rows.Width(), rows.Height(), pending_);
    } else {
      PutScaled(rows, all);
    }
    pending_.clear();
    xcb_flush(p_);
    if (rows.Bits() != populated_ && SegmentOf(rows.Bits())) Populate(rows);
  }

 private:
  xcb_connection_t* c_;  // Qt's
  // Our own connection, whose events only we read: the puts' completions, the window's
  // sight. The puts and the memory go over it; over Qt's where we have none.
  std::shared_ptr<xcb_connection_t> own_;
  xcb_connection_t* p_ = nullptr;
  bool shm_;
  std::shared_ptr<TSegments> segments_ = std::make_shared<TSegments>();
  std::optional<xcb_shm_query_version_cookie_t> version_;
  bool passesFiles_ = false;
  std::uint32_t window_ = 0;
  bool shown_ = false;         // exposed since the start, so mapped
  bool clearedOnMap_ = false;  // not mapped at the start: all it shows is the server's or ours
  const TBitmap* surface_ = nullptr;
  double ratio_ = 1;
  // On a scaled desktop: the surface at the window's pixels, put from there.
  struct TWindowImage {
    TPixelScale scale;
    std::shared_ptr<TPixel[]> pixels;  // all zero when made
    std::vector<bool> written;         // by window row
  };
  TWindowImage windowImage_;
  // Puts from shared memory flushed that the server may not have finished yet, the last
  // of them by its request's number.
  bool putsInFlight_ = false;
  std::uint32_t lastPut_ = 0;
  // Whether anyone can see the window: mapped, not wholly covered, the display on.
  bool mapped_ = true;
  bool obscured_ = false;
  bool displayOn_ = true;
  bool owed_ = false;    // changes were held back while nobody could see them
  bool polled_ = false;  // since the last flush
  std::optional<xcb_dpms_info_cookie_t> dpmsAsked_;
  std::chrono::steady_clock::time_point nextDpmsQuestion_;
  std::uint32_t gc_ = 0;
  std::uint8_t depth_ = 24;
  std::vector<TRect> pending_;
  bool whole_ = false;
  bool flushPosted_ = false;
  const TPixel* populated_ = nullptr;  // the surface whose pages are all taken
  std::vector<TPixel> scratch_;

  static bool Covers(const TRect& outer, const TRect& inner) {
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
  }

  // Whether the server takes a segment as a file: asked once, when first needed.
  bool PassesFiles() {
    if (!version_) return passesFiles_;
    xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(p_, *version_, nullptr);
    version_.reset();
    passesFiles_ = version && (version->major_version > 1 ||
                               (version->major_version == 1 && version->minor_version >= 2));
    std::free(version);
    return passesFiles_;
  }

  // Pixels over memory the server reads as well, given back when their last user lets
  // go; none where the server cannot reach our memory (another machine's), which it then
  // never will. Passed as a file, the memory has no id another client could name; an id
  // is the fallback, removed at once so that the segment goes when both sides let go,
  // whatever ends the program.
  std::shared_ptr<TPixel[]> SharedPixels(std::size_t count, const char* use) {
    const std::size_t bytes = count * sizeof(TPixel);
    const std::uint32_t seg = xcb_generate_id(p_);
    void* address = nullptr;
    bool mapped = false;
    if (PassesFiles()) {
      // Named for the maps of the process: program-use.
      const std::string name = ProgramIdentity().Name + "-" + use;
      const int fd = memfd_create(name.c_str(), MFD_CLOEXEC);
      if (fd >= 0 && ftruncate(fd, off_t(bytes)) == 0) {
        address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      }
      if (address == MAP_FAILED) address = nullptr;
      if (address) {
        mapped = true;
        // The connection sends the descriptor and closes it; the server only reads.
        if (!Attached(xcb_shm_attach_fd_checked(p_, seg, fd, 1))) {
          munmap(address, bytes);
          return nullptr;
        }
      } else if (fd >= 0) {
        close(fd);
      }
    }
    if (!address) {
      const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      if (id < 0) return nullptr;
      address = shmat(id, nullptr, 0);
      shmctl(id, IPC_RMID, nullptr);
      if (address == reinterpret_cast<void*>(-1)) return nullptr;
      if (!Attached(xcb_shm_attach_checked(p_, seg, std::uint32_t(id), 0))) {
        shmdt(address);
        return nullptr;
      }
    }
    auto* pixels = static_cast<TPixel*>(address);
    segments_->emplace(pixels, seg);
    std::weak_ptr<TSegments> segments = segments_;
    xcb_connection_t* c = p_;
    return std::shared_ptr<TPixel[]>(pixels,
                                     [segments, own = own_, c, seg, mapped, bytes](TPixel* p) {
                                       if (const auto held = segments.lock()) held->erase(p);
                                       // Our own connection lasts as long as its memory; after Qt's
                                       // has gone, the server has let go already.
                                       if (own || QtXcbConnection() == c) xcb_shm_detach(c, seg);
                                       if (mapped) {
                                         munmap(p, bytes);
                                       } else {
                                         shmdt(p);
                                       }
                                     });
  }

  bool Attached(xcb_void_cookie_t attach) {
    xcb_generic_error_t* error = xcb_request_check(p_, attach);
    if (!error) return true;
    std::free(error);
    shm_ = false;
    return false;
  }

  TBitmap SharedSurface(int width, int height) {
    std::shared_ptr<TPixel[]> pixels =
        SharedPixels(std::size_t(width) * std::size_t(height), "surface");
    if (!pixels) return TBitmap();
    // A new file's or segment's memory reads as zeros (see SurfaceRows).
    return TBitmap::OverPixels(width, height, std::move(pixels));
  }

  // The surface's rows as the window takes them. The memory we share with the server
  // came from the system as zeros, and the bitmap leaves what it has not written as it
  // was: a zero word, which a window of depth 24 (no alpha) shows black. So those rows go
  // as they are, and the surface's black is never written: most of a large surface is
  // never in memory at all. Any other rows (a bitmap of its own, a window of depth 32,
  // which would take a zero word as clear) are read with their black written.
  TPixelRows SurfaceRows() const {
    if (depth_ == 24) {
      TPixelRows rows = surface_->RowsAsTheyAre();
      if (SegmentOf(rows.Bits())) return rows;
    }
    return surface_->Rows();
  }

  std::uint32_t SegmentOf(const TPixel* pixels) const {
    const auto segment = segments_->find(pixels);
    return segment != segments_->end() ? segment->second : 0;
  }

  void OpenOwnConnection() {
    p_ = c_;
    xcb_connection_t* own = NewXcbConnection();
    if (!own) return;
    own_ = std::shared_ptr<xcb_connection_t>(own, &xcb_disconnect);
    p_ = own;
    // Asked now, answered by the time they are needed.
    xcb_prefetch_extension_data(p_, &xcb_shm_id);
    xcb_prefetch_extension_data(p_, &xcb_dpms_id);
  }

  bool Seen() const { return mapped_ && !obscured_ && displayOn_; }

  // Takes in, without waiting, what the server has sent to our own connection: how far
  // it has got with our requests, the window's sight, the display's power. A window
  // that can be seen again after it missed changes gets the whole surface.
  void Poll() {
    if (!own_) return;
    polled_ = true;
    const bool seen = Seen();
    // One read of the socket takes in all that has come.
    for (xcb_generic_event_t* event = xcb_poll_for_event(p_); event;
         event = xcb_poll_for_queued_event(p_)) {
      Take(*event);
      std::free(event);
    }
    if (dpmsAsked_) {
      void* reply = nullptr;
      xcb_generic_error_t* error = nullptr;
      if (xcb_poll_for_reply(p_, dpmsAsked_->sequence, &reply, &error)) {
        dpmsAsked_.reset();
        const auto* info = static_cast<const xcb_dpms_info_reply_t*>(reply);
        displayOn_ = !info || !info->state || info->power_level == XCB_DPMS_DPMS_MODE_ON;
      }
      std::free(reply);
      std::free(error);
    }
    if (!seen && Seen() && owed_) {
      owed_ = false;
      whole_ = true;
      pending_.clear();
      PostFlush();
    }
  }

  // An event, or an error of a request that went wrong (a put to a window gone).
  void Take(const xcb_generic_event_t& event) {
    // Every request before the one an event or error was sent during or after is done.
    if (putsInFlight_ && std::int32_t(event.full_sequence - lastPut_) >= 0) {
      putsInFlight_ = false;
    }
    switch (event.response_type & 0x7F) {
      case XCB_VISIBILITY_NOTIFY: {
        const auto& visibility = reinterpret_cast<const xcb_visibility_notify_event_t&>(event);
        if (visibility.window == window_) {
          obscured_ = visibility.state == XCB_VISIBILITY_FULLY_OBSCURED;
        }
        break;
      }
      case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t&>(event).window == window_) {
          mapped_ = true;
        }
        break;
      case XCB_UNMAP_NOTIFY:
        if (reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window == window_) {
          mapped_ = false;
        }
        break;
      default:
        break;
    }
  }

  // The display's power has no event of its own: it is asked now and then, with a put,
  // and the answer is taken in with a later one, so that it costs no wait.
  void AskWhetherTheDisplayIsOn() {
    if (!own_ || dpmsAsked_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextDpmsQuestion_) return;
    nextDpmsQuestion_ = now + std::chrono::milliseconds(500);
    const xcb_query_extension_reply_t* dpms = xcb_get_extension_data(p_, &xcb_dpms_id);
    if (dpms && dpms->present) dpmsAsked_ = xcb_dpms_info(p_);
  }

  void PostFlush() {
    if (Application.InsideHandler() || flushPosted_) return;
    flushPosted_ = true;
    QMetaObject::invokeMethod(qApp, &FlushPresenters, Qt::QueuedConnection);
  }

  // Waits until the server has finished what was put from shared memory, so that the
  // memory may be drawn on: the last put asks for a completion event, which has come by
  // the next tick unless the server is busy or stalled; only then a request with a reply
  // (answered in order, so after the puts) is waited for. A tick then costs one small
  // event, read with the next one's drawing, and no wait.
  void AwaitPuts() {
    if (!putsInFlight_) return;
    Poll();
    if (!putsInFlight_) return;
    std::free(xcb_get_input_focus_reply(p_, xcb_get_input_focus(p_), nullptr));
    putsInFlight_ = false;
  }

  // Puts the parts of pixels `width` x `height`, shared or not, into the window.
  void PutAll(const TPixel* bits, int width, int height, const std::vector<TRect>& parts) {
    const std::uint32_t shmseg = SegmentOf(bits);
    const TRect all = Rect(0, 0, width, height);
    std::vector<TRect> shown;
    for (const TRect& r : parts) {
      const TRect part = Intersected(r, all);
      if (!part.Empty()) shown.push_back(part);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shmseg) {
        // The server finishes the puts in order: the last one's completion tells of all.
        const bool last = i + 1 == shown.size();
        lastPut_ = PutShared(width, height, shown[i], shmseg, last && own_).sequence;
        putsInFlight_ = true;
      } else {
        PutPlain(bits, width, shown[i]);
      }
    }
  }

  // The changed parts scaled into the window image, then put from there.
  void PutScaled(const TPixelRows& rows, const TRect& all) {
    TWindowImage& image = windowImage_;
    if (!image.pixels || image.scale.SurfaceWidth() != all.Width() ||
        image.scale.SurfaceHeight() != all.Height()) {
      image = TWindowImage();
      image.scale = TPixelScale(ratio_, all.Width(), all.Height());
      const std::size_t count =
          std::size_t(image.scale.Width()) * std::size_t(image.scale.Height());
      if (count == 0) return;
      if (shm_) image.pixels = SharedPixels(count, "window");
      if (!image.pixels) {
        image.pixels = std::shared_ptr<TPixel[]>(
            static_cast<TPixel*>(std::calloc(count, sizeof(TPixel))), &std::free);
      }
      if (!image.pixels) return;
      image.written.assign(std::size_t(image.scale.Height()), false);
    }
    const int width = image.scale.Width();
    const int height = image.scale.Height();
    // In a window of depth 24 a zero word is black: a black row of the surface need not be
    // written over rows still as made, which leaves most of a large image untouched.
    const bool zeroIsBlack = depth_ == 24;
    AwaitPuts();
    std::vector<TRect> parts;
    for (const TRect& r : pending_) {
      const TRect part = Intersected(r, all);
      if (part.Empty()) continue;
      for (int y = part.Top; y < part.Bottom; ++y) {
        const TRect line = Rect(part.Left, y, part.Right, y + 1);
        const TRect shown = image.scale.ToWindow(line);
        if (shown.Empty()) continue;
        if (zeroIsBlack && !image.written[std::size_t(shown.Top)] &&
            Black(rows.Row(y) + part.Left, part.Width())) {
          continue;
        }
        image.scale.Copy(rows, line, image.pixels.get(), std::size_t(width), width, height);
        for (int w = shown.Top; w < shown.Bottom; ++w) image.written[std::size_t(w)] = true;
      }
      parts.push_back(image.scale.ToWindow(part));
    }
    PutAll(image.pixels.get(), width, height, parts);
  }

  // Once the first frame is out, the surface's pages are all taken at once: taken one at a
  // time, as the animation first draws in each, they cost several times more. A kernel
  // without the call gives them as they are drawn.
  void Populate(const TPixelRows& rows) {
    populated_ = rows.Bits();
    const std::size_t bytes =
        std::size_t(rows.Width()) * std::size_t(rows.Height()) * sizeof(TPixel);
    madvise(const_cast<TPixel*>(rows.Bits()), bytes, MADV_POPULATE_WRITE);
  }

  static bool Black(const TPixel* pixels, int count) {
    return std::all_of(pixels, pixels + count, [](TPixel p) { return (p & 0xFFFFFF) == 0; });
  }

  xcb_void_cookie_t PutShared(int width, int height, const TRect& r, std::uint32_t seg,
                              bool completion) {
    return xcb_shm_put_image(p_, window_, gc_, std::uint16_t(width), std::uint16_t(height),
                             std::uint16_t(r.Left), std::uint16_t(r.Top), std::uint16_t(r.Width()),
                             std::uint16_t(r.Height()), std::int16_t(r.Left), std::int16_t(r.Top),
                             depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, completion ? 1 : 0, seg, 0);
  }

  // Without shared memory the pixels travel in the requests, as many as the server's
  // largest request takes (a request's own fields and a big request's length first).
  void PutPlain(const TPixel* bits, int width, const TRect& r) {
    const std::size_t room = std::size_t(xcb_get_maximum_request_length(p_)) * 4 - 32;
    const int columns = std::max(1, std::min(r.Width(), int(room / sizeof(TPixel))));
    const int lines = std::max(1, int(room / (std::size_t(columns) * sizeof(TPixel))));
    for (int top = r.Top; top < r.Bottom; top += lines) {
      for (int left = r.Left; left < r.Right; left += columns) {
        const TRect tile =
            Rect(left, top, std::min(left + columns, r.Right), std::min(top + lines, r.Bottom));
        PutTile(bits, width, tile);
      }
    }
  }

  void PutTile(const TPixel* bits, int width, const TRect& tile) {
    const std::size_t count = std::size_t(tile.Width()) * std::size_t(tile.Height());
    const auto row = [&](int y) { return bits + std::size_t(y) * std::size_t(width); };
    const TPixel* data = row(tile.Top);
    if (tile.Width() != width) {
      // Part of each row: the rows of the tile one after the other.
      scratch_.resize(count);
      for (int y = tile.Top; y < tile.Bottom; ++y) {
        std::memcpy(scratch_.data() + std::size_t(y - tile.Top) * std::size_t(tile.Width()),
                    row(y) + tile.Left, std::size_t(tile.Width()) * sizeof(TPixel));
      }
      data = scratch_.data();
    }
    xcb_put_image(p_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, std::uint16_t(tile.Width()),
                  std::uint16_t(tile.Height()), std::int16_t(tile.Left), std::int16_t(tile.Top), 0,
                  depth_, std::uint32_t(count * sizeof(TPixel)),
                  reinterpret_cast<const std::uint8_t*>(data));
  }
};

}  // namespace

std::unique_ptr<TPresenter> CreatePresenter() {
  xcb_connection_t* c = QtXcbConnection();
  if (!c) return CreateWaylandPresenter();
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  return std::make_unique<TX11Presenter>(c, shm && shm->present);
}

void FlushPresenters() {
  for (TPresenter* presenter : State().presenters) presenter->Flush();
}
