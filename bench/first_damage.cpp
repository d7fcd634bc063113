// For saver_load.sh: the moment a program's first drawing reaches the X server, the same
// way for any program, whatever toolkit it draws with. Watches the root window (and so
// every window on it) with the DAMAGE extension, prints "ready" once it watches, then
// the real-time clock in nanoseconds at the first damage report, and exits.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long RealTimeNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damage || !damage->present) return 1;
  std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_damage_create(c, xcb_generate_id(c), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // A new damage object reports what is on the screen already: after a round trip that
  // report is queued, and it is dropped.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  while (xcb_generic_event_t* e = xcb_poll_for_queued_event(c)) std::free(e);
  std::printf("ready\n");
  std::fflush(stdout);
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    const bool drawn = (e->response_type & 0x7f) == damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(e);
    if (drawn) {
      std::printf("first-damage %lld\n", RealTimeNs());
      return 0;
    }
  }
  return 1;
}
