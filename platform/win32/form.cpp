#include "platform/form.h"

#include "platform/first_paint.h"
#include "platform/host_window.h"
#include "platform/win32/backend.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_handles.h"

#include <windows.h>

#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace {

// Every form's window, in the order they were made.
std::vector<TFormWindow*> g_formWindows;

constexpr UINT_PTR kParentWatch = 1;
constexpr UINT kParentWatchMs = 250;

SIZE ScreenSize() {
  return SIZE{Screen.Width(), Screen.Height()};
}

// No side of the client area the program sees and draws on grows past twice the
// screen's, whatever asks for more (a settings file, the user): the surface behind it
// would otherwise take gigabytes, and the animation's 16-bit coordinates would overflow.
SIZE BoundedClientSize(int width, int height) {
  const SIZE screen = ScreenSize();
  return SIZE{std::clamp(width, 1, std::max(2 * int(screen.cx), 1)),
              std::clamp(height, 1, std::max(2 * int(screen.cy), 1))};
}

bool OnAnyScreen(const RECT& frame) {
  const std::vector<TRect> monitors = Screen.Monitors();
  return std::any_of(monitors.begin(), monitors.end(), [&](const TRect& m) {
    return frame.left < m.Right && m.Left < frame.right && frame.top < m.Bottom &&
           m.Top < frame.bottom;
  });
}

// The surface at a new size: what it showed stays, the new parts are black.
TBitmap ResizedSurface(const TBitmap& surface, SIZE size) {
  TBitmap resized;
  resized.SetWidth(size.cx);
  resized.SetHeight(size.cy);
  resized.Canvas().Draw(0, 0, surface);
  return resized;
}

// A dialog frame has a caption and the system menu only; the sizeable one a minimize box
// and no maximize box.
DWORD StyleFor(TFormBorderStyle style) {
  switch (style) {
    case bsNone:
      return WS_POPUP;
    case bsSizeable:
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    case bsDialog:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU;
  }
  return WS_POPUP;
}

DWORD ExStyleFor(TFormBorderStyle style) {
  return WS_EX_CONTROLPARENT | (style == bsDialog ? WS_EX_DLGMODALFRAME : 0);
}

std::vector<RECT> RegionRects(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size == 0) return {};
  std::vector<char> data(size);
  auto* header = reinterpret_cast<RGNDATA*>(data.data());
  if (!GetRegionData(region, size, header)) return {};
  const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
  return {rects, rects + header->rdh.nCount};
}

