#include "setup/setup_dialog.h"

#include "form_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using SetupDialogTest = FormTest;

std::vector<QWidget*> VisibleTabStops(Tf_ScreenSaver& form) {
  const std::vector<TControl*> controls{
      &form.SaveButton,        &form.FastCheckbox,         &form.ShowSkyCheckBox,
      &form.UseColorsCheckBox, &form.UseMoreStarsCheckBox, &form.TransparentCheckBox,
      &form.ExitButton,        &form.CycleCheckBox,        &form.PictureBox};
  std::vector<QWidget*> stops;
  for (TControl* c : controls) {
    if (c->Visible()) stops.push_back(c->Handle());
  }
  return stops;
}

bool IsTabStop(QWidget* w) {
  return w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus) &&
         w->parentWidget()->focusProxy() != w;
}

// Walks the focus chain the way Tab does, from the window until it comes round.
std::vector<QWidget*> TabSequence(QWidget* window, std::size_t count) {
  std::vector<QWidget*> seen;
  for (QWidget* w = window->nextInFocusChain(); w != window && seen.size() < count;
       w = w->nextInFocusChain()) {
    if (IsTabStop(w)) seen.push_back(w);
  }
  return seen;
}

TEST_F(SetupDialogTest, DefaultsShowEveryOptionAndNoList) {
  auto form = Start("/c");
  for (TCheckBox* box : form->OptionCheckBoxes()) EXPECT_TRUE(box->Visible());
  EXPECT_TRUE(form->ShowSkyCheckBox.Checked());
  EXPECT_TRUE(form->CycleCheckBox.Checked());
  EXPECT_FALSE(form->FastCheckbox.Checked());
  EXPECT_FALSE(form->PictureBox.Visible());
  EXPECT_EQ(form->PictureBox.ItemIndex(), 0);
}

// Hidden options keep their marks, save as they stand and come back unchanged.
TEST_F(SetupDialogTest, StarOptionsHideWithTheStarsAndKeepTheirMarks) {
  auto form = Start("/c");
  form->UseColorsCheckBox.SetChecked(true);
  form->TransparentCheckBox.SetChecked(true);
  QTest::mouseClick(form->ShowSkyCheckBox.Handle(), Qt::LeftButton);
  EXPECT_FALSE(form->ShowSkyCheckBox.Checked());
  EXPECT_FALSE(form->UseColorsCheckBox.Visible());
  EXPECT_FALSE(form->UseMoreStarsCheckBox.Visible());
  EXPECT_FALSE(form->TransparentCheckBox.Visible());
  EXPECT_TRUE(form->UseColorsCheckBox.Checked());

  form->ExitButton.Click();
  const auto saved = ReadSettingsBytes();
  EXPECT_EQ(saved[1], 0);
  EXPECT_EQ(saved[2], 1);
  EXPECT_EQ(saved[4], 1);

  auto again = Start("/c");
  EXPECT_FALSE(again->UseColorsCheckBox.Visible());
  again->ShowSkyCheckBox.SetChecked(true);
  EXPECT_TRUE(again->UseColorsCheckBox.Visible());
  EXPECT_TRUE(again->UseColorsCheckBox.Checked());
  EXPECT_TRUE(again->TransparentCheckBox.Checked());
  EXPECT_FALSE(again->UseMoreStarsCheckBox.Checked());
}

TEST_F(SetupDialogTest, ListShowsOnlyWithoutCyclingAndKeepsItsChoice) {
  auto form = Start("/c");
  form->CycleCheckBox.SetChecked(false);
  EXPECT_TRUE(form->PictureBox.Visible());
  form->PictureBox.SetItemIndex(4);
  form->CycleCheckBox.SetChecked(true);
  EXPECT_FALSE(form->PictureBox.Visible());
  form->ExitButton.Click();
  EXPECT_EQ(ReadSettingsBytes()[6], 5);
  EXPECT_EQ(ReadSettingsBytes()[5], 1);
}

// However the two boxes were clicked, their final states decide.
TEST_F(SetupDialogTest, VisibilityFollowsTheFinalStates) {
  auto form = Start("/c");
  const std::vector<TCheckBox*> clicks{
      &form->ShowSkyCheckBox, &form->CycleCheckBox, &form->ShowSkyCheckBox, &form->ShowSkyCheckBox,
      &form->CycleCheckBox,   &form->CycleCheckBox, &form->CycleCheckBox};
  for (TCheckBox* box : clicks) {
    QTest::mouseClick(box->Handle(), Qt::LeftButton);
    EXPECT_EQ(form->UseMoreStarsCheckBox.Visible(), form->ShowSkyCheckBox.Checked());
    EXPECT_EQ(form->PictureBox.Visible(), !form->CycleCheckBox.Checked());
  }
}

