// A form's window destroyed by another program.
#pragma once

#include <functional>
#include <memory>

class QWidget;

// While it lives, runs `gone` once when another client destroys the window's X window
// (XDestroyWindow, a window manager's kill): Qt never hears of that and would run on
// without a window. A window Qt makes anew for other frame flags is the one watched from
// then on. Nothing comes on platforms other than X11.
class TWindowGoneWatch {
 public:
  TWindowGoneWatch(QWidget* window, std::function<void()> gone);
  ~TWindowGoneWatch();
  TWindowGoneWatch(const TWindowGoneWatch&) = delete;
  TWindowGoneWatch& operator=(const TWindowGoneWatch&) = delete;

  struct TFilter;

 private:
  std::unique_ptr<TFilter> filter_;
};
