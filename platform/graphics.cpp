// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// The pixels of a bitmap: 32-bit rows, or an 8-bit picture's indices and palette until it
// is first drawn on. A new bitmap is black, but its rows are written black only where
// something reads them or a drawing leaves them: each row keeps the span of its columns
// not written yet. A drawing that writes all of its area takes it off the spans; where
// it lands inside a row's span, the smaller piece beside it is written black, so that
// every row keeps one span and every pixel is written once. A drawing that writes only
// some of its area has black written there first. A tick's frame, where the picture
// lands inside a black margin, is written that way, and a star on a large new surface
// writes black in a few short pieces of rows, not all over.
//
// What is not written keeps what the rows held when the bitmap was made: rows given by
// someone else (OverPixels) stay as they came there.
struct TSpan {
  int Left = 0;
  int Right = 0;  // exclusive; empty when not past Left
};

struct TPixelStore {
  std::shared_ptr<TPixel[]> Pixels;  // none while the picture is 8-bit
  // By row, the columns black though not written yet; between UnwrittenTop and
  // UnwrittenBottom only (no row outside them has any).
  std::vector<TSpan> Unwritten;
  int UnwrittenTop = 0;
  int UnwrittenBottom = 0;
  std::vector<std::uint8_t> Indices;
  std::vector<TPixel> Palette;  // 256 entries
};

namespace {

// The filled pixels of one row of an ellipse box, [first, last]; empty when first > last.
struct Span {
  int first;
  int last;
};

// Pixel (i, j) of a w x h box lies in the ellipse when its centre does:
// ((2i+1-w)/w)^2 + ((2j+1-h)/h)^2 <= 1, kept in integers.
Span EllipseRow(int w, int h, int j) {
  const std::int64_t ww = std::int64_t{w} * w;
  const std::int64_t hh = std::int64_t{h} * h;
  const std::int64_t dy = 2 * j + 1 - h;
  const std::int64_t room = ww * hh - dy * dy * ww;
  if (room < 0) return {1, 0};
  // The leftmost inside pixel; the row is symmetric about the box's middle.
  int i = 0;
  int hi = w / 2 + (w % 2);
  while (i < hi) {
    const int mid = (i + hi) / 2;
    const std::int64_t dx = 2 * mid + 1 - w;
    if (dx * dx * hh <= room) {
      hi = mid;
    } else {
      i = mid + 1;
    }
  }
  if (i >= w) return {1, 0};
  return {i, w - 1 - i};
}

// The rows a drawing writes into.
struct Target {
  TPixel* bits;
  int width;
  int height;
};

void FillSpan(const Target& target, int y, int x1, int x2, TPixel pixel) {
  if (y < 0 || y >= target.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, target.width - 1);
  if (x1 > x2) return;
  TPixel* line = target.bits + std::ptrdiff_t(y) * target.width;
  std::fill(line + x1, line + x2 + 1, pixel);
}

// Rows of one pixel: the first is stored pixel by pixel and then copied to the others,
// several times faster than a store per pixel.
void FillBlock(TPixel* first, int width, int height, std::ptrdiff_t stride, TPixel pixel) {
  std::fill_n(first, width, pixel);
  const std::size_t rowBytes = std::size_t(width) * sizeof(TPixel);
  for (int y = 1; y < height; ++y) std::memcpy(first + y * stride, first, rowBytes);
}

// A store of 32-bit pixels of its own, width x height, with the same colours; without a
// store to copy, a new bitmap's.
std::shared_ptr<TPixelStore> NewStore(int width, int height, const TPixelStore* from = nullptr) {
  const std::size_t count = std::size_t(width) * std::size_t(height);
  auto store = std::make_shared<TPixelStore>();
  store->Pixels = std::make_unique_for_overwrite<TPixel[]>(count);
  if (!from) {
    store->Unwritten.assign(std::size_t(height), TSpan{0, width});
    store->UnwrittenBottom = height;
  } else if (from->Pixels) {
    std::memcpy(store->Pixels.get(), from->Pixels.get(), count * sizeof(TPixel));
    store->Unwritten = from->Unwritten;
    store->UnwrittenTop = from->UnwrittenTop;
    store->UnwrittenBottom = from->UnwrittenBottom;
  } else {
    std::transform(from->Indices.begin(), from->Indices.end(), store->Pixels.get(),
                   [&](std::uint8_t index) { return from->Palette[index]; });
  }
  return store;
}

// Black pixels to copy from: a copy is several times faster than a store per pixel.
constexpr int kBlackRun = 512;
constexpr std::array<TPixel, kBlackRun> kBlackRow = [] {
  std::array<TPixel, kBlackRun> row{};
  row.fill(PixelOf(clBlack));
  return row;
}();

void FillBlackRow(TPixel* row, int left, int right) {
  for (int x = left; x < right; x += kBlackRun) {
    const int count = std::min(kBlackRun, right - x);
    std::memcpy(row + x, kBlackRow.data(), std::size_t(count) * sizeof(TPixel));
  }
}

// The rows' spans once a drawing writes every pixel of `area` (within the bitmap): each
// loses what the area covers; one the area falls inside of keeps its larger side, and
// the smaller is written black.
void TakeOffSpans(TPixelStore& store, int stride, const TRect& area) {
  const int top = std::max(area.Top, store.UnwrittenTop);
  const int bottom = std::min(area.Bottom, store.UnwrittenBottom);
  for (int y = top; y < bottom; ++y) {
    TSpan& span = store.Unwritten[std::size_t(y)];
    if (span.Right <= area.Left || span.Left >= area.Right) continue;
    if (area.Left <= span.Left) {
      span.Left = std::min(area.Right, span.Right);
    } else if (area.Right >= span.Right) {
      span.Right = area.Left;
    } else {
      TPixel* row = store.Pixels.get() + std::ptrdiff_t(y) * stride;
      if (area.Left - span.Left <= span.Right - area.Right) {
        FillBlackRow(row, span.Left, area.Left);
        span.Left = area.Right;
      } else {
        FillBlackRow(row, area.Right, span.Right);
        span.Right = area.Left;
      }
    }
  }
  while (store.UnwrittenTop < store.UnwrittenBottom &&
         store.Unwritten[std::size_t(store.UnwrittenTop)].Left >=
             store.Unwritten[std::size_t(store.UnwrittenTop)].Right) {
    ++store.UnwrittenTop;
  }
  while (store.UnwrittenBottom > store.UnwrittenTop &&
         store.Unwritten[std::size_t(store.UnwrittenBottom - 1)].Left >=
             store.Unwritten[std::size_t(store.UnwrittenBottom - 1)].Right) {
    --store.UnwrittenBottom;
  }
}

// Black written where the area meets the spans, for a drawing that may leave some of
// its pixels as they are.
void WriteBlackInSpans(TPixelStore& store, int stride, const TRect& area) {
  const int top = std::max(area.Top, store.UnwrittenTop);
  const int bottom = std::min(area.Bottom, store.UnwrittenBottom);
  for (int y = top; y < bottom; ++y) {
    const TSpan& span = store.Unwritten[std::size_t(y)];
    FillBlackRow(store.Pixels.get() + std::ptrdiff_t(y) * stride, std::max(span.Left, area.Left),
                 std::min(span.Right, area.Right));
  }
}

}  // namespace

