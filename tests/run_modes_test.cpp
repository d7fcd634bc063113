// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Each run mode as the user meets it: what it shows, where, and what ends or changes it.
#include "form_driver.h"
#include "form_fixture.h"
#include "saver/saver_start.h"

#include <cstdio>

namespace {

// What each mode shows once it has been entered.
struct ModeLook {
  const char* cmdLine;
  TRunMode mode;
  TFormBorderStyle border;
  TFormStyle stacking;
  const char* caption;
  TCursor cursor;
  bool panel;
  bool animation;
  friend void PrintTo(const ModeLook& m, std::ostream* os) { *os << '"' << m.cmdLine << '"'; }
};

// The first argument is compared exactly, but Windows itself starts a saver with "/S".
#ifdef _WIN32
const ModeLook kCapitalS{"/S",   rmSaver, bsNone, fsStayOnTop, "Kestrava Screen Saver",
                         crNone, false,   true};
#else
const ModeLook kCapitalS{"/S", rmWindow, bsSizeable, fsNormal, "Kestrava", crDefault, false, true};
#endif

class ModeLookTest : public FormTest, public ::testing::WithParamInterface<ModeLook> {};

TEST_P(ModeLookTest, ShowsWhatTheModeAsks) {
  const ModeLook& m = GetParam();
  auto form = Start(m.cmdLine);
  EXPECT_EQ(RunMode, m.mode);
  EXPECT_EQ(form->BorderStyle(), m.border);
  EXPECT_EQ(form->FormStyle(), m.stacking);
  EXPECT_EQ(form->Caption(), m.caption);
  EXPECT_EQ(form->Cursor(), m.cursor);
  EXPECT_EQ(form->BackPanel.Visible(), m.panel);
  // In the animated modes the button and Earth go with the hidden panel.
  if (m.panel) {
    EXPECT_FALSE(form->SaveButton.Visible());
    EXPECT_FALSE(form->Earth.Visible);
  }
  EXPECT_EQ(form->TimerEarth.Enabled(), m.animation);
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(driver::Shows(*form));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeLookTest,
    ::testing::Values(
        ModeLook{"/c", rmSetup, bsDialog, fsNormal, "Kestrava Screen Saver", crDefault, true,
                 false},
        ModeLook{"/s", rmSaver, bsNone, fsStayOnTop, "Kestrava Screen Saver", crNone, false, true},
        ModeLook{"", rmWindow, bsSizeable, fsNormal, "Kestrava", crDefault, false, true}, kCapitalS,
        // The host keeps the pointer and the stacking.
        ModeLook{"--root", rmHosted, bsNone, fsNormal, "Kestrava Screen Saver", crDefault, false,
                 true}));

using RunModesTest = FormTest;

TEST_F(RunModesTest, DialogHasItsDesignClientAreaCentred) {
  auto form = Start("/c");
  EXPECT_EQ(form->ClientWidth(), 326);
  EXPECT_EQ(form->ClientHeight(), 369);
  // Centred to within the frame, which the window system tells only once it is shown.
  EXPECT_NEAR(form->Left(), (Screen.Width() - form->Width()) / 2, form->Width() - 326);
  EXPECT_NEAR(form->Top(), (Screen.Height() - form->Height()) / 2, form->Height() - 369);
}

TEST_F(RunModesTest, SaverCoversTheScreen) {
  auto form = Start("/s");
  EXPECT_EQ(form->Left(), 0);
  EXPECT_EQ(form->Top(), 0);
  EXPECT_EQ(form->ClientWidth(), Screen.Width());
  EXPECT_EQ(form->ClientHeight(), Screen.Height());
}

TEST_F(RunModesTest, WindowStartsWhereTheFileSays) {
  TSaverSettings stored = StartDefaults();
  stored.WindowLeft = 30;
  stored.WindowTop = 40;
  stored.WindowClientWidth = 400;
  stored.WindowClientHeight = 420;
  WriteSettings(stored);
  auto form = Start("");
  EXPECT_EQ(form->Left(), 30);
  EXPECT_EQ(form->Top(), 40);
  EXPECT_EQ(form->ClientWidth(), 400);
  EXPECT_EQ(form->ClientHeight(), 420);
}

// A stored place is used as it is, so the window may start partly off the screen, while
// its title bar can be grabbed; where no part of it could be (off every monitor, or above
// the top), the window comes just far enough onto the screen to show all of its title bar.
// The file keeps what it held until the window mode saves.
TEST_F(RunModesTest, WindowKeepsItsPlaceUnlessItsTitleBarIsOutOfReach) {
  const int sw = Screen.Width();
  const int sh = Screen.Height();
  const struct {
    int left, top;
    bool kept;
  } places[] = {
      {32767, 32767, false}, {-32768, -32768, false}, {sw + 5, 40, false},      {40, -500, false},
      {-1000, -1000, false}, {-50, -50, false},       {sw - 10, sh - 10, true}, {-50, 100, true},
      {120, sh - 100, true}, {30, 40, true}};
  if (driver::BackendName() == std::string("win32")) {
    GTEST_SKIP() << "under Wine the X window manager moves a new frame that leaves the screen "
                    "some time after the Win32 backend has placed it (without one it passes)";
  }
  for (const auto& p : places) {
    SCOPED_TRACE(std::to_string(p.left) + "," + std::to_string(p.top));
    TSaverSettings stored = StartDefaults();
    stored.WindowLeft = std::int16_t(p.left);
    stored.WindowTop = std::int16_t(p.top);
    WriteSettings(stored);
    auto form = Start("");
    const int left = form->Left();
    const int top = form->Top();
    if (p.kept) {
      EXPECT_EQ(left, p.left);
      EXPECT_EQ(top, p.top);
    } else {
      // Its width, and at least its top row, on the screen.
      const bool titleBarShown = 0 <= left && left + form->Width() <= sw && 0 <= top && top < sh;
      EXPECT_TRUE(titleBarShown) << left << "," << top;
    }
    EXPECT_EQ(ReadSettingsBytes(), SettingsBytes(stored));
    driver::Click(*form);
    EXPECT_EQ(ReadSettings().WindowLeft, left);
    EXPECT_EQ(ReadSettings().WindowTop, top);
  }
}

// A click stores the window's place and size and opens the dialog; "Save && Return"
// stores the options and brings the window back as it was.
TEST_F(RunModesTest, WindowToDialogAndBack) {
  if (driver::BackendName() == std::string("win32")) {
    GTEST_SKIP() << "under Wine the X window manager's late answers to a frame's change undo "
                    "the place and size the Win32 backend gives the window: it comes back at "
                    "the old place, or 375 x 375, what OnResize makes of a window too small "
                    "(without a window manager it passes)";
  }
  auto form = Start("");
  form->SetLeft(70);
  form->SetTop(60);
  form->SetClientWidth(500);
  form->SetClientHeight(450);

  driver::Click(*form);
  EXPECT_EQ(RunMode, rmSetupFromWindow);
  EXPECT_EQ(ReadSettings().WindowLeft, 70);
  EXPECT_EQ(ReadSettings().WindowTop, 60);
  EXPECT_EQ(form->Caption(), "Kestrava");
  EXPECT_TRUE(form->SaveButton.Visible());
  EXPECT_TRUE(form->BackPanel.Visible());
  EXPECT_FALSE(form->TimerEarth.Enabled());
  EXPECT_EQ(form->ClientWidth(), 326);
  EXPECT_EQ(form->ClientHeight(), 369);
  EXPECT_EQ(form->BorderStyle(), bsDialog);

  form->FastCheckbox.SetChecked(true);
  form->SaveButton.Click();
  EXPECT_EQ(RunMode, rmWindow);
  EXPECT_EQ(ReadSettings().Fast, 1);
  EXPECT_EQ(form->Left(), 70);
  EXPECT_EQ(form->Top(), 60);
  EXPECT_EQ(form->ClientWidth(), 500);
  EXPECT_EQ(form->ClientHeight(), 450);
  EXPECT_EQ(form->TimerEarth.Interval(), TimerInterval(true));
  EXPECT_TRUE(form->TimerEarth.Enabled());

  // And once more: the dialog keeps its size however often it is entered.
  driver::Click(*form);
  EXPECT_EQ(form->ClientWidth(), 326);
  EXPECT_EQ(form->ClientHeight(), 369);
}

// However large the window system makes the window, the program sees and draws on no
// more than twice the screen per side, and stores that.
TEST_F(RunModesTest, WindowResizedPastTheBoundKeepsTheBound) {
  auto form = Start("");
  driver::Resize(*form, 32767, 32767);
  const int boundWidth = 2 * Screen.Width();
  const int boundHeight = 2 * Screen.Height();
  EXPECT_EQ(form->ClientWidth(), boundWidth);
  EXPECT_EQ(form->ClientHeight(), boundHeight);
  EXPECT_EQ(form->Surface().Width(), boundWidth);
  EXPECT_EQ(form->Surface().Height(), boundHeight);
  driver::ClickAt(*form, 5, 5);
  ASSERT_EQ(RunMode, rmSetupFromWindow);
  EXPECT_EQ(ReadSettings().WindowClientWidth, boundWidth);
  EXPECT_EQ(ReadSettings().WindowClientHeight, boundHeight);
  EXPECT_EQ(form->ClientWidth(), 326);  // the dialog's frame math is the real window's
}

TEST_F(RunModesTest, WindowIgnoresKeysAndMouse) {
  auto form = Start("");
  driver::Press(*form, TKey::A);
  driver::MoveMouse(*form, 10, 10);
  driver::MoveMouse(*form, 20, 30);
  EXPECT_TRUE(driver::Shows(*form));
  EXPECT_FALSE(SettingsFileExists());
}

// Keys that type a character end the saver; keys that type none do not. Each key comes
// with the text the window system gives it: Delete types nothing on the old platform.
TEST_F(RunModesTest, SaverEndsOnCharacterKeysOnly) {
  const struct {
    TKey key;
    bool ends;
  } keys[] = {{TKey::Shift, false},  {TKey::Left, false},  {TKey::F1, false},
              {TKey::Delete, false}, {TKey::Space, true},  {TKey::A, true},
              {TKey::Escape, true},  {TKey::Return, true}, {TKey::Backspace, true},
              {TKey::Tab, true}};
  for (const auto& k : keys) {
    auto form = Start("/s");
    driver::Press(*form, k.key);
    EXPECT_EQ(!driver::Shows(*form), k.ends) << KeyName(k.key);
    EXPECT_EQ(SettingsFileExists(), k.ends);
    std::remove(SettingsPath().c_str());
  }
}

// The first report only takes the place; after it any difference ends the saver.
TEST_F(RunModesTest, SaverEndsOnMouseMovedFromItsFirstPlace) {
  struct TPoint {
    int x, y;
  };
  const struct {
    TPoint first;
    TPoint second;
    bool ends;
  } moves[] = {{{0, 0}, {0, 0}, false},
               {{5, 5}, {5, 5}, false},
               {{5, 5}, {6, 5}, true},
               {{5, 5}, {5, 4}, true},
               {{0, 0}, {1, 0}, true}};
  for (const auto& m : moves) {
    auto form = Start("/s");
    MouseOrigin = {-1, -1};
    form->OnMouseMove(form.get(), ssNone, m.first.x, m.first.y);
    EXPECT_TRUE(driver::Shows(*form));
    EXPECT_EQ(MouseOrigin.X, m.first.x);
    form->OnMouseMove(form.get(), ssNone, m.second.x, m.second.y);
    EXPECT_EQ(!driver::Shows(*form), m.ends) << m.second.x << "," << m.second.y;
  }
}

TEST_F(RunModesTest, SaverIgnoresAClick) {
  auto form = Start("/s");
  driver::ClickAt(*form, 3, 3);
  EXPECT_TRUE(driver::Shows(*form));
  EXPECT_EQ(RunMode, rmSaver);
}

// However the dialog is entered, its first control holds the focus, so a typed key goes
// to a control and never reaches the form's own handler, which would save and end. From
// the window that control is "Save && Return", which Space and Enter press.
TEST_F(RunModesTest, DialogEnteredEitherWayFocusesAControl) {
  for (const bool fromWindow : {false, true}) {
    for (const TKey key : {TKey::A, TKey::Space, TKey::Return}) {
      SCOPED_TRACE(std::string(fromWindow ? "from the window, " : "/c, ") + KeyName(key));
      std::remove(SettingsPath().c_str());
      auto form = Start(fromWindow ? "" : "/c");
      if (fromWindow) driver::Click(*form);
      EXPECT_TRUE(driver::HasFocus(form->BackPanel));
      driver::Press(key);
      EXPECT_TRUE(form->Visible());
      const bool pressesSave = fromWindow && key != TKey::A;
      EXPECT_EQ(RunMode, pressesSave ? rmWindow : fromWindow ? rmSetupFromWindow : rmSetup);
    }
  }
}

// Mouse and keys over the dialog's controls stay with them.
TEST_F(RunModesTest, DialogNeverHearsOfTheMouseOrKeysOfItsControls) {
  auto form = Start("/c");
  const int points[][2] = {{10, 10}, {100, 300}, {200, 200}};
  for (const auto& p : points) {
    driver::MoveMouse(form->BackPanel, p[0], p[1]);
    driver::ClickAt(form->BackPanel, p[0], p[1]);
  }
  driver::Press(form->FastCheckbox, TKey::A);
  driver::Press(form->BackPanel, TKey::A);
  EXPECT_TRUE(driver::Shows(*form));
  EXPECT_EQ(RunMode, rmSetup);
}

TEST_F(RunModesTest, ClosingTheDialogSavesWhatItShows) {
  auto form = Start("/c");
  form->TransparentCheckBox.SetChecked(true);
  form->Close();
  ASSERT_EQ(ReadSettingsBytes().size(), 16u);
  EXPECT_EQ(ReadSettingsBytes()[4], 1);
}

}  // namespace
