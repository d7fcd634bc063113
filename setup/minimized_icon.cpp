// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "setup/minimized_icon.h"

#include "Earth01.h"

void LoadIcons(Tf_ScreenSaver& form) {
  for (int i = 1; i <= kMinimizedIconCount; ++i) {
    form.IconHolder(i).SetIcon(TIcon::FromFile(kMinimizedIconFiles[i - 1]));
  }
}

// The repaint of the minimized window needs no call of its own: the window manager
// draws it from the window's icon property, which SetIcon replaces and sends at once.
void ShowNextMinimizedIcon() {
  if (!Application.IsIconic()) return;
  Application.SetIcon(*MinimizedIcons[IconIndex - 1]);
  IconIndex = static_cast<std::int16_t>(IconIndex % kMinimizedIconCount + 1);
}
