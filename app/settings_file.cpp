#include "app/settings_file.h"

#include "platform/windows_services.h"

namespace {

template <typename T>
void Put(std::uint8_t* at, T value) {
  const auto bits = static_cast<std::uint16_t>(value);
  at[0] = std::uint8_t(bits & 0xFF);
  at[1] = std::uint8_t(bits >> 8);
}

template <typename T>
T Get(const std::uint8_t* at) {
  return static_cast<T>(std::uint16_t(at[0] | at[1] << 8));
}

}  // namespace

TSaverSettings DefaultSettings(int earthWidth, int earthHeight) {
  TSaverSettings s{};
  for (const TOptionField& option : OptionFields) s.*option.Field = option.Default;
  s.Picture = kDefaultPicture;
  s.WindowLeft = kDefaultWindowPlace;
  s.WindowTop = kDefaultWindowPlace;
  s.WindowClientWidth = static_cast<std::int16_t>(2 * earthWidth);
  s.WindowClientHeight = static_cast<std::int16_t>(2 * earthHeight);
  return s;
}

std::array<std::uint8_t, kSettingsSize> EncodeSettings(const TSaverSettings& s) {
  std::array<std::uint8_t, kSettingsSize> b{};
  for (std::size_t i = 0; i < OptionFields.size(); ++i) b[i] = s.*OptionFields[i].Field;
  Put(&b[6], s.Picture);
  Put(&b[8], s.WindowLeft);
  Put(&b[10], s.WindowTop);
  Put(&b[12], s.WindowClientWidth);
  Put(&b[14], s.WindowClientHeight);
  return b;
}

TSaverSettings DecodeSettings(const std::array<std::uint8_t, kSettingsSize>& b) {
  TSaverSettings s{};
  for (std::size_t i = 0; i < OptionFields.size(); ++i) s.*OptionFields[i].Field = b[i];
  s.Picture = Get<std::uint16_t>(&b[6]);
  s.WindowLeft = Get<std::int16_t>(&b[8]);
  s.WindowTop = Get<std::int16_t>(&b[10]);
  s.WindowClientWidth = Get<std::int16_t>(&b[12]);
  s.WindowClientHeight = Get<std::int16_t>(&b[14]);
  return s;
}

std::string SettingsFileName() {
  const auto dir = GetWindowsDirectory();
  if (!dir) Halt();
  return *dir + "/";
}

TSaverSettings ReadSettingsFile(const std::string& path, const TSaverSettings& defaults) {
  std::array<std::uint8_t, kSettingsSize> bytes{};
  if (!ReadFileStart(path, bytes.data(), bytes.size())) return defaults;
  return DecodeSettings(bytes);
}

void WriteSettingsFile(const std::string& path, const TSaverSettings& settings) {
  const auto bytes = EncodeSettings(settings);
  RewriteFile(path, bytes.data(), bytes.size());
}
