#include "platform/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

void FillSpan(QImage& image, int y, int x1, int x2, QRgb rgb) {
  if (y < 0 || y >= image.height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, image.width() - 1);
  if (x1 > x2) return;
  auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
  std::fill(line + x1, line + x2 + 1, rgb);
}

}  // namespace

QRgb ToQRgb(TColor color) {
  return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQRgb(QRgb rgb) {
  return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

void TCanvas::Attach(QImage* target, std::function<void(const QRect&)> changed) {
  target_ = target;
  changed_ = std::move(changed);
}

// A picture read from an 8-bit file is kept so until it is first drawn on.
bool TCanvas::Writable() {
  if (!target_ || target_->isNull()) return false;
  if (target_->format() != QImage::Format_RGB32) {
    *target_ = target_->convertToFormat(QImage::Format_RGB32);
  }
  return true;
}

void TCanvas::Changed(const QRect& r) {
  if (changed_) changed_(r.intersected(target_->rect()));
}

// One row is filled and then copied to the others: the block copy is several times
// faster than a store per pixel. An empty or inverted rectangle fills nothing.
void TCanvas::FillRect(const TRect& r) {
  if (Brush.Style == bsClear || r.Right <= r.Left || r.Bottom <= r.Top) return;
  if (!Writable()) return;
  const QRect area =
      QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)).intersected(target_->rect());
  if (area.isEmpty()) return;
  uchar* bits = target_->bits();
  const qsizetype stride = target_->bytesPerLine();
  const std::size_t rowBytes = std::size_t(area.width()) * sizeof(QRgb);
  uchar* first = bits + area.top() * stride + area.left() * qsizetype(sizeof(QRgb));
  std::fill_n(reinterpret_cast<QRgb*>(first), area.width(), ToQRgb(Brush.Color));
  for (int y = 1; y < area.height(); ++y) std::memcpy(first + y * stride, first, rowBytes);
  Changed(area);
}

// Each row's outline is what its neighbours above and below do not cover, plus its
// two end pixels; the rest of the row is the brush's.
void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!Writable()) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int w = x2 - x1;
  const int h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  const QRgb pen = ToQRgb(Pen.Color);
  const QRgb brush = ToQRgb(Brush.Color);
  const bool fill = Brush.Style != bsClear;
  // Rows outside the image are skipped, but a visible row still needs its neighbours.
  const int firstRow = std::max(0, -y1 - 1);
  const int lastRow = std::min(h - 1, target_->height() - y1);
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
        FillSpan(*target_, y1 + j, x1 + row.first, x1 + row.last, pen);
      } else {
        FillSpan(*target_, y1 + j, x1 + row.first, x1 + innerFirst - 1, pen);
        FillSpan(*target_, y1 + j, x1 + innerLast + 1, x1 + row.last, pen);
        if (fill) FillSpan(*target_, y1 + j, x1 + innerFirst, x1 + innerLast, brush);
      }
    }
    above = row;
    row = below;
  }
  Changed(QRect(x1, y1, w, h));
}

void TCanvas::Draw(int x, int y, const TBitmap& source) {
  if (source.Empty() || !Writable()) return;
  // A picture still 8-bit is read through a 32-bit copy, the source left as it is.
  QImage converted;
  if (source.Image().format() != QImage::Format_RGB32) {
    converted = source.Image().convertToFormat(QImage::Format_RGB32);
  }
  const QImage& src = converted.isNull() ? source.Image() : converted;
  const QRect area = QRect(x, y, src.width(), src.height()).intersected(target_->rect());
  if (area.isEmpty()) return;
  // The row pointers are taken once: each scanLine call checks for sharing anew.
  const qsizetype srcStride = src.bytesPerLine();
  const qsizetype dstStride = target_->bytesPerLine();
  const uchar* from =
      src.constBits() + (area.top() - y) * srcStride + (area.left() - x) * qsizetype(sizeof(QRgb));
  uchar* to = target_->bits() + area.top() * dstStride + area.left() * qsizetype(sizeof(QRgb));
  const std::size_t rowBytes = std::size_t(area.width()) * sizeof(QRgb);
  for (int row = 0; row < area.height(); ++row, from += srcStride, to += dstStride) {
    if (CopyMode == cmSrcAnd) {
      const auto* s = reinterpret_cast<const QRgb*>(from);
      auto* d = reinterpret_cast<QRgb*>(to);
      for (int i = 0; i < area.width(); ++i) d[i] &= s[i];
    } else {
      std::memcpy(to, from, rowBytes);
    }
  }
  Changed(area);
}

TBitmap::TBitmap() {
  canvas_.Attach(&image_);
}

TBitmap::TBitmap(const TBitmap& other)
    : image_(other.image_), width_(other.width_), height_(other.height_) {
  canvas_.Attach(&image_);
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  image_ = other.image_;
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
  if (width == 0 || height == 0) {
    image_ = QImage();
    return;
  }
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(Qt::black);
}

TBitmap TBitmap::FromFile(const QString& path) {
  QImage image(path);
  return FromImage(image);
}

TBitmap TBitmap::FromImage(const QImage& image) {
  TBitmap bitmap;
  if (image.isNull()) return bitmap;
  const bool keep = image.format() == QImage::Format_Indexed8;
  bitmap.image_ = keep ? image : image.convertToFormat(QImage::Format_RGB32);
  bitmap.width_ = image.width();
  bitmap.height_ = image.height();
  return bitmap;
}

TColor TBitmap::Pixel(int x, int y) const {
  if (!image_.valid(x, y)) return clBlack;
  return FromQRgb(image_.pixel(x, y));
}
