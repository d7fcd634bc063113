// The setup dialog as Windows shows it: real controls at their places, with their texts,
// fonts and tab sequence, driven by the keys a user presses.
#include "Earth01.h"
#include "app/settings.h"
#include "platform/win32/win32_handles.h"
#include "platform/windows_services.h"
#include "test_support.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring TextOf(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

bool RunsOnWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A control's place in its panel.
RECT PlaceOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  GetObjectW(HGDIOBJ(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// Posts a key as the keyboard would and lets the loop deliver it.
void Press(WORD key) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, key, 1);
  PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
  ProcessMessages();
}

class Win32DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(roaming_.Valid());
    SetEnvironmentVariableW(L"APPDATA", std::filesystem::path(roaming_.Path()).c_str());
    Application.ModalBoxes = false;
  }
  void TearDown() override {
    form_.reset();
    SetEnvironmentVariableW(L"APPDATA", nullptr);
  }

  void WriteSettings(const TSaverSettings& settings) {
    std::filesystem::create_directories(roaming_.Path() + "\\Kestrava");
    const auto bytes = EncodeSettings(settings);
    std::ofstream(SettingsPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  std::string SettingsPath() const { return roaming_.Path() + "\\Kestrava\\M_EARTH.DAT"; }

  TBytes SettingsBytes() const {
    std::ifstream in(SettingsPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  Tf_ScreenSaver& Start(const std::string& cmdLine) {
    SetStart(StartFor(cmdLine, std::nullopt));
    form_ = std::make_unique<Tf_ScreenSaver>();
    ProcessMessages();
    return *form_;
  }

  TempDir roaming_;
  std::unique_ptr<Tf_ScreenSaver> form_;
};

TEST_F(Win32DialogTest, ShowsRealControlsAtTheirPlacesWithTheirTexts) {
  TSaverSettings settings = DefaultSettings(48, 75);
  settings.Cycle = 0;
  WriteSettings(settings);
  Tf_ScreenSaver& form = Start("/c");
  const struct {
    TControl* control;
    const wchar_t* windowClass;
    const wchar_t* text;
    RECT place;
  } cases[] = {
      {&form.ExitButton, L"Button", L"Save && Exit", {195, 33, 305, 66}},
      {&form.FastCheckbox, L"Button", L"Move Faster", {23, 31, 130, 48}},
      {&form.ShowSkyCheckBox, L"Button", L"Display Stars", {23, 57, 152, 74}},
      {&form.UseColorsCheckBox, L"Button", L"Use Colored Stars", {23, 82, 166, 99}},
      {&form.UseMoreStarsCheckBox, L"Button", L"Use More Stars", {23, 108, 153, 125}},
      {&form.TransparentCheckBox, L"Button", L"Transparent Picture", {23, 133, 168, 150}},
      {&form.CycleCheckBox, L"Button", L"Cycle ...", {23, 159, 130, 176}},
      {&form.PictureBox, L"ComboBox", L"Apple 2", {24, 187, 169, 211}},
  };
  for (const auto& c : cases) {
    HWND window = WindowOf(*c.control);
    EXPECT_EQ(ClassOf(window), c.windowClass) << TextOf(window);
    EXPECT_EQ(TextOf(window), c.text);
    RECT place = PlaceOf(window);
    // Wine sizes a combo box's field by its font alone, a few pixels taller.
    if (RunsOnWine() && c.control == &form.PictureBox) place.bottom = std::min(place.bottom, 211L);
    EXPECT_EQ((std::array<LONG, 4>{place.left, place.top, place.right, place.bottom}),
              (std::array<LONG, 4>{c.place.left, c.place.top, c.place.right, c.place.bottom}))
        << TextOf(window);
    EXPECT_TRUE(IsWindowVisible(window)) << TextOf(window);
  }
  EXPECT_FALSE(IsWindowVisible(WindowOf(form.SaveButton)));
  EXPECT_EQ(GetWindowLongPtrW(WindowOf(form.PictureBox), GWL_STYLE) & 3, CBS_DROPDOWN);
  EXPECT_EQ(SendMessageW(WindowOf(form.PictureBox), CB_GETCOUNT, 0, 0), 7);
  // The credits are centred on the client area's middle, PR2 above PR1.
  for (TLabel* label : {&form.PR1, &form.PR2}) {
    const RECT place = PlaceOf(WindowOf(*label));
    EXPECT_NEAR((place.left + place.right) / 2.0, 163, 1) << TextOf(WindowOf(*label));
  }
  EXPECT_LT(PlaceOf(WindowOf(form.PR2)).top, PlaceOf(WindowOf(form.PR1)).top);
  RECT client{};
  GetClientRect(WindowOf(form), &client);
  EXPECT_EQ(client.right, 326);
  EXPECT_EQ(client.bottom, 369);
}

TEST_F(Win32DialogTest, TheControlsHaveTheirFonts) {
  Tf_ScreenSaver& form = Start("/c");
  for (TControl* control : std::initializer_list<TControl*>{
           &form.ExitButton, &form.FastCheckbox, &form.CycleCheckBox, &form.PictureBox}) {
    const LOGFONTW font = FontOf(WindowOf(*control));
    EXPECT_STREQ(font.lfFaceName, L"System") << TextOf(WindowOf(*control));
    EXPECT_EQ(font.lfHeight, -17);
  }
  for (TLabel* label : {&form.PR1, &form.PR2}) {
    const LOGFONTW font = FontOf(WindowOf(*label));
    EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg");
    EXPECT_EQ(font.lfHeight, -13);
  }
}

// Tab follows the tab orders, "Save & Exit" between the star options and "Cycle ...",
// skipping what is hidden; the first stop has the focus when the dialog opens.
TEST_F(Win32DialogTest, TabFollowsTheTabOrder) {
  for (const bool fromWindow : {false, true}) {
    SCOPED_TRACE(fromWindow ? "from the window" : "from /c");
    TSaverSettings settings = DefaultSettings(48, 75);
    settings.Cycle = 0;
    WriteSettings(settings);
    Tf_ScreenSaver& form = Start(fromWindow ? "x" : "/c");
    if (fromWindow) {
      form.FormClick(nullptr);
      ProcessMessages();
    }
    std::vector<TControl*> expected = {&form.FastCheckbox,        &form.ShowSkyCheckBox,
                                       &form.UseColorsCheckBox,   &form.UseMoreStarsCheckBox,
                                       &form.TransparentCheckBox, &form.ExitButton,
                                       &form.CycleCheckBox,       &form.PictureBox};
    if (fromWindow) expected.insert(expected.begin(), &form.SaveButton);
    std::vector<std::wstring> want;
    for (TControl* c : expected) want.push_back(TextOf(WindowOf(*c)));
    std::vector<std::wstring> got;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      HWND focus = GetFocus();
      // The combo box's edit field holds the focus for it.
      if (ClassOf(focus) == L"Edit") focus = GetParent(focus);
      got.push_back(TextOf(focus));
      Press(VK_TAB);
    }
    EXPECT_EQ(got, want);
  }
}

// Space ticks the box with the focus, Enter on "Save & Exit" saves and closes.
TEST_F(Win32DialogTest, TheKeyboardTicksAndSaves) {
  Tf_ScreenSaver& form = Start("/c");
  Press(VK_SPACE);
  EXPECT_TRUE(form.FastCheckbox.Checked());
  Press(VK_TAB);
  Press(VK_SPACE);  // "Display Stars" off hides the star options
  EXPECT_FALSE(form.ShowSkyCheckBox.Checked());
  EXPECT_FALSE(IsWindowVisible(WindowOf(form.UseColorsCheckBox)));
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), WindowOf(form.ExitButton));
  Press(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(WindowOf(form)));
  EXPECT_EQ(SettingsBytes(), (TBytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x32, 0x00,
                                     0x32, 0x00, 0x60, 0x00, 0x96, 0x00}));
}

