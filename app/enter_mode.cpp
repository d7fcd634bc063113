// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/enter_mode.h"

#include "Earth01.h"
#include "app/settings.h"
#include "setup/options.h"
#include "setup/picture_set.h"
#include "setup/setup_dialog.h"

namespace {

// Turns the one form into the dialog, the window, the full-screen saver or the hosted saver, as
// RunMode says. EnterMode fills Settings first, because the helpers for the dialog and the window
// copy their values from it, and then one helper sets border, size and place. DesignWidth and
// DesignHeight must already hold the measured design size, which FormCreate stores before its
// first call.
void ShapeAsDialog(Tf_ScreenSaver& form) {
  form.SetBorderStyle(bsDialog);
  form.SetFormStyle(fsNormal);
  // The frame is the dialog's already, so this is the design's client area again.
  form.SetWidth(DesignWidth);
  form.SetHeight(DesignHeight);
  form.BackPanel.SetVisible(true);
  form.SetPosition(poScreenCenter);
  // SaveButtonClick goes on to rmWindow whatever the mode was, so the button shows only where the
  // mode's traits lead back there.
  form.SaveButton.SetVisible(ModeTraits(RunMode).ReturnsToWindow);
  for (const TOption& option : kOptions) (form.*option.Box).SetChecked(Settings.*option.Field != 0);
  // Pictures count from 1 and list items from 0, so picture 3 selects item 2.
  form.PictureBox.SetItemIndex(int(Settings.Picture) - 1);
  UpdateOptionControls(form);
  form.Earth.Visible = false;
}

void ShapeAsWindow(Tf_ScreenSaver& form) {
  form.SetCaption("Kestrava");
  form.SetFormStyle(fsNormal);
  form.SetBorderStyle(bsSizeable);
  form.SetLeft(Settings.WindowLeft);
  form.SetTop(Settings.WindowTop);
  form.SetClientWidth(Settings.WindowClientWidth);
  form.SetClientHeight(Settings.WindowClientHeight);
  form.SetPosition(poDesigned);
}

void ShapeAsSaver(Tf_ScreenSaver& form) {
  form.SetBorderStyle(bsNone);
  form.SetFormStyle(fsStayOnTop);
  form.SetWidth(Screen.Width());
  form.SetHeight(Screen.Height());
  form.SetCursor(crNone);
  form.SetTop(0);
  form.SetLeft(0);
}

// The host's window stands for the screen, and the host keeps its pointer.
void ShapeAsHosted(Tf_ScreenSaver& form) {
  form.SetBorderStyle(bsNone);
  form.SetFormStyle(fsNormal);
  form.SetWidth(Screen.Width());
  form.SetHeight(Screen.Height());
  form.SetTop(0);
  form.SetLeft(0);
}

}  // namespace

void EnterMode(Tf_ScreenSaver& form) {
  // Set before SetEarthPicture so that Earth takes the picture's size, which StartSaver and each
  // tick read as the size to bounce.
  form.Earth.AutoSize = true;
  // StartSaver is what turns the tick on again, so a mode that does not reach it stays still.
  form.TimerEarth.SetEnabled(false);
  LoadSettings(form);
  SetEarthPicture(form, Settings.Picture);
  form.SetVisible(false);
  switch (RunMode) {
    case rmSetup:
    case rmSetupFromWindow:
      ShapeAsDialog(form);
      break;
    case rmWindow:
      ShapeAsWindow(form);
      break;
    case rmSaver:
      ShapeAsSaver(form);
      break;
    case rmHosted:
      ShapeAsHosted(form);
      break;
    case rmIdle:  // runs no form
      break;
  }
  form.SetCoversOtherMonitors(ModeTraits(RunMode).CoversEveryMonitor);
  // Comes after the shaping, because StartSaver draws the start position and the star count from
  // the client size.
  if (ModeTraits(RunMode).Animates) {
    form.BackPanel.SetVisible(false);
    form.StartSaver();
  }
  form.SetVisible(true);
}
