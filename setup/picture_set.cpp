#include "setup/picture_set.h"

#include "Earth01.h"

void LoadPictures(Tf_ScreenSaver&) {}

void SetEarthPicture(Tf_ScreenSaver& form, std::uint16_t n) {
  if (n < 1 || n > 7) return;
  form.Earth.SetBitmap(form.PictureHolder(n).Picture().Bitmap);
}
