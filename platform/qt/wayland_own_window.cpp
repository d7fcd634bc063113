// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The saver's screen on Wayland as a window of the program's own, on a connection apart
// from Qt's. Qt 6 reads its connection in two threads of its own that hand every batch
// of events to the main thread, and each tick brings a batch (the last buffer's release
// and the frame callback): the hand-over made six wake-ups a tick, more than the tick's
// drawing cost. This connection is read by the main thread alone, at the end of each
// tick, so what the compositor answered meanwhile is dispatched then, with no wake-up of
// its own; a timer reads it when no tick has come for a while.
#include "platform/qt/presenter.h"

#include "platform/program_identity.h"
#include "platform/qt/wayland_commits.h"
#include "platform/qt/wayland_connection.h"

#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <utility>

namespace {

// Longer than a tick: the connection is read at the end of every tick, and by a timer
// when none has come for as long (a box shown over the saver, say).
constexpr std::chrono::milliseconds kLongestUnread{250};

// The compositor's first answer to a new window, at most so many round trips away.
constexpr int kConfigureTries = 10;

struct TOutput {
  wl_output* output = nullptr;
  zxdg_output_v1* named = nullptr;
  std::string name;
  int scale = 1;
};

// All that lives on the connection but the window.
struct TConnection {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;  // on the pacing queue, as the buffers made from it
  wl_event_queue* pacing = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_seat* seat = nullptr;
  zxdg_output_manager_v1* outputNames = nullptr;
  std::list<TOutput> outputs;      // a list: the listeners hold their output's address
  std::uint32_t capabilities = 0;  // the seat's, as it last told them
  std::function<void()> capabilitiesChanged;

  ~TConnection() {
    for (TOutput& o : outputs) {
      if (o.named) zxdg_output_v1_destroy(o.named);
      wl_output_destroy(o.output);
    }
    if (outputNames) zxdg_output_manager_v1_destroy(outputNames);
    if (seat) wl_seat_destroy(seat);
    if (shell) xdg_wm_base_destroy(shell);
    if (shm) wl_shm_destroy(shm);
    // Events still queued hold their objects: dispatched, they let go of them, where
    // the queue's destruction would not.
    if (pacing) wl_display_dispatch_queue_pending(display, pacing);
    if (pacing) wl_event_queue_destroy(pacing);
    if (compositor) wl_compositor_destroy(compositor);
    if (registry) wl_registry_destroy(registry);
    if (display) wl_display_disconnect(display);
  }
};

// Released where the seat knows the request (version 3), else only forgotten.
template <typename T>
void Release(T* device, void (*release)(T*), void (*forget)(T*)) {
  if (!device) return;
  wl_proxy_get_version(reinterpret_cast<wl_proxy*>(device)) >= 3 ? release(device) : forget(device);
}

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
        std::uint32_t offered, std::uint32_t most) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, most)));
}

// Answers any event, taking it as its listener's function.
constexpr auto kIgnored = [](auto...) {};

const wl_output_listener kOutput = {
    .geometry = kIgnored,
    .mode = kIgnored,
    .done = kIgnored,
    .scale = [](void* data, wl_output*,
                std::int32_t scale) { static_cast<TOutput*>(data)->scale = scale; },
    .name = kIgnored,
    .description = kIgnored,
};

const zxdg_output_v1_listener kOutputName = {
    .logical_position = kIgnored,
    .logical_size = kIgnored,
    .done = kIgnored,
    .name = [](void* data, zxdg_output_v1*,
               const char* name) { static_cast<TOutput*>(data)->name = name; },
    .description = kIgnored,
};

const wl_seat_listener kSeat = {
    .capabilities =
        [](void* data, wl_seat*, std::uint32_t capabilities) {
          auto& c = *static_cast<TConnection*>(data);
          c.capabilities = capabilities;
          if (c.capabilitiesChanged) c.capabilitiesChanged();
        },
    .name = kIgnored,
};

