// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// For saver_load.sh: the moment a program's first drawing reaches the X server, the same
// way for any program, whatever toolkit it draws with. Watches the root window (and so
// every window on it) with the DAMAGE extension, prints "ready" once it watches, then
// the real-time clock in nanoseconds at the first damage report ("first-damage": a
// window cleared to black counts) and at the first report of a part that holds a pixel
// other than black ("first-colour"), and exits.
//
// The moments are the server's own, carried by each report, moved onto our clock: a
// part read back never delays the moment of the reports behind it. Parts are read into
// memory shared with the server where it can, so that a large screen's read keeps the
// server busy for as short a time as a copy takes, not for a reply of its size.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/damage.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

namespace {

long long RealTimeNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool AnyColour(const std::uint32_t* words, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if ((words[i] & 0xFFFFFF) != 0) return true;
  }
  return false;
}

// A segment of the screen's size the server writes parts of the root window into; none
// where it cannot share memory with us.
struct TShared {
  std::uint32_t seg = 0;
  const std::uint32_t* words = nullptr;
};

TShared ShareMemory(xcb_connection_t* c, const xcb_screen_t* screen) {
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (!shm || !shm->present) return {};
  const std::size_t bytes = std::size_t(screen->width_in_pixels) * screen->height_in_pixels * 4;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return {};
  void* address = shmat(id, nullptr, SHM_RDONLY);
  TShared shared;
  if (address != reinterpret_cast<void*>(-1)) {
    shared.seg = xcb_generate_id(c);
    xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, shared.seg, id, 0));
    shared.words = error ? nullptr : static_cast<const std::uint32_t*>(address);
    std::free(error);
  }
  // Gone once both sides have let go, however the watcher ends.
  shmctl(id, IPC_RMID, nullptr);
  return shared.words ? shared : TShared{};
}

// True when the part of the root window holds a colour other than black.
bool Coloured(xcb_connection_t* c, xcb_window_t root, const TShared& shared,
              const xcb_rectangle_t& r) {
  if (r.width == 0 || r.height == 0) return false;
  if (shared.words) {
    xcb_shm_get_image_reply_t* image =
        xcb_shm_get_image_reply(c,
                                xcb_shm_get_image(c, root, r.x, r.y, r.width, r.height, ~0u,
                                                  XCB_IMAGE_FORMAT_Z_PIXMAP, shared.seg, 0),
                                nullptr);
    if (!image) return false;
    std::free(image);
    return AnyColour(shared.words, std::size_t(r.width) * r.height);
  }
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, r.x, r.y, r.width, r.height, ~0u),
      nullptr);
  if (!image) return false;
  const auto* words = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
  const bool coloured = AnyColour(words, std::size_t(xcb_get_image_data_length(image)) / 4);
  std::free(image);
  return coloured;
}

bool Meet(const xcb_rectangle_t& a, const xcb_rectangle_t& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

int main() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damage || !damage->present) return 1;
  std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t root = screen->root;
  const TShared shared = ShareMemory(c, screen);

  // The server's clock against ours: the moment of a change to a property of a window
  // of our own, which the server reports with its time.
  const xcb_window_t clock = xcb_generate_id(c);
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, clock, root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, clock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 1,
                      "t");
  xcb_flush(c);
  long long offset = 0;  // our nanoseconds less the server's milliseconds, in nanoseconds
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    const bool changed = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
    if (changed) {
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      offset = RealTimeNs() - notify->time * 1000000LL;
    }
    std::free(e);
    if (changed) break;
  }

  xcb_damage_create(c, xcb_generate_id(c), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // A new damage object reports what is on the screen already: after a round trip that
  // report is queued, and it is dropped.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  while (xcb_generic_event_t* e = xcb_poll_for_queued_event(c)) std::free(e);
  std::printf("ready\n");
  std::fflush(stdout);

  struct TReport {
    long long at;
    xcb_rectangle_t area;
  };
  std::deque<TReport> reports;
  const auto take = [&](xcb_generic_event_t* e) {
    if ((e->response_type & 0x7f) == damage->first_event + XCB_DAMAGE_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(e);
      reports.push_back(TReport{offset + notify->timestamp * 1000000LL, notify->area});
    }
    std::free(e);
  };
  bool first = true;
  for (;;) {
    while (reports.empty()) {
      xcb_generic_event_t* e = xcb_wait_for_event(c);
      if (!e) return 1;
      take(e);
    }
    const TReport report = reports.front();
    reports.pop_front();
    if (first) {
      std::printf("first-damage %lld\n", report.at);
      std::fflush(stdout);
      first = false;
    }
    if (!Coloured(c, root, shared, report.area)) continue;
    // A drawing over the part before the server read it back may be where the colour
    // came from: then the part counts only when no such drawing came. The server reads
    // the part when it gets to the question, which may be well after it was asked
    // (behind other clients' drawing), but never after its answer came (the server's
    // clock has milliseconds, so a drawing up to two after the answer counts as before).
    const long long answered = RealTimeNs();
    while (xcb_generic_event_t* e = xcb_poll_for_queued_event(c)) take(e);
    bool overdrawn = false;
    for (const TReport& later : reports) {
      overdrawn = overdrawn || (later.at <= answered + 2000000 && Meet(later.area, report.area));
    }
    if (overdrawn) continue;
    std::printf("first-colour %lld\n", report.at);
    std::fflush(stdout);
    return 0;
  }
}
