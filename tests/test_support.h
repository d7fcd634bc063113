// Small helpers the tests share: resource bytes read as the file holds them, and
// bitmaps of one colour.
#pragma once

#include "platform/graphics.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>

inline QByteArray ResourceBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Little-endian fields at a byte offset.
inline std::uint32_t U32(const QByteArray& b, int at) {
  std::uint32_t v;
  std::memcpy(&v, b.constData() + at, 4);
  return v;
}
inline std::uint16_t U16(const QByteArray& b, int at) {
  std::uint16_t v;
  std::memcpy(&v, b.constData() + at, 2);
  return v;
}
inline std::uint8_t U8(const QByteArray& b, int at) {
  return std::uint8_t(b[at]);
}

inline TBitmap SolidBitmap(int w, int h, TColor color) {
  TBitmap bitmap;
  bitmap.SetWidth(w);
  bitmap.SetHeight(h);
  bitmap.Canvas().Brush.Color = color;
  bitmap.Canvas().FillRect(Rect(0, 0, w, h));
  return bitmap;
}