void TCanvas::Attach(TBitmap* target, std::function<void(const TRect&)> changed) {
  target_ = target;
  changed_ = std::move(changed);
}

TPixel* TCanvas::Writable(const TRect& area, TWrites writes) {
  return target_ ? target_->Writable(area, writes) : nullptr;
}

namespace {

// The standard scheme of the old desktop, by index.
constexpr TColor kClassicSystemColors[kSystemColorCount] = {
    0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000,
    0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000,
    0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF,
};

TSystemColorSource g_systemColorSource = nullptr;

}  // namespace

void SetSystemColorSource(TSystemColorSource source) {
  g_systemColorSource = source;
}

TColor ColorToRGB(TColor color) {
  if (!(color & clSystemColor)) return color;
  const int index = int(color & 0xFF);
  if (index >= kSystemColorCount) return clBlack;
  return g_systemColorSource ? g_systemColorSource(index) & 0xFFFFFF : kClassicSystemColors[index];
}

void TCanvas::Changed(const TRect& r) {
  if (changed_) changed_(Intersected(r, Rect(0, 0, target_->Width(), target_->Height())));
}

// An empty or inverted rectangle fills nothing.
void TCanvas::FillRect(const TRect& r) {
  if (Brush.Style == bsClear || r.Empty() || !target_) return;
  const int stride = target_->Width();
  const TRect bounds = Rect(0, 0, stride, target_->Height());
  const TRect area = Intersected(r, bounds);
  if (area.Empty()) return;
  const TPixel colour = PixelOf(ColorToRGB(Brush.Color));
  if (colour == PixelOf(clBlack)) {
    FillBlack(area);
  } else {
    TPixel* bits = Writable(area, TWrites::All);
    if (!bits) return;
    FillBlock(bits + std::ptrdiff_t(area.Top) * stride + area.Left, area.Width(), area.Height(),
              stride, colour);
  }
  Changed(area);
}

