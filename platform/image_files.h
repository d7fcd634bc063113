// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Readers of the picture and icon formats the program carries, for every backend: each
// takes the bytes as a file holds them or as a resource of the old platform holds them.
#pragma once

#include "platform/graphics.h"

#include <cstdint>
#include <span>

// An 8-bit uncompressed bitmap with its palette: a BMP file, or the packed form a bitmap
// resource holds (the same without the 14-byte file header). Empty for anything else.
TBitmap DecodeBitmap(std::span<const std::uint8_t> bytes);

// A 4-bit icon image with its 1-bit mask: an icon file (its first image), or the image
// alone as an icon resource holds it. A pixel the mask covers is transparent. Empty for
// anything else.
TIcon DecodeIcon(std::span<const std::uint8_t> bytes);
