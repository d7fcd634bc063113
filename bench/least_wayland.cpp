// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The floor for the saver's load on Wayland: the least a client can do to show the same
// frames, with no toolkit. A full-screen window; every 40 ms, in one of two XRGB8888
// wl_shm buffers that the compositor has released, the rectangles of one of the saver's
// commits are drawn (a colour that turns each tick) and just they are damaged and
// committed, the next commit's the next tick, round and round. The commits come from a
// file, one a line, each "x y width height" in buffer pixels again and again (what
// bench/wayland_load.sh takes from the saver's protocol log); without one, a 344 x 204
// block (logical pixels) moves as the bare Qt loop's does.
//
//   least_wayland SCALE WIDTH HEIGHT [COMMITS]
//
// SCALE is the buffer scale; WIDTH x HEIGHT the window's logical size where the
// compositor leaves the size to the client before the first frame.
#include "xdg-shell-client-protocol.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 325;
constexpr int kPictureHeight = 185;
constexpr int kMargin = 9;
constexpr long kTickNanoseconds = 40'000'000;

struct Rect {
  int x, y, w, h;
};

struct Buffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  bool busy = false;
};

struct Client {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_surface* surface = nullptr;
  int scale = 1;
  int width = 0, height = 0;  // logical, from the compositor
  bool configured = false;
  bool closed = false;
  Buffer buffers[2];
  int x = 400, y = 300, dx = 1, dy = 1;
  int lastX = 400, lastY = 300;
  std::vector<std::vector<Rect>> commits;  // replayed, when given
  std::size_t next = 0;
  std::uint32_t colour = 0x808080;
};

std::vector<std::vector<Rect>> ReadCommits(const char* path) {
  std::vector<std::vector<Rect>> commits;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<Rect> rects;
    for (Rect r{}; fields >> r.x >> r.y >> r.w >> r.h;) rects.push_back(r);
    if (!rects.empty()) commits.push_back(rects);
  }
  return commits;
}

void Fill(const Client& c, std::uint32_t* pixels, const Rect& r, std::uint32_t colour) {
  const int w = c.width * c.scale;
  const int h = c.height * c.scale;
  for (int y = std::max(0, r.y); y < std::min(h, r.y + r.h); ++y) {
    std::uint32_t* line = pixels + std::size_t(y) * std::size_t(w);
    std::fill(line + std::max(0, r.x), line + std::min(w, r.x + r.w), colour);
  }
}

// One of the saver's commits: the last one's rectangles brought up to date in this
// buffer, which showed the one before, and this one's drawn and damaged.
void Replay(Client& c, Buffer& b) {
  const auto& last = c.commits[(c.next + c.commits.size() - 1) % c.commits.size()];
  const auto& now = c.commits[c.next];
  c.next = (c.next + 1) % c.commits.size();
  for (const Rect& r : last) Fill(c, b.pixels, r, c.colour);
  c.colour ^= 0x3F3F3F;
  for (const Rect& r : now) Fill(c, b.pixels, r, c.colour);
  wl_surface_attach(c.surface, b.buffer, 0, 0);
  for (const Rect& r : now) wl_surface_damage_buffer(c.surface, r.x, r.y, r.w, r.h);
  wl_surface_commit(c.surface);
  b.busy = true;
}

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  auto* c = static_cast<Client*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    c->compositor = static_cast<wl_compositor*>(
        wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    c->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    c->shell =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistry = {Global, GlobalRemove};

void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) {
  xdg_wm_base_pong(shell, serial);
}
const xdg_wm_base_listener kShell = {Ping};

void SurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<Client*>(data)->configured = true;
}
const xdg_surface_listener kSurface = {SurfaceConfigure};

void ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                       wl_array*) {
  auto* c = static_cast<Client*>(data);
  if (width > 0 && height > 0 && c->width == 0) {
    c->width = width;
    c->height = height;
  }
}
void ToplevelClose(void* data, xdg_toplevel*) {
  static_cast<Client*>(data)->closed = true;
}
// Bound at version 1, the shell sends neither of the later events.
void ToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevel = {ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                         ToplevelCapabilities};

void Release(void* data, wl_buffer*) {
  static_cast<Buffer*>(data)->busy = false;
}
const wl_buffer_listener kBuffer = {Release};