// Black over pixels still black as made leaves them so: a new screen-sized surface
// filled black costs no memory touched. The rest is written in blocks of rows alike,
// each row's first pixels stored and copied to the others.
void TCanvas::FillBlack(const TRect& area) {
  TPixel* bits = target_->Writable(TRect{}, TWrites::All);
  if (!bits) return;
  const TPixelStore& store = *target_->store_;
  const int stride = target_->Width();
  // The part of a row that is written: before and after its span, or all of it.
  const auto pieces = [&](int y) {
    TSpan span{0, 0};
    if (y >= store.UnwrittenTop && y < store.UnwrittenBottom)
      span = store.Unwritten[std::size_t(y)];
    const int left = std::max(span.Left, area.Left);
    const int right = std::min(span.Right, area.Right);
    if (left >= right) return std::array<TSpan, 2>{TSpan{area.Left, area.Right}, TSpan{}};
    return std::array<TSpan, 2>{TSpan{area.Left, left}, TSpan{right, area.Right}};
  };
  int y = area.Top;
  while (y < area.Bottom) {
    const std::array<TSpan, 2> first = pieces(y);
    int end = y + 1;
    while (end < area.Bottom) {
      const std::array<TSpan, 2> next = pieces(end);
      if (next[0].Left != first[0].Left || next[0].Right != first[0].Right ||
          next[1].Left != first[1].Left || next[1].Right != first[1].Right) {
        break;
      }
      ++end;
    }
    for (const TSpan& piece : first) {
      if (piece.Left >= piece.Right) continue;
      FillBlock(bits + std::ptrdiff_t(y) * stride + piece.Left, piece.Right - piece.Left, end - y,
                stride, PixelOf(clBlack));
    }
    y = end;
  }
}

// Each row's outline is what its neighbours above and below do not cover, plus its
// two end pixels; the rest of the row is the brush's.
void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!target_) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int w = x2 - x1;
  const int h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  TPixel* bits = Writable(Rect(x1, y1, x2, y2), TWrites::Some);
  if (!bits) return;
  const Target target{bits, target_->Width(), target_->Height()};
  const TPixel pen = PixelOf(ColorToRGB(Pen.Color));
  const TPixel brush = PixelOf(ColorToRGB(Brush.Color));
  const bool fill = Brush.Style != bsClear;
  // Rows outside the bitmap are skipped, but a visible row still needs its neighbours.
  const int firstRow = std::max(0, -y1 - 1);
  const int lastRow = std::min(h - 1, target.height - y1);
  if (firstRow > lastRow) return;
  Span above = firstRow > 0 ? EllipseRow(w, h, firstRow - 1) : Span{1, 0};
  Span row = EllipseRow(w, h, firstRow);
  for (int j = firstRow; j <= lastRow; ++j) {
    const Span below = j + 1 < h ? EllipseRow(w, h, j + 1) : Span{1, 0};
    if (row.first <= row.last) {
      const int innerFirst = std::max({row.first + 1, above.first, below.first});
      const int innerLast = std::min({row.last - 1, above.last, below.last});
      const bool aboveEmpty = above.first > above.last;
      const bool belowEmpty = below.first > below.last;
      if (aboveEmpty || belowEmpty || innerFirst > innerLast) {
        FillSpan(target, y1 + j, x1 + row.first, x1 + row.last, pen);
      } else {
        FillSpan(target, y1 + j, x1 + row.first, x1 + innerFirst - 1, pen);
        FillSpan(target, y1 + j, x1 + innerLast + 1, x1 + row.last, pen);
        if (fill) FillSpan(target, y1 + j, x1 + innerFirst, x1 + innerLast, brush);
      }
    }
    above = row;
    row = below;
  }
  Changed(Rect(x1, y1, x2, y2));
}

