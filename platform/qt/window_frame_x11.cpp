// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/window_frame.h"

#include "platform/qt/xcb_connection.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// How long a window manager gets to answer; one that does not leaves the frame unknown.
constexpr auto kAnswerTime = std::chrono::milliseconds(250);

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const auto cookie = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<QMargins> ReadExtents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents) {
  const auto cookie = xcb_get_property(c, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
    return std::nullopt;
  }
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));  // left, right, top, bottom
}

// Whether a window manager runs that answers frame requests.
bool ManagerAnswers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t request) {
  const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
  const auto cookie = xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &std::free);
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::find(atoms, atoms + count, request) != atoms + count;
}

// A window just hidden may still be the manager's own for a moment, and it would answer
// with the frame the window had; once it has let go, WM_STATE is gone or withdrawn.
bool Withdrawn(xcb_connection_t* c, xcb_window_t w) {
  const xcb_atom_t wmState = Atom(c, "WM_STATE");
  const auto cookie = xcb_get_property(c, 0, w, wmState, wmState, 0, 1);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return true;
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) == 0;
}

}  // namespace

// The window manager answers a request by setting the frame's extents on the unmapped
// window; the old value, from another frame style, is removed first so that only the
// answer counts.
std::optional<QMargins> RequestFrameExtents(QWidget* window) {
  xcb_connection_t* c = QtXcbConnection();
  if (!c) return std::nullopt;
  const auto w = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !ManagerAnswers(c, root, request)) {
    return std::nullopt;
  }

  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  while (!Withdrawn(c, w)) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  xcb_delete_property(c, w, extents);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = w;
  message.type = request;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);

  while (std::chrono::steady_clock::now() < deadline) {
    if (auto answer = ReadExtents(c, w, extents)) return answer;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

// Qt's own idea of the frame can lag a move by the window manager; the server's cannot.
std::optional<QPoint> CurrentFramePosition(QWidget* window) {
  xcb_connection_t* c = QtXcbConnection();
  if (!c || !window->isVisible()) return std::nullopt;
  const auto w = static_cast<xcb_window_t>(window->winId());
  const auto extents = ReadExtents(c, w, Atom(c, "_NET_FRAME_EXTENTS"));
  if (!extents) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr),
      &std::free);
  if (!at) return std::nullopt;
  return QPoint(at->dst_x - extents->left(), at->dst_y - extents->top());
}

bool TakeFocusNow(QWidget* window) {
  xcb_connection_t* c = QtXcbConnection();
  if (!c || !window->isVisible()) return false;
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(window->winId()),
                      XCB_CURRENT_TIME);
  xcb_flush(c);
  return true;
}
