#include "app/settings_file.h"

#include "platform/windows_services.h"

namespace {

// Every field is one byte or two; two go low byte first.
template <typename T>
void Put(std::uint8_t* at, T value) {
  const auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = std::uint8_t(bits >> (8 * i));
}

template <typename T>
T Get(const std::uint8_t* at) {
  std::make_unsigned_t<T> bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::make_unsigned_t<T>(at[i] << (8 * i));
  return static_cast<T>(bits);
}

}  // namespace

std::array<std::uint8_t, kSettingsSize> EncodeSettings(const TSaverSettings& s) {
  std::array<std::uint8_t, kSettingsSize> b{};
  ForEachSettingsField([&](auto member, std::size_t offset) { Put(&b[offset], s.*member); });
  return b;
}

TSaverSettings DecodeSettings(const std::array<std::uint8_t, kSettingsSize>& b) {
  TSaverSettings s{};
  ForEachSettingsField([&](auto member, std::size_t offset) {
    s.*member = Get<std::remove_reference_t<decltype(s.*member)>>(&b[offset]);
  });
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