void TCanvas::Draw(int x, int y, const TBitmap& source) {
  Blit(x, y, source, Rect(0, 0, source.Width(), source.Height()));
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect) {
  Blit(dest.Left, dest.Top, source,
       Rect(sourceRect.Left, sourceRect.Top, sourceRect.Left + dest.Width(),
            sourceRect.Top + dest.Height()));
}

// The part of the source lands with its top left corner at (x, y).
void TCanvas::Blit(int x, int y, const TBitmap& source, const TRect& part) {
  if (source.Empty()) return;
  const TRect from = Intersected(part, Rect(0, 0, source.Width(), source.Height()));
  if (from.Empty()) return;
  x += from.Left - part.Left;
  y += from.Top - part.Top;
  if (!target_) return;
  const int stride = target_->Width();
  const TRect area = Intersected(Rect(x, y, x + from.Width(), y + from.Height()),
                                 Rect(0, 0, stride, target_->Height()));
  if (area.Empty()) return;
  // Black as made over black as made, copied or ANDed, changes nothing.
  const TRect read = Rect(area.Left - x + from.Left, area.Top - y + from.Top,
                          area.Right - x + from.Left, area.Bottom - y + from.Top);
  if (target_->BlackAsMade(area) && (CopyMode == cmSrcAnd || source.BlackAsMade(read))) {
    return Changed(area);
  }
  // An AND reads what it writes over.
  TPixel* bits = Writable(area, CopyMode == cmSrcAnd ? TWrites::Some : TWrites::All);
  if (!bits) return;
  // The source's black not written yet is read as black, and left unwritten there.
  const TPixelStore& store = *source.store_;
  const int fromStride = source.Width();
  // A picture still 8-bit is read a row at a time through its palette, and stays 8-bit.
  std::vector<TPixel> expanded(store.Pixels ? 0 : area.Width());
  TPixel* to = bits + std::ptrdiff_t(area.Top) * stride + area.Left;
  const std::size_t rowBytes = std::size_t(area.Width()) * sizeof(TPixel);
  const int fromLeft = area.Left - x + from.Left;
  for (int row = area.Top; row < area.Bottom; ++row, to += stride) {
    const int fromRow = row - y + from.Top;
    TSpan black{0, 0};  // of the row read, in the source's columns
    if (fromRow >= store.UnwrittenTop && fromRow < store.UnwrittenBottom) {
      const TSpan& span = store.Unwritten[std::size_t(fromRow)];
      black = {std::max(span.Left, fromLeft), std::min(span.Right, fromLeft + area.Width())};
    }
    if (black.Left <= fromLeft && black.Right >= fromLeft + area.Width()) {
      // All black: a copy of it is black, and so is an AND with it.
      FillBlackRow(to, 0, area.Width());
      continue;
    }
    const std::ptrdiff_t at = std::ptrdiff_t(fromRow) * fromStride + fromLeft;
    const TPixel* s = expanded.data();
    if (expanded.empty()) {
      s = store.Pixels.get() + at;
    } else {
      std::transform(store.Indices.begin() + at, store.Indices.begin() + at + area.Width(),
                     expanded.begin(), [&](std::uint8_t index) { return store.Palette[index]; });
    }
    if (CopyMode == cmSrcAnd) {
      for (int i = 0; i < area.Width(); ++i) to[i] &= s[i];
    } else {
      std::memcpy(to, s, rowBytes);
    }
    if (black.Left < black.Right) FillBlackRow(to, black.Left - fromLeft, black.Right - fromLeft);
  }
  Changed(area);
}

TBitmap::TBitmap() {
  canvas_.Attach(this);
}

TBitmap::TBitmap(const TBitmap& other)
    : store_(other.store_), width_(other.width_), height_(other.height_) {
  canvas_.Attach(this);
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  store_ = other.store_;
  width_ = other.width_;
  height_ = other.height_;
  return *this;
}

void TBitmap::SetWidth(int width) {
  Resize(width, Height());
}
void TBitmap::SetHeight(int height) {
  Resize(Width(), height);
}

// A resize keeps no pixels; every caller fills the bitmap next.
void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  store_.reset();
  if (width == 0 || height == 0) return;
  store_ = NewStore(width, height);
}

