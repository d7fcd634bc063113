// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The defaults: the option table's, and a window twice the size of the picture.
#include "app/settings.h"

#include "setup/options.h"

namespace {

constexpr std::uint16_t kDefaultPicture = 1;
constexpr std::int16_t kDefaultWindowPlace = 50;

}  // namespace

TSaverSettings DefaultSettings(int earthWidth, int earthHeight) {
  TSaverSettings s{};
  for (const TOption& option : kOptions) s.*option.Field = option.Default;
  s.Picture = kDefaultPicture;
  s.WindowLeft = kDefaultWindowPlace;
  s.WindowTop = kDefaultWindowPlace;
  s.WindowClientWidth = static_cast<std::int16_t>(2 * earthWidth);
  s.WindowClientHeight = static_cast<std::int16_t>(2 * earthHeight);
  return s;
}