// Typing into the picture box leaves no entry selected and keeps what was typed.
TEST_F(Win32DialogTest, AnEditOfThePictureBoxClearsItsSelection) {
  TSaverSettings settings = DefaultSettings(48, 75);
  settings.Cycle = 0;
  settings.Picture = 3;
  WriteSettings(settings);
  Tf_ScreenSaver& form = Start("/c");
  HWND combo = WindowOf(form.PictureBox);
  ASSERT_EQ(form.PictureBox.ItemIndex(), 2);
  HWND edit = GetWindow(combo, GW_CHILD);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 4, 4);
  SendMessageW(edit, WM_CHAR, 'x', 1);
  EXPECT_EQ(form.PictureBox.ItemIndex(), -1);
  EXPECT_EQ(TextOf(combo), L"C 64x");
  EXPECT_EQ(Settings.Picture, 1);  // OnChange ran: no selection is picture 1
  // A pick from the list selects again.
  SendMessageW(combo, CB_SETCURSEL, 5, 0);
  SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               LPARAM(combo));
  EXPECT_EQ(Settings.Picture, 6);
}

// A click on "Cycle ..." shows the picture box, as the program's rule has it.
TEST_F(Win32DialogTest, AClickOnABoxRunsItsHandler) {
  Tf_ScreenSaver& form = Start("/c");
  EXPECT_FALSE(IsWindowVisible(WindowOf(form.PictureBox)));
  SendMessageW(WindowOf(form.CycleCheckBox), BM_CLICK, 0, 0);
  ProcessMessages();
  EXPECT_FALSE(form.CycleCheckBox.Checked());
  EXPECT_TRUE(IsWindowVisible(WindowOf(form.PictureBox)));
}

}  // namespace
