// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The dialog's controls as Win32's own: BUTTON, COMBOBOX and STATIC windows on a panel of
// ours, which hands each control its notifications.
#include "platform/controls.h"

#include "platform/backend.h"
#include "platform/os/wide_text.h"
#include "platform/win32/backend.h"
#include "platform/win32/backend_state.h"
#include "platform/win32/win32_handles.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

// A check box's square and the gap before its caption, at 96 DPI, where the control
// cannot tell them itself.
constexpr int kCheckSquare = 13;
constexpr int kCheckGap = 4;

TNativeControl* NativeOf(HWND window) {
  return reinterpret_cast<TNativeControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Each control has an id of its own among its siblings, past the dialog's IDOK and
// IDCANCEL.
int NextControlId() {
  return State().nextControlId++;
}

TNativeControl* NewChild(LPCWSTR windowClass, const std::string& text, DWORD style,
                         const TNativeControl* parent, DWORD exStyle = 0) {
  auto* native = new TNativeControl{};
  native->Window = CreateWindowExW(exStyle, windowClass, Wide(text).c_str(), WS_CHILD | style, 0, 0,
                                   0, 0, parent->Window, reinterpret_cast<HMENU>(NextControlId()),
                                   GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(native->Window, GWLP_USERDATA, LONG_PTR(native));
  return native;
}

std::wstring WindowText(HWND window) {
  const int n = GetWindowTextLengthW(window);
  std::wstring text(std::size_t(n) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(window, text.data(), n + 1)));
  return text;
}

SIZE TextSize(HWND window, const std::wstring& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(window, WM_GETFONT, 0, 0)));
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// The height of a font's letters in a window: its line without the internal leading.
int LetterHeight(HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(window, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return int(metrics.tmHeight - metrics.tmInternalLeading);
}

// The width a check box needs for its square, the gap and its caption in the font it
// really got. The control itself knows where it draws its caption, which does not scale
// exactly with the DPI (the common controls' own size; before them, an estimate).
int CheckBoxWidthNeeded(HWND box, int dpi) {
  SIZE ideal{};
  if (SendMessageW(box, BCM_GETIDEALSIZE, 0, LPARAM(&ideal)) && ideal.cx > 0) return ideal.cx;
  return int(TextSize(box, WindowText(box)).cx) + ToDevice(kCheckSquare + kCheckGap, dpi);
}

// A check box whose caption would not fit beside its square grows to the right until it
// does (within its parent), and one whose letters are taller than it grows about its
// middle: fonts differ from system to system and do not scale exactly with the DPI. One
// that fits keeps its layout's place and size.
void FitCheckBox(HWND box, int left, int top, int width, int height) {
  const int dpi = DpiOfForm(box);
  RECT parent{};
  GetClientRect(GetParent(box), &parent);
  const int x = ToDevice(left, dpi);
  const int wide = ToDevice(width, dpi);
  const int needed = CheckBoxWidthNeeded(box, dpi);
  const int fittedWidth = std::min(std::max(wide, needed), std::max(int(parent.right) - x, wide));
  const int high = ToDevice(height, dpi);
  const int fittedHeight = std::max(high, LetterHeight(box));
  SetWindowPos(box, nullptr, x, ToDevice(top, dpi) - (fittedHeight - high) / 2, fittedWidth,
               fittedHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// An edit of the text leaves no entry selected, as on the old platform, and the field
// keeps what was typed, which dropping the selection would empty.
void ClearSelectionKeepingText(TNativeControl* native) {
  HWND combo = native->Window;
  if (SendMessageW(combo, CB_GETCURSEL, 0, 0) == CB_ERR) return;
  const std::wstring text = WindowText(combo);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(combo, CB_GETEDITSEL, WPARAM(&start), LPARAM(&end));
  native->Quiet = true;
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
  SetWindowTextW(combo, text.c_str());
  SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
  native->Quiet = false;
}

void FillComboBox(HWND combo, const std::vector<std::string>& items, int index) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(Wide(item).c_str()));
  }
  SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
}

