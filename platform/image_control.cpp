// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The image holder needs no widget, so it is the same for every backend.
#include "platform/controls.h"

TImage::TImage(int left, int top, int width, int height)
    : left_(left), top_(top), width_(width), height_(height) {}

void TImage::SetBitmap(const TBitmap& bitmap) {
  picture_.Bitmap = bitmap;
  picture_.Icon = TIcon();
  Fit(bitmap.Width(), bitmap.Height());
}

void TImage::SetIcon(const TIcon& icon) {
  picture_.Icon = icon;
  picture_.Bitmap = TBitmap();
  Fit(icon.Width(), icon.Height());
}

void TImage::Fit(int width, int height) {
  if (!AutoSize || width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
}
