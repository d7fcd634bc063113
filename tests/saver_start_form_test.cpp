// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Starting the saver on the form: the draws, the tick, the stars and the room the window
// keeps round the picture.
#include "saver/saver_start.h"

#include "form_fixture.h"
#include "scripted_random.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The form as EnterMode leaves it, then StartSaver again on a known picture and size.
class StartSaverTest : public FormTest {
 protected:
  // A 100 by 50 picture needs a client of at least 125 by 62.5, so 400 by 300 stays as set. The
  // asserts stop the test if it does not, since the ranges of the draws are worked out from these
  // sizes.
  void SetUp() override {
    FormTest::SetUp();
    form_ = Start("");
    form_->Earth.SetBitmap(Stripes(100, 50));
    form_->SetClientWidth(400);
    form_->SetClientHeight(300);
    ASSERT_EQ(form_->ClientWidth(), 400);
    ASSERT_EQ(form_->ClientHeight(), 300);
  }
  std::unique_ptr<Tf_ScreenSaver> form_;
};

TEST_F(StartSaverTest, SeedsFirstThenDrawsPlaceSpeedsAndDirections) {
  // None of these is a value the test expects afterwards, so each check proves that StartSaver
  // wrote the variable.
  PosX = PosY = DeltaX = DeltaY = 77;
  BounceCountdown = 2;
  MouseOrigin = {5, 6};
  // The place is drawn across, then down, from 400 - 100 = 300 and 300 - 50 = 250. Speeds and
  // directions come vertical first: 0 of 8 gives DeltaY speed 2 and 3 gives DeltaX speed 1, then 0
  // of 2 turns DeltaY to -2 and 1 leaves DeltaX at 1.
  ScriptedRandom source({17, 23, 0, 3, 0, 1});
  form_->StartSaver();
  // One seeding, made before the first draw was asked for.
  EXPECT_EQ(source.randomizedBeforeDraw, std::vector<std::size_t>{0});
  EXPECT_EQ(source.asked, (std::vector<int>{300, 250, 8, 8, 2, 2}));
  EXPECT_EQ(PosX, 17);
  EXPECT_EQ(PosY, 23);
  EXPECT_EQ(DeltaY, -2);
  EXPECT_EQ(DeltaX, 1);
  EXPECT_EQ(BounceCountdown, 0);
  EXPECT_EQ(MouseOrigin.X, -1);
  EXPECT_EQ(MouseOrigin.Y, -1);
  EXPECT_TRUE(form_->TimerEarth.Enabled());
}

TEST_F(StartSaverTest, SetsTheTickFromFast) {
  for (const bool fast : {false, true}) {
    Settings.Fast = fast;
    form_->StartSaver();
    EXPECT_EQ(form_->TimerEarth.Interval(), TimerInterval(fast));
  }
}

TEST_F(StartSaverTest, GivesAWindowItsShareOfTheStars) {
  Settings.UseMoreStars = 1;
  form_->StartSaver();
  EXPECT_EQ(StarCount, ScaledStarCount(true, 400, 300, Screen.Width(), Screen.Height()));
  // These bounds keep the comparison from passing on an unscaled 500 or on no stars.
  EXPECT_LT(StarCount, 500);
  EXPECT_GT(StarCount, 0);
}

TEST_F(StartSaverTest, CutsThePictureOnceForAll) {
  form_->StartSaver();
  const std::vector<TColor> once = Pixels(form_->Earth.Picture().Bitmap);
  EXPECT_EQ(form_->Earth.Picture().Bitmap.Pixel(0, 0), clBlack);
  // This start meets a picture that is already cut. A resize starts the saver again, so a cut that
  // took a little more each time would wear the disc away.
  form_->StartSaver();
  EXPECT_EQ(Pixels(form_->Earth.Picture().Bitmap), once);
}

class SaverStarCountTest : public FormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaverStarCountTest, FillsTheScreen) {
  TSaverSettings stored = StartDefaults();
  stored.UseMoreStars = GetParam();
  WriteSettings(stored);
  auto form = Start("/s");
  EXPECT_EQ(form->ClientWidth(), Screen.Width());
  EXPECT_EQ(StarCount, GetParam() ? 500 : 250);
  form->TimerEarth.SetEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(MoreStars, SaverStarCountTest, ::testing::Bool());

// Window mode: the client keeps room round the picture.
class ResizeTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form_ = Start("");
    form_->Earth.SetBitmap(Stripes(325, 130));
    // The form's own handler is copied before the wrapper replaces it, so the wrapper can count a
    // resize and still pass it on.
    auto resize = form_->OnResize;
    form_->OnResize = [this, resize](TObject* sender) {
      ++resizes_;
      resize(sender);
    };
  }
  std::unique_ptr<Tf_ScreenSaver> form_;
  int resizes_ = 0;
};

TEST_F(ResizeTest, GrowsTheClientToAQuarterMoreThanThePicture) {
  form_->SetClientWidth(200);
  form_->SetClientHeight(100);
  EXPECT_EQ(form_->ClientWidth(), 406);
  EXPECT_EQ(form_->ClientHeight(), 162);
}

TEST_F(ResizeTest, SettingTheSameSizeAgainRaisesNoFurtherResize) {
  form_->SetClientWidth(200);
  form_->SetClientHeight(100);
  resizes_ = 0;
  // The direct call bypasses the counting wrapper, so resizes_ counts only what setting the size
  // raises. If an equal size raised a resize, the handler would call itself without end, because
  // 406 stays short of 406.25.
  form_->FormResize(nullptr);  // 406 < 406.25 and 162 < 162.5: both set again
  EXPECT_EQ(resizes_, 0);
  EXPECT_EQ(form_->ClientWidth(), 406);
  EXPECT_EQ(form_->ClientHeight(), 162);
}

// 500 and 300 exceed 406.25 and 162.5, so the size stands. The white fill lets the black pixels,
// one in the middle and one in the last corner, prove the clearing.
TEST_F(ResizeTest, LeavesARoomyClientAloneButClearsAndRestarts) {
  form_->SetClientWidth(500);
  form_->SetClientHeight(300);
  form_->Canvas().Brush.Color = clWhite;
  form_->Canvas().FillRect(Rect(0, 0, 500, 300));
  BounceCountdown = 2;
  resizes_ = 0;
  form_->FormResize(nullptr);
  EXPECT_EQ(resizes_, 0);
  EXPECT_EQ(form_->ClientWidth(), 500);
  EXPECT_EQ(form_->ClientHeight(), 300);
  EXPECT_EQ(BounceCountdown, 0);
  EXPECT_EQ(form_->Surface().Pixel(250, 150), clBlack);
  EXPECT_EQ(form_->Surface().Pixel(499, 299), clBlack);
}

}  // namespace

namespace {

// A hosted run: the host decides the size, so a resize restarts without growing it.
TEST_F(FormTest, HostedResizeRestartsAtAnySize) {
  // 200 by 100 is smaller than the 325 by 130 picture itself, a size that window mode would have
  // grown to 406 by 162.
  auto form = Start("--root");
  form->Earth.SetBitmap(Stripes(325, 130));
  form->Canvas().Brush.Color = clWhite;
  form->Canvas().FillRect(Rect(0, 0, form->ClientWidth(), form->ClientHeight()));
  BounceCountdown = 2;
  form->SetClientWidth(200);
  form->SetClientHeight(100);
  EXPECT_EQ(form->ClientWidth(), 200);
  EXPECT_EQ(form->ClientHeight(), 100);
  EXPECT_EQ(BounceCountdown, 0);
  EXPECT_EQ(form->Surface().Pixel(199, 99), clBlack);
}

}  // namespace
