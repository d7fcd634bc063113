// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/wayland_commits.h"

#include "platform/program_identity.h"
#include "platform/qt/backend_state.h"

#include <sys/mman.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unistd.h>
#include <wayland-client.h>
#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// More rectangles than a tick draws: damage that waited for several.
constexpr std::size_t kMostRectangles = 64;

// A row's written columns while none are.
constexpr std::pair<int, int> kNoColumns{std::numeric_limits<int>::max(),
                                         std::numeric_limits<int>::min()};

bool Black(TPixel p) {
  return (p & 0xFFFFFF) == 0;
}

// A whole ratio r makes each surface pixel r x r buffer pixels: the first row is
// written pixel by pixel, the others copied from it.
void CopyLine(TPixel* pixels, int width, int r, const TPixelRows& rows, const TRect& line) {
  const std::size_t stride = std::size_t(width);
  const TPixel* from = rows.Row(line.Top) + line.Left;
  TPixel* to = pixels + std::size_t(line.Top) * std::size_t(r) * stride +
               std::size_t(line.Left) * std::size_t(r);
  const std::size_t count = std::size_t(line.Width());
  if (r == 1) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Streamed past the cache, as below.
    for (; i < count && reinterpret_cast<std::uintptr_t>(to + i) % 16 != 0; ++i) to[i] = from[i];
    for (; i + 4 <= count; i += 4) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    }
#endif
    std::memcpy(to + i, from + i, (count - i) * sizeof(TPixel));
    return;
  }
  if (r == 2) {
    // Both rows at once, a pixel's pair as one word: the most common scale, and most of
    // the tick's copy there.
    TPixel* lower = to + stride;
    std::size_t i = 0;
    const auto pairAt = [&](std::size_t at) {
      const std::uint64_t pair = std::uint64_t(from[at]) * 0x100000001u;
      std::memcpy(to + 2 * at, &pair, sizeof pair);
      std::memcpy(lower + 2 * at, &pair, sizeof pair);
    };
#if defined(__SSE2__)
    // Four pixels a step, each doubled, streamed past the cache: the buffer is for the
    // compositor to read, and the reads for ownership of lines this process never
    // reads again were most of the copy's cost. Streaming wants 16-byte places.
    // Both rows start on the same place of 16 bytes unless the buffer's width is an odd
    // number of pairs; a pair puts them there (a row starts on 8 bytes).
    const auto place = [](const TPixel* p) { return reinterpret_cast<std::uintptr_t>(p) % 16; };
    if (place(to) == place(lower)) {
      if (i < count && place(to) != 0) pairAt(i++);
      for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i first = _mm_unpacklo_epi32(four, four);
        const __m128i last = _mm_unpackhi_epi32(four, four);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 2 * i), first);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 2 * i + 4), last);
        _mm_stream_si128(reinterpret_cast<__m128i*>(lower + 2 * i), first);
        _mm_stream_si128(reinterpret_cast<__m128i*>(lower + 2 * i + 4), last);
      }
    }
#endif
    for (; i < count; ++i) pairAt(i);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) std::fill_n(to + i * std::size_t(r), r, from[i]);
  for (int k = 1; k < r; ++k) {
    std::memcpy(to + std::size_t(k) * stride, to, count * std::size_t(r) * sizeof(TPixel));
  }
}

}  // namespace

// One XRGB8888 buffer at the window's pixels, in a memory file of its own.
struct TWaylandCommits::TBuffer {
  TWaylandCommits* owner = nullptr;
  wl_buffer* buffer = nullptr;
  TPixel* pixels = nullptr;
  std::size_t bytes = 0;
  int width = 0, height = 0;
  bool busy = false;  // the compositor may read it until it releases it
  QRegion stale;      // surface parts shown since through the other buffers
  // By surface row, the columns ever written; the rest is still zero, black, as made.
  std::vector<std::pair<int, int>> written;
};

TWaylandCommits::TWaylandCommits(wl_display* display, wl_shm* shm, std::function<bool()> connected,
                                 std::function<bool()> targetLive)
    : display_(display),
      shm_(shm),
      connected_(std::move(connected)),
      targetLive_(std::move(targetLive)) {}

TWaylandCommits::~TWaylandCommits() {
  Detach();
}

void TWaylandCommits::Attach(wl_surface* target, const TBitmap* surface, int ratio) {
  Detach();
  target_ = target;
  surface_ = surface;
  ratio_ = ratio;
  scaleSet_ = 0;
  committed_ = false;
}

void TWaylandCommits::Detach() {
  if (frame_ && connected_()) wl_callback_destroy(frame_);
  frame_ = nullptr;
  for (TBuffer& b : buffers_) DestroyBuffer(b);
  buffers_.clear();
  target_ = nullptr;
  damage_ = QRegion();
  drawn_.clear();
}

