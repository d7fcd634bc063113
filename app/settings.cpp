#include "app/settings.h"

#include "Earth01.h"
#include "setup/options.h"
#include "setup/setup_dialog.h"

namespace {

constexpr std::uint16_t kDefaultPicture = 1;
constexpr std::int16_t kDefaultWindowPlace = 50;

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

TSaverSettings DefaultSettings(int earthWidth, int earthHeight) {
  TSaverSettings s{};
  for (const TOption& option : kOptions) s.*option.Field = option.Default;
  s.Picture = kDefaultPicture;
  s.WindowLeft = kDefaultWindowPlace;
  s.WindowTop = kDefaultWindowPlace;
  s.WindowClientWidth = static_cast<std::int16_t>(2 * earthWidth);
  s.WindowClientHeight = static_cast<std::int16_t>(2 * earthHeight);
  return s;
}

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
