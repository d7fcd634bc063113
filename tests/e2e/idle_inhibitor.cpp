// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A Wayland client that holds the compositor's idle-inhibit, as a playing video does: a
// small window titled "Idle Inhibitor" with an inhibitor on its surface. It prints
// "inhibiting" once the compositor has the inhibitor and the window is shown, and holds
// it until it is ended.
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>

namespace {

// Runs as a chain of Wayland events: the registry fills in the globals, main builds the window and
// commits it bare, and the compositor's configure event leads to the commit that gives it a
// picture. The callbacks get no user data, so they share their state through the one client
// object. The buffer has to be made before events are dispatched again, because Configure attaches
// it.
constexpr int kSide = 200;

struct TClient {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  zwp_idle_inhibit_manager_v1* inhibits = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  // Set by the first configure and never cleared; main waits on it before it reports.
  bool configured = false;
} client;

// Called once for each global the compositor announces; those not matched here are ignored, and a
// pointer left null tells main that the protocol is absent.
void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto bind = [&](const wl_interface* type, uint32_t version) {
    return wl_registry_bind(registry, name, type, version);
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    client.compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    client.shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    client.shell = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
  } else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0) {
    client.inhibits =
        static_cast<zwp_idle_inhibit_manager_v1*>(bind(&zwp_idle_inhibit_manager_v1_interface, 1));
  }
}
// Does nothing, but the slot must be filled: libwayland aborts when an event arrives for a null
// listener entry.
void GlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemoved};

// A client that leaves pings unanswered may be treated as hung by the compositor.
void Ping(void*, xdg_wm_base* shell, uint32_t serial) {
  xdg_wm_base_pong(shell, serial);
}
const xdg_wm_base_listener kShell = {Ping};

// The acknowledgement must come before the commit that answers it. Later configures attach the
// same buffer again, which works because its size and pixels never change.
void Configure(void*, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  wl_surface_attach(client.surface, client.buffer, 0, 0);
  wl_surface_damage(client.surface, 0, 0, kSide, kSide);
  wl_surface_commit(client.surface);
  client.configured = true;
}
const xdg_surface_listener kSurface = {Configure};

// The suggested size is ignored and the window keeps its fixed square; a close request is ignored
// too, so the inhibitor stays until the process ends.
void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void ToplevelClose(void*, xdg_toplevel*) {}
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevel = {ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                         ToplevelCapabilities};

// A grey square in shared memory.
wl_buffer* Square() {
  // Four bytes a pixel: 200 * 4 = 800 bytes a row, 160000 in all.
  const int stride = kSide * 4;
  const int size = stride * kSide;
  const int fd = memfd_create("idle-inhibitor", MFD_CLOEXEC);
  // A new memfd is empty, so it must be given its size before the mapped pages are written.
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  // The same value in every byte gives equal red, green and blue; XRGB8888 ignores the fourth
  // byte.
  std::memset(pixels, 0x80, size);
  wl_shm_pool* pool = wl_shm_create_pool(client.shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kSide, kSide, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive on the compositor's side, so the pool and the
  // descriptor can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "idle_inhibitor: no Wayland display\n");
    return 1;
  }
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, nullptr);
  // The round trip returns only after the announcements have reached Global, so the null checks
  // below are meaningful.
  wl_display_roundtrip(display);
  if (!client.compositor || !client.shm || !client.shell || !client.inhibits) {
    std::fprintf(stderr, "idle_inhibitor: the compositor lacks a protocol this needs\n");
    return 1;
  }
  xdg_wm_base_add_listener(client.shell, &kShell, nullptr);
  client.buffer = Square();
  client.surface = wl_compositor_create_surface(client.compositor);
  xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(client.shell, client.surface);
  xdg_surface_add_listener(shellSurface, &kSurface, nullptr);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
  xdg_toplevel_add_listener(toplevel, &kToplevel, nullptr);
  xdg_toplevel_set_title(toplevel, "Idle Inhibitor");
  zwp_idle_inhibit_manager_v1_create_inhibitor(client.inhibits, client.surface);
  // This commit carries no buffer on purpose: xdg-shell requires the first configure to be
  // acknowledged before a buffer is attached, and this commit is what prompts it.
  wl_surface_commit(client.surface);
  while (!client.configured) {
    if (wl_display_dispatch(display) < 0) return 1;
  }
  // Configure only queued its commit; this round trip sends it and waits until the compositor has
  // processed it and the inhibitor request.
  wl_display_roundtrip(display);
  std::printf("inhibiting\n");
  // Into a pipe stdout is fully buffered, and the process keeps running, so a waiting reader would
  // not see the line without the flush.
  std::fflush(stdout);
  // Keeps answering pings while it holds the inhibitor; a lost connection ends the loop, and at
  // this stage counts as a normal exit.
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
