// The pictures and icons come from the program's Win32 resources and go to the shared
// readers; icons go back to Windows as icons for the windows to show.
#include "platform/image_files.h"
#include "platform/win32/backend.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

// The resource each file of the program became (the resource script in resources/).
struct TResourceName {
  const char* File;
  LPCWSTR Name;
  LPCWSTR Type;  // RT_BITMAP, or RT_GROUP_ICON for an icon
};

const TResourceName kResources[] = {
    {":/pictures/picture1.bmp", L"PICTURE1", RT_BITMAP},
    {":/pictures/picture2.bmp", L"PICTURE2", RT_BITMAP},
    {":/pictures/picture3.bmp", L"PICTURE3", RT_BITMAP},
    {":/pictures/picture4.bmp", L"PICTURE4", RT_BITMAP},
    {":/pictures/picture5.bmp", L"PICTURE5", RT_BITMAP},
    {":/pictures/picture6.bmp", L"PICTURE6", RT_BITMAP},
    {":/pictures/picture7.bmp", L"PICTURE7", RT_BITMAP},
    {":/icons/mainicon.ico", L"MAINICON", RT_GROUP_ICON},
    {":/icons/icon1.ico", MAKEINTRESOURCEW(1), RT_GROUP_ICON},
    {":/icons/icon2.ico", MAKEINTRESOURCEW(2), RT_GROUP_ICON},
    {":/icons/icon3.ico", MAKEINTRESOURCEW(3), RT_GROUP_ICON},
    {":/icons/icon4.ico", MAKEINTRESOURCEW(4), RT_GROUP_ICON},
};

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

const TResourceName* ResourceFor(const std::string& path) {
  for (const TResourceName& resource : kResources) {
    if (path == resource.File) return &resource;
  }
  return nullptr;
}

// Any other path is a file.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(Wide(path).c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TBitmap TBitmap::FromFile(const std::string& path) {
  if (const TResourceName* resource = ResourceFor(path)) {
    return DecodeBitmap(ResourceBytes(resource->Name, resource->Type));
  }
  return DecodeBitmap(FileBytes(path));
}

TIcon TIcon::FromFile(const std::string& path) {
  if (const TResourceName* resource = ResourceFor(path)) {
    return DecodeIcon(FirstIconImage(resource->Name));
  }
  return DecodeIcon(FileBytes(path));
}

// A 32-bit image with its transparency, and a mask that says the same for the
// programs that read masks.
HICON NewIcon(const TIcon& icon) {
  if (icon.Pixels().empty()) return nullptr;
  const int width = icon.Width();
  const int height = icon.Height();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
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