void MakeBuffers(Client& c) {
  const int w = c.width * c.scale;
  const int h = c.height * c.scale;
  const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
  for (Buffer& b : c.buffers) {
    const int fd = memfd_create("least-wayland", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(bytes)) != 0) std::exit(1);
    b.pixels = static_cast<std::uint32_t*>(
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (b.pixels == MAP_FAILED) std::exit(1);
    wl_shm_pool* pool = wl_shm_create_pool(c.shm, fd, int(bytes));
    b.buffer = wl_shm_pool_create_buffer(pool, 0, w, h, w * 4, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(b.buffer, &kBuffer, &b);
  }
}

// A block of the picture's box at (x, y), in logical pixels, filled black, and the
// picture drawn at (x, y), into the buffer's pixels.
void DrawBlock(const Client& c, std::uint32_t* pixels, int x, int y, bool picture) {
  const int s = c.scale;
  const int w = c.width * s;
  const int h = c.height * s;
  const int left = std::max(0, (x - kMargin) * s);
  const int top = std::max(0, (y - kMargin) * s);
  const int right = std::min(w, (x + kPictureWidth + kMargin) * s);
  const int bottom = std::min(h, (y + kPictureHeight + kMargin) * s);
  for (int row = top; row < bottom; ++row) {
    std::uint32_t* line = pixels + std::size_t(row) * std::size_t(w);
    std::fill(line + left, line + right, 0);
    if (!picture) continue;
    const int py = row / s - y;
    if (py < 0 || py >= kPictureHeight) continue;
    for (int col = std::max(left, x * s); col < std::min(right, (x + kPictureWidth) * s); ++col) {
      const int px = col / s - x;
      line[col] = std::uint32_t((px & 0xFF) << 16 | (py & 0xFF) << 8 | 0x80);
    }
  }
}

void Tick(Client& c) {
  Buffer* b = !c.buffers[0].busy ? &c.buffers[0] : !c.buffers[1].busy ? &c.buffers[1] : nullptr;
  c.lastX = c.x;
  c.lastY = c.y;
  c.x += c.dx;
  c.y += c.dy;
  if (c.x <= 0 || c.x + kPictureWidth >= c.width) c.dx = -c.dx;
  if (c.y <= 0 || c.y + kPictureHeight >= c.height) c.dy = -c.dy;
  if (!b) return;
  if (!c.commits.empty()) return Replay(c, *b);
  // The other buffer showed the last frame: its block is brought up to date as well.
  DrawBlock(c, b->pixels, c.lastX, c.lastY, false);
  DrawBlock(c, b->pixels, c.x, c.y, true);
  const int s = c.scale;
  wl_surface_attach(c.surface, b->buffer, 0, 0);
  wl_surface_damage_buffer(c.surface, (c.x - kMargin) * s, (c.y - kMargin) * s,
                           (kPictureWidth + 2 * kMargin) * s, (kPictureHeight + 2 * kMargin) * s);
  wl_surface_commit(c.surface);
  b->busy = true;
}

}  // namespace

int main(int argc, char** argv) {
  Client c;
  c.scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  if (argc > 4) c.commits = ReadCommits(argv[4]);
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return 1;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, &c);
  wl_display_roundtrip(display);
  if (!c.compositor || !c.shm || !c.shell) return 1;
  xdg_wm_base_add_listener(c.shell, &kShell, &c);
  c.surface = wl_compositor_create_surface(c.compositor);
  xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(c.shell, c.surface);
  xdg_surface_add_listener(shellSurface, &kSurface, &c);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
  xdg_toplevel_add_listener(toplevel, &kToplevel, &c);
  xdg_toplevel_set_title(toplevel, "least wayland");
  xdg_toplevel_set_fullscreen(toplevel, nullptr);
  wl_surface_commit(c.surface);
  while (!c.configured) {
    if (wl_display_dispatch(display) < 0) return 1;
  }
  if (c.width == 0) {
    c.width = argc > 3 ? std::atoi(argv[2]) : 1920;
    c.height = argc > 3 ? std::atoi(argv[3]) : 1080;
  }
  MakeBuffers(c);
  wl_surface_set_buffer_scale(c.surface, c.scale);
  // The first frame: all black, all damaged.
  wl_surface_attach(c.surface, c.buffers[0].buffer, 0, 0);
  wl_surface_damage_buffer(c.surface, 0, 0, c.width * c.scale, c.height * c.scale);
  wl_surface_commit(c.surface);
  c.buffers[0].busy = true;

  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  const itimerspec every{{0, kTickNanoseconds}, {0, kTickNanoseconds}};
  timerfd_settime(timer, 0, &every, nullptr);
  pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {timer, POLLIN, 0}};
  while (!c.closed) {
    wl_display_flush(display);
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[0].revents & POLLIN) {
      if (wl_display_dispatch(display) < 0) return 0;
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      return 0;
    }
    if (fds[1].revents & POLLIN) {
      std::uint64_t expirations = 0;
      if (read(timer, &expirations, sizeof expirations) > 0) Tick(c);
    }
  }
  return 0;
}
