#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// The pixels of a bitmap: 32-bit rows, or an 8-bit picture's indices and palette until it
// is first drawn on. A new bitmap is black, but its rows are written black only where
// something reads them or a drawing leaves them: a drawing that writes a whole side of
// the part not yet written takes that side off it, and one that writes a block inside it
// has black written around the block, so that every pixel is written once. A tick's
// frame, where the picture lands inside a black margin, is written that way.
//
// Rows that came as zeros from the system are not written black at all: there black is
// the zero word until a reader that looks at the top byte asks for the rows, and
// `Unwritten` is only what is still black as made.
struct TPixelStore {
  std::shared_ptr<TPixel[]> Pixels;  // none while the picture is 8-bit
  TRect Unwritten;                   // black, though the rows there are not written yet
  bool ZeroBlack = false;            // black may be a zero word anywhere in the rows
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
    store->Unwritten = Rect(0, 0, width, height);
  } else if (from->Pixels) {
    std::memcpy(store->Pixels.get(), from->Pixels.get(), count * sizeof(TPixel));
    store->Unwritten = from->Unwritten;
    store->ZeroBlack = from->ZeroBlack;
  } else {
    std::transform(from->Indices.begin(), from->Indices.end(), store->Pixels.get(),
                   [&](std::uint8_t index) { return from->Palette[index]; });
  }
  return store;
}

void FillBlack(TPixel* bits, int stride, const TRect& r) {
  if (r.Empty()) return;
  FillBlock(bits + std::ptrdiff_t(r.Top) * stride + r.Left, r.Width(), r.Height(), stride,
            PixelOf(clBlack));
}

// What stays unwritten of `u` once a drawing writes every pixel of `area`, which meets
// it: `u` less a side that the area covers whole; otherwise nothing, black being written
// around the area first.
TRect WriteAround(TPixel* bits, int stride, const TRect& u, const TRect& area) {
  const bool allRows = area.Top <= u.Top && area.Bottom >= u.Bottom;
  const bool allColumns = area.Left <= u.Left && area.Right >= u.Right;
  TRect rest = u;
  if (allRows && area.Left <= u.Left) {
    rest.Left = std::min(area.Right, u.Right);
  } else if (allRows && area.Right >= u.Right) {
    rest.Right = area.Left;
  } else if (allColumns && area.Top <= u.Top) {
    rest.Top = std::min(area.Bottom, u.Bottom);
  } else if (allColumns && area.Bottom >= u.Bottom) {
    rest.Bottom = area.Top;
  } else {
    const TRect in = Intersected(u, area);
    FillBlack(bits, stride, Rect(u.Left, u.Top, u.Right, in.Top));
    FillBlack(bits, stride, Rect(u.Left, in.Bottom, u.Right, u.Bottom));
    FillBlack(bits, stride, Rect(u.Left, in.Top, in.Left, in.Bottom));
    FillBlack(bits, stride, Rect(in.Right, in.Top, u.Right, in.Bottom));
    return TRect{};
  }
  return rest.Empty() ? TRect{} : rest;
}

// The parts of `area` outside `u`: above, below, left and right of where they meet.
std::array<TRect, 4> Outside(const TRect& area, const TRect& u) {
  const TRect in = Intersected(area, u);
  if (in.Empty()) return {area, TRect{}, TRect{}, TRect{}};
  return {Rect(area.Left, area.Top, area.Right, in.Top),
          Rect(area.Left, in.Bottom, area.Right, area.Bottom),
          Rect(area.Left, in.Top, in.Left, in.Bottom),
          Rect(in.Right, in.Top, area.Right, in.Bottom)};
}

