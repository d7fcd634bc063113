// A plain window for the program to draw into, as a host would hand it over: it opens at
// the size given (640 x 400 by default) titled "host", prints its number in hex, and then
// a line for each key and button pressed over it, so that a test sees the input reach the
// host. It ends when its connection does (xkill).
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const std::uint16_t width = argc > 1 ? std::uint16_t(std::atoi(argv[1])) : 640;
  const std::uint16_t height = argc > 2 ? std::uint16_t(std::atoi(argv[2])) : 400;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS |
                                                           XCB_EVENT_MASK_BUTTON_PRESS |
                                                           XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, width, height, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const char title[] = "host";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      std::strlen(title), title);
  xcb_map_window(c, window);
  xcb_flush(c);
  std::printf("0x%x\n", window);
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
