// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The floor for the saver's load on X11, with no toolkit: a window over the whole screen
// and, every 40 ms, one shared-memory put of the frame's rectangle, a 344 x 204 block
// with a 325 x 185 picture in it that moves two pixels a tick and bounces off the edges,
// as the saver's frame does. Nothing else: no stars, no input, no window manager's
// hints. With KESTRAVA_FIRST_PAINT set it prints the time of its first put.
//
//   least_x_client          the animation
//   least_x_client cover    only a window over the screen that draws nothing, above
//                           every other (another program's window hiding the saver's)
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>

namespace {

constexpr int kPictureWidth = 325;
constexpr int kPictureHeight = 185;
constexpr int kMargin = 9;
constexpr int kFrameWidth = kPictureWidth + 2 * kMargin + 1;
constexpr int kFrameHeight = kPictureHeight + 2 * kMargin + 1;
constexpr auto kTick = std::chrono::milliseconds(40);

void Stamp(const char* what) {
  if (!std::getenv("KESTRAVA_FIRST_PAINT")) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "%s %lld\n", what, now.tv_sec * 1000000000LL + now.tv_nsec);
}

// The frame: black with the picture (a gradient) in the middle.
void DrawFrame(std::uint32_t* frame) {
  std::fill(frame, frame + kFrameWidth * kFrameHeight, 0);
  for (int y = 0; y < kPictureHeight; ++y) {
    std::uint32_t* row = frame + (y + kMargin) * kFrameWidth + kMargin;
    for (int x = 0; x < kPictureWidth; ++x)
      row[x] = 0xFF000000 | (x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x80;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool cover = argc > 1 && argv[1] == std::string_view("cover");
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) return 1;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;
  const int width = screen->width_in_pixels;
  const int height = screen->height_in_pixels;

  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t values[] = {screen->black_pixel, 1};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, std::uint16_t(width),
                    std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(c, window);
  xcb_flush(c);
  if (cover) {
    // Kept above whatever the window manager raises later.
    while (!xcb_connection_has_error(c)) {
      const std::uint32_t above = XCB_STACK_MODE_ABOVE;
      xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
      xcb_flush(c);
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return 0;
  }

  const xcb_gcontext_t gc = xcb_generate_id(c);
  const std::uint32_t noExposures = 0;
  xcb_create_gc(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  const int id = shmget(IPC_PRIVATE, kFrameWidth * kFrameHeight * 4, IPC_CREAT | 0600);
  if (id < 0) return 1;
  auto* frame = static_cast<std::uint32_t*>(shmat(id, nullptr, 0));
  const xcb_shm_seg_t seg = xcb_generate_id(c);
  xcb_shm_attach(c, seg, std::uint32_t(id), 0);
  shmctl(id, IPC_RMID, nullptr);
  DrawFrame(frame);

  int x = 0;
  int y = 0;
  int dx = 2;
  int dy = 2;
  bool first = true;
  auto next = std::chrono::steady_clock::now();
  while (!xcb_connection_has_error(c)) {
    xcb_shm_put_image(c, window, gc, kFrameWidth, kFrameHeight, 0, 0, kFrameWidth, kFrameHeight,
                      std::int16_t(x), std::int16_t(y), screen->root_depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg, 0);
    xcb_flush(c);
    if (first) Stamp("first-paint");
    first = false;
    if (x + dx < 0 || x + dx + kFrameWidth > width) dx = -dx;
    if (y + dy < 0 || y + dy + kFrameHeight > height) dy = -dy;
    x += dx;
    y += dy;
    next += kTick;
    // The events (none asked for but errors) are read as they come, as any client would.
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
          next - std::chrono::steady_clock::now());
      if (wait.count() <= 0) break;
      if (poll(&fd, 1, int(wait.count())) > 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
      }
    }
  }
  return 0;
}
