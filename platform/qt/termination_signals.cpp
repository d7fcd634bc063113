// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/termination.h"

#include "platform/application.h"
#include "platform/form.h"
#include "platform/qt/backend_state.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>

namespace {

// All the handler does is wake the loop: the end runs there, as any other event does.
void NoteSignal(int) {
  // The signal may land between a failed call and the code that reads its errno, and the write
  // below can change it.
  const int saved = errno;
  const char byte = 1;
  // The pipe does not block: when it is full the byte is lost, but those already in it wake the
  // loop just as well.
  [[maybe_unused]] const auto written = ::write(State().signalPipe[1], &byte, 1);
  errno = saved;
}

// Empties the pipe, or the notifier would fire again for the same bytes. Twenty waiting bytes take
// reads of 16 and 4; the next read finds none and returns -1.
void DrainSignals() {
  char bytes[16];
  while (::read(State().signalPipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void CloseFromOutside() {
  if (State().closingFromOutside || !Application.MainForm) return Application.Terminate();
  State().closingFromOutside = true;
  Application.MainForm->Close();
}

void OnTerminationSignals(void (*end)()) {
  if (State().signalPipe[0] >= 0) return;
  if (::pipe2(State().signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
  auto* notifier = new QSocketNotifier(State().signalPipe[0], QSocketNotifier::Read,
                                       QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end] {
    // Drained before the end runs, so a signal that comes during it leaves a new byte and wakes
    // the loop again.
    DrainSignals();
    end();
  });
  struct sigaction action = {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Handlers go in last, when the pipe they write to exists.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void CloseOnTerminationSignals() {
  OnTerminationSignals(CloseFromOutside);
}
