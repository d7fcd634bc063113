// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "setup/picture_set.h"

#include "Earth01.h"

void LoadPicture(Tf_ScreenSaver& form, int n) {
  form.PictureHolder(n).SetBitmap(TBitmap::FromFile(PictureResource(n)));
}

// The copy shares the holder's pixels; the first drawing on Earth's bitmap gives it its
// own, so the holder stays the untouched photograph.
void SetEarthPicture(Tf_ScreenSaver& form, std::uint16_t n) {
  if (!IsPictureNumber(n)) return;
  form.Earth.SetBitmap(form.PictureHolder(n).Picture().Bitmap);
}
