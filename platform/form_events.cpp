// What the events of a form's window mean, whatever the backend that reports them.
#include "platform/backend.h"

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