const wl_registry_listener kRegistry = {
    .global =
        [](void* data, wl_registry* r, std::uint32_t name, const char* interface,
           std::uint32_t version) {
          auto& c = *static_cast<TConnection*>(data);
          const auto is = [&](const wl_interface& i) {
            return std::strcmp(interface, i.name) == 0;
          };
          // Versions whose events the listeners here all answer.
          if (is(wl_compositor_interface) && !c.compositor) {
            c.compositor = Bind<wl_compositor>(r, name, wl_compositor_interface, version, 4);
          } else if (is(wl_shm_interface) && !c.shm) {
            c.shm = Bind<wl_shm>(r, name, wl_shm_interface, version, 1);
          } else if (is(xdg_wm_base_interface) && !c.shell) {
            c.shell = Bind<xdg_wm_base>(r, name, xdg_wm_base_interface, version, 1);
          } else if (is(wl_seat_interface) && !c.seat) {
            c.seat = Bind<wl_seat>(r, name, wl_seat_interface, version, 3);
            wl_seat_add_listener(c.seat, &kSeat, &c);
          } else if (is(zxdg_output_manager_v1_interface) && !c.outputNames) {
            c.outputNames =
                Bind<zxdg_output_manager_v1>(r, name, zxdg_output_manager_v1_interface, version, 2);
          } else if (is(wl_output_interface)) {
            TOutput& o = c.outputs.emplace_back();
            o.output = Bind<wl_output>(r, name, wl_output_interface, version, 2);
            wl_output_add_listener(o.output, &kOutput, &o);
          }
        },
    .global_remove = kIgnored,
};

const xdg_wm_base_listener kShell = {
    .ping = [](void*, xdg_wm_base* shell,
               std::uint32_t serial) { xdg_wm_base_pong(shell, serial); },
};

// The keys' text, by the keymap the compositor gives.
struct TKeyboard {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = nullptr;
  xkb_state* state = nullptr;

  ~TKeyboard() {
    Forget();
    if (context) xkb_context_unref(context);
  }
  void Forget() {
    if (state) xkb_state_unref(state);
    if (keymap) xkb_keymap_unref(keymap);
    state = nullptr;
    keymap = nullptr;
  }
  void Load(int fd, std::uint32_t size) {
    Forget();
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text == MAP_FAILED || !context) return;
    keymap = xkb_keymap_new_from_buffer(context, static_cast<const char*>(text),
                                        strnlen(static_cast<const char*>(text), size),
                                        XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap) state = xkb_state_new(keymap);
  }
};

class TOwnWaylandWindow : public TCommittingPresenter {
 public:
  TOwnWaylandWindow(std::shared_ptr<TConnection> c, TOutput* output, TOwnWindow spec)
      : TCommittingPresenter(c->display, c->shm, [c] { return true; }),
        c_(std::move(c)),
        output_(output),
        spec_(std::move(spec)) {
    xdg_wm_base_add_listener(c_->shell, &kShell, nullptr);
    c_->capabilitiesChanged = [this] { TakeInput(); };
    TakeInput();
    unread_.setSingleShot(true);
    unread_.setInterval(kLongestUnread);
    QObject::connect(&unread_, &QTimer::timeout, &context_, [this] { ReadArrived(); });
  }

  ~TOwnWaylandWindow() override {
    c_->capabilitiesChanged = nullptr;
    Stop();
    Release(pointer_, wl_pointer_release, wl_pointer_destroy);
    Release(keyboard_, wl_keyboard_release, wl_keyboard_destroy);
    wl_display_flush(c_->display);
  }

  // The window is made full screen on its output; the compositor's first answer gives
  // its size, after which all of it is drawn and committed, which maps it.
  bool Start(std::uint32_t, const TBitmap* surface, double ratio,
             std::function<void(const std::vector<TRect>&)> exposed) override {
    Stop();
    if (!surface || ratio != output_->scale) return false;
    surface_ = surface;
    exposed_ = std::move(exposed);
    target_ = wl_compositor_create_surface(c_->compositor);
    // Its frame callbacks come on the pacing queue; the shell's surface made from it
    // takes the shell's queue.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(target_), c_->pacing);
    shellSurface_ = xdg_wm_base_get_xdg_surface(c_->shell, target_);
    xdg_surface_add_listener(shellSurface_, &kShellSurface, this);
    toplevel_ = xdg_surface_get_toplevel(shellSurface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevel, this);
    xdg_toplevel_set_title(toplevel_, spec_.title.c_str());
    xdg_toplevel_set_app_id(toplevel_, ProgramIdentity().Name.c_str());
    xdg_toplevel_set_fullscreen(toplevel_, output_->output);
    wl_surface_commit(target_);
    for (int tries = 0; !configured_ && tries < kConfigureTries; ++tries) {
      if (wl_display_roundtrip(c_->display) < 0) break;
    }
    if (!configured_) {
      Stop();
      return false;
    }
    commits_.Attach(target_, surface_, output_->scale);
    PostDispatch();
    return true;
  }

  void Stop() override {
    unread_.stop();
    commits_.Detach();
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (shellSurface_) xdg_surface_destroy(shellSurface_);
    if (target_) wl_surface_destroy(target_);
    toplevel_ = nullptr;
    shellSurface_ = nullptr;
    target_ = nullptr;
    configured_ = shown_ = activationTold_ = closeAsked_ = false;
    sizeTold_ = {0, 0};
    // Events queued for what went hold it until they are dispatched, which drops them.
    wl_display_dispatch_queue_pending(c_->display, c_->pacing);
    wl_display_flush(c_->display);
  }

