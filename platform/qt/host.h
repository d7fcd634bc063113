// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The Qt side of drawing into a host's window (platform/host_window.h), and the X screen
// around the program's windows.
#pragma once

#include <QRect>
#include <QSize>
#include <Qt>

#include <functional>
#include <optional>

class QWidget;

// The host window's size while the program is hosted.
std::optional<QSize> HostSize();

// The flags of a window shown inside the host: no frame, no input, no focus.
Qt::WindowFlags HostedWindowFlags();

// Shows the window inside the host, at the host's size, and keeps it at that size; gone
// runs once when the host window is destroyed.
void ShowInHost(QWidget* window, std::function<void()> gone);

// The whole of the screen the window is on, its root window's rectangle, which may reach
// past every monitor; none where Qt does not run on X11.
std::optional<QRect> ScreenAreaOf(QWidget* window);
