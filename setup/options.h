// The dialog's six options, each once: its byte in the settings record with the default,
// and its check box with caption, place and tab position. The defaults, the dialog's
// layout, filling the boxes and gathering them back all go through this table.
#pragma once

#include "Earth01.h"

#include <cstdint>
#include <iterator>

struct TOption {
  std::uint8_t TSaverSettings::*Field;
  std::uint8_t Default;
  TCheckBox Tf_ScreenSaver::*Box;
  const char* Caption;
  int Left, Top, Width, Height;
  int TabOrder;
};

// In the record's order. "Save && Exit" (tab position 6) comes between the last star
// option and "Cycle ..." in the tab sequence.
inline constexpr TOption kOptions[] = {
    {&TSaverSettings::Fast, 0, &Tf_ScreenSaver::FastCheckbox, "Move Faster", 23, 31, 107, 17, 1},
    {&TSaverSettings::ShowSky, 1, &Tf_ScreenSaver::ShowSkyCheckBox, "Display Stars", 23, 57, 129,
     17, 2},
    {&TSaverSettings::UseColors, 0, &Tf_ScreenSaver::UseColorsCheckBox, "Use Colored Stars", 23, 82,
     143, 17, 3},
    {&TSaverSettings::UseMoreStars, 0, &Tf_ScreenSaver::UseMoreStarsCheckBox, "Use More Stars", 23,
     108, 130, 17, 4},
    {&TSaverSettings::Transparent, 0, &Tf_ScreenSaver::TransparentCheckBox, "Transparent Picture",
     23, 133, 145, 17, 5},
    {&TSaverSettings::Cycle, 1, &Tf_ScreenSaver::CycleCheckBox, "Cycle ...", 23, 159, 107, 17, 7},
};

// Every byte before Picture is an option, in the table's order.
constexpr bool OptionsMatchTheRecord() {
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (SettingsFieldOffset(kOptions[i].Field) != i) return false;
  }
  return std::size(kOptions) == SettingsFieldOffset(&TSaverSettings::Picture);
}
static_assert(OptionsMatchTheRecord(), "one option for each byte before Picture, in order");
