// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The pictures and icons come from the program's Win32 resources and go to the shared
// readers; icons go back to Windows as icons for the windows to show.
#include "platform/image_files.h"
#include "platform/os/wide_text.h"
#include "platform/win32/backend.h"
#include "platform/win32/top_down_image.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The resource a name of the program's became in its resource script: a picture is a
// bitmap named by its name in capitals ("picture1" is PICTURE1); an icon is an icon group,
// "iconN" group N and any other name its name in capitals, which keeps the main icon the
// first group.
struct TResourceId {
  std::wstring Name;  // empty for a number
  WORD Number = 0;
  LPCWSTR Id() const { return Name.empty() ? MAKEINTRESOURCEW(Number) : Name.c_str(); }
};

TResourceId ResourceIdFor(const std::string& name, bool icon) {
  constexpr std::string_view kNumberedIcon = "icon";
  if (icon && name.size() > kNumberedIcon.size() && name.starts_with(kNumberedIcon) &&
      name.find_first_not_of("0123456789", kNumberedIcon.size()) == std::string::npos &&
      name.size() - kNumberedIcon.size() <= 4) {
    return {L"", WORD(std::stoul(name.substr(kNumberedIcon.size())))};
  }
  std::wstring upper = Wide(name);
  for (wchar_t& c : upper) c = wchar_t(std::towupper(c));
  return {upper, 0};
}

std::span<const std::uint8_t> ResourceBytes(LPCWSTR name, LPCWSTR type) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)};
}

// A group names its images by number; the first is the icon's only image.
std::span<const std::uint8_t> FirstIconImage(LPCWSTR group) {
  const std::span<const std::uint8_t> directory = ResourceBytes(group, RT_GROUP_ICON);
  constexpr std::size_t kHeader = 6;
  constexpr std::size_t kEntry = 14;
  constexpr std::size_t kIdInEntry = 12;
  if (directory.size() < kHeader + kEntry) return {};
  const auto id = WORD(directory[kHeader + kIdInEntry] | directory[kHeader + kIdInEntry + 1] << 8);
  return ResourceBytes(MAKEINTRESOURCEW(id), RT_ICON);
}

// A name that is no resource of the program's is a file.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(Wide(path).c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TBitmap TBitmap::FromFile(const std::string& path) {
  const std::span<const std::uint8_t> bytes =
      ResourceBytes(ResourceIdFor(path, false).Id(), RT_BITMAP);
  return bytes.empty() ? DecodeBitmap(FileBytes(path)) : DecodeBitmap(bytes);
}

TIcon TIcon::FromFile(const std::string& path) {
  const std::span<const std::uint8_t> image = FirstIconImage(ResourceIdFor(path, true).Id());
  return image.empty() ? DecodeIcon(FileBytes(path)) : DecodeIcon(image);
}

// A 32-bit image with its transparency, and a mask that says the same for the
// programs that read masks.
HICON NewIcon(const TIcon& icon) {
  if (icon.Pixels().empty()) return nullptr;
  const int width = icon.Width();
  const int height = icon.Height();
  BITMAPINFO info = TopDownImage(width, height);
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!colour) return nullptr;
  std::memcpy(bits, icon.Pixels().data(), icon.Pixels().size() * sizeof(std::uint32_t));
  const int maskStride = (width + 15) / 16 * 2;  // rows of whole 16-bit words
  std::vector<std::uint8_t> mask(std::size_t(maskStride) * std::size_t(height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (icon.Pixel(x, y) >> 24 == 0) mask[std::size_t(y * maskStride + x / 8)] |= 0x80 >> (x % 8);
    }
  }
  HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, mask.data());
  ICONINFO parts{TRUE, 0, 0, maskBitmap, colour};
  HICON made = CreateIconIndirect(&parts);
  DeleteObject(maskBitmap);
  DeleteObject(colour);
  return made;
}
