// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A random source that hands out a script and writes down every range it is asked for,
// so a test can check which draws an algorithm makes and in which order.
#pragma once

#include "saver/random.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ScriptedRandom : public TRandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> script = {}) : script_(std::move(script)) {
    SetRandomSource(this);
  }
  ~ScriptedRandom() override { SetRandomSource(nullptr); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  // Past the end of the script every draw is 0.
  int Next(int n) override {
    asked.push_back(n);
    return next_ < script_.size() ? script_[next_++] : 0;
  }
  void Randomize() override { randomizedBeforeDraw.push_back(asked.size()); }

  std::vector<int> asked;
  std::vector<std::size_t> randomizedBeforeDraw;  // how many draws each seeding followed

 private:
  std::vector<int> script_;
  std::size_t next_ = 0;
};

// Puts in a seeded generator for one test, so the run replays.
class ReplayedRandom {
 public:
  explicit ReplayedRandom(std::uint32_t seed) : random_(seed) { SetRandomSource(&random_); }
  ~ReplayedRandom() { SetRandomSource(nullptr); }
  ReplayedRandom(const ReplayedRandom&) = delete;
  ReplayedRandom& operator=(const ReplayedRandom&) = delete;

 private:
  TUniformRandom random_;
};
