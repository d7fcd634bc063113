// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The icons the desktop's theme gets: at every size, down to a panel's 16 x 16, the
// disc-cut picture in a blue ring, each as large as its folder says.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>

namespace {

QImage ThemeIcon(int size) {
  const QString path =
      QString(KESTRAVA_SOURCE_DIR "/resources/icons/hicolor/%1x%1/apps/kestrava.png").arg(size);
  return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

class ThemeIconTest : public ::testing::TestWithParam<int> {};

TEST_P(ThemeIconTest, PictureInABlueRingOnTransparency) {
  const int size = GetParam();
  const QImage icon = ThemeIcon(size);
  ASSERT_EQ(icon.size(), QSize(size, size));
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
    EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
  // Just inside the ring's outer edge, at the top: opaque blue, which at the smallest sizes
  // shares its pixel with the picture's edge.
  const QRgb ring = icon.pixel(size / 2, size / 32 + size / 28 + 1);
  if (size >= 48) {
    EXPECT_EQ(ring, qRgba(0, 0, 255, 255));
  } else {
    EXPECT_EQ(qAlpha(ring), 255);
    EXPECT_GT(qBlue(ring), 2 * std::max(qRed(ring), qGreen(ring)));
  }
  // Inside it the picture, which is no single colour.
  const QRgb middle = icon.pixel(size / 2, size / 2);
  EXPECT_EQ(qAlpha(middle), 255);
  EXPECT_NE(middle, qRgba(0, 0, 255, 255));
  int colours = 0;
  QRgb last = 0;
  for (int x = size / 4; x < 3 * size / 4; ++x) {
    if (icon.pixel(x, size / 2) != last) ++colours;
    last = icon.pixel(x, size / 2);
  }
  EXPECT_GT(colours, size / 8);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIconTest, ::testing::Values(16, 24, 32, 48, 64, 128, 256));

}  // namespace
