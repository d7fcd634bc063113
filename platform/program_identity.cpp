// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/program_identity.h"

#include <utility>

namespace {

TProgramIdentity identity;

}  // namespace

void SetProgramIdentity(TProgramIdentity told) {
  identity = std::move(told);
}

const TProgramIdentity& ProgramIdentity() {
  return identity;
}
