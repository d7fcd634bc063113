// The pictures and icons come from Qt's resources and go to the shared readers.
#include "platform/image_files.h"
#include "platform/qt/qt_handles.h"

#include <QByteArray>
#include <QFile>

std::vector<std::uint8_t> ResourceBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

TBitmap TBitmap::FromFile(const std::string& path) {
  return DecodeBitmap(ResourceBytes(path));
}

TIcon TIcon::FromFile(const std::string& path) {
  return DecodeIcon(ResourceBytes(path));
}
