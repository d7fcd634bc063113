#include "setup/picture_set.h"

#include "Earth01.h"

namespace {

// Picture n is the n-th file, carried in the program's resources.
constexpr const char* kPictureFiles[7] = {
    ":/pictures/picture1.bmp", ":/pictures/picture2.bmp", ":/pictures/picture3.bmp",
    ":/pictures/picture4.bmp", ":/pictures/picture5.bmp", ":/pictures/picture6.bmp",
    ":/pictures/picture7.bmp",
};

}  // namespace

void LoadPictures(Tf_ScreenSaver& form) {
  for (int n = 1; n <= 7; ++n) {
    form.PictureHolder(n).SetBitmap(TBitmap::FromFile(kPictureFiles[n - 1]));
  }
}

// The copy shares the holder's pixels; the first drawing on Earth's bitmap gives it its
// own, so the holder stays the untouched photograph.
void SetEarthPicture(Tf_ScreenSaver& form, std::uint16_t n) {
  if (n < 1 || n > 7) return;
  form.Earth.SetBitmap(form.PictureHolder(n).Picture().Bitmap);
}
