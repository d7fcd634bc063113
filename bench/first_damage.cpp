// For saver_load.sh: the moment a program's first drawing reaches the X server, the same
// way for any program, whatever toolkit it draws with. Watches the root window (and so
// every window on it) with the DAMAGE extension, prints "ready" once it watches, then
// the real-time clock in nanoseconds at the first damage report ("first-damage": a
// window cleared to black counts) and at the first report of a part that holds a pixel
// other than black ("first-colour"), and exits.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

namespace {

long long RealTimeNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct TReport {
  long long at;
  xcb_rectangle_t area;
};

// True when the part of the root window holds a colour other than black.
bool Coloured(xcb_connection_t* c, xcb_window_t root, const xcb_rectangle_t& r) {
  if (r.width == 0 || r.height == 0) return false;
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, r.x, r.y, r.width, r.height, ~0u),
      nullptr);
  if (!image) return false;
  const auto* words = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
  const int count = xcb_get_image_data_length(image) / 4;
  bool coloured = false;
  for (int i = 0; i < count && !coloured; ++i) coloured = (words[i] & 0xFFFFFF) != 0;
  std::free(image);
  return coloured;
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

  // Reports are stamped as they arrive, on their own thread, while the parts they name are
  // read here: a large read does not delay the stamp of the next report.
  std::mutex lock;
  std::condition_variable arrived;
  std::deque<TReport> reports;
  std::thread reader([&] {
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
      const long long at = RealTimeNs();
      if ((e->response_type & 0x7f) == damage->first_event + XCB_DAMAGE_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(e);
        const std::lock_guard<std::mutex> held(lock);
        reports.push_back(TReport{at, notify->area});
        arrived.notify_one();
      }
      std::free(e);
    }
  });
  reader.detach();
  bool first = true;
  for (;;) {
    std::unique_lock<std::mutex> held(lock);
    arrived.wait(held, [&] { return !reports.empty(); });
    const TReport report = reports.front();
    reports.pop_front();
    held.unlock();
    if (first) {
      std::printf("first-damage %lld\n", report.at);
      std::fflush(stdout);
      first = false;
    }
    if (Coloured(c, root, report.area)) {
      std::printf("first-colour %lld\n", report.at);
      std::fflush(stdout);
      std::_Exit(0);
    }
  }
}
