// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The Qt objects behind the platform's types, for the Qt backend's own files and for tests
// that drive real widgets or compare what Qt shows. Nothing outside platform/qt and the
// tests includes this.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

// A control's widget. A window's widget is the parent of its children's, which Qt deletes
// with it.
struct TNativeControl {
  QWidget* Widget;
};

// The widget behind a control, made on first need.
inline QWidget* WidgetOf(const TControl& control) {
  return control.Handle()->Widget;
}

// A copy of the bitmap's pixels.
inline QImage ToQImage(const TBitmap& bitmap) {
  const TPixelRows rows = bitmap.Rows();
  if (!rows.Bits()) return {};
  return QImage(reinterpret_cast<const uchar*>(rows.Bits()), rows.Width(), rows.Height(),
                qsizetype(rows.Width()) * qsizetype(sizeof(TPixel)), QImage::Format_RGB32)
      .copy();
}

// A copy of the icon's pixels, transparency kept.
inline QImage ToQImage(const TIcon& icon) {
  if (icon.Pixels().empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(icon.Pixels().data()), icon.Width(), icon.Height(),
                qsizetype(icon.Width()) * 4, QImage::Format_ARGB32)
      .copy();
}

// The bytes of one of the program's resources, by its name ("picture1"), or else of the
// file of that name, as it holds them; none when it cannot be read.
std::vector<std::uint8_t> ResourceBytes(const std::string& name);