TBitmap TBitmap::OverPixels(int width, int height, std::shared_ptr<TPixel[]> pixels) {
  TBitmap bitmap;
  if (width <= 0 || height <= 0 || !pixels) return bitmap;
  auto store = std::make_shared<TPixelStore>();
  store->Pixels = std::move(pixels);
  store->Unwritten.assign(std::size_t(height), TSpan{0, width});
  store->UnwrittenBottom = height;
  bitmap.store_ = std::move(store);
  bitmap.width_ = width;
  bitmap.height_ = height;
  return bitmap;
}

// The first drawing gives a bitmap pixels of its own, 32-bit ones; a drawing over all of
// them need not have the old ones copied.
TPixel* TBitmap::Writable(const TRect& area, TWrites writes) {
  if (!store_) return nullptr;
  if (!store_->Pixels || store_.use_count() > 1) {
    const bool all = writes == TWrites::All && area == Rect(0, 0, width_, height_);
    store_ = NewStore(width_, height_, all ? nullptr : store_.get());
  }
  TPixelStore& store = *store_;
  const TRect part = Intersected(area, Rect(0, 0, width_, height_));
  if (!part.Empty() && part.Top < store.UnwrittenBottom && part.Bottom > store.UnwrittenTop) {
    if (writes == TWrites::Some) WriteBlackInSpans(store, width_, part);
    TakeOffSpans(store, width_, part);
  }
  return store.Pixels.get();
}

bool TBitmap::BlackAsMade(const TRect& r) const {
  if (!store_ || r.Empty() || r.Left < 0 || r.Right > width_) return false;
  if (r.Top < store_->UnwrittenTop || r.Bottom > store_->UnwrittenBottom) return false;
  for (int y = r.Top; y < r.Bottom; ++y) {
    const TSpan& span = store_->Unwritten[std::size_t(y)];
    if (r.Left < span.Left || r.Right > span.Right) return false;
  }
  return true;
}

// Writing the rows black changes no colour, so a reader may do it, even on shared rows.
void TBitmap::Settle() const {
  if (!store_ || !store_->Pixels) return;
  TPixelStore& store = *store_;
  for (int y = store.UnwrittenTop; y < store.UnwrittenBottom; ++y) {
    const TSpan& span = store.Unwritten[std::size_t(y)];
    FillBlackRow(store.Pixels.get() + std::ptrdiff_t(y) * width_, span.Left, span.Right);
  }
  store.Unwritten.clear();
  store.UnwrittenTop = store.UnwrittenBottom = 0;
}

TBitmap TBitmap::FromIndexed(int width, int height, std::vector<std::uint8_t> indices,
                             const std::vector<TPixel>& palette) {
  TBitmap bitmap;
  if (width <= 0 || height <= 0 || indices.size() != std::size_t(width) * std::size_t(height)) {
    return bitmap;
  }
  auto store = std::make_shared<TPixelStore>();
  store->Indices = std::move(indices);
  store->Palette.assign(256, PixelOf(clBlack));
  std::copy_n(palette.begin(), std::min<std::size_t>(palette.size(), 256), store->Palette.begin());
  bitmap.store_ = std::move(store);
  bitmap.width_ = width;
  bitmap.height_ = height;
  return bitmap;
}

TColor TBitmap::Pixel(int x, int y) const {
  if (!store_ || x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  if (y >= store_->UnwrittenTop && y < store_->UnwrittenBottom) {
    const TSpan& span = store_->Unwritten[std::size_t(y)];
    if (x >= span.Left && x < span.Right) return clBlack;
  }
  const std::size_t at = std::size_t(y) * std::size_t(width_) + std::size_t(x);
  return ColorOf(store_->Pixels ? store_->Pixels[at] : store_->Palette[store_->Indices[at]]);
}

TPixelRows TBitmap::Rows() const {
  Settle();
  return RowsAsTheyAre();
}

TPixelRows TBitmap::RowsAsTheyAre() const {
  TPixelRows rows;
  if (!store_) return rows;
  const auto store = store_->Pixels ? store_ : NewStore(width_, height_, store_.get());
  rows.bits_ = store->Pixels.get();
  rows.keep_ = store;
  rows.width_ = width_;
  rows.height_ = height_;
  return rows;
}

bool operator==(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty() != b.Empty()) return false;
  if (a.Empty()) return true;
  const TPixelRows ra = a.Rows();
  const TPixelRows rb = b.Rows();
  return std::equal(ra.Bits(), ra.Bits() + std::size_t(ra.Width()) * std::size_t(ra.Height()),
                    rb.Bits());
}

TIcon::TIcon(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

std::uint32_t TIcon::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}
