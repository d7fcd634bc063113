// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What the application object does whatever the backend.
#include "platform/application.h"

#include "platform/backend.h"
#include "platform/form.h"
#include "platform/host_window.h"
#include "platform/test_hooks.h"

#include <cstdio>
#include <utility>

TBackendState& TApplication::Backend() {
  if (!backend_) backend_ = NewBackendState();
  return *backend_;
}

bool TApplication::IsIconic() const {
  return MainForm && MainForm->Minimized();
}

namespace {

// A local static is built at the first call, so static initialisers in other files can already set
// it.
TExceptionBoxReplacement& BoxReplacement() {
  static TExceptionBoxReplacement replacement;
  return replacement;
}

}  // namespace

void ReplaceExceptionBox(TExceptionBoxReplacement replacement) {
  BoxReplacement() = std::move(replacement);
}

void TApplication::ShowException(const Exception& e) {
  const std::string text = e.what() + std::string(".");
  if (Hosted()) {
    std::fprintf(stderr, "%s: %s\n", Title.c_str(), text.c_str());
    return;
  }
  if (BoxReplacement()) return BoxReplacement()(text);
  // What was drawn before shows behind the box, and the handlers its own loop runs are
  // outermost there.
  FlushDrawn();
  // Handlers in the box's loop run while this one is still counted. From depth 1 they would go to
  // 2 and back to 1, flushing nothing; from 0 they go to 1 and back to 0, which flushes.
  const int depth = std::exchange(handlerDepth_, 0);
  ShowExceptionBox(text);
  // The guard in Dispatch still has to count down from this value.
  handlerDepth_ = depth;
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  struct TDepth {
    int& depth;
    explicit TDepth(int& d) : depth(d) { ++depth; }
    ~TDepth() {
      if (--depth == 0) FlushDrawn();
    }
  } depth(handlerDepth_);
  // The guard outlives the catch, so the box opens with this handler still counted. Exceptions of
  // other types pass on to the caller.
  try {
    handler();
  } catch (const Exception& e) {
    ShowException(e);
  }
}

int TScreen::MaxClientWidth() const {
  return 2 * (Hosted() ? Desktop().Width() : Width());
}
int TScreen::MaxClientHeight() const {
  return 2 * (Hosted() ? Desktop().Height() : Height());
}
