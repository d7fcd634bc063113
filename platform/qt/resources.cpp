// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The pictures and icons come from Qt's resources, where each file of the program's list
// is under its name without the extension, and go to the shared readers.
#include "platform/image_files.h"
#include "platform/qt/qt_handles.h"

#include <QByteArray>
#include <QFile>

std::vector<std::uint8_t> ResourceBytes(const std::string& name) {
  QFile resource(":/" + QString::fromStdString(name));
  QFile file(QString::fromStdString(name));
  QFile& source = resource.exists() ? resource : file;
  if (!source.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = source.readAll();
  return {bytes.begin(), bytes.end()};
}

TBitmap TBitmap::FromFile(const std::string& path) {
  return DecodeBitmap(ResourceBytes(path));
}

TIcon TIcon::FromFile(const std::string& path) {
  return DecodeIcon(ResourceBytes(path));
}
