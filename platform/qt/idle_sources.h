// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The sources of idle time that speak a window system's own protocol, for
// platform/qt/idle_session.cpp. Each returns false, having kept nothing, when the session
// does not offer it; else it reports to the listener from then on, and calls sessionEnded
// when its connection is lost, which ends the session.
#pragma once

#include "platform/idle_session.h"

#include <cstdint>
#include <functional>

bool WatchWaylandIdle(std::uint32_t milliseconds, TIdleListener& listener, TIdleSource& source,
                      std::function<void()> sessionEnded);
bool WatchX11Idle(std::uint32_t milliseconds, TIdleListener& listener,
                  std::function<void()> sessionEnded);
