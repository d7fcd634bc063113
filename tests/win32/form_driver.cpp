// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The driver over the real windows behind the controls: messages as the keyboard and the
// mouse send them, then the message loop until nothing is due.
#include "form_driver.h"

#include "platform/win32/top_down_image.h"
#include "platform/win32/win32_handles.h"
#include "read_only_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

struct TVirtualKey {
  WORD key;
  bool extended;  // the keys beside the main block: the keypad's Enter, the arrows, Delete
};

TVirtualKey VirtualKey(TKey key) {
  switch (key) {
    case TKey::A:
      return {'A', false};
    case TKey::Space:
      return {VK_SPACE, false};
    case TKey::Return:
      return {VK_RETURN, false};
    case TKey::Enter:
      return {VK_RETURN, true};
    case TKey::Tab:
      return {VK_TAB, false};
    case TKey::Escape:
      return {VK_ESCAPE, false};
    case TKey::Backspace:
      return {VK_BACK, false};
    case TKey::Delete:
      return {VK_DELETE, true};
    case TKey::Shift:
      return {VK_SHIFT, false};
    case TKey::Left:
      return {VK_LEFT, true};
    case TKey::F1:
      return {VK_F1, false};
  }
  return {0, false};
}

HWND Window(const TControl& control) {
  return WindowOf(control);
}

// A combo box takes its keys and text in its edit field.
HWND KeyTarget(const TControl& control) {
  HWND window = Window(control);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (dynamic_cast<const TComboBox*>(&control) && GetComboBoxInfo(window, &info) && info.hwndItem) {
    return info.hwndItem;
  }
  return window;
}

// A key's press and release as the keyboard posts them; the loop translates the press
// into the character it types, if any, which a hand on the keyboard gets in before the
// release.
void PostKey(HWND window, TKey key) {
  const TVirtualKey k = VirtualKey(key);
  const LPARAM scan = LPARAM(MapVirtualKeyW(k.key, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM extended = k.extended ? LPARAM(1) << 24 : 0;
  PostMessageW(window, WM_KEYDOWN, k.key, 1 | scan | extended);
  ProcessMessages();
  PostMessageW(window, WM_KEYUP, k.key, 1 | scan | extended | LPARAM(0xC0000000));
  ProcessMessages();
}

void PostButton(HWND window, int fromX, int fromY, int toX, int toY) {
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, fromY));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(toX, toY));
  ProcessMessages();
}

