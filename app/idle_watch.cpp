// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/idle_watch.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

// Makes the idle watcher's decisions from plain state, with no timer or bus call of its own. Idle
// moves a waiting period on to asking, Inhibited settles it as saving or spent, and Active and
// SaverEnded make way for the next one. The caller has to carry out each returned action, since
// the asking phase is left only through an answer or through input. The inhibit table and the text
// helpers stand apart from these phases.
std::optional<std::uint32_t> IdleMilliseconds(std::string_view minutes) {
  double value = 0;
  const auto [end, error] = std::from_chars(minutes.data(), minutes.data() + minutes.size(), value,
                                            std::chars_format::fixed);
  // The number must fill the whole text: "10x" parses as 10 but stops at the x, and "1e3" stops at
  // the e because the fixed format takes no exponent.
  if (minutes.empty() || error != std::errc() || end != minutes.data() + minutes.size()) {
    return std::nullopt;
  }
  // from_chars also accepts "inf" and "nan", which get past the check above.
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  constexpr double kMost = std::numeric_limits<std::uint32_t>::max();
  const double ms = std::round(value * 60'000);
  // Clamped before the cast, since converting a double that is out of range is undefined. At the
  // low end 0.000001 minutes rounds to 0 ms and becomes 1.
  if (ms > kMost) return std::uint32_t(kMost);
  return ms < 1 ? 1 : std::uint32_t(ms);
}

TIdleWatch::TAction TIdleWatch::Idle(bool heldHere) {
  // Recorded in every phase, because SaverEnded needs to know whether the session went idle again
  // while the saver ran.
  idleNow = true;
  if (phase != phWaiting) return iaNothing;
  if (heldHere) {
    // An inhibit held at this moment uses up the whole period: releasing it later starts no saver
    // until there has been input.
    phase = phSpent;
    return iaNothing;
  }
  phase = phAsking;
  return iaAskInhibited;
}

TIdleWatch::TAction TIdleWatch::Inhibited(bool inhibited) {
  // Input while the question was out ended that idle period.
  if (phase != phAsking) return iaNothing;
  phase = inhibited ? phSpent : phSaving;
  return inhibited ? iaNothing : iaStartSaver;
}

void TIdleWatch::Active() {
  idleNow = false;
  // Input under a running saver only clears idleNow. Going back to waiting here would let a second
  // saver start before SaverEnded reports the first one gone.
  if (phase != phSaving) phase = phWaiting;
}

void TIdleWatch::SaverEnded() {
  if (phase != phSaving) return;
  // A saver that ended with no input (killed, or another already running) spent the
  // idle period all the same.
  phase = idleNow ? phSpent : phWaiting;
}

std::uint32_t TInhibits::Add(const std::string& caller) {
  // Cookies are never 0 and never reused while held, even after wrapping.
  do {
    // Unsigned, so 4294967295 is followed by 0, which the loop skips, and then by 1 unless that is
    // still held.
    ++last;
  } while (last == 0 || byCookie.contains(last));
  byCookie.emplace(last, caller);
  return last;
}

bool TInhibits::Remove(const std::string& caller, std::uint32_t cookie) {
  const auto it = byCookie.find(cookie);
  if (it == byCookie.end() || it->second != caller) return false;
  byCookie.erase(it);
  return true;
}

bool TInhibits::CallerGone(const std::string& caller) {
  return std::erase_if(byCookie, [&](const auto& entry) { return entry.second == caller; }) > 0;
}

namespace {

std::string Duration(double seconds) {
  if (seconds < 60) return std::to_string(int(std::lround(seconds))) + " s";
  char text[32];
  // Rounds to a tenth of a minute: 90 s gives 15, then 1.5, and %g prints 10 rather than 10.0 for
  // 600 s.
  std::snprintf(text, sizeof text, "%g min", std::round(seconds / 6) / 10);
  return text;
}

}  // namespace

std::optional<std::string> DesktopBlankWarning(std::uint32_t desktopSeconds,
                                               std::uint32_t ourMilliseconds) {
  // Widened to 64 bits because seconds times 1000 can exceed 32. Equal delays do warn: 600 s
  // against 600000 ms is not later.
  if (desktopSeconds == 0 || std::uint64_t(desktopSeconds) * 1000 > ourMilliseconds) {
    return std::nullopt;
  }
  // The suggested value is the watcher's delay rounded up to whole seconds plus 300, so 600000 ms
  // suggests 900.
  return "GNOME blanks the screen after its own idle-delay of " + Duration(desktopSeconds) +
         ", not later than this watcher's " + Duration(ourMilliseconds / 1000.0) +
         "; to see the saver, make GNOME's longer: gsettings set org.gnome.desktop.session "
         "idle-delay " +
         std::to_string((std::uint64_t(ourMilliseconds) + 999) / 1000 + 300);
}
