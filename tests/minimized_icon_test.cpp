// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The icon files, and the icon a minimized window shows circling clockwise.
#include "form_driver.h"
#include "form_fixture.h"
#include "platform/image_files.h"
#include "test_support.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

// Where the disc's 17 x 17 box lies in each icon file.
struct IconCase {
  const char* name;
  const char* file;
  int boxLeft;
  int boxTop;
};

const IconCase kIconFiles[] = {
    {"Icon1Left", "icon1", 0, 7},       {"Icon2Top", "icon2", 7, 0},
    {"Icon3Right", "icon3", 15, 8},     {"Icon4Bottom", "icon4", 8, 15},
    {"MainIconLeft", "mainicon", 0, 7},
};

// The disc's rows from the top, each centred in the box.
constexpr int kDiscRows[17] = {5, 9, 11, 13, 15, 15, 17, 17, 17, 17, 17, 15, 15, 13, 11, 9, 5};

bool InDisc(const IconCase& c, int x, int y) {
  const int row = y - c.boxTop;
  if (row < 0 || row >= 17) return false;
  return std::abs(x - (c.boxLeft + 8)) <= kDiscRows[row] / 2;
}

class IconFileTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconFileTest, HoldsOne16ColourImageWithMask) {
  const TBytes ico = driver::ProgramFileBytes(GetParam().file);
  ASSERT_EQ(ico.size(), 766u);
  // ICONDIR: reserved, type icon, one image.
  EXPECT_EQ(U16(ico, 0), 0);
  EXPECT_EQ(U16(ico, 2), 1);
  EXPECT_EQ(U16(ico, 4), 1);
  // The directory entry.
  EXPECT_EQ(U8(ico, 6), 32);
  EXPECT_EQ(U8(ico, 7), 32);
  EXPECT_EQ(U8(ico, 8), 16);
  EXPECT_EQ(U8(ico, 9), 0);
  EXPECT_EQ(U16(ico, 10), 1);
  EXPECT_EQ(U16(ico, 12), 4);
  EXPECT_EQ(U32(ico, 14), 744u);
  EXPECT_EQ(U32(ico, 18), 22u);
  // BITMAPINFOHEADER: the height counts colour and mask together.
  EXPECT_EQ(U32(ico, 22), 40u);
  EXPECT_EQ(U32(ico, 26), 32u);
  EXPECT_EQ(U32(ico, 30), 64u);
  EXPECT_EQ(U16(ico, 34), 1);
  EXPECT_EQ(U16(ico, 36), 4);
  EXPECT_EQ(U32(ico, 38), 0u);
}

