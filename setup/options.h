// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The dialog's six options, each once: its byte in the settings record with the default,
// its check box with caption, place and tab position, and the flag a hosted run takes
// for it. The defaults, the dialog's layout, filling the boxes, gathering them back and
// the hosted run's flags all go through this table.
#pragma once

#include "app/settings_file.h"

#include <cstddef>
#include <cstdint>

class TCheckBox;
class Tf_ScreenSaver;

struct TOption {
  std::uint8_t TSaverSettings::*Field;
  std::uint8_t Default;
  TCheckBox Tf_ScreenSaver::*Box;
  const char* Caption;
  int Left, Top, Width, Height;
  int TabOrder;
  // "-NAME" turns the option on for a hosted run, "-no-NAME" off (also with "--").
  const char* Flag;
};

inline constexpr std::size_t kOptionCount = 6;

// In the record's order (setup/options.cpp).
extern const TOption kOptions[kOptionCount];
