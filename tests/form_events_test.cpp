// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A bare form as the window system drives it: typed characters, clicks and moves reach
// its events, an uncovered part is repainted alone, and a failing close still closes.
#include "platform/form.h"
#include "platform/test_hooks.h"

#include "form_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

void MakeSmall(TForm& form) {
  form.SetBorderStyle(bsNone);
  form.SetClientWidth(64);
  form.SetClientHeight(48);
}

// A click is a press and a release on the client area; released outside it, none.
TEST(FormEvents, TheMouseAndKeysReachItsEvents) {
  TForm form;
  MakeSmall(form);
  std::string keys;
  int clicks = 0;
  std::vector<std::pair<int, int>> moves;
  form.OnKeyPress = [&](TObject*, char& key) { keys += key; };
  form.OnClick = [&](TObject*) { ++clicks; };
  form.OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.emplace_back(x, y); };
  form.SetVisible(true);
  driver::Press(form, TKey::Space);
  driver::Press(form, TKey::Escape);
  driver::Press(form, TKey::Left);
  // A move to where the pointer already is may come to nothing.
  driver::MoveMouse(form, 3, 4);
  driver::MoveMouse(form, 7, 9);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), std::make_pair(7, 9));
  driver::ClickAt(form, 7, 9);
  driver::Drag(form, 7, 9, 70, 9);
  EXPECT_EQ(keys, " \x1b");
  EXPECT_EQ(clicks, 1);
}

// What OnPaint draws for a part the window system asks again is kept to that part.
TEST(FormEvents, AnUncoveredPartIsRepaintedAlone) {
  TForm form;
  MakeSmall(form);
  int paints = 0;
  form.OnPaint = [&](TObject*) {
    ++paints;
    form.Canvas().Brush.Color = clLime;
    form.Canvas().FillRect(Rect(0, 0, 64, 48));
  };
  form.SetVisible(true);
  driver::ProcessEvents();
  EXPECT_GE(paints, 1);
  EXPECT_EQ(form.Surface().Pixel(30, 30), clLime);

  form.Canvas().Brush.Color = clRed;
  form.Canvas().FillRect(Rect(0, 0, 64, 48));
  const int before = paints;
  if (!driver::Expose(form, Rect(10, 10, 20, 20))) {
    GTEST_SKIP() << "this window system cannot be made to ask for a part again";
  }
  EXPECT_EQ(paints, before + 1);
  EXPECT_EQ(form.Surface().Pixel(15, 15), clLime);
  EXPECT_EQ(form.Surface().Pixel(30, 30), clRed);
  EXPECT_EQ(form.Surface().Pixel(9, 15), clRed);
}

// A failing close handler shows one box, and the close completes.
TEST(FormEvents, AFailingCloseShowsOneBoxAndStillCloses) {
  std::vector<std::string> boxes;
  ReplaceExceptionBox([&](const std::string& text) { boxes.push_back(text); });
  {
    TForm form;
    int closes = 0;
    form.OnCloseQuery = [](TObject*, bool&) { throw EInOutError(5, "File access denied"); };
    form.OnClose = [&](TObject*, TCloseAction&) {
      ++closes;
      throw EInOutError(5, "File access denied");
    };
    form.SetVisible(true);
    form.Close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"File access denied."});
    EXPECT_FALSE(driver::Shows(form));
  }
  ReplaceExceptionBox([](const std::string&) {});
}

}  // namespace
