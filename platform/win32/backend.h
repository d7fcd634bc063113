// What the Win32 backend's files share among themselves.
#pragma once

#include "platform/graphics.h"

#include <windows.h>

#include <vector>

struct TFont;

// The window classes of forms and panels, registered on first use.
LPCWSTR FormWindowClass();
LPCWSTR PanelWindowClass();

// A window class of the program's: registered unless the system has it already; its name.
LPCWSTR RegisteredWindowClass(const WNDCLASSEXW& windowClass);

// A form's window shown while OwnBy's owner is set becomes owned by it, which it disables
// until ReleaseOwner.
void BecomeOwned(HWND window);
void ReleaseOwner();

// The application's icon as the windows show it; none until the program sets one.
HICON ApplicationIcon();

// Every form's window shows the icon, in its frame and on the taskbar.
void ShowIconOnForms(HICON icon);

// Puts what the forms' canvases changed on the screen, each changed rectangle once.
void FlushForms();

// Gives keyboard messages for the controls of a form the dialog keys (Tab, Enter, Space);
// true when it has handled the message.
bool HandleDialogKeys(MSG& msg);

// The font a TFont names, made once and kept for the program's life.
HFONT FontFor(const TFont& font);

// A control's notification, or a dialog key's command, as a panel or a form receives it.
bool HandleControlCommand(HWND window, WPARAM wParam, LPARAM lParam);

// An icon made from the platform's pixels; the caller destroys it.
HICON NewIcon(const TIcon& icon);

// Shows rows of the surface: the rectangle r of the pixels at the same place in the DC.
void BlitRows(HDC dc, const TPixelRows& rows, const RECT& r);

// Black, frameless, top-most covers of every monitor but the primary one, with no pointer;
// what is typed or moved on one goes to the form's window as if it happened there.
class TMonitorCovers {
 public:
  TMonitorCovers() = default;
  TMonitorCovers(const TMonitorCovers&) = delete;
  TMonitorCovers& operator=(const TMonitorCovers&) = delete;
  ~TMonitorCovers();
  void Show(HWND form);
  void Hide();
  void Refresh();

 private:
  HWND form_ = nullptr;  // while shown
  std::vector<HWND> covers_;
};

// While the program is hosted (platform/host_window.h): the host's window and the size of
// its client area, which stands for the screen's.
HWND HostWindow();
SIZE HostClientSize();
