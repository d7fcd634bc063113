// The form's side of the settings: the defaults, and what each run mode reads from and
// gives to the record.
#pragma once

#include "app/settings_file.h"

class Tf_ScreenSaver;

// The defaults; the window is twice the size of the picture Earth holds at that moment.
TSaverSettings DefaultSettings(int earthWidth, int earthHeight);

// Fills the record from the file, or with the defaults; never fails.
// Reads: Earth's size. Writes: Settings.
void LoadSettings(Tf_ScreenSaver& form);

// Gathers what the current run mode can change, then writes the file; raises
// EInOutError to the caller.
// Reads: RunMode, the dialog's controls, the form's place and size. Writes: Settings.
void SaveSettings(Tf_ScreenSaver& form);