void TWaylandCommits::Changed(const TRect& r) {
  if (!target_ || r.Empty()) return;
  // A part of the surface still black as made is black in every buffer and so on the
  // screen once the surface has been committed whole: drawn black again, it changes
  // nothing there (the star field's blank stars, the first tick's clearing).
  const TRect all = Rect(0, 0, surface_->Width(), surface_->Height());
  if (committed_ && surface_->BlackAsMade(Intersected(r, all))) return;
  const QRect part = QRect(r.Left, r.Top, r.Width(), r.Height()) &
                     QRect(0, 0, surface_->Width(), surface_->Height());
  if (part.isEmpty()) return;
  damage_ += part;
  // The rectangles as drawn, for the compositor; a region cuts them into bands.
  if (std::none_of(drawn_.begin(), drawn_.end(),
                   [&](const QRect& d) { return d.contains(part); })) {
    drawn_.push_back(part);
  }
}

void TWaylandCommits::Commit() {
  if (!target_ || damage_.isEmpty() || frame_) return;
  if (targetLive_ && !targetLive_()) return Detach();
  // Made again only for a new size: making it maps every column and row.
  if (scale_.SurfaceWidth() != surface_->Width() || scale_.SurfaceHeight() != surface_->Height() ||
      scale_.Ratio() != ratio_) {
    scale_ = TPixelScale(ratio_, surface_->Width(), surface_->Height());
  }
  TBuffer* buffer = FreeBuffer(scale_.Width(), scale_.Height());
  if (!buffer) return;
  CopyInto(*buffer, buffer->stale + damage_);
  for (TBuffer& b : buffers_) b.stale = &b == buffer ? QRegion() : b.stale + damage_;
  buffer->busy = true;
  wl_surface_attach(target_, buffer->buffer, 0, 0);
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(target_)) >= 3 &&
      std::exchange(scaleSet_, ratio_) != ratio_) {
    wl_surface_set_buffer_scale(target_, ratio_);
  }
  // Many ticks' worth, waiting while nobody looked, go as the region's bands.
  if (drawn_.size() > kMostRectangles) drawn_.assign(damage_.begin(), damage_.end());
  for (const QRect& r : drawn_) Damage(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
  drawn_.clear();
  damage_ = QRegion();
  frame_ = wl_surface_frame(target_);
  static const wl_callback_listener shown = {.done = [](void* data, wl_callback*, std::uint32_t) {
    static_cast<TWaylandCommits*>(data)->FrameShown();
  }};
  wl_callback_add_listener(frame_, &shown, this);
  wl_surface_commit(target_);
  committed_ = true;
  wl_display_flush(display_);
}

void TWaylandCommits::FrameShown() {
  wl_callback_destroy(frame_);
  frame_ = nullptr;
  Commit();
}

void TWaylandCommits::Released(TBuffer& b) {
  b.busy = false;
  if (b.width != bufferWidth_ || b.height != bufferHeight_) {
    DestroyBuffer(b);
    std::erase_if(buffers_, [](const TBuffer& each) { return !each.buffer; });
    return;
  }
  Commit();
}

// A free buffer of the size; a new one while fewer than two are held. One of another
// size goes once the compositor has let go of it.
TWaylandCommits::TBuffer* TWaylandCommits::FreeBuffer(int width, int height) {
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

TWaylandCommits::TBuffer* TWaylandCommits::NewBuffer(int width, int height) {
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

void TWaylandCommits::DestroyBuffer(TBuffer& b) {
  if (b.buffer && connected_()) wl_buffer_destroy(b.buffer);
  if (b.pixels) munmap(b.pixels, b.bytes);
  b.buffer = nullptr;
  b.pixels = nullptr;
}

void TWaylandCommits::Damage(const TRect& part) {
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(target_)) >= 4) {
    const TRect r = scale_.ToWindow(part);
    wl_surface_damage_buffer(target_, r.Left, r.Top, r.Width(), r.Height());
  } else {
    wl_surface_damage(target_, part.Left, part.Top, part.Width(), part.Height());
  }
}

// The parts of the surface into the buffer at its pixels. Columns never written are
// still black as the file made them: of a row's part there, only what lies between its
// first and last pixel that is not black is written, which leaves most of a buffer's
// pages untouched, as its memory, at first, and its copies.
void TWaylandCommits::CopyInto(TBuffer& b, const QRegion& parts) {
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
      CopyLine(b.pixels, b.width, ratio_, rows, Rect(left, y, right, y + 1));
      from = std::min(from, left);
      to = std::max(to, right);
    }
  }
#if defined(__SSE2__)
  // The streamed stores are all in memory before the compositor hears of the buffer.
  _mm_sfence();
#endif
}

TCommittingPresenter::TCommittingPresenter(wl_display* display, wl_shm* shm,
                                           std::function<bool()> connected,
                                           std::function<bool()> targetLive)
    : commits_(display, shm, std::move(connected), std::move(targetLive)) {
  State().presenters.push_back(this);
}

TCommittingPresenter::~TCommittingPresenter() {
  std::erase(State().presenters, this);
}

void TCommittingPresenter::Changed(const TRect& r) {
  commits_.Changed(r);
  if (!Application.InsideHandler() && !flushPosted_) {
    flushPosted_ = true;
    QMetaObject::invokeMethod(qApp, &FlushPresenters, Qt::QueuedConnection);
  }
}

void TCommittingPresenter::Flush() {
  flushPosted_ = false;
  commits_.Commit();
}
