// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A plain window for the program to draw into, as a host would hand it over: it opens at
// the size given (640 x 400 by default) titled "host", prints its number in hex, and then
// a line for each key and button pressed over it, so that a test sees the input reach the
// host. It ends when its connection does (xkill).
//
//   plain_window [pixmap | input-only] [WIDTH HEIGHT]
//
// With a kind first it makes, and numbers, what no host can be instead: a pixmap, or a
// mapped window that takes input only; both last as long as the helper runs.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

int main(int argc, char** argv) {
  std::string_view kind = "window";
  if (argc > 1 &&
      (argv[1] == std::string_view("pixmap") || argv[1] == std::string_view("input-only"))) {
    kind = argv[1];
    --argc;
    ++argv;
  }
  const std::uint16_t width = argc > 1 ? std::uint16_t(std::atoi(argv[1])) : 640;
  const std::uint16_t height = argc > 2 ? std::uint16_t(std::atoi(argv[2])) : 400;
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) return 1;
  // The screen DISPLAY names.
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (; screenNumber > 0 && screens.rem > 1; --screenNumber) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;
  const std::uint32_t id = xcb_generate_id(c);
  if (kind == "pixmap") {
    xcb_create_pixmap(c, screen->root_depth, id, screen->root, width, height);
  } else if (kind == "input-only") {
    xcb_create_window(c, 0, id, screen->root, 0, 0, width, height, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(c, id);
  } else {
    const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS |
                                                             XCB_EVENT_MASK_BUTTON_PRESS |
                                                             XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, id, screen->root, 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char title[] = "host";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::strlen(title), title);
    xcb_map_window(c, id);
  }
  xcb_flush(c);
  std::printf("0x%x\n", id);
  std::fflush(stdout);
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    switch (event->response_type & 0x7F) {
      case XCB_KEY_PRESS:
        std::printf("key\n");
        break;
      case XCB_BUTTON_PRESS:
        std::printf("button\n");
        break;
    }
    std::fflush(stdout);
    std::free(event);
  }
  return 0;
}
