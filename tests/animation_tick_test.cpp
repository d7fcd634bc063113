#include "saver/animation_tick.h"

#include "form_fixture.h"
#include "platform/qt/qt_handles.h"
#include "saver/saver_start.h"
#include "scripted_random.h"
#include "setup/picture_set.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace {

struct BounceCase {
  const char* name;
  int pos;  // after this tick's step
  int pictureSide, clientSide;
  int draw;  // the speed's Random(8)
  int expectedPos, expectedDelta;
  bool bounced;
};

class BounceTest : public ::testing::TestWithParam<BounceCase> {};

TEST_P(BounceTest, TurnsAtTheEdges) {
  const BounceCase& c = GetParam();
  ScriptedRandom source({c.draw});
  std::int16_t pos = static_cast<std::int16_t>(c.pos);
  std::int16_t delta = 1;
  EXPECT_EQ(BounceOffEdges(pos, delta, c.pictureSide, c.clientSide), c.bounced);
  EXPECT_EQ(pos, c.expectedPos);
  EXPECT_EQ(delta, c.bounced ? c.expectedDelta : 1);
  // One speed drawn per bounce; a tick tests only one of the two edges.
  EXPECT_EQ(source.asked, c.bounced ? std::vector<int>{8} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BounceTest,
    ::testing::Values(BounceCase{"TopLandsOneInside", -1, 50, 100, 3, 1, 1, true},
                      BounceCase{"TopLandsTwoInside", -2, 50, 100, 0, 2, 2, true},
                      BounceCase{"TopAtZeroIsInside", 0, 50, 100, 0, 0, 1, false},
                      BounceCase{"BottomLandsFlush", 51, 50, 100, 5, 50, -1, true},
                      BounceCase{"BottomFastLandsFlush", 52, 50, 100, 0, 50, -2, true},
                      BounceCase{"FlushWithBottomIsInside", 50, 50, 100, 0, 50, 1, false},
                      BounceCase{"AsHighAsTheClient", 1, 100, 100, 1, 0, -1, true},
                      BounceCase{"HigherThanClientFromAbove", -5, 120, 100, 1, 1, 1, true},
                      BounceCase{"HigherThanClientFromBelow", 2, 120, 100, 1, -20, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct EveryTickCase {
  int pictureSide, clientSide;
};

class EveryTickBounceTest : public ::testing::TestWithParam<EveryTickCase> {};

// The picture never fits, so every move leaves the area: one tick lands at the top
// rule's 1 or 2, the next at the bottom rule's CH - H.
TEST_P(EveryTickBounceTest, AlternatesBetweenTheEdges) {
  const auto [picture, client] = GetParam();
  ReplayedRandom seeded(5);
  std::int16_t pos = 0;
  std::int16_t delta = 1;
  for (int tick = 0; tick < 20; ++tick) {
    pos += delta;
    ASSERT_TRUE(BounceOffEdges(pos, delta, picture, client)) << tick;
    if (tick % 2 == 0) {
      EXPECT_EQ(pos, client - picture) << tick;
      EXPECT_LT(delta, 0);
    } else {
      EXPECT_TRUE(pos == 1 || pos == 2) << tick;
      EXPECT_EQ(pos, delta);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryTickBounceTest,
                         ::testing::Values(EveryTickCase{100, 100}, EveryTickCase{120, 100},
                                           EveryTickCase{185, 150}));

struct FrameCase {
  int oldX, oldY, newX, newY, w, h;
  TFrameRect expected;
};

class FrameRectTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameRectTest, CoversBothPlacesWithTheMargin) {
  const FrameCase& c = GetParam();
  const TFrameRect r = FrameRectFor(c.oldX, c.oldY, c.newX, c.newY, c.w, c.h);
  EXPECT_EQ(r.Left, c.expected.Left);
  EXPECT_EQ(r.Top, c.expected.Top);
  EXPECT_EQ(r.Right, c.expected.Right);
  EXPECT_EQ(r.Bottom, c.expected.Bottom);
  // 8 free pixels left and above, 9 right and below, both ends inclusive.
  EXPECT_EQ(r.Width(), std::abs(c.newX - c.oldX) + c.w + 17);
  EXPECT_EQ(r.Height(), std::abs(c.newY - c.oldY) + c.h + 17);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FrameRectTest,
    ::testing::Values(FrameCase{10, 20, 12, 18, 50, 40, {2, 10, 70, 68}},
                      FrameCase{12, 18, 10, 20, 50, 40, {2, 10, 70, 68}},
                      FrameCase{0, 0, 1, 2, 325, 185, {-8, -8, 334, 195}},
                      FrameCase{1595, 895, 1595, 895, 325, 185, {1587, 887, 1928, 1088}}));

struct CountdownCase {
  int before;
  bool bounced;
  bool sceneChange;
  int after;  // before the scene change sets it anew
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, FollowsTheTable) {
  const CountdownCase& c = GetParam();
  std::int16_t countdown = static_cast<std::int16_t>(c.before);
  EXPECT_EQ(CountDownToSceneChange(countdown, c.bounced), c.sceneChange);
  EXPECT_EQ(countdown, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CountdownTest,
    ::testing::Values(CountdownCase{0, false, true, 0}, CountdownCase{0, true, true, 0},
                      CountdownCase{1, false, false, 1}, CountdownCase{1, true, false, 0},
                      CountdownCase{2, false, false, 2}, CountdownCase{2, true, false, 1}));

TEST(CycleIndexTest, RunsThroughEveryPictureAndRoundAgain) {
  std::int16_t index = 1;
  std::vector<int> seen;
  for (int i = 0; i < kPictureCount + 2; ++i) {
    seen.push_back(index = NextCycleIndex(index, kPictureCount));
  }
  std::vector<int> expected;
  for (int n = 2; n <= kPictureCount; ++n) expected.push_back(n);
  expected.insert(expected.end(), {1, 2, 3});
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(kPictureCount, 7);
}

TEST(FrameBitmapTest, IsTheFrameRectsSizeAllBlack) {
  const TFrameRect frame{-8, 100, 336, 294};
  TBitmap bitmap;
  MakeBlackFrame(bitmap, frame);
  ASSERT_EQ(bitmap.Width(), 345);
  ASSERT_EQ(bitmap.Height(), 195);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) ASSERT_EQ(bitmap.Pixel(x, y), clBlack);
  }
}

TColor PictureColor(int n) {
  return TColor(0x203040 + 0x101010 * n);
}

// The full-screen saver on synthetic pictures: picture n is a square of its own colour,
// 20 + 20 n pixels across.
class TickTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form_ = Start("/s");
    for (int n = 1; n <= 7; ++n) {
      form_->PictureHolder(n).SetBitmap(SolidBitmap(20 + 20 * n, 20 + 20 * n, PictureColor(n)));
    }
    SetEarthPicture(*form_, 1);
    Settings.ShowSky = 0;
    Settings.Cycle = 0;
    Settings.Transparent = 0;
    form_->StartSaver();
    form_->TimerEarth.SetEnabled(false);  // the test ticks
  }
  void TearDown() override { Application.MainForm = nullptr; }

  // The picture well inside the client, moving down and right by one.
  void PlaceMidScreen() {
    PosX = 300;
    PosY = 200;
    DeltaX = DeltaY = 1;
  }
  void Tick() { form_->TimerEarthTimer(nullptr); }
  TColor SurfaceAt(int x, int y) const { return form_->Surface().Pixel(x, y); }

  std::unique_ptr<Tf_ScreenSaver> form_;
  ReplayedRandom seeded_{11};
};

// Nothing of the trail stays behind: the surface shows the cut picture where it stands
// and black everywhere else.
TEST_F(TickTest, AFewTicksLeaveOnlyThePictureOnBlack) {
  for (int i = 0; i < 6; ++i) Tick();
  const TBitmap& picture = form_->Earth.Picture().Bitmap;
  const TBitmap& surface = form_->Surface();
  ASSERT_EQ(surface.Width(), Screen.Width());
  int lit = 0;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) == clBlack) continue;
      ++lit;
      ASSERT_EQ(surface.Pixel(x, y), picture.Pixel(x - PosX, y - PosY)) << x << "," << y;
    }
  }
  int inPicture = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) inPicture += picture.Pixel(x, y) != clBlack;
  }
  EXPECT_GT(inPicture, 0);
  EXPECT_EQ(lit, inPicture);
  EXPECT_EQ(SurfaceAt(PosX + 20, PosY + 20), PictureColor(1));
}

