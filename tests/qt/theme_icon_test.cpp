// The icons the desktop's theme gets: the program's own icon at 32 x 32, and at the larger
// sizes the disc-cut picture in a blue ring, each as large as its folder says.
#include "platform/controls.h"
#include "platform/qt/qt_handles.h"
#include "setup/minimized_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

namespace {

QImage ThemeIcon(int size) {
  const QString path =
      QString(KESTRAVA_SOURCE_DIR "/resources/icons/hicolor/%1x%1/apps/kestrava.png").arg(size);
  return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

TEST(ThemeIconTest, ThirtyTwoIsTheMainIcon) {
  const QImage theme = ThemeIcon(32);
  const QImage main = ToQImage(TIcon::FromFile(kMainIconFile));
  ASSERT_EQ(theme.size(), QSize(32, 32));
  ASSERT_EQ(main.size(), QSize(32, 32));
  int wrong = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb a = theme.pixel(x, y), b = main.pixel(x, y);
      if (qAlpha(a) != qAlpha(b) || (qAlpha(a) != 0 && a != b)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

class LargeThemeIconTest : public ::testing::TestWithParam<int> {};

TEST_P(LargeThemeIconTest, PictureInABlueRingOnTransparency) {
  const int size = GetParam();
  const QImage icon = ThemeIcon(size);
  ASSERT_EQ(icon.size(), QSize(size, size));
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
    EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
  // Just inside the ring's outer edge, at the top: opaque blue.
  const QRgb ring = icon.pixel(size / 2, size / 32 + size / 28 + 1);
  EXPECT_EQ(ring, qRgba(0, 0, 255, 255));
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

INSTANTIATE_TEST_SUITE_P(Sizes, LargeThemeIconTest, ::testing::Values(48, 64, 128, 256));

}  // namespace
