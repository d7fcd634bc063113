// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The animation tick on the full-screen saver's form, as the timer runs it.
#include "saver/animation_tick.h"

#include "form_driver.h"
#include "form_fixture.h"
#include "saver/saver_start.h"
#include "scripted_random.h"
#include "setup/picture_set.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    for (int n = 1; n <= kPictureCount; ++n) {
      form_->PictureHolder(n).SetBitmap(SolidBitmap(20 + 20 * n, 20 + 20 * n, PictureColor(n)));
    }
    SetEarthPicture(*form_, 1);
    Settings.ShowSky = 0;
    Settings.Cycle = 0;
    Settings.Transparent = 0;
    form_->StartSaver();
    form_->TimerEarth.SetEnabled(false);  // the test ticks
  }
  void TearDown() override {
    Application.MainForm = nullptr;
    FormTest::TearDown();
  }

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

// Every way the window shows the surface (on Qt its backing store, which takes the
// surface's rows straight in, and a painter on any other device) shows it exactly.
TEST_F(TickTest, EveryPaintPathShowsTheSurface) {
  Settings.ShowSky = 1;
  Settings.UseColors = 1;
  form_->StartSaver();
  // StartSaver starts the timer again; a tick of its own while the driver lets the
  // pending paints run would change the surface after it was read.
  form_->TimerEarth.SetEnabled(false);
  PlaceMidScreen();
  for (int i = 0; i < 12; ++i) {
    Tick();
    driver::ProcessEvents();
  }
  const std::vector<TColor> surface = Pixels(form_->Surface());
  const std::vector<std::vector<TColor>> shown = driver::ShownSurfaces(*form_);
  ASSERT_FALSE(shown.empty());
  for (std::size_t way = 0; way < shown.size(); ++way) {
    EXPECT_TRUE(shown[way] == surface)
        << "way " << way << ": " << shown[way].size() << " of " << surface.size() << " pixels";
  }
}

TEST_F(TickTest, MinimizedTickChangesNothing) {
  Application.MainForm = form_.get();
  driver::Minimize(*form_);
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
  CycleIndex = kPictureCount;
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
