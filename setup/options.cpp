// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The table needs the form's declaration for the boxes' member pointers, but none of the
// form's code, so it links into the logic without the backend.
#include "setup/options.h"

#include "Earth01.h"

// "Save && Exit" (tab position 6) comes between the last star option and "Cycle ..." in
// the tab sequence.
constexpr TOption kOptions[kOptionCount] = {
    {&TSaverSettings::Fast, 0, &Tf_ScreenSaver::FastCheckbox, "Move Faster", 23, 31, 107, 17, 1,
     "fast"},
    {&TSaverSettings::ShowSky, 1, &Tf_ScreenSaver::ShowSkyCheckBox, "Display Stars", 23, 57, 129,
     17, 2, "stars"},
    {&TSaverSettings::UseColors, 0, &Tf_ScreenSaver::UseColorsCheckBox, "Use Colored Stars", 23, 82,
     143, 17, 3, "colors"},
    {&TSaverSettings::UseMoreStars, 0, &Tf_ScreenSaver::UseMoreStarsCheckBox, "Use More Stars", 23,
     108, 130, 17, 4, "more-stars"},
    {&TSaverSettings::Transparent, 0, &Tf_ScreenSaver::TransparentCheckBox, "Transparent Picture",
     23, 133, 145, 17, 5, "transparent"},
    {&TSaverSettings::Cycle, 1, &Tf_ScreenSaver::CycleCheckBox, "Cycle ...", 23, 159, 107, 17, 7,
     "cycle"},
};

// Every byte before Picture is an option, in the table's order.
constexpr bool OptionsMatchTheRecord() {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (SettingsFieldOffset(kOptions[i].Field) != i) return false;
  }
  return kOptionCount == SettingsFieldOffset(&TSaverSettings::Picture);
}
static_assert(OptionsMatchTheRecord(), "one option for each byte before Picture, in order");