TEST_P(IconFileTest, PaletteIsTheStandardSixteenInOrder) {
  // Red, green, blue: black, dark red, dark green, dark yellow, dark blue, dark magenta,
  // dark cyan, light grey, dark grey, red, green, yellow, blue, magenta, cyan, white.
  constexpr std::uint8_t kPalette[16][3] = {
      {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
      {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
      {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
  };
  const TBytes ico = driver::ProgramFileBytes(GetParam().file);
  ASSERT_EQ(ico.size(), 766u);
  for (int i = 0; i < 16; ++i) {
    const int at = 62 + 4 * i;  // blue, green, red, 0
    EXPECT_EQ(U8(ico, at + 2), kPalette[i][0]) << "entry " << i;
    EXPECT_EQ(U8(ico, at + 1), kPalette[i][1]) << "entry " << i;
    EXPECT_EQ(U8(ico, at), kPalette[i][2]) << "entry " << i;
    EXPECT_EQ(U8(ico, at + 3), 0) << "entry " << i;
  }
}

TEST_P(IconFileTest, BlueDiscOnTransparentGround) {
  const IconCase& c = GetParam();
  const TBytes ico = driver::ProgramFileBytes(c.file);
  ASSERT_EQ(ico.size(), 766u);
  constexpr int kColourBits = 22 + 40 + 64;
  constexpr int kMaskBits = kColourBits + 512;
  int disc = 0;
  for (int y = 0; y < 32; ++y) {
    const int row = 31 - y;  // bottom row first
    for (int x = 0; x < 32; ++x) {
      const std::uint8_t pair = U8(ico, kColourBits + row * 16 + x / 2);
      const int colour = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
      const int mask = (U8(ico, kMaskBits + row * 4 + x / 8) >> (7 - x % 8)) & 1;
      if (InDisc(c, x, y)) {
        ++disc;
        EXPECT_EQ(colour, 12) << x << "," << y;
        EXPECT_EQ(mask, 0) << x << "," << y;
      } else {
        EXPECT_EQ(colour, 0) << x << "," << y;
        EXPECT_EQ(mask, 1) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(disc, 221);
}

// What the program reads back is the same figure: opaque blue on full transparency.
TEST_P(IconFileTest, ReadsAsTheSameFigure) {
  const IconCase& c = GetParam();
  const TIcon icon = TIcon::FromFile(c.file);
  ASSERT_EQ(icon.Width(), 32);
  ASSERT_EQ(icon.Height(), 32);
  int wrong = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t pixel = icon.Pixel(x, y);  // 0xAARRGGBB
      if (InDisc(c, x, y) ? pixel != 0xFF0000FF : pixel >> 24 != 0) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// An icon resource holds the image without the file's directory; it reads the same.
TEST_P(IconFileTest, ImageAloneReadsAsTheFile) {
  const TBytes ico = driver::ProgramFileBytes(GetParam().file);
  ASSERT_EQ(ico.size(), 766u);
  const TIcon alone = DecodeIcon(std::span(ico).subspan(22));
  EXPECT_EQ(alone.Width(), 32);
  EXPECT_EQ(alone, TIcon::FromFile(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(AllFiles, IconFileTest, ::testing::ValuesIn(kIconFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainIconTest, IsIconOnesImage) {
  EXPECT_EQ(driver::ProgramFileBytes("mainicon"), driver::ProgramFileBytes("icon1"));
}

TIcon IconFile(int i) {
  return TIcon::FromFile(kIconFiles[i - 1].file);
}

// The form as the program's main form, so that the application is minimized with it.
class MinimizedIconTest : public FormTest {
 protected:
  void TearDown() override {
    Application.MainForm = nullptr;
    FormTest::TearDown();
  }

  std::unique_ptr<Tf_ScreenSaver> StartMain(const std::string& cmdLine) {
    auto form = Start(cmdLine);
    Application.MainForm = form.get();
    return form;
  }

  static void Minimize(Tf_ScreenSaver& form) {
    driver::Minimize(form);
    ASSERT_TRUE(Application.IsIconic());
  }

  static void Restore(Tf_ScreenSaver& form) {
    driver::Restore(form);
    ASSERT_FALSE(Application.IsIconic());
  }

  // One tick of TimerIcon.
  static void Tick(Tf_ScreenSaver& form) { form.TimerIconTimer(&form.TimerIcon); }
};

TEST_F(MinimizedIconTest, HoldersKeepIconsOneToFour) {
  auto form = Start("/c");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(form->IconHolder(i).Width(), 32);
    EXPECT_EQ(form->IconHolder(i).Height(), 32);
    EXPECT_EQ(*MinimizedIcons[i - 1], IconFile(i)) << "icon " << i;
  }
}

TEST_F(MinimizedIconTest, CyclesClockwiseOnceATick) {
  auto form = StartMain("");
  Minimize(*form);
  for (int expected : {1, 2, 3, 4, 1, 2}) {
    Tick(*form);
    EXPECT_EQ(driver::ShownIcon(*form), IconFile(expected)) << "showing icon " << expected;
    EXPECT_EQ(IconIndex, expected % 4 + 1);
  }
  // The application has its own copies; the holders keep theirs.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(form->IconHolder(i).Picture().Icon, IconFile(i));
}

TEST_F(MinimizedIconTest, MinimizingAgainContinuesTheCircuit) {
  auto form = StartMain("");
  Minimize(*form);
  Tick(*form);
  Tick(*form);
  Restore(*form);
  Tick(*form);
  EXPECT_EQ(driver::ShownIcon(*form), IconFile(2));
  EXPECT_EQ(IconIndex, 3);

  Minimize(*form);
  Tick(*form);
  EXPECT_EQ(driver::ShownIcon(*form), IconFile(3));
  EXPECT_EQ(IconIndex, 4);
}

class NotMinimizedTest : public MinimizedIconTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(NotMinimizedTest, TicksChangeNothing) {
  auto form = StartMain(GetParam());
  Application.SetIcon(TIcon::FromFile(kIconFiles[2].file));
  for (int i = 0; i < 3; ++i) Tick(*form);
  EXPECT_EQ(driver::ShownIcon(*form), IconFile(3));
  EXPECT_EQ(IconIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, NotMinimizedTest, ::testing::Values("/c", "/s", ""),
                         [](const auto& info) {
                           const std::string arg = info.param;
                           return arg == "/c"   ? std::string("Setup")
                                  : arg == "/s" ? std::string("Saver")
                                                : std::string("Window");
                         });

}  // namespace
