// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "saver/random.h"

#include <chrono>

namespace {

TUniformRandom programRandom;
TRandomSource* source = &programRandom;

std::uint32_t TimeOfDaySeed() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  const auto hundredths = duration_cast<duration<std::int64_t, std::centi>>(now).count();
  return static_cast<std::uint32_t>(hundredths % (24 * 60 * 60 * 100));
}

}  // namespace

TUniformRandom::TUniformRandom(std::uint32_t fixedSeed)
    : engine_(fixedSeed), fixed_(true), fixedSeed_(fixedSeed) {}

// The high half of a 32-bit draw times n: uniform to within n / 2^32, and every call
// advances the engine once, a range of 0 included.
int TUniformRandom::Next(int n) {
  const std::uint64_t draw = engine_();
  if (n <= 0) return 0;
  return static_cast<int>((draw * static_cast<std::uint64_t>(n)) >> 32);
}

void TUniformRandom::Randomize() {
  SetSeed(fixed_ ? fixedSeed_ : TimeOfDaySeed());
}

void SetRandomSource(TRandomSource* replacement) {
  source = replacement ? replacement : &programRandom;
}

std::int16_t Random(std::int16_t n) {
  const int value = source->Next(n);
  return n <= 0 ? 0 : static_cast<std::int16_t>(value);
}

void Randomize() {
  source->Randomize();
}
