#!/usr/bin/env python3
"""Asks the X windows with a given title to close, the way a window manager's
close button does: a WM_DELETE_WINDOW client message. The program can then
shut down cleanly, which destroying its window would not let it do.

Usage: wm_close.py TITLE     (uses $DISPLAY)
Exit status: 0 sent, 2 no such window, 3 window does not take the request,
4 no display.
"""
import ctypes
import ctypes.util
import sys

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class ClientMessageData(ctypes.Union):
    _fields_ = [("b", ctypes.c_char * 20), ("s", ctypes.c_short * 10), ("l", ctypes.c_long * 5)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", Window),
        ("message_type", Atom),
        ("format", ctypes.c_int),
        ("data", ClientMessageData),
    ]


class XEvent(ctypes.Union):
    # Xlib's XEvent is padded to 24 longs.
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
CURRENT_TIME = 0


def load_xlib():
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    x = ctypes.CDLL(name)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = Window
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = Atom
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                             ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
    x.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
    x.XGetWMProtocols.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.POINTER(Atom)),
                                  ctypes.POINTER(ctypes.c_int)]
    x.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


def windows_named(x, dpy, root, title):
    found = []
    stack = [root]
    while stack:
        w = stack.pop()
        name = ctypes.c_char_p()
        if x.XFetchName(dpy, w, ctypes.byref(name)) and name.value is not None:
            if name.value.decode("utf-8", "replace") == title:
                found.append(w)
            x.XFree(name)
        root_ret, parent_ret = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if x.XQueryTree(dpy, w, ctypes.byref(root_ret), ctypes.byref(parent_ret), ctypes.byref(children),
                        ctypes.byref(count)):
            stack.extend(children[i] for i in range(count.value))
            if children:
                x.XFree(children)
    return found


def takes_delete(x, dpy, w, delete_atom):
    protocols = ctypes.POINTER(Atom)()
    count = ctypes.c_int()
    if not x.XGetWMProtocols(dpy, w, ctypes.byref(protocols), ctypes.byref(count)):
        return False
    ok = any(protocols[i] == delete_atom for i in range(count.value))
    x.XFree(protocols)
    return ok


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 64
    title = sys.argv[1]
    x = load_xlib()
    dpy = x.XOpenDisplay(None)
    if not dpy:
        print("wm_close: cannot open the display", file=sys.stderr)
        return 4
    try:
        wm_protocols = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        wm_delete = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        targets = windows_named(x, dpy, x.XDefaultRootWindow(dpy), title)
        if not targets:
            print(f"wm_close: no window titled {title!r}", file=sys.stderr)
            return 2
        asked = 0
        for w in targets:
            if not takes_delete(x, dpy, w, wm_delete):
                continue
            ev = XEvent()
            ev.xclient.type = CLIENT_MESSAGE
            ev.xclient.window = w
            ev.xclient.message_type = wm_protocols
            ev.xclient.format = 32
            ev.xclient.data.l[0] = wm_delete
            ev.xclient.data.l[1] = CURRENT_TIME
            x.XSendEvent(dpy, w, 0, NO_EVENT_MASK, ctypes.byref(ev))
            asked += 1
        x.XSync(dpy, 0)
        if asked == 0:
            print(f"wm_close: window {title!r} does not take WM_DELETE_WINDOW", file=sys.stderr)
            return 3
        return 0
    finally:
        x.XCloseDisplay(dpy)


if __name__ == "__main__":
    sys.exit(main())
