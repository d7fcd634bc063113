// Colours, bitmaps and the canvas, in the form library's vocabulary, over QImage.
//
// Drawing is aliased and exact to the pixel, the way the old device context drew:
// rectangles and ellipse boxes exclude their right and bottom edges, and an ellipse
// with a pen of width 1 is outlined inside its box. The canvas writes scanlines
// straight into the image, so small shapes such as stars cost a few stores each.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>

// $00BBGGRR.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clTeal = 0x808000;
// The system colours of a classic desktop, fixed so the dialog looks alike everywhere.
constexpr TColor clBtnFace = 0xC0C0C0;
constexpr TColor clWindowText = 0x000000;

// Rectangle with exclusive right and bottom edges, as the canvas takes it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};
inline TRect Rect(int left, int top, int right, int bottom) {
  return TRect{left, top, right, bottom};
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

class TCanvas {
 public:
  TBrush Brush;
  TPen Pen;
  TCopyMode CopyMode = cmSrcCopy;

  void FillRect(const TRect& r);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Draw(int x, int y, const TBitmap& source);

  // The image drawn on, and who hears of each changed rectangle (a window repaints it).
  void Attach(QImage* target, std::function<void(const QRect&)> changed = {});

 private:
  QImage* target_ = nullptr;
  std::function<void(const QRect&)> changed_;

  bool Writable();
  void Changed(const QRect& r);
};

// A colour bitmap: 32 bits a pixel, white all ones, so an AND with a mask keeps colours.
// Copies share pixels until one of them is drawn on. An 8-bit picture read from a file
// stays 8-bit, at a quarter of the memory, until it is first drawn on.
class TBitmap {
 public:
  TBitmap();
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width);
  void SetHeight(int height);
  bool Empty() const { return image_.isNull(); }

  TCanvas& Canvas() { return canvas_; }

  // A bitmap read from a BMP (or any image Qt reads); empty when it cannot be read.
  static TBitmap FromFile(const QString& path);
  static TBitmap FromImage(const QImage& image);

  TColor Pixel(int x, int y) const;
  const QImage& Image() const { return image_; }

 private:
  QImage image_;  // null until both sides are positive
  int width_ = 0;
  int height_ = 0;
  TCanvas canvas_;

  void Resize(int width, int height);
};

QRgb ToQRgb(TColor color);
TColor FromQRgb(QRgb rgb);