TEST_F(SetupDialogTest, ListItemsStandForPicturesOneToSeven) {
  auto form = Start("/c");
  EXPECT_EQ(form->PictureBox.Items(), QStringList({"Apple 2", "Atari 800", "C 64", "C 65",
                                                   "CPC 664", "ZX-Spectrum", "TI 99/4A"}));
  EXPECT_EQ(PictureForSelection(-1), 1);
  EXPECT_EQ(PictureForSelection(0), 1);
  EXPECT_EQ(PictureForSelection(6), 7);
}

// A pick by the user sets Picture at once; the program's own selection raises nothing.
// An edit of the text keeps what was typed, adds no item and clears the selection, which
// then counts as picture 1.
TEST_F(SetupDialogTest, PickingAPictureSetsItAndAnEditClearsIt) {
  std::vector<std::uint8_t> stored = kDefaultSettingsBytes;
  stored[5] = 0;  // no cycling: the list shows
  stored[6] = 3;
  WriteSettingsBytes(stored);
  auto form = Start("/c");
  EXPECT_EQ(form->PictureBox.ItemIndex(), 2);
  EXPECT_EQ(Settings.Picture, 3);

  auto* combo = static_cast<QComboBox*>(form->PictureBox.Handle());
  combo->setCurrentIndex(5);
  emit combo->activated(5);
  EXPECT_EQ(Settings.Picture, 6);

  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), "Amiga");
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  EXPECT_EQ(combo->currentText(), "Amiga");
  EXPECT_EQ(Settings.Picture, 1);
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(form->PictureBox.Items().size(), 7);
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  form->ExitButton.Click();
  EXPECT_EQ(ReadSettingsBytes()[6], 1);
}

TEST_F(SetupDialogTest, NoSelectionSavesPictureOne) {
  std::vector<std::uint8_t> stored = kDefaultSettingsBytes;
  stored[6] = 9;
  WriteSettingsBytes(stored);
  auto form = Start("/c");
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  form->ExitButton.Click();
  EXPECT_EQ(ReadSettingsBytes()[6], 1);
  EXPECT_EQ(ReadSettingsBytes()[7], 0);
}

TEST_F(SetupDialogTest, TabSequenceHasExitBetweenTheStarsAndCycling) {
  auto form = Start("");
  QTest::mouseClick(form->Handle(), Qt::LeftButton);  // the dialog with "Save && Return"
  form->CycleCheckBox.SetChecked(false);
  const auto stops = VisibleTabStops(*form);
  ASSERT_EQ(stops.size(), 9u);
  EXPECT_EQ(TabSequence(form->Handle(), stops.size()), stops);
}

TEST_F(SetupDialogTest, FirstStopIsSaveOnlyWhenItShows) {
  const struct {
    bool fromWindow;
    TControl* (*first)(Tf_ScreenSaver&);
  } cases[] = {
      {false, [](Tf_ScreenSaver& f) -> TControl* { return &f.FastCheckbox; }},
      {true, [](Tf_ScreenSaver& f) -> TControl* { return &f.SaveButton; }},
  };
  for (const auto& c : cases) {
    auto form = Start(c.fromWindow ? "" : "/c");
    if (c.fromWindow) QTest::mouseClick(form->Handle(), Qt::LeftButton);
    EXPECT_EQ(TabSequence(form->Handle(), 1).front(), c.first(*form)->Handle());
  }
}

// Return, keypad Enter and Space each click the button that holds the focus.
TEST_F(SetupDialogTest, KeysClickTheFocusedButton) {
  const struct {
    bool fromWindow;  // "Save && Return" in the dialog from the window, else "Save && Exit"
    Qt::Key key;
  } cases[] = {{false, Qt::Key_Return}, {false, Qt::Key_Enter}, {false, Qt::Key_Space},
               {true, Qt::Key_Return},  {true, Qt::Key_Enter},  {true, Qt::Key_Space}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    auto form = Start(c.fromWindow ? "" : "/c");
    if (c.fromWindow) QTest::mouseClick(form->Handle(), Qt::LeftButton);
    QWidget* button = (c.fromWindow ? form->SaveButton : form->ExitButton).Handle();
    button->setFocus();
    form->FastCheckbox.SetChecked(true);
    QTest::keyClick(button, c.key);
    EXPECT_EQ(ReadSettingsBytes().size(), 16u);
    if (c.fromWindow) {
      EXPECT_EQ(RunMode, rmWindow);
    } else {
      EXPECT_FALSE(form->Handle()->isVisible());
    }
    std::remove(SettingsPath().c_str());
  }
}

TEST_F(SetupDialogTest, ButtonsShowOneAmpersand) {
  auto form = Start("/c");
  EXPECT_EQ(form->ExitButton.Caption(), "Save && Exit");
  EXPECT_EQ(form->SaveButton.Caption(), "Save && Return");
  // Qt, like the old platform, draws "&&" as one ampersand with no accelerator.
  EXPECT_EQ(QKeySequence::mnemonic(form->ExitButton.Caption()), QKeySequence());
}

}  // namespace
