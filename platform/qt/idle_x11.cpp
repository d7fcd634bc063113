// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Idle time from the X server: the SYNC extension's IDLETIME counter, with one alarm for
// its rise past the delay and one for its fall back to 0 on input. The server sends
// both; nothing is polled. A player that resets the server's idle time holds it off.
#include "platform/qt/idle_sources.h"

#include <xcb/sync.h>
#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

struct TX11Idle {
  xcb_connection_t* connection = nullptr;
  std::uint8_t alarmEvent = 0;  // the extension's first event plus AlarmNotify
  xcb_sync_alarm_t idleAlarm = 0;
  xcb_sync_alarm_t activeAlarm = 0;
  TIdleListener* listener = nullptr;
  std::function<void()> sessionEnded;
};

TX11Idle& State() {
  static TX11Idle state;
  return state;
}

// The IDLETIME counter; 0 when the server has none. The entries are walked here: xcb's
// own iterator misses the padding after each name, and misreads every entry after the
// first.
xcb_sync_counter_t IdleCounter(xcb_connection_t* c) {
  std::unique_ptr<xcb_sync_list_system_counters_reply_t, decltype(&std::free)> list(
      xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr),
      &std::free);
  if (!list) return 0;
  const auto* at = reinterpret_cast<const std::uint8_t*>(list.get() + 1);
  const auto* end = at + std::size_t(list->length) * 4;  // the words after the 32 of the head
  constexpr std::size_t kHead = 14;                      // counter, resolution, name length
  for (std::uint32_t i = 0; i < list->counters_len && at + kHead <= end; ++i) {
    xcb_sync_systemcounter_t entry;
    std::memcpy(&entry, at, kHead);
    const std::size_t size = (kHead + entry.name_len + 3) & ~std::size_t(3);
    if (at + kHead + entry.name_len > end) break;
    const std::string_view name(reinterpret_cast<const char*>(at + kHead), entry.name_len);
    if (name == "IDLETIME") return entry.counter;
    at += size;
  }
  return 0;
}

xcb_sync_int64_t Int64(std::int64_t value) {
  return {std::int32_t(value >> 32), std::uint32_t(value & 0xFFFFFFFF)};
}

// An alarm on the counter that fires each time the test turns true, and stays set.
xcb_sync_alarm_t CreateAlarm(xcb_connection_t* c, xcb_sync_counter_t counter, std::int64_t value,
                             xcb_sync_testtype_t test) {
  const xcb_sync_alarm_t alarm = xcb_generate_id(c);
  xcb_sync_create_alarm_value_list_t values = {};
  values.counter = counter;
  values.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
  values.value = Int64(value);
  values.testType = test;
  values.delta = Int64(0);
  values.events = 1;
  xcb_sync_create_alarm_aux(c, alarm,
                            XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                                XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS,
                            &values);
  return alarm;
}

void TakeEvents() {
  TX11Idle& s = State();
  while (xcb_generic_event_t* event = xcb_poll_for_event(s.connection)) {
    if ((event->response_type & 0x7F) == s.alarmEvent) {
      const auto* alarm = reinterpret_cast<xcb_sync_alarm_notify_event_t*>(event);
      if (alarm->alarm == s.idleAlarm) s.listener->Idle();
      if (alarm->alarm == s.activeAlarm) s.listener->Active();
    }
    std::free(event);
  }
  if (xcb_connection_has_error(s.connection)) s.sessionEnded();
}

}  // namespace

bool WatchX11Idle(std::uint32_t milliseconds, TIdleListener& listener,
                  std::function<void()> sessionEnded) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(c, &xcb_sync_id);
  std::unique_ptr<xcb_sync_initialize_reply_t, decltype(&std::free)> version(
      sync && sync->present ? xcb_sync_initialize_reply(c, xcb_sync_initialize(c, 3, 1), nullptr)
                            : nullptr,
      &std::free);
  const xcb_sync_counter_t counter = version ? IdleCounter(c) : 0;
  if (counter == 0) {
    xcb_disconnect(c);
    return false;
  }
  TX11Idle& s = State();
  s.connection = c;
  s.alarmEvent = std::uint8_t(sync->first_event + XCB_SYNC_ALARM_NOTIFY);
  s.listener = &listener;
  s.sessionEnded = std::move(sessionEnded);
  s.idleAlarm = CreateAlarm(c, counter, milliseconds, XCB_SYNC_TESTTYPE_POSITIVE_TRANSITION);
  // Input sets the counter to 0, which passes below the delay whatever the delay is.
  s.activeAlarm = CreateAlarm(c, counter, std::int64_t(milliseconds) - 1,
                              XCB_SYNC_TESTTYPE_NEGATIVE_TRANSITION);
  xcb_flush(c);
  auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read,
                                       QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { TakeEvents(); });
  return true;
}