RECT ToRECT(const TRect& r) {
  return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

class TFormWindow {
 public:
  explicit TFormWindow(TForm* form) : form_(form) {
    hwnd_ = CreateWindowExW(ExStyleFor(form->borderStyle_), FormWindowClass(), L"",
                            StyleFor(form->borderStyle_) | WS_CLIPCHILDREN, 0, 0, 1, 1, nullptr,
                            nullptr, GetModuleHandleW(nullptr), this);
    if (HICON icon = ApplicationIcon()) {
      SendMessageW(hwnd_, WM_SETICON, ICON_BIG, LPARAM(icon));
      SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, LPARAM(icon));
    }
    Windows().push_back(this);
  }
  ~TFormWindow() {
    std::erase(Windows(), this);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }

  static std::vector<TFormWindow*>& Windows() { return g_formWindows; }

  static TFormWindow* Of(HWND hwnd) {
    return reinterpret_cast<TFormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      auto* window = static_cast<TFormWindow*>(create->lpCreateParams);
      window->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(window));
    }
    TFormWindow* window = Of(hwnd);
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->Handle(message, wParam, lParam);
  }

  HWND hwnd_ = nullptr;
  TForm* form_;
  SIZE clientSize_{-1, -1};  // the bounded size OnResize last heard of
  bool paintPending_ = true;
  bool painting_ = false;
  bool leftPressed_ = false;
  std::vector<RECT> changed_;  // drawn on the surface since the last flush
  HWND focus_ = nullptr;       // the control that had the focus when the form was left
  HWND host_ = nullptr;        // the window the form is shown inside, if any
  bool coversWanted_ = false;
  TMonitorCovers covers_;

  DWORD Style() const { return DWORD(GetWindowLongPtrW(hwnd_, GWL_STYLE)); }
  DWORD ExStyle() const { return DWORD(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)); }

  // The frame's share of the outer size with the present styles.
  SIZE FrameExtra() const {
    RECT r{0, 0, 100, 100};
    AdjustWindowRectEx(&r, Style(), FALSE, ExStyle());
    return SIZE{r.right - r.left - 100, r.bottom - r.top - 100};
  }

  // Where the outer frame stands: in the screen, or in the host's client area.
  RECT Frame() const {
    RECT r{};
    if (::IsIconic(hwnd_)) {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof placement;
      GetWindowPlacement(hwnd_, &placement);
      return placement.rcNormalPosition;
    }
    GetWindowRect(hwnd_, &r);
    if (host_) MapWindowPoints(HWND_DESKTOP, host_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  SIZE ClientSize() const {
    if (::IsIconic(hwnd_) && clientSize_.cx > 0) return clientSize_;
    RECT r{};
    GetClientRect(hwnd_, &r);
    return BoundedClientSize(r.right, r.bottom);
  }

  void Move(int left, int top) {
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void ResizeClient(SIZE client) {
    const SIZE extra = FrameExtra();
    SetWindowPos(hwnd_, nullptr, 0, 0, client.cx + extra.cx, client.cy + extra.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SyncClientSize();
  }

  // New styles keep the client area's size.
  void ApplyBorderStyle() {
    if (host_) return;
    const SIZE client = ClientSize();
    const DWORD visible = Style() & WS_VISIBLE;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, StyleFor(form_->borderStyle_) | WS_CLIPCHILDREN | visible);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE,
                      (ExStyle() & WS_EX_TOPMOST) | ExStyleFor(form_->borderStyle_));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ResizeClient(client);
  }

  // Keeps the surface the client's bounded size, content kept, new parts black, and
  // raises OnResize once for each change, whichever way it came. A window larger than
  // the bound shows the surface in its top left corner.
  void SyncClientSize() {
    if (::IsIconic(hwnd_)) return;
    const SIZE bounded = ClientSize();
    if (bounded.cx == clientSize_.cx && bounded.cy == clientSize_.cy) return;
    clientSize_ = bounded;
    form_->surface_ = ResizedSurface(form_->surface_, bounded);
    paintPending_ = true;
    changed_.clear();
    FitAlignedChildren();
    RaiseEvent(form_->OnResize, form_);
  }

  void FitAlignedChildren() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      const auto* native =
          reinterpret_cast<TNativeControl*>(GetWindowLongPtrW(child, GWLP_USERDATA));
      if (native && native->AlignClient) {
        SetWindowPos(child, nullptr, 0, 0, client.right, client.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }

  void AttachCanvas() {
    form_->canvas_.Attach(&form_->surface_, [this](const TRect& r) { SurfaceChanged(r); });
  }

  void SurfaceChanged(const TRect& r) {
    if (painting_ || r.Empty()) return;
    const RECT rect = ToRECT(r);
    for (const RECT& pending : changed_) {
      if (Contains(pending, rect)) return;
    }
    std::erase_if(changed_, [&](const RECT& pending) { return Contains(rect, pending); });
    changed_.push_back(rect);
  }

  // What the handlers drew goes to the screen in one visit, rectangle by rectangle.
  void Flush() {
    if (changed_.empty()) return;
    if (!IsWindowVisible(hwnd_) || ::IsIconic(hwnd_)) return changed_.clear();
    const TPixelRows rows = form_->surface_.Rows();
    HDC dc = GetDC(hwnd_);
    for (const RECT& r : changed_) BlitRows(dc, rows, r);
    ReleaseDC(hwnd_, dc);
    changed_.clear();
    NoteFirstPaint();
  }

  void RunOnPaint() {
    painting_ = true;
    RaiseEvent(form_->OnPaint, form_);
    painting_ = false;
  }

  // As the old platform's paint message clipped all drawing to the part it repainted,
  // OnPaint draws on a copy of the surface, and only the exposed part of it is kept.
  void PaintExposed(const std::vector<RECT>& exposed) {
    TBitmap& surface = form_->surface_;
    TBitmap drawn = surface;
    form_->canvas_.Attach(&drawn);
    RunOnPaint();
    AttachCanvas();
    for (const RECT& r : exposed) {
      const TRect part = Rect(r.left, r.top, r.right, r.bottom);
      surface.Canvas().CopyRect(part, drawn, part);
    }
  }

  // After a show or a resize OnPaint draws the whole client area; otherwise the window
  // system asks for the parts that were covered.
  void Paint() {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd_, region, FALSE);
    std::vector<RECT> exposed = RegionRects(region);
    DeleteObject(region);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (paintPending_) {
      paintPending_ = false;
      RunOnPaint();
      changed_.clear();
      RECT client{0, 0, form_->surface_.Width(), form_->surface_.Height()};
      exposed = {client};
    } else if (!exposed.empty()) {
      PaintExposed(exposed);
    }
    const TPixelRows rows = form_->surface_.Rows();
    for (const RECT& r : exposed) BlitRows(dc, rows, r);
    EndPaint(hwnd_, &ps);
    if (!exposed.empty()) NoteFirstPaint();
  }

  void PlaceOnShow();
  void BringOntoScreen();
  void FocusFirstControl();
  void RestoreFocus();
  void CloseSequence();
  void WatchHost();

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
};

LRESULT TFormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) SyncClientSize();
      return 0;
    // The program's sizes hold however small: the system's least size for a frame with a
    // caption would otherwise widen a small window.
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      const SIZE extra = FrameExtra();
      const SIZE screen = ScreenSize();
      info->ptMinTrackSize = POINT{extra.cx + 1, extra.cy + 1};
      info->ptMaxTrackSize = POINT{extra.cx + 2 * screen.cx, extra.cy + 2 * screen.cy};
      return 0;
    }
    case WM_MOUSEMOVE:
      RaiseEvent(form_->OnMouseMove, form_, ssNone, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      leftPressed_ = true;
      SetCapture(hwnd_);
      return 0;
    // A click is a press and a release of the left button on the client area.
    case WM_LBUTTONUP: {
      const bool pressed = leftPressed_;
      leftPressed_ = false;
      ReleaseCapture();
      RECT client{};
      GetClientRect(hwnd_, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (pressed && PtInRect(&client, at)) RaiseEvent(form_->OnClick, form_);
      return 0;
    }
    // Only keys that type a character come as WM_CHAR; Delete and the arrows do not.
    case WM_CHAR: {
      char key = wParam < 128 ? char(wParam) : '?';
      RaiseEvent(form_->OnKeyPress, form_, key);
      return 0;
    }
    case WM_SETCURSOR:
      if (form_->cursor_ == crNone && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) focus_ = focus;
      } else {
        // A control of the form may hold the focus already: the show gave it one.
        const HWND focus = GetFocus();
        if (!focus || !IsChild(hwnd_, focus)) RestoreFocus();
        RaiseEvent(form_->OnActivate, form_);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (host_) return MA_NOACTIVATE;
      break;
    case WM_COMMAND:
      if (HandleControlCommand(hwnd_, wParam, lParam)) return 0;
      break;
    case WM_CLOSE:
      CloseSequence();
      return 0;
    // When the session ends only the main form's close query runs, as on the old desktop.
    case WM_QUERYENDSESSION:
      if (Application.MainForm == form_ && form_->OnCloseQuery) {
        Application.Dispatch([this] {
          bool canClose = true;
          form_->OnCloseQuery(form_, canClose);
        });
      }
      return TRUE;
    case WM_TIMER:
      if (wParam == kParentWatch) WatchHost();
      return 0;
    case WM_DISPLAYCHANGE:
      covers_.Refresh();
      break;
    // A host that goes takes its children with it: the form closes as if asked.
    case WM_DESTROY:
      if (host_ && !form_->closing_) CloseSequence();
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void TFormWindow::CloseSequence() {
  if (form_->closing_ || !form_->RunCloseHandlers()) return;
  form_->visible_ = false;
  covers_.Hide();
  if (IsWindow(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
  if (Application.MainForm == form_) Application.Terminate();
}

void TFormWindow::WatchHost() {
  if (!host_) return;
  if (!IsWindow(host_)) return CloseSequence();
  RECT client{};
  GetClientRect(host_, &client);
  const SIZE now = ClientSize();
  if (now.cx != client.right || now.cy != client.bottom) {
    SetWindowPos(hwnd_, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Centred by the outer frame; a place that leaves no part of the window on any screen
// (one stored on a larger desktop, say) brings it onto the screen, as near as it fits.
void TFormWindow::PlaceOnShow() {
  if (host_) return;
  const RECT frame = Frame();
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const SIZE screen = ScreenSize();
  if (form_->position_ == poScreenCenter) {
    return Move(std::max(int(screen.cx - width) / 2, 0), std::max(int(screen.cy - height) / 2, 0));
  }
  BringOntoScreen();
}

void TFormWindow::BringOntoScreen() {
  const RECT frame = Frame();
  if (OnAnyScreen(frame)) return;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const SIZE screen = ScreenSize();
  Move(std::clamp(int(frame.left), 0, std::max(int(screen.cx) - width, 0)),
       std::clamp(int(frame.top), 0, std::max(int(screen.cy) - height, 0)));
}

void TFormWindow::FocusFirstControl() {
  const HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  SetFocus(first && IsWindowVisible(first) ? first : hwnd_);
}

// The control that had the focus gets it back, if it is still there to take it.
void TFormWindow::RestoreFocus() {
  if (focus_ && IsWindow(focus_) && IsChild(hwnd_, focus_) && IsWindowVisible(focus_)) {
    SetFocus(focus_);
  } else {
    FocusFirstControl();
  }
}

LPCWSTR RegisteredWindowClass(const WNDCLASSEXW& windowClass) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (!GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &known)) {
    RegisterClassExW(&windowClass);
  }
  return windowClass.lpszClassName;
}

LPCWSTR FormWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TFormWindow::Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = LoadIconW(wc.hInstance, L"MAINICON");
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  wc.lpszClassName = L"KestravaForm";
  return RegisteredWindowClass(wc);
}

void FlushForms() {
  for (TFormWindow* window : TFormWindow::Windows()) window->Flush();
}

void ShowIconOnForms(HICON icon) {
  for (TFormWindow* window : TFormWindow::Windows()) {
    SendMessageW(window->hwnd_, WM_SETICON, ICON_BIG, LPARAM(icon));
    SendMessageW(window->hwnd_, WM_SETICON, ICON_SMALL, LPARAM(icon));
  }
}

// Tab, Enter and Space for the controls, as a dialog has them; keys for the form itself
// stay its own, so a typed character reaches OnKeyPress.
bool HandleDialogKeys(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  for (TFormWindow* window : TFormWindow::Windows()) {
    if (msg.hwnd != window->hwnd_ && IsChild(window->hwnd_, msg.hwnd)) {
      return IsDialogMessageW(window->hwnd_, &msg);
    }
  }
  return false;
}

void BlitRows(HDC dc, const TPixelRows& rows, const RECT& area) {
  const RECT r{std::max(area.left, 0L), std::max(area.top, 0L),
               std::min(area.right, LONG(rows.Width())),
               std::min(area.bottom, LONG(rows.Height()))};
  if (r.right <= r.left || r.bottom <= r.top || !rows.Bits()) return;
  // The rows from r.top down, as a top-down image of their own.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = rows.Width();
  info.bmiHeader.biHeight = -(r.bottom - r.top);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, r.left, r.top, DWORD(r.right - r.left), DWORD(r.bottom - r.top), r.left, 0,
                    0, UINT(r.bottom - r.top), rows.Row(r.top), &info, DIB_RGB_COLORS);
}

// TForm

TForm::TForm() : TWinControl(nullptr) {
  window_ = new TFormWindow(this);
  native_ = new TNativeControl{};
  native_->Window = window_->hwnd_;
  window_->AttachCanvas();
  window_->SyncClientSize();
}

// The window goes first, while the form it reports to is whole.
TForm::~TForm() {
  delete window_;
  native_->Window = nullptr;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  window_->ApplyBorderStyle();
}

int TForm::Left() const {
  return window_->Frame().left;
}
int TForm::Top() const {
  return window_->Frame().top;
}
void TForm::SetLeft(int left) {
  window_->Move(left, Top());
}
void TForm::SetTop(int top) {
  window_->Move(Left(), top);
}

int TForm::Width() const {
  const RECT r = window_->Frame();
  return r.right - r.left;
}
int TForm::Height() const {
  const RECT r = window_->Frame();
  return r.bottom - r.top;
}

void TForm::SetWidth(int width) {
  SetClientWidth(width - window_->FrameExtra().cx);
}
void TForm::SetHeight(int height) {
  SetClientHeight(height - window_->FrameExtra().cy);
}

int TForm::ClientWidth() const {
  return window_->ClientSize().cx;
}
int TForm::ClientHeight() const {
  return window_->ClientSize().cy;
}

void TForm::SetClientWidth(int width) {
  window_->ResizeClient(BoundedClientSize(width, ClientHeight()));
}
void TForm::SetClientHeight(int height) {
  window_->ResizeClient(BoundedClientSize(ClientWidth(), height));
}

std::string TForm::Caption() const {
  const int n = GetWindowTextLengthW(window_->hwnd_);
  std::wstring text(std::size_t(n) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(window_->hwnd_, text.data(), n + 1)));
  return Utf8(text);
}

void TForm::SetCaption(const std::string& caption) {
  SetWindowTextW(window_->hwnd_, Wide(caption).c_str());
}

void TForm::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  POINT at{};
  GetCursorPos(&at);
  if (WindowFromPoint(at) == window_->hwnd_) {
    ::SetCursor(cursor == crNone ? nullptr : LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  }
}

bool TForm::Minimized() const {
  return ::IsIconic(window_->hwnd_);
}

void TForm::Close() {
  SendMessageW(window_->hwnd_, WM_CLOSE, 0, 0);
}

TCanvas& TForm::Canvas() {
  return canvas_;
}

const TBitmap& TForm::Surface() const {
  return surface_;
}

void TForm::SetCoversOtherMonitors(bool covers) {
  window_->coversWanted_ = covers;
  if (!covers) return window_->covers_.Hide();
  if (visible_) window_->covers_.Show(window_->hwnd_);
}

void TForm::SetVisible(bool visible) {
  if (visible == visible_) return;
  HWND hwnd = window_->hwnd_;
  if (!visible) {
    window_->covers_.Hide();
    visible_ = false;
    const HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus)) window_->focus_ = focus;
    ShowWindow(hwnd, SW_HIDE);
    return;
  }
  visible_ = true;
  // The host owns stacking, focus and input.
  if (Hosted() && !window_->host_) HostForm(*this, HostWindow());
  RealizeVisibleControls();
  ApplyTabOrder();
  window_->PlaceOnShow();
  window_->paintPending_ = true;
  if (window_->host_) {
    ShowWindow(hwnd, SW_SHOWNA);
    return;
  }
  const HWND stacking = formStyle_ == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
  SetWindowPos(hwnd, stacking, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd);
  window_->RestoreFocus();
  if (window_->coversWanted_) window_->covers_.Show(hwnd);
}

void HostForm(TForm& form, HWND parent) {
  TFormWindow* window = TFormWindow::Of(WindowOf(form));
  HWND hwnd = window->hwnd_;
  window->host_ = parent;
  const DWORD visible = window->Style() & WS_VISIBLE;
  SetWindowLongPtrW(hwnd, GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN | visible);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, WS_EX_CONTROLPARENT | WS_EX_NOACTIVATE);
  SetParent(hwnd, parent);
  RECT client{};
  GetClientRect(parent, &client);
  SetWindowPos(hwnd, nullptr, 0, 0, client.right, client.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  window->SyncClientSize();
  // A host in another process may go without its children hearing of it.
  SetTimer(hwnd, kParentWatch, kParentWatchMs, nullptr);
}