// The closed box is FieldHeight tall, and the list below it holds every item without a
// scroll bar. A combo box's height is the two together; its field is as tall as its
// field's item height says, which may take a second round to settle. (Wine sizes the
// field by its font whatever it is told.)
void FitComboBox(TNativeControl* native, int width) {
  HWND combo = native->Window;
  const LRESULT item = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
  const LRESULT count = std::max<LRESULT>(SendMessageW(combo, CB_GETCOUNT, 0, 0), 1);
  const int list = int((item == CB_ERR ? 16 : item) * count) + 2;
  for (int round = 0; round < 4; ++round) {
    SetWindowPos(combo, nullptr, 0, 0, width, native->FieldHeight + list,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT closed{};
    GetWindowRect(combo, &closed);
    const int grow = native->FieldHeight - int(closed.bottom - closed.top);
    if (grow == 0) return;
    const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0);
    if (field == CB_ERR || field + grow < 1) return;
    SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(field + grow));
  }
}

// The classic fonts' names where Windows has them today: "MS Shell Dlg" is the system's
// dialog face, which stood for "MS Sans Serif" all along.
std::wstring FaceFor(const std::string& name) {
  if (name == "MS Sans Serif") return L"MS Shell Dlg";
  return Wide(name);
}

// A system colour's brush is the system's, asked for at each use: a new colour scheme
// may come with new brushes.
HBRUSH BackgroundOf(const TNativeControl& panel) {
  if (panel.Color & clSystemColor) return GetSysColorBrush(int(panel.Color & 0xFF));
  return panel.Background;
}

LRESULT CALLBACK PanelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TNativeControl* native = NativeOf(hwnd);
  switch (message) {
    case WM_ERASEBKGND:
      if (!native || !native->Background) break;
      {
        RECT r{};
        GetClientRect(hwnd, &r);
        FillRect(HDC(wParam), &r, BackgroundOf(*native));
      }
      return 1;
    // A raised bevel one pixel wide: light above and left, dark below and right.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r{};
      GetClientRect(hwnd, &r);
      if (native && native->Bevel) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const TNativeControl* control = NativeOf(HWND(lParam));
      if (!native || !native->Background || !control) break;
      SetTextColor(HDC(wParam), ColorToRGB(control->TextColor));
      SetBkColor(HDC(wParam), ColorToRGB(native->Color));
      return LRESULT(BackgroundOf(*native));
    }
    case WM_COMMAND:
      if (HandleControlCommand(hwnd, wParam, lParam)) return 0;
      break;
    // The mouse and keys its controls leave go no further: the form beneath never hears
    // of them.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A control's place in its parent, in the monitor's pixels.
void PlaceWindow(HWND window, int left, int top, int width, int height) {
  const int dpi = DpiOfForm(window);
  SetWindowPos(window, nullptr, ToDevice(left, dpi), ToDevice(top, dpi),
               std::max(ToDevice(width, dpi), 0), std::max(ToDevice(height, dpi), 0),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

LPCWSTR PanelWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PanelProcedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"TPanel";
  return RegisteredWindowClass(wc);
}

HFONT FontFor(const TFont& font, int dpi) {
  HFONT& made = State().fonts[{font.Name, font.Height, dpi}];
  if (!made) {
    made = CreateFontW(ToDevice(font.Height, dpi), 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, FaceFor(font.Name).c_str());
  }
  return made;
}

// A notification goes to the control it comes from. Enter, which the dialog keys turn
// into IDOK, clicks the push button that holds the focus, as Space does.
bool HandleControlCommand(HWND, WPARAM wParam, LPARAM lParam) {
  HWND from = HWND(lParam);
  if (!from && LOWORD(wParam) == IDOK) {
    HWND focus = GetFocus();
    const auto type = focus ? GetWindowLongPtrW(focus, GWL_STYLE) & BS_TYPEMASK : -1;
    wchar_t windowClass[16] = {};
    if (focus) GetClassNameW(focus, windowClass, 16);
    if (lstrcmpiW(windowClass, L"Button") != 0 || type != BS_PUSHBUTTON) return true;
    from = focus;
    wParam = MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED);
  }
  TNativeControl* native = from ? NativeOf(from) : nullptr;
  if (!native || native->Quiet || !native->Command) return from == nullptr;
  native->Command(HIWORD(wParam));
  return true;
}

