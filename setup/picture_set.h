// The seven built-in pictures and the image control Earth that holds the current one.
#pragma once

#include <cstdint>

class Tf_ScreenSaver;

// Loads the seven pictures into Image1 .. Image7.
void LoadPictures(Tf_ScreenSaver& form);

// Earth gets its own copy of picture n, and its size; any n outside 1..7 (taken as
// unsigned, so 0 and 8..65535) changes nothing.
void SetEarthPicture(Tf_ScreenSaver& form, std::uint16_t n);
