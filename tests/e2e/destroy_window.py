# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""Destroys an X window as another client does (XDestroyWindow); exits non-zero, saying
why, when the server refuses.

    destroy_window.py WINDOW
"""
import ctypes
import sys

xcb = ctypes.CDLL("libxcb.so.1")
xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
xcb.xcb_connect.restype = ctypes.c_void_p
xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
xcb.xcb_destroy_window_checked.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
xcb.xcb_destroy_window_checked.restype = ctypes.c_uint
xcb.xcb_request_check.argtypes = [ctypes.c_void_p, ctypes.c_uint]
xcb.xcb_request_check.restype = ctypes.c_void_p
xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
c = xcb.xcb_connect(None, None)
if xcb.xcb_connection_has_error(c):
    sys.exit("no connection to the X server")
if xcb.xcb_request_check(c, xcb.xcb_destroy_window_checked(c, int(sys.argv[1], 0))):
    sys.exit("the server refused to destroy it")
xcb.xcb_disconnect(c)