  // What the compositor sent since the last tick, then the tick's commit.
  void Flush() override {
    ReadArrived();
    TCommittingPresenter::Flush();
  }

 private:
  std::shared_ptr<TConnection> c_;
  TOutput* output_;
  TOwnWindow spec_;
  const TBitmap* surface_ = nullptr;
  std::function<void(const std::vector<TRect>&)> exposed_;
  wl_surface* target_ = nullptr;
  xdg_surface* shellSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  TKeyboard keys_;
  int pointerX_ = 0, pointerY_ = 0;
  // The compositor's last configuration, acknowledged, and what of it the form has heard.
  bool configured_ = false;
  bool shown_ = false;  // all of the surface has gone to the form since
  int width_ = 0, height_ = 0;
  std::pair<int, int> sizeTold_{0, 0};
  bool activated_ = false, activationTold_ = false;
  bool closeAsked_ = false;
  bool dispatchPosted_ = false;
  QObject context_;  // the queued dispatches' and the timer's, gone with the window
  QTimer unread_;

  // Reads without waiting. The buffers' releases and the frame callbacks, on a queue of
  // their own, are dispatched at once, which commits what waited for them; the input
  // and the shell's configurations in a call of their own from the loop: never inside a
  // handler or a flush, which the form's answers to them would reenter.
  void ReadArrived() {
    if (target_) unread_.start();
    wl_display* display = c_->display;
    if (wl_display_prepare_read_queue(display, c_->pacing) == 0 &&
        wl_display_read_events(display) < 0) {
      return Gone();
    }
    if (wl_display_dispatch_queue_pending(display, c_->pacing) < 0) return Gone();
    if (wl_display_prepare_read(display) != 0) return PostDispatch();
    wl_display_cancel_read(display);
  }

  void PostDispatch() {
    if (std::exchange(dispatchPosted_, true)) return;
    QMetaObject::invokeMethod(
        &context_, [this] { DispatchArrived(); }, Qt::QueuedConnection);
  }

  void DispatchArrived() {
    dispatchPosted_ = false;
    if (wl_display_dispatch_pending(c_->display) < 0) return Gone();
    TellForm();
    if (wl_display_flush(c_->display) < 0 && errno != EAGAIN) return Gone();
  }

  // What the configurations said, once they are all dispatched.
  void TellForm() {
    if (!configured_) return;
    const std::pair size{width_, height_};
    if (width_ > 0 && height_ > 0 && std::exchange(sizeTold_, size) != size) {
      spec_.events.resized(width_, height_);
    }
    if (!std::exchange(shown_, true)) {
      exposed_({Rect(0, 0, surface_->Width(), surface_->Height())});
    }
    if (activated_ && !std::exchange(activationTold_, true)) spec_.events.activated();
    if (!activated_) activationTold_ = false;
    if (std::exchange(closeAsked_, false)) spec_.events.closeAsked();
  }

  void TakeInput() {
    if ((c_->capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer_) {
      pointer_ = wl_seat_get_pointer(c_->seat);
      wl_pointer_add_listener(pointer_, &kPointer, this);
    }
    if ((c_->capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard_) {
      keyboard_ = wl_seat_get_keyboard(c_->seat);
      wl_keyboard_add_listener(keyboard_, &kKeyboard, this);
    }
  }

  void Gone() {
    unread_.stop();
    std::fprintf(stderr, "%s: the connection to the Wayland compositor has ended\n",
                 ProgramIdentity().Name.c_str());
    spec_.events.gone();
  }

  static TOwnWaylandWindow& Of(void* data) { return *static_cast<TOwnWaylandWindow*>(data); }

  static const xdg_surface_listener kShellSurface;
  static const xdg_toplevel_listener kToplevel;
  static const wl_pointer_listener kPointer;
  static const wl_keyboard_listener kKeyboard;
};

const xdg_surface_listener TOwnWaylandWindow::kShellSurface = {
    .configure =
        [](void* data, xdg_surface* s, std::uint32_t serial) {
          xdg_surface_ack_configure(s, serial);
          Of(data).configured_ = true;
        },
};

const xdg_toplevel_listener TOwnWaylandWindow::kToplevel = {
    .configure =
        [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array* states) {
          TOwnWaylandWindow& w = Of(data);
          if (width > 0 && height > 0) {
            w.width_ = width;
            w.height_ = height;
          }
          w.activated_ = false;
          const auto* state = static_cast<const std::uint32_t*>(states->data);
          for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
            if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) w.activated_ = true;
          }
        },
    .close = [](void* data, xdg_toplevel*) { Of(data).closeAsked_ = true; },
    .configure_bounds = kIgnored,
    .wm_capabilities = kIgnored,
};

