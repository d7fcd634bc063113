// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Where a window's stored place puts its frame: kept while the title bar can be grabbed,
// and otherwise moved the least that shows all of the title bar on the nearest monitor.
#include "platform/backend.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 400 x 400 client in a frame with 10-pixel borders under a title bar of 24 rows,
// border included.
constexpr int kTitleBar = 24;
constexpr int kFrameWidth = 420;
constexpr int kFrameHeight = 434;

const std::vector<TRect> kOneMonitor{Rect(0, 0, 640, 480)};
// A second monitor to the right and lower down, so that a part of the desktop above it
// is on no monitor.
const std::vector<TRect> kTwoMonitors{Rect(0, 0, 640, 480), Rect(640, 200, 1280, 680)};

struct PlaceCase {
  const char* what;
  const std::vector<TRect>* monitors;
  int left, top;
  int width;
  int placedLeft, placedTop;
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }
};

class FramePlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FramePlacementTest, KeepsAGrabbableTitleBarAndElseShowsAllOfIt) {
  const PlaceCase& c = GetParam();
  const TRect frame = Rect(c.left, c.top, c.left + c.width, c.top + kFrameHeight);
  const TRect placed = FrameOnScreen(frame, kTitleBar, *c.monitors);
  EXPECT_EQ(placed,
            Rect(c.placedLeft, c.placedTop, c.placedLeft + c.width, c.placedTop + kFrameHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Places, FramePlacementTest,
    ::testing::Values(
        // Partly off the screen with the title bar in reach: kept to the pixel.
        PlaceCase{"over the bottom edge", &kOneMonitor, 120, 80, kFrameWidth, 120, 80},
        PlaceCase{"over the left edge", &kOneMonitor, -50, 100, kFrameWidth, -50, 100},
        PlaceCase{"one row of the title bar on", &kOneMonitor, 300, 479, kFrameWidth, 300, 479},
        PlaceCase{"the title bar's last row on", &kOneMonitor, 10, -23, kFrameWidth, 10, -23},
        PlaceCase{"one column of it on", &kOneMonitor, -419, 30, kFrameWidth, -419, 30},
        // No part of the title bar on a monitor: the least move that shows all of it.
        PlaceCase{"above the top and left", &kOneMonitor, -50, -50, kFrameWidth, 0, 0},
        PlaceCase{"just above the top", &kOneMonitor, -5, -30, kFrameWidth, 0, 0},
        PlaceCase{"far off", &kOneMonitor, -1000, -1000, kFrameWidth, 0, 0},
        PlaceCase{"right of the screen", &kOneMonitor, 700, 100, kFrameWidth, 220, 100},
        PlaceCase{"below the screen", &kOneMonitor, 100, 480, kFrameWidth, 100, 456},
        PlaceCase{"wider than the monitor", &kOneMonitor, -900, -900, 800, 0, 0},
        PlaceCase{"the largest place", &kOneMonitor, 32767, 32767, kFrameWidth, 220, 456},
        // On two monitors the nearer one takes it, whichever is the primary.
        PlaceCase{"above the second monitor", &kTwoMonitors, 700, 50, kFrameWidth, 700, 200},
        PlaceCase{"right of the second", &kTwoMonitors, 1400, 300, kFrameWidth, 860, 300},
        PlaceCase{"on the second", &kTwoMonitors, 700, 600, kFrameWidth, 700, 600},
        PlaceCase{"left of the primary", &kTwoMonitors, -600, 10, kFrameWidth, 0, 10}));

// Without monitors to go by, and for a frame with no title bar (its top row counts),
// nothing is lost.
TEST(FramePlacement, NoMonitorsKeepThePlaceAndATitleLessFrameCountsItsTopRow) {
  const TRect frame = Rect(-700, -700, -280, -266);
  EXPECT_EQ(FrameOnScreen(frame, kTitleBar, {}), frame);
  EXPECT_EQ(FrameOnScreen(Rect(5, -1, 425, 433), 0, kOneMonitor), Rect(5, 0, 425, 434));
  EXPECT_EQ(FrameOnScreen(Rect(5, 0, 425, 434), 0, kOneMonitor), Rect(5, 0, 425, 434));
}

}  // namespace
