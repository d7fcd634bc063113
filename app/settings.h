// The form's side of the settings: what each run mode reads from and gives to the record.
#pragma once

class Tf_ScreenSaver;

// Fills the record from the file, or with the defaults; never fails.
void LoadSettings(Tf_ScreenSaver& form);

// Gathers what the current run mode can change, then writes the file; raises
// EInOutError to the caller.
void SaveSettings(Tf_ScreenSaver& form);
