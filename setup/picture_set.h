// The built-in pictures and the image control Earth that holds the current one.
#pragma once

#include <cstdint>
#include <iterator>

class Tf_ScreenSaver;

// Picture n is the n-th entry: its file in the program's resources and its item in the
// dialog's list. Its holder on the form is Image<n> (Tf_ScreenSaver::PictureHolder).
struct TPictureEntry {
  const char* File;
  const char* Item;
};
inline constexpr TPictureEntry kPictures[] = {
    {":/pictures/picture1.bmp", "Apple 2"},  {":/pictures/picture2.bmp", "Atari 800"},
    {":/pictures/picture3.bmp", "C 64"},     {":/pictures/picture4.bmp", "C 65"},
    {":/pictures/picture5.bmp", "CPC 664"},  {":/pictures/picture6.bmp", "ZX-Spectrum"},
    {":/pictures/picture7.bmp", "TI 99/4A"},
};
inline constexpr int kPictureCount = int(std::size(kPictures));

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