// The window's backing store takes the surface's rows straight in; any other paint device
// (here a grab into a pixmap) goes through a painter. Both show the surface exactly.
TEST_F(TickTest, BothPaintPathsShowTheSurface) {
  Settings.ShowSky = 1;
  Settings.UseColors = 1;
  form_->StartSaver();
  PlaceMidScreen();
  for (int i = 0; i < 12; ++i) {
    Tick();
    QCoreApplication::processEvents();
  }
  QWidget* window = WidgetOf(*form_);
  const QImage surface = ToQImage(form_->Surface());
  const QImage shown =
      window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, surface);
  EXPECT_EQ(painted, surface);
}

TEST_F(TickTest, MinimizedTickChangesNothing) {
  Application.MainForm = form_.get();
  WidgetOf(*form_)->showMinimized();
  ASSERT_TRUE(Application.IsIconic());
  const std::vector<TColor> before = Pixels(form_->Surface());
  const std::int16_t x = PosX, y = PosY, countdown = BounceCountdown;
  Tick();
  EXPECT_EQ(PosX, x);
  EXPECT_EQ(PosY, y);
  EXPECT_EQ(BounceCountdown, countdown);
  EXPECT_EQ(Pixels(form_->Surface()), before);
}

TEST_F(TickTest, OnlyASceneChangeClearsTheWholeClient) {
  PlaceMidScreen();
  Tick();  // the scene change StartSaver asked for
  form_->Canvas().Brush.Color = clWhite;
  form_->Canvas().FillRect(Rect(700, 500, 710, 510));
  ASSERT_EQ(BounceCountdown, 2);
  Tick();
  EXPECT_EQ(SurfaceAt(705, 505), clWhite);
  BounceCountdown = 0;
  Tick();
  EXPECT_EQ(SurfaceAt(705, 505), clBlack);
  EXPECT_EQ(BounceCountdown, 2);
}