// What stays black as made of `u` once a drawing has written in `area`, where nothing
// needs writing black: the largest side of `u` that the area leaves.
TRect BlackLeft(const TRect& u, const TRect& area) {
  const TRect in = Intersected(u, area);
  if (in.Empty()) return u;
  const TRect sides[] = {
      Rect(u.Left, u.Top, u.Right, in.Top), Rect(u.Left, in.Bottom, u.Right, u.Bottom),
      Rect(u.Left, u.Top, in.Left, u.Bottom), Rect(in.Right, u.Top, u.Right, u.Bottom)};
  const auto size = [](const TRect& r) {
    return r.Empty() ? 0 : std::int64_t(r.Width()) * r.Height();
  };
  const TRect* largest =
      std::max_element(std::begin(sides), std::end(sides),
                       [&](const TRect& a, const TRect& b) { return size(a) < size(b); });
  return size(*largest) > 0 ? *largest : TRect{};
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
  const bool black = colour == PixelOf(clBlack);
  // Black over pixels still black as made leaves them so: a new screen-sized surface
  // filled black costs no memory touched (and nothing for the server to read).
  const std::array<TRect, 4> pieces =
      black ? Outside(area, target_->store_->Unwritten) : std::array<TRect, 4>{area, {}, {}, {}};
  for (const TRect& piece : pieces) {
    if (piece.Empty()) continue;
    TPixel* bits = Writable(piece, TWrites::All);
    if (!bits) return;
    // In rows that came as zeros black stays the zero word where it is written too, so
    // that a part drawn and cleared again (a resize keeps what was shown, then OnPaint
    // clears it) is black as the rest of them to every reader.
    const TPixel pixel = black && target_->store_->ZeroBlack ? 0 : colour;
    FillBlock(bits + std::ptrdiff_t(piece.Top) * stride + piece.Left, piece.Width(), piece.Height(),
              stride, pixel);
  }
  Changed(area);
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
  source.Settle();
  const TPixelStore& store = *source.store_;
  // A zero word stands for black only in rows that came as zeros.
  const TPixel opaque = store.ZeroBlack && !target_->store_->ZeroBlack ? PixelOf(clBlack) : 0;
  const int fromStride = source.Width();
  // A picture still 8-bit is read a row at a time through its palette, and stays 8-bit.
  std::vector<TPixel> expanded(store.Pixels ? 0 : area.Width());
  TPixel* to = bits + std::ptrdiff_t(area.Top) * stride + area.Left;
  const std::size_t rowBytes = std::size_t(area.Width()) * sizeof(TPixel);
  for (int row = area.Top; row < area.Bottom; ++row, to += stride) {
    const std::ptrdiff_t at =
        std::ptrdiff_t(row - y + from.Top) * fromStride + (area.Left - x + from.Left);
    const TPixel* s = expanded.data();
    if (expanded.empty()) {
      s = store.Pixels.get() + at;
    } else {
      std::transform(store.Indices.begin() + at, store.Indices.begin() + at + area.Width(),
                     expanded.begin(), [&](std::uint8_t index) { return store.Palette[index]; });
    }
    if (CopyMode == cmSrcAnd) {
      for (int i = 0; i < area.Width(); ++i) to[i] &= s[i] | opaque;
    } else if (opaque) {
      std::transform(s, s + area.Width(), to, [&](TPixel p) { return p | opaque; });
    } else {
      std::memcpy(to, s, rowBytes);
    }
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

TBitmap TBitmap::OverPixels(int width, int height, std::shared_ptr<TPixel[]> pixels,
                            TRowsHeld held) {
  TBitmap bitmap;
  if (width <= 0 || height <= 0 || !pixels) return bitmap;
  auto store = std::make_shared<TPixelStore>();
  store->Pixels = std::move(pixels);
  store->Unwritten = Rect(0, 0, width, height);
  store->ZeroBlack = held == TRowsHeld::Zeros;
  bitmap.store_ = std::move(store);
  bitmap.width_ = width;
  bitmap.height_ = height;
  return bitmap;
}

// The first drawing gives a bitmap pixels of its own, 32-bit ones; a drawing over all of
// them need not have the old ones copied.
TPixel* TBitmap::Writable(const TRect& area, TWrites writes) {
  const bool covers = writes == TWrites::All;
  if (!store_) return nullptr;
  if (!store_->Pixels || store_.use_count() > 1) {
    const bool all = covers && area == Rect(0, 0, width_, height_);
    store_ = NewStore(width_, height_, all ? nullptr : store_.get());
  }
  TPixelStore& store = *store_;
  if (store.ZeroBlack) {
    store.Unwritten = BlackLeft(store.Unwritten, area);
  } else if (!Intersected(store.Unwritten, area).Empty()) {
    if (covers) {
      store.Unwritten = WriteAround(store.Pixels.get(), width_, store.Unwritten, area);
    } else {
      Settle();
    }
  }
  return store.Pixels.get();
}

bool TBitmap::BlackAsMade(const TRect& r) const {
  if (!store_ || r.Empty()) return false;
  const TRect& u = store_->Unwritten;
  return r.Left >= u.Left && r.Top >= u.Top && r.Right <= u.Right && r.Bottom <= u.Bottom;
}

// Writing the rows black changes no colour, so a reader may do it, even on shared rows.
void TBitmap::Settle() const {
  if (!store_ || store_->ZeroBlack || store_->Unwritten.Empty()) return;
  FillBlack(store_->Pixels.get(), width_, store_->Unwritten);
  store_->Unwritten = TRect{};
}

// Every pixel drawn carries an opaque top byte already, so setting it everywhere turns
// exactly the zero words into the black they stand for.
void TBitmap::MakeOpaque() const {
  if (!store_ || !store_->ZeroBlack) return;
  TPixel* bits = store_->Pixels.get();
  std::for_each(bits, bits + std::size_t(width_) * std::size_t(height_),
                [](TPixel& p) { p |= PixelOf(clBlack); });
  store_->ZeroBlack = false;
  store_->Unwritten = TRect{};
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
  const TRect& u = store_->Unwritten;
  if (x >= u.Left && x < u.Right && y >= u.Top && y < u.Bottom) return clBlack;
  const std::size_t at = std::size_t(y) * std::size_t(width_) + std::size_t(x);
  return ColorOf(store_->Pixels ? store_->Pixels[at] : store_->Palette[store_->Indices[at]]);
}

TPixelRows TBitmap::Rows(TTopByte reader) const {
  TPixelRows rows;
  if (!store_) return rows;
  Settle();
  if (reader == TTopByte::Opaque) MakeOpaque();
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
