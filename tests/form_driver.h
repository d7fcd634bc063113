// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Drives the forms the way a user meets them, through the window system's own input and
// what it shows, so that one test source runs on every backend. Each backend's tests link
// their own implementation (tests/qt/form_driver.cpp, tests/win32/form_driver.cpp); both
// reach the native windows only through TControl::Handle().
//
// Input is delivered as the window system delivers it and has been handled when a call
// returns. Points are in the target's own client coordinates.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/graphics.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Keys as a keyboard sends them; each comes with the text the backend's keyboard gives it.
enum class TKey {
  A,
  Space,
  Return,
  Enter,  // the keypad's
  Tab,
  Escape,
  Backspace,
  Delete,
  Shift,
  Left,
  F1,
};

inline const char* KeyName(TKey key) {
  constexpr const char* kNames[] = {"A",         "Space",  "Return", "Enter", "Tab", "Escape",
                                    "Backspace", "Delete", "Shift",  "Left",  "F1"};
  return kNames[int(key)];
}
inline void PrintTo(TKey key, std::ostream* os) {
  *os << KeyName(key);
}

namespace driver {

// The backend's name ("qt", "win32"), for the named skip of a test one backend fails.
const char* BackendName();

// Runs what the window system has queued: input, paints, timers that are due.
void ProcessEvents();

// The settings folder is made in this one (XDG_CONFIG_HOME, %APPDATA%) from now on.
void SetSettingsRoot(const std::string& folder);
// The bytes of one of the program's pictures or icons, by its name ("picture1", "icon1"),
// as the committed file holds them.
std::vector<std::uint8_t> ProgramFileBytes(const std::string& path);
// Makes the file read-only, for the owner and the administrator alike; false where it
// cannot be done here.
bool MakeReadOnly(const std::string& path, bool readOnly);
// Makes the path one whose every write fails as on a full disk; false where the system
// has no such file.
bool MakeFullDisk(const std::string& path);

// The left button pressed and released at the middle of the control, or at a point.
void Click(const TControl& target);
void ClickAt(const TControl& target, int x, int y);
// Pressed at one point and released at another.
void Drag(const TControl& target, int fromX, int fromY, int toX, int toY);
void MoveMouse(const TControl& target, int x, int y);

// A key pressed and released while the control has the keyboard focus (a combo box's
// edit field, for a combo box).
void Press(const TControl& target, TKey key);
// A key pressed and released wherever the keyboard focus is.
void Press(TKey key);
// Characters typed into the control one by one.
void Type(const TControl& target, const std::string& text);
void Focus(const TControl& target);
// The user's pick of an entry from the open list.
void Pick(const TComboBox& box, int index);
// Selects the characters [from, to) of the combo box's edit field; -1 is its end.
void SelectText(const TComboBox& box, int from, int to);

// The user sizes the window's client area, or minimizes and restores it.
void Resize(const TForm& form, int clientWidth, int clientHeight);
void Minimize(const TForm& form);
void Restore(const TForm& form);
// A part of the client area is uncovered and the window system asks for it again; false
// where the window system cannot be made to ask.
bool Expose(const TForm& form, const TRect& area);

// Whether the window system shows the control (its window's own visibility aside, for a
// child).
bool Shows(const TControl& control);
bool HasFocus(const TControl& control);
// The text the native control holds: a button's or box's caption, a combo box's field.
std::string ShownText(const TControl& control);
// The control's place in its parent's client area.
TRect PlaceOf(const TControl& control);
// What the form's window shows, read back each way the backend can show it: the client
// area's colours row by row, as Pixels(form.Surface()) lists the surface's.
std::vector<std::vector<TColor>> ShownSurfaces(const TForm& form);
// The icon the form's window shows, as the window manager gets it, at 32 x 32.
TIcon ShownIcon(const TForm& form);

}  // namespace driver
