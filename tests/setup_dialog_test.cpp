#include "setup/setup_dialog.h"

#include "form_fixture.h"
#include "platform/qt/qt_handles.h"
#include "setup/options.h"
#include "setup/picture_set.h"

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
    if (c->Visible()) stops.push_back(WidgetOf(*c));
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
  for (const TOption& option : kOptions) EXPECT_TRUE(((*form).*option.Box).Visible());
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
  QTest::mouseClick(WidgetOf(form->ShowSkyCheckBox), Qt::LeftButton);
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
  EXPECT_EQ(ReadSettings().Picture, 5);
  EXPECT_EQ(ReadSettings().Cycle, 1);
}

// Each byte of the file ticks one box alone, and that box alone saves that byte alone.
struct OptionCase {
  std::size_t offset;
  TCheckBox Tf_ScreenSaver::*box;
  const char* caption;
};
const OptionCase kOptionCases[] = {
    {0, &Tf_ScreenSaver::FastCheckbox, "Move Faster"},
    {1, &Tf_ScreenSaver::ShowSkyCheckBox, "Display Stars"},
    {2, &Tf_ScreenSaver::UseColorsCheckBox, "Use Colored Stars"},
    {3, &Tf_ScreenSaver::UseMoreStarsCheckBox, "Use More Stars"},
    {4, &Tf_ScreenSaver::TransparentCheckBox, "Transparent Picture"},
    {5, &Tf_ScreenSaver::CycleCheckBox, "Cycle ..."},
};

std::vector<std::uint8_t> OnlyOptionByte(std::size_t offset) {
  std::vector<std::uint8_t> bytes = kDefaultSettingsBytes;
  std::fill_n(bytes.begin(), 6, 0);
  bytes[offset] = 1;
  return bytes;
}

TEST_F(SetupDialogTest, EachOptionByteIsOneBoxAndThatBoxIsTheByte) {
  ASSERT_EQ(std::size(kOptionCases), std::size(kOptions));
  for (const OptionCase& c : kOptionCases) {
    WriteSettingsBytes(OnlyOptionByte(c.offset));
    auto form = Start("/c");
    EXPECT_EQ(((*form).*c.box).Caption(), c.caption);
    for (const OptionCase& other : kOptionCases) {
      EXPECT_EQ(((*form).*other.box).Checked(), &other == &c)
          << other.caption << " from byte " << c.offset;
    }
    form->ExitButton.Click();

    WriteSettingsBytes(kDefaultSettingsBytes);
    form = Start("/c");
    for (const OptionCase& other : kOptionCases) ((*form).*other.box).SetChecked(&other == &c);
    form->ExitButton.Click();
    EXPECT_EQ(ReadSettingsBytes(), OnlyOptionByte(c.offset)) << c.caption;
  }
}

// However the two boxes were clicked, their final states decide.
TEST_F(SetupDialogTest, VisibilityFollowsTheFinalStates) {
  auto form = Start("/c");
  const std::vector<TCheckBox*> clicks{
      &form->ShowSkyCheckBox, &form->CycleCheckBox, &form->ShowSkyCheckBox, &form->ShowSkyCheckBox,
      &form->CycleCheckBox,   &form->CycleCheckBox, &form->CycleCheckBox};
  for (TCheckBox* box : clicks) {
    QTest::mouseClick(WidgetOf(*box), Qt::LeftButton);
    EXPECT_EQ(form->UseMoreStarsCheckBox.Visible(), form->ShowSkyCheckBox.Checked());
    EXPECT_EQ(form->PictureBox.Visible(), !form->CycleCheckBox.Checked());
  }
}

TEST_F(SetupDialogTest, ListItemsStandForPicturesOneToSeven) {
  auto form = Start("/c");
  EXPECT_EQ(form->PictureBox.Items(),
            (std::vector<std::string>{"Apple 2", "Atari 800", "C 64", "C 65", "CPC 664",
                                      "ZX-Spectrum", "TI 99/4A"}));
  EXPECT_EQ(form->PictureBox.Items().size(), std::size_t(kPictureCount));
  EXPECT_EQ(PictureForSelection(-1), 1);
  EXPECT_EQ(PictureForSelection(0), 1);
  EXPECT_EQ(PictureForSelection(6), 7);
  EXPECT_EQ(PictureForSelection(32767), -32768);  // the 16-bit sum wraps, to no picture
}

// A pick by the user sets Picture at once; the program's own selection raises nothing.
// An edit of the text keeps what was typed, adds no item and clears the selection, which
// then counts as picture 1.
TEST_F(SetupDialogTest, PickingAPictureSetsItAndAnEditClearsIt) {
  TSaverSettings stored = StartDefaults();
  stored.Cycle = 0;  // the list shows
  stored.Picture = 3;
  WriteSettings(stored);
  auto form = Start("/c");
  EXPECT_EQ(form->PictureBox.ItemIndex(), 2);
  EXPECT_EQ(Settings.Picture, 3);

  auto* combo = static_cast<QComboBox*>(WidgetOf(form->PictureBox));
  combo->setCurrentIndex(5);
  emit combo->activated(5);
  EXPECT_EQ(Settings.Picture, 6);

  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), "Amiga");
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  EXPECT_EQ(combo->currentText(), "Amiga");
  EXPECT_EQ(Settings.Picture, 1);
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(form->PictureBox.Items().size(), 7u);
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  form->ExitButton.Click();
  EXPECT_EQ(ReadSettings().Picture, 1);
}

TEST_F(SetupDialogTest, NoSelectionSavesPictureOne) {
  TSaverSettings stored = StartDefaults();
  stored.Picture = 9;
  WriteSettings(stored);
  auto form = Start("/c");
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  form->ExitButton.Click();
  EXPECT_EQ(ReadSettings().Picture, 1);
}

TEST_F(SetupDialogTest, TabSequenceHasExitBetweenTheStarsAndCycling) {
  auto form = Start("");
  QTest::mouseClick(WidgetOf(*form), Qt::LeftButton);  // the dialog with "Save && Return"
  form->CycleCheckBox.SetChecked(false);
  const auto stops = VisibleTabStops(*form);
  ASSERT_EQ(stops.size(), 9u);
  EXPECT_EQ(TabSequence(WidgetOf(*form), stops.size()), stops);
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
    if (c.fromWindow) QTest::mouseClick(WidgetOf(*form), Qt::LeftButton);
    EXPECT_EQ(TabSequence(WidgetOf(*form), 1).front(), WidgetOf(*c.first(*form)));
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
    if (c.fromWindow) QTest::mouseClick(WidgetOf(*form), Qt::LeftButton);
    QWidget* button = WidgetOf(c.fromWindow ? form->SaveButton : form->ExitButton);
    button->setFocus();
    form->FastCheckbox.SetChecked(true);
    QTest::keyClick(button, c.key);
    EXPECT_EQ(ReadSettingsBytes().size(), 16u);
    if (c.fromWindow) {
      EXPECT_EQ(RunMode, rmWindow);
    } else {
      EXPECT_FALSE(WidgetOf(*form)->isVisible());
    }
    std::remove(SettingsPath().c_str());
  }
}

TEST_F(SetupDialogTest, ButtonsShowOneAmpersand) {
  auto form = Start("/c");
  EXPECT_EQ(form->ExitButton.Caption(), "Save && Exit");
  EXPECT_EQ(form->SaveButton.Caption(), "Save && Return");
  // Qt, like the old platform, draws "&&" as one ampersand with no accelerator.
  EXPECT_EQ(QKeySequence::mnemonic(QString::fromStdString(form->ExitButton.Caption())),
            QKeySequence());
}

}  // namespace