// TControl

TControl::TControl(TWinControl* parent) : parent_(parent) {
  if (parent_) parent_->Adopt(this);
}

// A child's window goes with its parent's; it only stops reporting to this control.
TControl::~TControl() {
  if (native_ && native_->Window) {
    SetWindowLongPtrW(native_->Window, GWLP_USERDATA, 0);
    if (!parent_) DestroyWindow(native_->Window);
  }
  if (native_ && native_->OwnsBackground) DeleteObject(native_->Background);
  delete native_;
}

void TControl::Realize() const {
  TControl* self = MakeWidget();
  if (!self) return;
  // Again at a new DPI: the place, the font, and what follows from them.
  native_->Rescale = [self] {
    PlaceWindow(self->native_->Window, self->left_, self->top_, self->width_, self->height_);
    self->ApplyFont();
    self->ApplyState();
    if (self->native_->Refit) self->native_->Refit();
  };
  native_->Rescale();
  ShowWindow(native_->Window, visible_ ? SW_SHOWNA : SW_HIDE);
}

void PlaceNative(TNativeControl* control, int left, int top, int width, int height) {
  PlaceWindow(control->Window, left, top, width, height);
  if (control->Refit) control->Refit();
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (!native_) return;
  HWND window = native_->Window;
  if (!visible && GetFocus() == window) {
    HWND top = GetAncestor(window, GA_ROOT);
    ShowWindow(window, SW_HIDE);
    HWND next = GetNextDlgTabItem(top, window, FALSE);
    SetFocus(next && next != window ? next : top);
    return;
  }
  ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

// A control without a font of its own takes its parent's, as the old form library's
// controls did.
void TControl::ApplyFont() const {
  if (!native_) return;
  const TControl* from = this;
  while (from && !from->font_) from = from->parent_;
  if (!from) return;
  SendMessageW(native_->Window, WM_SETFONT,
               WPARAM(FontFor(*from->font_, DpiOfForm(native_->Window))), TRUE);
  native_->TextColor = from->font_->Color;
  if (native_->Refit) native_->Refit();
}

// TWinControl

void FocusNative(TNativeControl* control) {
  SetFocus(control->Window);
}

// The tab sequence of a window is the stacking order of its children.
void TWinControl::ChainTabStops(const std::vector<TNativeControl*>& stops) {
  HWND after = HWND_TOP;
  for (const TNativeControl* stop : stops) {
    HWND window = stop->Window;
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_TABSTOP);
    SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = window;
  }
}

// TPanel

TNativeControl* TPanel::CreateWidget(TNativeControl* parent) {
  return NewChild(PanelWindowClass(), "", WS_CLIPSIBLINGS, parent, WS_EX_CONTROLPARENT);
}

