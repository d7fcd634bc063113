// Types keys on KWin's seat through its fake input (org_kde_kwin_fake_input), as a
// keyboard would: each evdev key code given is pressed and released in turn. KWin lets a
// client use it when started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
//
//   kwin_keys CODE...   (30 is A, 42 left Shift)
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

org_kde_kwin_fake_input* fakeInput = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
    fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  }
}
void GlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemoved};

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "kwin_keys: no Wayland display\n");
    return 1;
  }
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, nullptr);
  wl_display_roundtrip(display);
  if (!fakeInput) {
    std::fprintf(stderr, "kwin_keys: the compositor offers no fake input with keys\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(fakeInput, "kwin_keys", "the end-to-end tests' keys");
  for (int i = 1; i < argc; ++i) {
    const auto code = std::uint32_t(std::strtoul(argv[i], nullptr, 10));
    org_kde_kwin_fake_input_keyboard_key(fakeInput, code, WL_KEYBOARD_KEY_STATE_PRESSED);
    org_kde_kwin_fake_input_keyboard_key(fakeInput, code, WL_KEYBOARD_KEY_STATE_RELEASED);
  }
  const bool delivered = wl_display_roundtrip(display) >= 0;
  wl_display_disconnect(display);
  return delivered ? 0 : 1;
}