RECT ClientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The bitmap's pixels as a top-down 32-bit image: 0xAARRGGBB, as the platform's pixels are.
std::vector<std::uint32_t> DibPixels(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info = TopDownImage(width, height);
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
  GetDIBits(dc, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

}  // namespace

namespace driver {

const char* BackendName() {
  return "win32";
}

// The program's resources hold the pictures and icons without their files' headers.
std::vector<std::uint8_t> ProgramFileBytes(const std::string& name) {
  const std::string relative =
      name.rfind("picture", 0) == 0 ? "pictures/" + name + ".bmp" : "icons/" + name + ".ico";
  std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/resources/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ProcessEvents() {
  ProcessMessages();
}

void SetSettingsRoot(const std::string& folder) {
  SetEnvironmentVariableW(L"APPDATA", std::filesystem::path(folder).c_str());
}

bool MakeReadOnly(const std::string& path, bool readOnly) {
  return ::MakeReadOnly(path, readOnly);
}

// Windows has no file that is always full.
bool MakeFullDisk(const std::string&) {
  return false;
}

void Click(const TControl& target) {
  const RECT r = ClientRect(Window(target));
  ClickAt(target, int(r.right) / 2, int(r.bottom) / 2);
}

void ClickAt(const TControl& target, int x, int y) {
  PostButton(Window(target), x, y, x, y);
}

void Drag(const TControl& target, int fromX, int fromY, int toX, int toY) {
  PostButton(Window(target), fromX, fromY, toX, toY);
}

void MoveMouse(const TControl& target, int x, int y) {
  PostMessageW(Window(target), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  ProcessMessages();
}

void Press(const TControl& target, TKey key) {
  PostKey(KeyTarget(target), key);
}

void Press(TKey key) {
  if (HWND focus = GetFocus()) PostKey(focus, key);
}

void Type(const TControl& target, const std::string& text) {
  HWND window = KeyTarget(target);
  for (const char c : text) PostMessageW(window, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
  ProcessMessages();
}

void Focus(const TControl& target) {
  SetFocus(Window(target));
  ProcessMessages();
}

void Pick(const TComboBox& box, int index) {
  HWND combo = Window(box);
  SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
  SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               LPARAM(combo));
  ProcessMessages();
}

void SelectText(const TComboBox& box, int from, int to) {
  HWND edit = KeyTarget(box);
  const int end = GetWindowTextLengthW(edit);
  SendMessageW(edit, EM_SETSEL, WPARAM(from < 0 ? end : from), LPARAM(to < 0 ? end : to));
}

void Resize(const TForm& form, int clientWidth, int clientHeight) {
  HWND window = Window(form);
  RECT r{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&r, DWORD(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ProcessMessages();
}

// Under Wine the window manager minimizes and restores a little after Windows is asked
// to, and later still on a loaded machine, so the loop runs until the window is in the
// state asked for; a window manager that never does so fails the test where it happened.
void ShowAndWait(HWND window, int command, bool iconic) {
  ShowWindow(window, command);
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while (bool(IsIconic(window)) != iconic) {
    if (GetTickCount64() > deadline) {
      ADD_FAILURE() << "the window was not " << (iconic ? "minimized" : "restored")
                    << " within 30 s: is a window manager managing it?";
      return;
    }
    ProcessMessages();
    Sleep(10);
  }
  ProcessMessages();
}

void Minimize(const TForm& form) {
  ShowAndWait(Window(form), SW_MINIMIZE, true);
}

void Restore(const TForm& form) {
  ShowAndWait(Window(form), SW_RESTORE, false);
}

bool Expose(const TForm& form, const TRect& area) {
  const RECT r{area.Left, area.Top, area.Right, area.Bottom};
  InvalidateRect(Window(form), &r, FALSE);
  UpdateWindow(Window(form));
  ProcessMessages();
  return true;
}

bool Shows(const TControl& control) {
  HWND window = Window(control);
  if (dynamic_cast<const TForm*>(&control)) return IsWindowVisible(window);
  // A child shows when it and each window up to its form are visible.
  for (HWND w = window; w && (GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD); w = GetParent(w)) {
    if (!(GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE)) return false;
  }
  return true;
}

bool HasFocus(const TControl& control) {
  HWND window = Window(control);
  HWND focus = GetFocus();
  return focus && (focus == window || IsChild(window, focus));
}

std::string ShownText(const TControl& control) {
  HWND window = Window(control);
  std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
  return Utf8(text);
}

TRect PlaceOf(const TControl& control) {
  HWND window = Window(control);
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return Rect(r.left, r.top, r.right, r.bottom);
}

// The window's own pixels, read back from its device context.
std::vector<std::vector<TColor>> ShownSurfaces(const TForm& form) {
  ProcessMessages();
  HWND window = Window(form);
  const RECT client = ClientRect(window);
  const int width = client.right;
  const int height = client.bottom;
  HDC dc = GetDC(window);
  HDC copy = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ before = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(copy, before);
  const std::vector<std::uint32_t> pixels = DibPixels(copy, bitmap, width, height);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(window, dc);
  std::vector<TColor> colours;
  colours.reserve(pixels.size());
  for (const std::uint32_t pixel : pixels) colours.push_back(ColorOf(pixel));
  return {colours};
}

// Transparent where the icon's mask is set; the colours elsewhere, opaque.
TIcon ShownIcon(const TForm& form) {
  const HICON shown = HICON(SendMessageW(Window(form), WM_GETICON, ICON_BIG, 0));
  ICONINFO parts{};
  if (!shown || !GetIconInfo(shown, &parts)) return {};
  HDC dc = GetDC(nullptr);
  const std::vector<std::uint32_t> colour = DibPixels(dc, parts.hbmColor, 32, 32);
  const std::vector<std::uint32_t> mask = DibPixels(dc, parts.hbmMask, 32, 32);
  ReleaseDC(nullptr, dc);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  std::vector<std::uint32_t> pixels(colour.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (mask[i] & 0xFFFFFF) != 0 ? 0 : 0xFF000000 | (colour[i] & 0xFFFFFF);
  }
  return TIcon(32, 32, std::move(pixels));
}

}  // namespace driver
