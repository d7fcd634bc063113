// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's side of the settings: the defaults, and what each run mode reads from and
// gives to the record.
#pragma once

#include "app/settings_file.h"

class Tf_ScreenSaver;

// The defaults; the window is twice the size of the picture Earth holds at that moment.
TSaverSettings DefaultSettings(int earthWidth, int earthHeight);

// Fills the record and its baseline from the file, or with the defaults; never fails.
// What a run takes for itself alone, the start's flags (ApplyStartFlags), goes into
// Settings right after this, and never into SettingsBaseline: saves never write it.
// Reads: Earth's size, the start record. Writes: Settings, SettingsBaseline.
void LoadSettings(Tf_ScreenSaver& form);

// Gathers what the current run mode can change, then writes to the file those of its
// fields that changed since this run last read or wrote it, over what the file holds
// now; raises EInOutError to the caller, the baseline unchanged.
// Reads: RunMode, the dialog's controls, the form's place and size, the file.
// Writes: Settings, SettingsBaseline.
void SaveSettings(Tf_ScreenSaver& form);
