// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What the events of a form's window mean, whatever the backend that reports them.
#include "platform/backend.h"

#include <utility>

void TWindowEvents::LeftButtonDown(TForm& form) {
  form.leftPressed_ = true;
}

// A click is a press and a release of the left button on the client area.
void TWindowEvents::LeftButtonUp(TForm& form, int x, int y, TSize client) {
  const bool pressed = form.leftPressed_;
  form.leftPressed_ = false;
  const bool inside = x >= 0 && y >= 0 && x < client.Width && y < client.Height;
  if (pressed && inside) RaiseEvent(form.OnClick, &form);
}

// On the old platform Delete typed nothing, like the arrow keys, though some window
// systems give it the text "\x7f".
void TWindowEvents::KeyDown(TForm& form, std::u32string_view text, bool isDelete) {
  if (text.empty() || isDelete) return;
  char key = text.front() < 0x100 ? char(text.front()) : '?';
  if (key == '\0') key = '?';
  RaiseEvent(form.OnKeyPress, &form, key);
}

void TWindowEvents::PointerMoved(TForm& form, int x, int y) {
  RaiseEvent(form.OnMouseMove, &form, ssNone, x, y);
}

void TWindowEvents::Activated(TForm& form) {
  RaiseEvent(form.OnActivate, &form);
}

void TWindowEvents::ApplicationDeactivated() {
  RaiseEvent(Application.OnDeactivate, &Application);
}

bool TWindowEvents::CloseAsked(TForm& form) {
  if (form.closing_) return true;
  if (!form.RunCloseHandlers()) return false;
  if (Application.MainForm == &form) Application.Terminate();
  return true;
}

void TWindowEvents::Gone(TForm& form) {
  if (!form.closing_) form.RunCloseHandlers();
  form.closing_ = true;
  form.visible_ = false;
  if (Application.MainForm == &form) Application.Terminate();
}

void TWindowEvents::SessionEnding() {
  TForm* main = Application.MainForm;
  if (!main || !main->OnCloseQuery) return;
  Application.Dispatch([main] {
    bool canClose = true;
    main->OnCloseQuery(main, canClose);
  });
}

void TWindowEvents::AttachSurface(TForm& form, std::function<void(const TRect&)> changed) {
  form.surfaceChanged_ = std::move(changed);
  form.canvas_.Attach(&form.surface_, form.surfaceChanged_);
}

void TWindowEvents::Paint(TForm& form) {
  form.painting_ = true;
  RaiseEvent(form.OnPaint, &form);
  form.painting_ = false;
}

bool TWindowEvents::Painting(const TForm& form) {
  return form.painting_;
}

void TWindowEvents::PaintExposed(TForm& form, const std::vector<TRect>& exposed) {
  TBitmap& surface = form.surface_;
  TBitmap drawn = surface;
  form.canvas_.Attach(&drawn);
  Paint(form);
  form.canvas_.Attach(&surface, form.surfaceChanged_);
  // Nothing drawn: copying the surface onto itself would only give it new pixels.
  if (drawn.SharesPixels(surface)) return;
  for (const TRect& part : exposed) surface.Canvas().CopyRect(part, drawn, part);
}