void TPanel::ApplyState() {
  native_->AlignClient = align_ == alClient;
  if (native_->AlignClient) {
    RECT client{};
    GetClientRect(GetParent(native_->Window), &client);
    SetWindowPos(native_->Window, nullptr, 0, 0, client.right, client.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  native_->Bevel = bevel_ == bvRaised;
  native_->OwnsBackground = true;
  if (native_->Background) DeleteObject(native_->Background);
  native_->Background = CreateSolidBrush(ColorToRGB(color_));
  native_->Color = color_;
  InvalidateRect(native_->Window, nullptr, TRUE);
}

// TButton

// "&&" in the caption is one ampersand on the screen and no accelerator, to Windows too.
TNativeControl* TButton::CreateWidget(TNativeControl* parent) {
  TNativeControl* native = NewChild(L"BUTTON", caption_, BS_PUSHBUTTON | WS_TABSTOP, parent);
  native->Command = [this](WORD code) {
    if (code == BN_CLICKED) RaiseEvent(OnClick, this);
  };
  return native;
}

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (native_) SetWindowTextW(native_->Window, Wide(caption).c_str());
}

void TButton::Click() {
  HWND button = Handle()->Window;
  if (!IsWindowEnabled(button)) return;
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               LPARAM(button));
}

// TCheckBox

TNativeControl* TCheckBox::CreateWidget(TNativeControl* parent) {
  TNativeControl* native = NewChild(L"BUTTON", caption_, BS_AUTOCHECKBOX | WS_TABSTOP, parent);
  SendMessageW(native->Window, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
  native->Refit = [this, native] { FitCheckBox(native->Window, Left(), Top(), Width(), Height()); };
  native->Command = [this](WORD code) {
    if (code != BN_CLICKED) return;
    const bool checked = SendMessageW(native_->Window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (checked == checked_) return;
    checked_ = checked;
    Clicked();
  };
  return native;
}

void TCheckBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (!native_) return;
  SetWindowTextW(native_->Window, Wide(caption).c_str());
  native_->Refit();
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (native_) {
    SendMessageW(native_->Window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  Clicked();
}

// TComboBox

TNativeControl* TComboBox::CreateWidget(TNativeControl* parent) {
  TNativeControl* native =
      NewChild(L"COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, parent);
  FillComboBox(native->Window, items_, itemIndex_);
  native->Refit = [this, native] {
    const int dpi = DpiOfForm(native->Window);
    native->FieldHeight = ToDevice(Height(), dpi);
    FitComboBox(native, ToDevice(Width(), dpi));
  };
  native->Command = [this, native](WORD code) {
    if (code == CBN_SELCHANGE) {
      RaiseEvent(OnChange, this);
    } else if (code == CBN_EDITCHANGE) {
      ClearSelectionKeepingText(native);
      RaiseEvent(OnChange, this);
    }
  };
  return native;
}

void FillNativeItems(TNativeControl* control, const std::vector<std::string>& items) {
  control->Quiet = true;
  FillComboBox(control->Window, items, -1);
  control->Quiet = false;
  control->Refit();
}

int TComboBox::ItemIndex() const {
  if (!native_) return itemIndex_;
  const LRESULT index = SendMessageW(native_->Window, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : int(index);
}

void SelectNativeItem(TNativeControl* control, int index) {
  control->Quiet = true;
  SendMessageW(control->Window, CB_SETCURSEL, WPARAM(index), 0);
  control->Quiet = false;
}

// TLabel

TNativeControl* TLabel::CreateWidget(TNativeControl* parent) {
  return NewChild(L"STATIC", caption_, SS_LEFT | SS_NOPREFIX, parent);
}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (native_) SetWindowTextW(native_->Window, Wide(caption).c_str());
  FitText();
}

// In the program's pixels, as the label's box is.
TSize NativeTextSize(TNativeControl* control, const std::string& text) {
  const int dpi = DpiOfForm(control->Window);
  const SIZE size = TextSize(control->Window, Wide(text));
  return TSize{ToLogical(int(size.cx), dpi), ToLogical(int(size.cy), dpi)};
}

// Parents before their children, so that a panel that fills its parent has its new size
// before its controls take their places. The form's and the panels' children are all
// ours; a combo box's field is the system's own.
void RescaleControls(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (TNativeControl* native = NativeOf(child); native && native->Rescale) native->Rescale();
    if (lstrcmpW(name, PanelWindowClass()) == 0) RescaleControls(child);
  }
}
