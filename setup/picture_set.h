// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The built-in pictures and the image control Earth that holds the current one.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

class Tf_ScreenSaver;

// Picture n is the n-th entry, its item in the dialog's list; the program carries it as
// "picture<n>" (PictureResource). Its holder on the form is Image<n>
// (Tf_ScreenSaver::PictureHolder).
struct TPictureEntry {
  const char* Item;
};
inline constexpr TPictureEntry kPictures[] = {
    {"Apple 2"}, {"Atari 800"}, {"C 64"}, {"C 65"}, {"CPC 664"}, {"ZX-Spectrum"}, {"TI 99/4A"},
};
inline constexpr int kPictureCount = int(std::size(kPictures));

// The name of picture n among the program's pictures.
inline std::string PictureResource(int n) {
  return "picture" + std::to_string(n);
}

// True for the numbers that name a picture, 1..kPictureCount.
constexpr bool IsPictureNumber(std::uint16_t n) {
  return n >= 1 && n <= kPictureCount;
}

// Loads picture n into its holder. The form does it when the holder is first asked for,
// so a run reads only the pictures it shows ("/s" one of seven).
// Writes: Image<n>.
void LoadPicture(Tf_ScreenSaver& form, int n);

// Earth gets its own copy of picture n, and its size; any other n (taken as unsigned, so
// 0 and every number past the last picture) changes nothing.
// Reads: the picture holders. Writes: Earth.
void SetEarthPicture(Tf_ScreenSaver& form, std::uint16_t n);
