#include "app/settings.h"

#include "Earth01.h"
#include "setup/options.h"
#include "setup/setup_dialog.h"

namespace {

std::string SettingsPath() {
  return SettingsFileName() + kSettingsFile;
}

void GatherDialogOptions(Tf_ScreenSaver& form) {
  for (const TOption& option : kOptions) Settings.*option.Field = (form.*option.Box).Checked();
  Settings.Picture = static_cast<std::uint16_t>(PictureForSelection(form.PictureBox.ItemIndex()));
}

void GatherWindowPlace(Tf_ScreenSaver& form) {
  Settings.WindowLeft = static_cast<std::int16_t>(form.Left());
  Settings.WindowTop = static_cast<std::int16_t>(form.Top());
  Settings.WindowClientWidth = static_cast<std::int16_t>(form.ClientWidth());
  Settings.WindowClientHeight = static_cast<std::int16_t>(form.ClientHeight());
}

}  // namespace

void LoadSettings(Tf_ScreenSaver& form) {
  Settings =
      ReadSettingsFile(SettingsPath(), DefaultSettings(form.Earth.Width(), form.Earth.Height()));
}

// The saver gathers nothing: it writes back what it read.
void SaveSettings(Tf_ScreenSaver& form) {
  const TModeTraits mode = ModeTraits(RunMode);
  if (mode.ShowsDialog) GatherDialogOptions(form);
  if (mode.SavesWindowPlace) GatherWindowPlace(form);
  WriteSettingsFile(SettingsPath(), Settings);
}
