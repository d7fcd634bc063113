// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The application object, the screen, and the exceptions the standard box reports.
#pragma once

#include "platform/graphics.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TForm;
class TIcon;
// Everything a backend keeps for the application's life, in one struct of its own.
struct TBackendState;

class TObject {
 public:
  virtual ~TObject() = default;
};

// What the standard exception box shows.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed file operation, with the system's error code behind it.
class EInOutError : public Exception {
 public:
  EInOutError(int errorCode, const std::string& message)
      : Exception(message), ErrorCode(errorCode) {}
  int ErrorCode;
};

class TApplication : public TObject {
 public:
  std::string Title;
  // Another program took the activation from this one's windows; Sender is the application.
  std::function<void(TObject* Sender)> OnDeactivate;

  // The platform's start: creates the backend's application object once.
  void Initialize(int& argc, char** argv);

  // The backend's state, made on first need.
  TBackendState& Backend();

  // Makes the form the main form when it is the first.
  template <typename Form>
  void CreateForm(Form*& reference) {
    reference = new Form();
    if (!MainForm) MainForm = reference;
  }
  TForm* MainForm = nullptr;

  // Runs the message loop until Terminate.
  void Run();
  void Terminate();

  // The application's icon: every window shows it, and the window manager gets a copy
  // before this returns.
  void SetIcon(const TIcon& icon);

  // True while the main form is minimized.
  bool IsIconic() const;

  // Runs one event handler; an Exception leaving it shows the standard box. All the
  // handlers drew reaches the screen when the outermost one returns.
  void Dispatch(const std::function<void()>& handler);
  // True while a handler runs; a modal box's own loop starts afresh outside them.
  bool InsideHandler() const { return handlerDepth_ > 0; }
  // The box: caption the title, a stop icon, one OK button, the message and a full stop.
  // While the program is hosted, one line on standard error instead: under the host's
  // grab nobody could press OK.
  void ShowException(const Exception& e);

 private:
  bool terminated_ = false;
  std::shared_ptr<TBackendState> backend_;  // made by the backend, which knows it
  int handlerDepth_ = 0;                    // handlers running inside one another
  // The backend's modal box with this text.
  void ShowExceptionBox(const std::string& text);
};

extern TApplication Application;

// Runs the handler set for an event, if any, as Dispatch runs it.
template <typename Event, typename... Args>
void RaiseEvent(const Event& event, Args&&... args) {
  Application.Dispatch([&] {
    if (event) event(std::forward<Args>(args)...);
  });
}

// The desktop's monitors; the primary one is the screen of the old desktop, whose size
// the program reads as the screen's. While the program is hosted (platform/host_window.h)
// the host's window is the one monitor, and its size the screen's.
class TScreen {
 public:
  int Width() const;
  int Height() const;
  // Every monitor's rectangle in desktop pixels, the primary first.
  std::vector<TRect> Monitors() const;
  // The rectangle the real monitors span together, while hosted too.
  TRect Desktop() const;
  // What no side of a form's client area grows past, whatever asks for more (a settings
  // file, the window manager, the user, a host's window): twice the screen's, and while
  // hosted twice the span of the real monitors, as a host's window may be of any size.
  int MaxClientWidth() const;
  int MaxClientHeight() const;
};

extern TScreen Screen;
