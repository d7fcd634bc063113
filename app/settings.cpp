// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/settings.h"

#include "Earth01.h"
#include "setup/options.h"
#include "setup/setup_dialog.h"

namespace {

std::string SettingsPath() {
  return SettingsFileName() + kSettingsFile;
}

void GatherDialogOptions(Tf_ScreenSaver& form, TSaverSettings& into) {
  for (const TOption& option : kOptions) into.*option.Field = (form.*option.Box).Checked();
  into.Picture = static_cast<std::uint16_t>(PictureForSelection(form.PictureBox.ItemIndex()));
}

// A size the window system imposed is not the user's: the stored one stays.
void GatherWindowPlace(Tf_ScreenSaver& form, TSaverSettings& into) {
  into.WindowLeft = static_cast<std::int16_t>(form.Left());
  into.WindowTop = static_cast<std::int16_t>(form.Top());
  if (form.SizeImposed()) return;
  into.WindowClientWidth = static_cast<std::int16_t>(form.ClientWidth());
  into.WindowClientHeight = static_cast<std::int16_t>(form.ClientHeight());
}

// What the current run mode can change, taken from the form into the record.
void Gather(Tf_ScreenSaver& form, TSaverSettings& into) {
  const TModeTraits mode = ModeTraits(RunMode);
  if (mode.ShowsDialog) GatherDialogOptions(form, into);
  if (mode.SavesWindowPlace) GatherWindowPlace(form, into);
}

}  // namespace

// A hosted run's flags go into Settings only: against the baseline they are no change of
// the run's, so no save writes them.
void LoadSettings(Tf_ScreenSaver& form) {
  SettingsBaseline =
      ReadSettingsFile(SettingsPath(), DefaultSettings(form.Earth.Width(), form.Earth.Height()));
  Settings = SettingsBaseline;
  ApplyStartFlags(Start(), Settings);
}

// This run's changes are what the mode gathers from the form, measured against the
// baseline rather than against Settings, so that nothing else put into Settings is
// written. Another run may have saved since: only the changes go over its file, and the
// saver, which gathers nothing, writes only a file that is missing or not one record.
void SaveSettings(Tf_ScreenSaver& form) {
  Gather(form, Settings);
  TSaverSettings mine = SettingsBaseline;
  Gather(form, mine);
  SaveSettingsChanges(SettingsPath(), SettingsBaseline, mine);
  SettingsBaseline = mine;
}
