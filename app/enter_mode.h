// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#pragma once

class Tf_ScreenSaver;

// Turns the form into what RunMode asks for: stops the animation, reads the settings
// anew, puts a fresh copy of the chosen picture into Earth, reshapes the hidden form for
// the mode, fills the dialog or starts the saver, and shows the form.
// Reads: RunMode, DesignWidth, DesignHeight. Writes: Settings (LoadSettings), Earth, the
// form and its controls, and through StartSaver the animation state.
void EnterMode(Tf_ScreenSaver& form);
