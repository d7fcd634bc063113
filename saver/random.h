// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The program's one pseudo-random generator. Every draw goes through Random, so the
// order of the draws is part of each algorithm that uses it.
#pragma once

#include <cstdint>
#include <random>

// Where Random's numbers come from; tests put in one of their own.
class TRandomSource {
 public:
  virtual ~TRandomSource() = default;
  // A uniform integer in 0 .. n-1 for n > 0; any value for n <= 0 (Random gives 0 then).
  virtual int Next(int n) = 0;
  // A fresh seed from the clock.
  virtual void Randomize() = 0;
};

// Uniform draws from a Mersenne twister, one engine output per draw.
class TUniformRandom : public TRandomSource {
 public:
  TUniformRandom() = default;
  // Randomize goes back to this seed instead of the clock's, so a run replays.
  explicit TUniformRandom(std::uint32_t fixedSeed);

  void SetSeed(std::uint32_t seed) { engine_.seed(seed); }
  int Next(int n) override;
  void Randomize() override;

 private:
  std::mt19937 engine_;
  bool fixed_ = false;
  std::uint32_t fixedSeed_ = 0;
};

// The source Random draws from; nullptr puts back the program's own.
void SetRandomSource(TRandomSource* source);

// 0 .. n-1, and 0 for n <= 0. The range is 16-bit, as the callers' differences are.
std::int16_t Random(std::int16_t n);

// Seeds the generator from the time of day, to the hundredth of a second.
void Randomize();
