#include "app/settings.h"

#include "Earth01.h"
#include "setup/setup_dialog.h"

namespace {

std::string SettingsPath() {
  return SettingsFileName() + kSettingsFile;
}

void GatherDialogOptions(Tf_ScreenSaver& form) {
  const auto boxes = form.OptionCheckBoxes();
  for (std::size_t i = 0; i < OptionFields.size(); ++i) {
    Settings.*OptionFields[i].Field = boxes[i]->Checked() ? 1 : 0;
  }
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

void SaveSettings(Tf_ScreenSaver& form) {
  switch (RunMode) {
    case rmSetup:
    case rmSetupFromWindow:
      GatherDialogOptions(form);
      break;
    case rmWindow:
      GatherWindowPlace(form);
      break;
    case rmSaver:
      break;  // nothing to gather: the saver writes back what it read
  }
  WriteSettingsFile(SettingsPath(), Settings);
}
