// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The setup dialog: its layout, the options that show and hide others, and the list's
// meaning.
#pragma once

#include <string>
#include <vector>

class Tf_ScreenSaver;

// The list's items; item i stands for picture i + 1.
std::vector<std::string> PictureNames();

// The dialog's part of the form resource: every control's place, text and tab order.
// Writes: BackPanel and the controls on it.
void LayOutDialog(Tf_ScreenSaver& form);

// The star options show only with "Display Stars", the list only without "Cycle ...".
// Reads: ShowSkyCheckBox, CycleCheckBox. Writes: the visibility of the controls they rule.
void UpdateOptionControls(Tf_ScreenSaver& form);

// The picture a list selection stands for; no selection counts as picture 1.
int PictureForSelection(int itemIndex);
