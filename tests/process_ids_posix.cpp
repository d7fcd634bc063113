// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "process_ids.h"

#include <sys/wait.h>
#include <unistd.h>

// Gets ids from getpid and from a forked child that is reaped, since a zombie would still hold its
// id.
unsigned long ThisProcessId() {
  return static_cast<unsigned long>(getpid());
}

unsigned long EndedProcessId() {
  const pid_t child = fork();
  if (child < 0) return 0;
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return static_cast<unsigned long>(child);
}
