#include "form_fixture.h"
#include "platform/qt/qt_handles.h"

#include <QApplication>
#include <QTest>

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
  EXPECT_TRUE(WidgetOf(*form)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeLookTest,
    ::testing::Values(
        ModeLook{"/c", rmSetup, bsDialog, fsNormal, "Kestrava Screen Saver", crDefault, true,
                 false},
        ModeLook{"/s", rmSaver, bsNone, fsStayOnTop, "Kestrava Screen Saver", crNone, false, true},
        ModeLook{"", rmWindow, bsSizeable, fsNormal, "Kestrava", crDefault, false, true},
        ModeLook{"/S", rmWindow, bsSizeable, fsNormal, "Kestrava", crDefault, false, true},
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

// A stored place that would leave no part of the window on the screen brings the window
// onto it; one that leaves a part on it is used as it is. The file keeps what it held
// until the window mode saves.
TEST_F(RunModesTest, WindowComesOntoTheScreenFromNowhere) {
  const int sw = Screen.Width();
  const int sh = Screen.Height();
  const struct {
    int left, top;
    bool kept;
  } places[] = {{32767, 32767, false}, {-32768, -32768, false}, {sw + 5, 40, false},
                {40, -500, false},     {-20, -30, true},        {sw - 10, sh - 10, true}};
  for (const auto& p : places) {
    SCOPED_TRACE(std::to_string(p.left) + "," + std::to_string(p.top));
    TSaverSettings stored = StartDefaults();
    stored.WindowLeft = std::int16_t(p.left);
    stored.WindowTop = std::int16_t(p.top);
    WriteSettings(stored);
    auto form = Start("");
    const QRect window(form->Left(), form->Top(), form->Width(), form->Height());
    if (p.kept) {
      EXPECT_EQ(window.topLeft(), QPoint(p.left, p.top));
    } else {
      EXPECT_TRUE(QRect(0, 0, sw, sh).intersects(window)) << window.x() << "," << window.y();
    }
    EXPECT_EQ(ReadSettingsBytes(), SettingsBytes(stored));
    QTest::mouseClick(WidgetOf(*form), Qt::LeftButton);
    EXPECT_EQ(ReadSettings().WindowLeft, window.x());
    EXPECT_EQ(ReadSettings().WindowTop, window.y());
  }
}

// A click stores the window's place and size and opens the dialog; "Save && Return"
// stores the options and brings the window back as it was.
TEST_F(RunModesTest, WindowToDialogAndBack) {
  auto form = Start("");
  form->SetLeft(70);
  form->SetTop(60);
  form->SetClientWidth(500);
  form->SetClientHeight(450);

  QTest::mouseClick(WidgetOf(*form), Qt::LeftButton);
  EXPECT_EQ(RunMode, rmSetupFromWindow);
  EXPECT_EQ(ReadSettingsBytes()[8], 70);
  EXPECT_EQ(ReadSettingsBytes()[10], 60);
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
  EXPECT_EQ(ReadSettingsBytes()[0], 1);
  EXPECT_EQ(form->Left(), 70);
  EXPECT_EQ(form->Top(), 60);
  EXPECT_EQ(form->ClientWidth(), 500);
  EXPECT_EQ(form->ClientHeight(), 450);
  EXPECT_EQ(form->TimerEarth.Interval(), 40);
  EXPECT_TRUE(form->TimerEarth.Enabled());

  // And once more: the dialog keeps its size however often it is entered.
  QTest::mouseClick(WidgetOf(*form), Qt::LeftButton);
  EXPECT_EQ(form->ClientWidth(), 326);
  EXPECT_EQ(form->ClientHeight(), 369);
}

// However large the window system makes the window, the program sees and draws on no
// more than twice the screen per side, and stores that.
TEST_F(RunModesTest, WindowResizedPastTheBoundKeepsTheBound) {
  auto form = Start("");
  WidgetOf(*form)->resize(32767, 32767);
  const QSize bound(2 * Screen.Width(), 2 * Screen.Height());
  EXPECT_EQ(QSize(form->ClientWidth(), form->ClientHeight()), bound);
  EXPECT_EQ(QSize(form->Surface().Width(), form->Surface().Height()), bound);
  QTest::mouseClick(WidgetOf(*form), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(RunMode, rmSetupFromWindow);
  EXPECT_EQ(ReadSettings().WindowClientWidth, bound.width());
  EXPECT_EQ(ReadSettings().WindowClientHeight, bound.height());
  EXPECT_EQ(form->ClientWidth(), 326);  // the dialog's frame math is the real window's
}

TEST_F(RunModesTest, WindowIgnoresKeysAndMouse) {
  auto form = Start("");
  QTest::keyClick(WidgetOf(*form), Qt::Key_A);
  QTest::mouseMove(WidgetOf(*form), QPoint(10, 10));
  QTest::mouseMove(WidgetOf(*form), QPoint(20, 30));
  EXPECT_TRUE(WidgetOf(*form)->isVisible());
  EXPECT_FALSE(SettingsFileExists());
}

// Keys that type a character end the saver; keys that type none do not. Each key comes
// with the text X11 gives it: Delete's "\x7f" types nothing on the old platform.
TEST_F(RunModesTest, SaverEndsOnCharacterKeysOnly) {
  const struct {
    Qt::Key key;
    const char* text;
    bool ends;
  } keys[] = {{Qt::Key_Shift, "", false},      {Qt::Key_Left, "", false},
              {Qt::Key_F1, "", false},         {Qt::Key_Delete, "\x7f", false},
              {Qt::Key_Space, " ", true},      {Qt::Key_A, "a", true},
              {Qt::Key_Escape, "\x1b", true},  {Qt::Key_Return, "\r", true},
              {Qt::Key_Backspace, "\b", true}, {Qt::Key_Tab, "\t", true}};
  for (const auto& k : keys) {
    auto form = Start("/s");
    QTest::sendKeyEvent(QTest::Click, WidgetOf(*form), k.key, QString::fromLatin1(k.text),
                        Qt::NoModifier);
    EXPECT_EQ(!WidgetOf(*form)->isVisible(), k.ends) << QTest::toString(k.key);
    EXPECT_EQ(SettingsFileExists(), k.ends);
    std::remove(SettingsPath().c_str());
  }
}

// The first report only takes the place; after it any difference ends the saver.
TEST_F(RunModesTest, SaverEndsOnMouseMovedFromItsFirstPlace) {
  const struct {
    QPoint first;
    QPoint second;
    bool ends;
  } moves[] = {{{0, 0}, {0, 0}, false},
               {{5, 5}, {5, 5}, false},
               {{5, 5}, {6, 5}, true},
               {{5, 5}, {5, 4}, true},
               {{0, 0}, {1, 0}, true}};
  for (const auto& m : moves) {
    auto form = Start("/s");
    MouseOrigin = {-1, -1};
    form->OnMouseMove(form.get(), ssNone, m.first.x(), m.first.y());
    EXPECT_TRUE(WidgetOf(*form)->isVisible());
    EXPECT_EQ(MouseOrigin.X, m.first.x());
    form->OnMouseMove(form.get(), ssNone, m.second.x(), m.second.y());
    EXPECT_EQ(!WidgetOf(*form)->isVisible(), m.ends) << m.second.x() << "," << m.second.y();
  }
}

TEST_F(RunModesTest, SaverIgnoresAClick) {
  auto form = Start("/s");
  QTest::mouseClick(WidgetOf(*form), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(WidgetOf(*form)->isVisible());
  EXPECT_EQ(RunMode, rmSaver);
}

// Mouse and keys over the dialog's controls stay with them.
TEST_F(RunModesTest, DialogNeverHearsOfTheMouseOrKeysOfItsControls) {
  auto form = Start("/c");
  for (QPoint p : {QPoint(10, 10), QPoint(100, 300), QPoint(200, 200)}) {
    QTest::mouseMove(WidgetOf(form->BackPanel), p);
    QTest::mouseClick(WidgetOf(form->BackPanel), Qt::LeftButton, {}, p);
  }
  QTest::keyClick(WidgetOf(form->FastCheckbox), Qt::Key_A);
  QTest::keyClick(WidgetOf(form->BackPanel), Qt::Key_A);
  EXPECT_TRUE(WidgetOf(*form)->isVisible());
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