TEST_F(TickTest, CyclingSwitchesToTheNextPictureCutAndLeavesTheSourceWhole) {
  Settings.Cycle = 1;
  CycleIndex = 7;
  PlaceMidScreen();
  Tick();
  EXPECT_EQ(CycleIndex, 1);
  BounceCountdown = 0;
  Tick();
  EXPECT_EQ(CycleIndex, 2);
  EXPECT_EQ(form_->Earth.Width(), 60);
  EXPECT_EQ(form_->Earth.Picture().Bitmap.Pixel(0, 0), clBlack);
  EXPECT_EQ(form_->PictureHolder(2).Picture().Bitmap.Pixel(0, 0), PictureColor(2));
}

// The tick that switches to a bigger picture still redraws only the old picture's
// frame; the next tick shows the new one whole.
TEST_F(TickTest, ASwitchToABiggerPictureShowsWholeOneTickLater) {
  Settings.Cycle = 1;
  CycleIndex = 2;  // picture 1 (40 across) gives way to picture 3 (80 across)
  PlaceMidScreen();
  Tick();
  ASSERT_EQ(form_->Earth.Width(), 80);
  // The old frame ends at column 301 + 40 + 8; the new disc reaches on to 380.
  EXPECT_EQ(SurfaceAt(320, 230), PictureColor(3));
  EXPECT_EQ(SurfaceAt(349, 241), PictureColor(3));
  EXPECT_EQ(SurfaceAt(350, 241), clBlack);
  EXPECT_EQ(SurfaceAt(365, 241), clBlack);
  Tick();
  EXPECT_EQ(SurfaceAt(366, 242), PictureColor(3));
}

// A picture as high as the client bounces every tick, so every third tick is a scene
// change.
TEST_F(TickTest, BouncingEveryTickChangesTheSceneEveryThirdTick) {
  form_->Earth.SetBitmap(SolidBitmap(100, form_->ClientHeight(), clWhite));
  form_->StartSaver();
  std::vector<int> countdowns;
  for (int i = 0; i < 7; ++i) {
    Tick();
    countdowns.push_back(BounceCountdown);
  }
  EXPECT_EQ(countdowns, (std::vector<int>{2, 1, 0, 2, 1, 0, 2}));
}

// The scene change makes the stars first; only then do some twinkle.
TEST_F(TickTest, FirstTickMakesTheStarsBeforeTheyTwinkle) {
  Settings.ShowSky = 1;
  Settings.UseColors = 0;
  StarCount = 2;
  PlaceMidScreen();
  const int w = form_->ClientWidth();
  const int h = form_->ClientHeight();
  {
    ScriptedRandom source({10, 20, 1, 0, 0, 30, 40, 1, 1, 1});
    Tick();
    EXPECT_EQ(source.asked, (std::vector<int>{w, h, 40, 2, 2, w, h, 40, 2, 2, 0}));
  }
  EXPECT_EQ(Stars[0].Left, 10);
  EXPECT_EQ(Stars[1].Top, 40);
  ScriptedRandom source;
  Tick();
  EXPECT_EQ(source.asked, std::vector<int>{0});  // no scene change, no bounce: twinkles only
}

// Whatever a tick draws lies in the picture or in some star's box.
TEST_F(TickTest, StarsLandInTheirOwnPlaces) {
  Settings.ShowSky = 1;
  Settings.UseMoreStars = 1;
  Settings.Transparent = 1;
  form_->StartSaver();
  form_->TimerEarth.SetEnabled(false);
  for (int i = 0; i < 30; ++i) Tick();
  const TBitmap& surface = form_->Surface();
  int starPixels = 0;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) == clBlack) continue;
      const bool inPicture = x >= PosX && x < PosX + form_->Earth.Width() && y >= PosY &&
                             y < PosY + form_->Earth.Height();
      if (inPicture) continue;
      bool inStar = false;
      for (int i = 0; i < StarCount && !inStar; ++i) {
        const TStar& s = Stars[i];
        inStar = x >= s.Left && x < s.Right && y >= s.Top && y < s.Bottom &&
                 surface.Pixel(x, y) == s.Color;
      }
      ASSERT_TRUE(inStar) << x << "," << y;
      ++starPixels;
    }
  }
  EXPECT_GT(starPixels, 0);
}

}  // namespace
