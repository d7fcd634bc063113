// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Stands in for the preview of Windows' screen-saver settings: a window of its own
// process whose handle it prints, in decimal, for "/p HWND"; it destroys the window once
// the file named by its argument exists, and ends.
//
//   preview_host QUIT_FILE [WIDTH HEIGHT]
//
// With a size, the window is a plain pop-up of that size, which no frame limits.
#include <windows.h>

#include <cstdio>

namespace {

const wchar_t* g_quitFile = nullptr;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && GetFileAttributesW(g_quitFile) != INVALID_FILE_ATTRIBUTES) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 4) return 2;
  g_quitFile = argv[1];
  WNDCLASSW wc{};
  wc.lpfnWndProc = Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = L"KestravaPreviewHost";
  RegisterClassW(&wc);
  const bool sized = argc == 4;
  HWND window = CreateWindowW(wc.lpszClassName, L"Preview host",
                              (sized ? WS_POPUP : WS_OVERLAPPEDWINDOW) | WS_VISIBLE, 40, 40,
                              sized ? _wtoi(argv[2]) : 320, sized ? _wtoi(argv[3]) : 240, nullptr,
                              nullptr, wc.hInstance, nullptr);
  if (!window) return 3;
  SetTimer(window, 1, 100, nullptr);
  std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
  std::fflush(stdout);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
