// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Colours, bitmaps, icons and the canvas, in the form library's vocabulary, on pixels of
// our own.
//
// Drawing is aliased and exact to the pixel, the way the old device context drew:
// rectangles and ellipse boxes exclude their right and bottom edges, and an ellipse
// with a pen of width 1 is outlined inside its box. The canvas writes rows straight
// into the bitmap, so small shapes such as stars cost a few stores each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// $00BBGGRR.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clTeal = 0x808000;
// A system colour is the index of one of the desktop's colours behind this flag, as on
// the old platform; ColorToRGB gives the colour it stands for at the time.
constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr int kSystemColorCount = 21;

// The colour itself, or the one a system colour stands for now: the classic desktop's,
// so the dialog looks alike everywhere, unless the backend follows a desktop's colour
// scheme (Windows: its colours, High Contrast among them).
TColor ColorToRGB(TColor color);
// For a backend: where the system colours come from from now on, by index (0 ..
// kSystemColorCount - 1); nullptr for the classic desktop's.
using TSystemColorSource = TColor (*)(int index);
void SetSystemColorSource(TSystemColorSource source);

// A bitmap's pixel: 0xFFRRGGBB, the word a 32-bit window image takes as it is (Qt's
// RGB32, an X11 ZPixmap of depth 24, a 32-bit DIB). Opaque white is all ones, so an AND
// with a black and white mask keeps or blackens a colour.
using TPixel = std::uint32_t;

constexpr TPixel PixelOf(TColor color) {
  return 0xFF000000 | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
constexpr TColor ColorOf(TPixel pixel) {
  return (pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16;
}

// Rectangle with exclusive right and bottom edges, as the canvas takes it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};
struct TSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) {
  return TRect{left, top, right, bottom};
}
// Where the two meet; empty (possibly inverted) when they do not.
inline TRect Intersected(const TRect& a, const TRect& b) {
  return Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom));
}

enum TBrushStyle { bsSolid, bsClear };

using TCopyMode = std::uint32_t;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcAnd = 0x008800C6;

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

// A solid pen one pixel wide, copying its colour: the only pen the program uses.
struct TPen {
  TColor Color = clBlack;
};

class TBitmap;

// What a drawing writes of the area it is given: every pixel, or only some of them, so
// that what is there may have to stay.
enum class TWrites { Some, All };

class TCanvas {
 public:
  TBrush Brush;
  TPen Pen;
  TCopyMode CopyMode = cmSrcCopy;

  void FillRect(const TRect& r);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Draw(int x, int y, const TBitmap& source);
  // The source's rectangle into dest, of the same size (no stretching).
  void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);

  // The bitmap drawn on, and who hears of each changed rectangle (a window repaints it).
  void Attach(TBitmap* target, std::function<void(const TRect&)> changed = {});

 private:
  TBitmap* target_ = nullptr;
  std::function<void(const TRect&)> changed_;

  TPixel* Writable(const TRect& area, TWrites writes);
  void Changed(const TRect& r);
  void FillBlack(const TRect& area);
  void Blit(int x, int y, const TBitmap& source, const TRect& part);
};

// A bitmap's pixels as 32-bit rows, top row first, Width() pixels to a row and no gap
// between rows. The view keeps the pixels it shows: drawing on the bitmap afterwards
// gives the bitmap new ones and leaves the view as it was.
class TPixelRows {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  const TPixel* Bits() const { return bits_; }
  const TPixel* Row(int y) const { return bits_ + std::ptrdiff_t(y) * width_; }

 private:
  friend class TBitmap;
  std::shared_ptr<const void> keep_;
  const TPixel* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

struct TPixelStore;

// A colour bitmap of 32-bit pixels, black when sized. Copies share pixels until one of them
// is drawn on. An 8-bit picture read from a file stays 8-bit, at a quarter of the memory,
// until it is first drawn on.
class TBitmap {
 public:
  TBitmap();
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width);
  void SetHeight(int height);
  bool Empty() const { return !store_; }

  TCanvas& Canvas() { return canvas_; }

  // A picture the program carries, by its name ("picture1"), read by the backend; empty
  // when it cannot be read. A name the program carries none of is a file's.
  static TBitmap FromFile(const std::string& path);
  // An 8-bit picture: one palette index a pixel, rows top first.
  static TBitmap FromIndexed(int width, int height, std::vector<std::uint8_t> indices,
                             const std::vector<TPixel>& palette);
  // A black bitmap on rows that someone else provides (memory a window system reads as
  // well), width x height pixels with no gap between rows, whatever they hold. They are
  // let go when no copy uses them any more; a copy that is drawn on gets rows of its own.
  static TBitmap OverPixels(int width, int height, std::shared_ptr<TPixel[]> pixels);

  TColor Pixel(int x, int y) const;
  // For a picture still 8-bit the rows are a 32-bit copy; the bitmap stays as it is.
  TPixelRows Rows() const;
  // The rows without the black not written yet: where the bitmap is still black as made
  // they hold what they held when it was made. For whoever gave it its rows.
  TPixelRows RowsAsTheyAre() const;
  // True when both draw on the same pixels (a copy not drawn on since).
  bool SharesPixels(const TBitmap& other) const { return store_ == other.store_; }
  // True when all of the part is black that nothing has written since the bitmap was
  // made: rows over others' memory still hold there what they held then.
  bool BlackAsMade(const TRect& r) const;

  // The same size and the same colour in every pixel.
  friend bool operator==(const TBitmap& a, const TBitmap& b);

 private:
  friend class TCanvas;
  std::shared_ptr<TPixelStore> store_;  // none until both sides are positive
  int width_ = 0;
  int height_ = 0;
  TCanvas canvas_;

  void Resize(int width, int height);
  // The pixels to draw on, for a drawing within `area` that writes all of it or some.
  TPixel* Writable(const TRect& area, TWrites writes);
  void Settle() const;
};

// An icon with its transparency: 32 x 32 for every icon the program carries. Its pixels
// are 0xAARRGGBB words, rows top first; a transparent pixel is all zero.
class TIcon {
 public:
  // An icon the program carries, by its name ("icon1", "mainicon"), read by the backend;
  // empty when it cannot be read. A name the program carries none of is a file's.
  static TIcon FromFile(const std::string& path);
  TIcon() = default;
  TIcon(int width, int height, std::vector<std::uint32_t> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t Pixel(int x, int y) const;
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  friend bool operator==(const TIcon&, const TIcon&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};
