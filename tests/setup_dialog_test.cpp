// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The setup dialog as the user meets it: its controls, their places and texts, the boxes
// and the list, the tab sequence and the keys.
#include "setup/setup_dialog.h"

#include "form_driver.h"
#include "form_fixture.h"
#include "setup/options.h"
#include "setup/picture_set.h"

#include <cstdio>

namespace {

class SetupDialogTest : public FormTest {
 protected:
  // The dialog reached from the window has "Save && Return" too.
  std::unique_ptr<Tf_ScreenSaver> StartDialog(bool fromWindow) {
    auto form = Start(fromWindow ? "" : "/c");
    if (fromWindow) driver::Click(*form);
    return form;
  }
};

// Every stop of the tab sequence, in order, with the picture list showing.
std::vector<TControl*> TabStops(Tf_ScreenSaver& form, bool fromWindow) {
  std::vector<TControl*> stops{&form.FastCheckbox,        &form.ShowSkyCheckBox,
                               &form.UseColorsCheckBox,   &form.UseMoreStarsCheckBox,
                               &form.TransparentCheckBox, &form.ExitButton,
                               &form.CycleCheckBox,       &form.PictureBox};
  if (fromWindow) stops.insert(stops.begin(), &form.SaveButton);
  return stops;
}

// Which of the controls holds the keyboard focus, by its caption or list text.
std::string FocusedAmong(const std::vector<TControl*>& controls) {
  for (TControl* c : controls) {
    if (driver::HasFocus(*c)) return driver::ShownText(*c);
  }
  return "(none of them)";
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
  driver::Click(form->ShowSkyCheckBox);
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
    driver::Click(*box);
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

  driver::Pick(form->PictureBox, 5);
  EXPECT_EQ(Settings.Picture, 6);

  driver::Focus(form->PictureBox);
  driver::SelectText(form->PictureBox, 0, -1);
  driver::Type(form->PictureBox, "Amiga");
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  EXPECT_EQ(driver::ShownText(form->PictureBox), "Amiga");
  EXPECT_EQ(Settings.Picture, 1);
  driver::Press(form->PictureBox, TKey::Return);
  EXPECT_EQ(form->PictureBox.Items().size(), std::size_t(kPictureCount));  // none added
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  form->ExitButton.Click();
  EXPECT_EQ(ReadSettings().Picture, 1);
}

// Typing at the end of the field keeps the entry's text and adds to it; a pick from the
// list selects again.
TEST_F(SetupDialogTest, TypingAfterAnEntryKeepsItsTextAndClearsTheSelection) {
  TSaverSettings stored = StartDefaults();
  stored.Cycle = 0;
  stored.Picture = 3;
  WriteSettings(stored);
  auto form = Start("/c");
  ASSERT_EQ(form->PictureBox.ItemIndex(), 2);
  driver::Focus(form->PictureBox);
  driver::SelectText(form->PictureBox, 4, 4);
  driver::Type(form->PictureBox, "x");
  EXPECT_EQ(form->PictureBox.ItemIndex(), -1);
  EXPECT_EQ(driver::ShownText(form->PictureBox), "C 64x");
  EXPECT_EQ(Settings.Picture, 1);  // OnChange ran: no selection is picture 1
  driver::Pick(form->PictureBox, 5);
  EXPECT_EQ(Settings.Picture, 6);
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

// Tab follows the tab orders, "Save & Exit" between the star options and "Cycle ...",
// and comes round to the first stop; what is hidden is skipped.
TEST_F(SetupDialogTest, TabFollowsTheTabOrder) {
  for (const bool fromWindow : {false, true}) {
    SCOPED_TRACE(fromWindow ? "from the window" : "from /c");
    auto form = StartDialog(fromWindow);
    form->CycleCheckBox.SetChecked(false);
    std::vector<TControl*> stops = TabStops(*form, fromWindow);
    ASSERT_EQ(stops.size(), fromWindow ? 9u : 8u);
    for (TControl* c : stops) ASSERT_TRUE(driver::Shows(*c)) << driver::ShownText(*c);
    driver::Focus(*stops.front());
    std::vector<std::string> want;
    std::vector<std::string> got;
    for (std::size_t i = 0; i <= stops.size(); ++i) {
      want.push_back(driver::ShownText(*stops[i % stops.size()]));
      got.push_back(FocusedAmong(stops));
      driver::Press(TKey::Tab);
    }
    EXPECT_EQ(got, want);

    form->ShowSkyCheckBox.SetChecked(false);
    driver::Focus(form->ShowSkyCheckBox);
    driver::Press(TKey::Tab);
    EXPECT_TRUE(driver::HasFocus(form->ExitButton));
  }
}

// The dialog opens with the focus on its first stop: "Save && Return" only when it shows.
TEST_F(SetupDialogTest, FirstStopHasTheFocusWhenTheDialogOpens) {
  for (const bool fromWindow : {false, true}) {
    SCOPED_TRACE(fromWindow ? "from the window" : "from /c");
    auto form = StartDialog(fromWindow);
    driver::ProcessEvents();
    EXPECT_TRUE(driver::HasFocus(*TabStops(*form, fromWindow).front()));
  }
}

// Return, keypad Enter and Space each click the button that holds the focus.
TEST_F(SetupDialogTest, KeysClickTheFocusedButton) {
  const struct {
    bool fromWindow;  // "Save && Return" in the dialog from the window, else "Save && Exit"
    TKey key;
  } cases[] = {{false, TKey::Return}, {false, TKey::Enter}, {false, TKey::Space},
               {true, TKey::Return},  {true, TKey::Enter},  {true, TKey::Space}};
  for (const auto& c : cases) {
    SCOPED_TRACE(KeyName(c.key));
    auto form = StartDialog(c.fromWindow);
    TButton& button = c.fromWindow ? form->SaveButton : form->ExitButton;
    driver::Focus(button);
    form->FastCheckbox.SetChecked(true);
    driver::Press(button, c.key);
    EXPECT_EQ(ReadSettingsBytes().size(), 16u);
    if (c.fromWindow) {
      EXPECT_EQ(RunMode, rmWindow);
    } else {
      EXPECT_FALSE(driver::Shows(*form));
    }
    std::remove(SettingsPath().c_str());
  }
}

// Space ticks the box with the focus, Tab moves on, Enter on "Save & Exit" saves and
// closes: the dialog needs no mouse.
TEST_F(SetupDialogTest, TheKeyboardTicksAndSaves) {
  auto form = Start("/c");
  driver::Focus(form->FastCheckbox);
  driver::Press(TKey::Space);
  EXPECT_TRUE(form->FastCheckbox.Checked());
  driver::Press(TKey::Tab);
  driver::Press(TKey::Space);  // "Display Stars" off hides the star options
  EXPECT_FALSE(form->ShowSkyCheckBox.Checked());
  EXPECT_FALSE(driver::Shows(form->UseColorsCheckBox));
  driver::Press(TKey::Tab);
  EXPECT_TRUE(driver::HasFocus(form->ExitButton));
  driver::Press(TKey::Return);
  EXPECT_FALSE(driver::Shows(*form));
  EXPECT_EQ(ReadSettingsBytes(),
            (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x32, 0x00,
                                       0x32, 0x00, 0x60, 0x00, 0x96, 0x00}));
}

// A click on "Cycle ..." shows the picture box, as the program's rule has it.
TEST_F(SetupDialogTest, AClickOnABoxRunsItsHandler) {
  auto form = Start("/c");
  EXPECT_FALSE(driver::Shows(form->PictureBox));
  driver::Click(form->CycleCheckBox);
  EXPECT_FALSE(form->CycleCheckBox.Checked());
  EXPECT_TRUE(driver::Shows(form->PictureBox));
}

// The controls at their places with their texts; the credits centred on the client
// area's middle, PR2 above PR1.
TEST_F(SetupDialogTest, ShowsTheControlsAtTheirPlacesWithTheirTexts) {
  TSaverSettings settings = StartDefaults();
  settings.Cycle = 0;
  WriteSettings(settings);
  auto form = Start("/c");
  const struct {
    TControl* control;
    const char* text;
    TRect place;
  } cases[] = {
      {&form->ExitButton, "Save && Exit", {195, 33, 305, 66}},
      {&form->FastCheckbox, "Move Faster", {23, 31, 130, 48}},
      {&form->ShowSkyCheckBox, "Display Stars", {23, 57, 152, 74}},
      {&form->UseColorsCheckBox, "Use Colored Stars", {23, 82, 166, 99}},
      {&form->UseMoreStarsCheckBox, "Use More Stars", {23, 108, 153, 125}},
      {&form->TransparentCheckBox, "Transparent Picture", {23, 133, 168, 150}},
      {&form->CycleCheckBox, "Cycle ...", {23, 159, 130, 176}},
      {&form->PictureBox, "Apple 2", {24, 187, 169, 211}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(driver::ShownText(*c.control), c.text);
    TRect place = driver::PlaceOf(*c.control);
    // Wine sizes a combo box's field by its font alone, a few pixels taller.
    if (c.control == &form->PictureBox && place.Bottom > c.place.Bottom) {
      place.Bottom = c.place.Bottom;
    }
    // A check box whose caption would not fit in the font the system gives grows to the
    // right (Windows: the system's "System" font is wider than the layout's).
    if (dynamic_cast<TCheckBox*>(c.control) && place.Right > c.place.Right) {
      place.Right = c.place.Right;
    }
    EXPECT_EQ(place, c.place);
    EXPECT_TRUE(driver::Shows(*c.control));
  }
  EXPECT_FALSE(driver::Shows(form->SaveButton));
  for (TLabel* label : {&form->PR1, &form->PR2}) {
    const TRect place = driver::PlaceOf(*label);
    EXPECT_NEAR((place.Left + place.Right) / 2.0, 163, 1) << label->Caption();
  }
  EXPECT_LT(driver::PlaceOf(form->PR2).Top, driver::PlaceOf(form->PR1).Top);
  EXPECT_EQ(form->ClientWidth(), 326);
  EXPECT_EQ(form->ClientHeight(), 369);
}

TEST_F(SetupDialogTest, ButtonsShowOneAmpersand) {
  auto form = Start("/c");
  EXPECT_EQ(form->ExitButton.Caption(), "Save && Exit");
  EXPECT_EQ(form->SaveButton.Caption(), "Save && Return");
  EXPECT_EQ(driver::ShownText(form->ExitButton), "Save && Exit");
}

}  // namespace