// Entering reports no place, as Qt's windows report none; a move does.
const wl_pointer_listener TOwnWaylandWindow::kPointer = {
    .enter =
        [](void* data, wl_pointer* p, std::uint32_t serial, wl_surface*, wl_fixed_t x,
           wl_fixed_t y) {
          TOwnWaylandWindow& w = Of(data);
          w.pointerX_ = wl_fixed_to_int(x);
          w.pointerY_ = wl_fixed_to_int(y);
          if (w.spec_.events.pointerHidden()) wl_pointer_set_cursor(p, serial, nullptr, 0, 0);
        },
    .leave = kIgnored,
    .motion =
        [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
          TOwnWaylandWindow& w = Of(data);
          w.pointerX_ = wl_fixed_to_int(x);
          w.pointerY_ = wl_fixed_to_int(y);
          if (w.shown_) w.spec_.events.moved(w.pointerX_, w.pointerY_);
        },
    .button =
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
           std::uint32_t state) {
          TOwnWaylandWindow& w = Of(data);
          if (button != BTN_LEFT || !w.shown_) return;
          w.spec_.events.leftButton(state == WL_POINTER_BUTTON_STATE_PRESSED, w.pointerX_,
                                    w.pointerY_);
        },
    .axis = kIgnored,
    .frame = kIgnored,
    .axis_source = kIgnored,
    .axis_stop = kIgnored,
    .axis_discrete = kIgnored,
    .axis_value120 = kIgnored,
};

const wl_keyboard_listener TOwnWaylandWindow::kKeyboard = {
    .keymap =
        [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
          if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) Of(data).keys_.Load(fd, size);
          close(fd);
        },
    .enter = kIgnored,
    .leave = kIgnored,
    .key =
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
           std::uint32_t state) {
          TOwnWaylandWindow& w = Of(data);
          if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !w.shown_ || !w.keys_.state) return;
          // Evdev codes are the keymap's less 8.
          const xkb_keycode_t code = key + 8;
          const xkb_keysym_t symbol = xkb_state_key_get_one_sym(w.keys_.state, code);
          const std::uint32_t typed = xkb_state_key_get_utf32(w.keys_.state, code);
          const std::u32string text = typed ? std::u32string(1, char32_t(typed)) : U"";
          w.spec_.events.key(text, symbol == XKB_KEY_Delete || symbol == XKB_KEY_KP_Delete);
        },
    .modifiers =
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
           std::uint32_t locked, std::uint32_t group) {
          TOwnWaylandWindow& w = Of(data);
          if (w.keys_.state) {
            xkb_state_update_mask(w.keys_.state, depressed, latched, locked, 0, 0, group);
          }
        },
    .repeat_info = kIgnored,
};

// Only a session that names its compositor: another connection must reach Qt's.
bool CompositorNamed() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name && *name && (name[0] == '/' || std::getenv("XDG_RUNTIME_DIR"));
}

}  // namespace

std::unique_ptr<TPresenter> CreateOwnWaylandWindow(TOwnWindow spec) {
  if (!QtWaylandDisplay() || !CompositorNamed()) return nullptr;
  auto c = std::make_shared<TConnection>();
  c->display = wl_display_connect(nullptr);
  if (!c->display) return nullptr;
  c->registry = wl_display_get_registry(c->display);
  wl_registry_add_listener(c->registry, &kRegistry, c.get());
  if (wl_display_roundtrip(c->display) < 0 || !c->compositor || !c->shm || !c->shell) {
    return nullptr;
  }
  for (TOutput& o : c->outputs) {
    if (!c->outputNames) break;
    o.named = zxdg_output_manager_v1_get_xdg_output(c->outputNames, o.output);
    zxdg_output_v1_add_listener(o.named, &kOutputName, &o);
  }
  if (wl_display_roundtrip(c->display) < 0) return nullptr;
  c->pacing = wl_display_create_queue(c->display);
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(c->shm), c->pacing);
  // The output Qt puts the form's screen on; the only one where it names none.
  TOutput* output = nullptr;
  for (TOutput& o : c->outputs) {
    if (o.name == spec.output || c->outputs.size() == 1) output = &o;
  }
  if (!output) return nullptr;
  return std::make_unique<TOwnWaylandWindow>(std::move(c), output, std::move(spec));
}
