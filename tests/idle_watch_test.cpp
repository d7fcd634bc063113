// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/idle_watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// ---- The minutes ----------------------------------------------------------------

struct MinutesCase {
  const char* text;
  // An empty optional means the text is refused, which is not the same as a delay of 0.
  std::optional<std::uint32_t> milliseconds;
  // GoogleTest finds this by argument-dependent lookup. The quotes keep the blank in " 1" and "1 "
  // visible in a failure message.
  friend void PrintTo(const MinutesCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class IdleMinutesTest : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(IdleMinutesTest, AreADecimalAboveZero) {
  EXPECT_EQ(IdleMilliseconds(GetParam().text), GetParam().milliseconds);
}

// A minute is 60,000 ms, so "0.001" gives 60, and "0.000001" is 0.06 ms, raised to 1. 71582
// minutes is 4,294,920,000 ms, the last whole minute that fits; one more would be 4,294,980,000,
// past the 32-bit limit, and larger values stop at that limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, IdleMinutesTest,
    ::testing::Values(MinutesCase{"10", 600'000}, MinutesCase{"0.001", 60},
                      // Less than a millisecond is still a delay, not none.
                      MinutesCase{"0.000001", 1}, MinutesCase{"71582", 4'294'920'000},
                      // What the idle protocols' 32 bits of milliseconds hold, at most.
                      MinutesCase{"1000000", 4'294'967'295}, MinutesCase{"", std::nullopt},
                      MinutesCase{"0", std::nullopt}, MinutesCase{"0.0", std::nullopt},
                      MinutesCase{"-1", std::nullopt}, MinutesCase{"+1", std::nullopt},
                      MinutesCase{"1e3", std::nullopt}, MinutesCase{"inf", std::nullopt},
                      MinutesCase{"nan", std::nullopt}, MinutesCase{" 1", std::nullopt},
                      MinutesCase{"1 ", std::nullopt}, MinutesCase{"5m", std::nullopt}));

// ---- When an idle period starts the saver ------------------------------------------

TEST(IdleWatchTest, StartsOneSaverForEachIdlePeriod) {
  TIdleWatch watch;
  // Going idle does not start the saver by itself: it asks for the inhibit state, and the answer
  // passed to Inhibited() decides.
  EXPECT_EQ(watch.Idle(false), TIdleWatch::iaAskInhibited);
  EXPECT_EQ(watch.Inhibited(false), TIdleWatch::iaStartSaver);
  EXPECT_TRUE(watch.SaverRunning());
  // Input ends the saver by itself; the watcher only waits for it.
  watch.Active();
  EXPECT_TRUE(watch.SaverRunning());
  watch.SaverEnded();
  EXPECT_EQ(watch.Idle(false), TIdleWatch::iaAskInhibited);
  EXPECT_EQ(watch.Inhibited(false), TIdleWatch::iaStartSaver);
}

TEST(IdleWatchTest, SaverEndedBeforeTheInputIsReportedStillWaitsForTheNextPeriod) {
  TIdleWatch watch;
  watch.Idle(false);
  watch.Inhibited(false);
  watch.SaverEnded();
  // The end of the saver does not open a new period; Active() does. Otherwise one long absence
  // would start saver after saver.
  EXPECT_EQ(watch.Idle(false), TIdleWatch::iaNothing) << "the same idle period";
  watch.Active();
  EXPECT_EQ(watch.Idle(false), TIdleWatch::iaAskInhibited);
}

TEST(IdleWatchTest, NeverStartsASecondSaverWhileOneRuns) {
  TIdleWatch watch;
  watch.Idle(false);
  watch.Inhibited(false);
  watch.Active();
  // With a saver running no question goes out, so the answer on the next line has nothing to
  // belong to and is ignored as well.
  EXPECT_EQ(watch.Idle(false), TIdleWatch::iaNothing);
  EXPECT_EQ(watch.Inhibited(false), TIdleWatch::iaNothing);
  // Idle again when the saver ends: that period is spent too.
  watch.SaverEnded();
  // The Idle() call made while the saver ran has used up this period, so another start needs
  // Active() first.
  EXPECT_EQ(watch.Idle(false), TIdleWatch::iaNothing);
}

struct InhibitCase {
  const char* name;
  bool heldHere;
  std::optional<bool> sessionAnswer;  // none: not asked
};

class IdleInhibitTest : public ::testing::TestWithParam<InhibitCase> {};

// An inhibited idle period is spent: the next one, after input, is asked about afresh.
TEST_P(IdleInhibitTest, SpendsTheIdlePeriod) {
  const InhibitCase& c = GetParam();
  TIdleWatch watch;
  const TIdleWatch::TAction first = watch.Idle(c.heldHere);
  // This tests whether an answer is present, not whether it is true; a case with the answer false
  // would enter this branch too.
  if (c.sessionAnswer) {
    EXPECT_EQ(first, TIdleWatch::iaAskInhibited);
    EXPECT_EQ(watch.Inhibited(*c.sessionAnswer), TIdleWatch::iaNothing);
  } else {
    EXPECT_EQ(first, TIdleWatch::iaNothing) << "asked although an inhibit is held here";
  }
  EXPECT_FALSE(watch.SaverRunning());
  // Both ways of being inhibited must leave the same state behind: idle again without input
  // neither asks nor starts.
  EXPECT_EQ(watch.Idle(false), TIdleWatch::iaNothing);
  EXPECT_EQ(watch.Inhibited(false), TIdleWatch::iaNothing) << "an answer nobody asked for";
  watch.Active();
  EXPECT_EQ(watch.Idle(false), TIdleWatch::iaAskInhibited);
  EXPECT_EQ(watch.Inhibited(false), TIdleWatch::iaStartSaver);
}

// HeldHere passes true to Idle() and is settled at once; BySessionManager passes false, is asked
// about, and gets the answer true.
INSTANTIATE_TEST_SUITE_P(Inhibits, IdleInhibitTest,
                         ::testing::Values(InhibitCase{"HeldHere", true, std::nullopt},
                                           InhibitCase{"BySessionManager", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer may arrive after the input. Active() drops the open question, so a late "not
// inhibited" cannot start a saver in front of a user who is back.
TEST(IdleWatchTest, InputWhileTheSessionManagerIsAskedEndsThePeriod) {
  TIdleWatch watch;
  watch.Idle(false);
  watch.Active();
  EXPECT_EQ(watch.Inhibited(false), TIdleWatch::iaNothing);
  EXPECT_FALSE(watch.SaverRunning());
}

// ---- The inhibits served here ------------------------------------------------------

TEST(InhibitsTest, EachCookieIsItsCallersAlone) {
  TInhibits inhibits;
  const std::uint32_t player = inhibits.Add(":1.7");
  const std::uint32_t slides = inhibits.Add(":1.9");
  // A cookie of 0 must not be handed out.
  EXPECT_NE(player, 0u);
  EXPECT_NE(player, slides);
  // Caller and cookie must both match. The refused call must also leave the inhibit in place,
  // which the successful removal by its owner two lines on shows.
  EXPECT_FALSE(inhibits.Remove(":1.9", player)) << "another caller's cookie";
  EXPECT_FALSE(inhibits.Remove(":1.7", 12345));
  EXPECT_TRUE(inhibits.Remove(":1.7", player));
  EXPECT_FALSE(inhibits.Remove(":1.7", player)) << "removed twice";
  EXPECT_TRUE(inhibits.Any());
  EXPECT_TRUE(inhibits.Remove(":1.9", slides));
  EXPECT_FALSE(inhibits.Any());
}

TEST(InhibitsTest, ACallerLeavingTheBusTakesAllItsInhibits) {
  TInhibits inhibits;
  inhibits.Add(":1.7");
  inhibits.Add(":1.7");
  const std::uint32_t other = inhibits.Add(":1.8");
  // The result tells whether the caller held anything, so a name that never added an inhibit gives
  // false.
  EXPECT_FALSE(inhibits.CallerGone(":1.99"));
  EXPECT_TRUE(inhibits.CallerGone(":1.7"));
  EXPECT_TRUE(inhibits.Any());
  EXPECT_TRUE(inhibits.Remove(":1.8", other));
  // This also proves that one CallerGone() call removed both inhibits of ":1.7"; a leftover would
  // still count here.
  EXPECT_FALSE(inhibits.Any());
}

// ---- GNOME's own blank -------------------------------------------------------------

struct BlankCase {
  std::uint32_t desktopSeconds;
  // The two delays differ in unit: 300 in the field above equals 300,000 in this one.
  std::uint32_t ourMilliseconds;
  bool warns;
};

class DesktopBlankTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(DesktopBlankTest, WarnsWhenTheDesktopBlanksNoLater) {
  const BlankCase& c = GetParam();
  const auto warning = DesktopBlankWarning(c.desktopSeconds, c.ourMilliseconds);
  EXPECT_EQ(warning.has_value(), c.warns);
  // Without a warning there is no text to search, and the lines below dereference the optional.
  if (!warning) return;
  EXPECT_EQ(warning->find('\n'), std::string::npos) << "one line";
  // The command it gives sets a delay that would no longer warn.
  const std::string set = "idle-delay ";
  const auto at = warning->rfind(set);
  // This must stop the test: npos plus the 11 characters of the searched text would wrap to 10,
  // and the number would be read from the wrong place.
  ASSERT_NE(at, std::string::npos) << *warning;
  // std::stoul stops at the first character that is not a digit, so text may follow the number.
  const auto suggested = std::uint32_t(std::stoul(warning->substr(at + set.size())));
  EXPECT_FALSE(DesktopBlankWarning(suggested, c.ourMilliseconds)) << *warning;
}

// 300 s is 300,000 ms: an equal delay warns, 299,999 does not. In the last case a suggestion other
// than 0 must be at least 4,294,968 s; that is 4,294,968,000 ms, which in 32 bits would wrap to
// 704 and warn again.
INSTANTIATE_TEST_SUITE_P(Delays, DesktopBlankTest,
                         ::testing::Values(BlankCase{300, 600'000, true},
                                           BlankCase{300, 300'000, true},
                                           BlankCase{300, 299'999, false},
                                           BlankCase{300, 3'000, false},
                                           BlankCase{0, 600'000, false},  // never blanks
                                           BlankCase{1, 4'294'967'295, true}));

}  // namespace
