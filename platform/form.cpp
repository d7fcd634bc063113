// What the form does whatever the backend: its properties, its creation event, and the
// order of a close.
#include "platform/form.h"

#include <algorithm>

void TForm::DoCreate() {
  RaiseEvent(OnCreate, this);
}

void TForm::SetFormStyle(TFormStyle style) {
  formStyle_ = style;
}

void TForm::SetPosition(TPosition position) {
  position_ = position;
}

void TForm::SetMinimumClientSize(int width, int height) {
  minimumClientWidth_ = std::max(width, 0);
  minimumClientHeight_ = std::max(height, 0);
}

// Each handler runs on its own, one box at the most whatever fails, so a failing handler
// never keeps the program open.
bool TForm::RunCloseHandlers() {
  bool canClose = true;
  bool reported = false;
  const auto run = [&](const std::function<void()>& handler) {
    try {
      handler();
    } catch (const Exception& failure) {
      if (!reported) Application.ShowException(failure);
      reported = true;
    }
  };
  run([&] {
    if (OnCloseQuery) OnCloseQuery(this, canClose);
  });
  if (!canClose) return false;
  TCloseAction action = caFree;
  run([&] {
    if (OnClose) OnClose(this, action);
  });
  if (action == caNone) return false;
  closing_ = true;
  return true;
}
