"""Holds TEXT in the X clipboard (the CLIPBOARD selection) until ended, as a
program that copied it would: answers the requests of programs that paste.

  clipboard_owner.py TEXT
Prints "owned" once it holds the selection.
"""
import ctypes
import sys

X11 = ctypes.cdll.LoadLibrary('libX11.so.6')
Display = ctypes.c_void_p
Atom = Window = Time = ctypes.c_ulong

X11.XOpenDisplay.restype = Display
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XDefaultRootWindow.restype = Window
X11.XDefaultRootWindow.argtypes = [Display]
X11.XCreateSimpleWindow.restype = Window
X11.XCreateSimpleWindow.argtypes = [Display, Window] + [ctypes.c_int] * 4 + [ctypes.c_uint] + \
    [ctypes.c_ulong] * 2
X11.XInternAtom.restype = Atom
X11.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
X11.XSetSelectionOwner.argtypes = [Display, Atom, Window, Time]
X11.XGetSelectionOwner.restype = Window
X11.XGetSelectionOwner.argtypes = [Display, Atom]
X11.XNextEvent.argtypes = [Display, ctypes.c_void_p]
X11.XChangeProperty.argtypes = [Display, Window, Atom, Atom, ctypes.c_int, ctypes.c_int,
                                ctypes.c_void_p, ctypes.c_int]
X11.XSendEvent.argtypes = [Display, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
X11.XFlush.argtypes = [Display]

SELECTION_REQUEST, SELECTION_NOTIFY = 30, 31
XA_ATOM = 4
PROP_MODE_REPLACE = 0


class SelectionRequest(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', Display), ('owner', Window), ('requestor', Window),
                ('selection', Atom), ('target', Atom), ('property', Atom), ('time', Time)]


class SelectionNotify(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', Display), ('requestor', Window), ('selection', Atom),
                ('target', Atom), ('property', Atom), ('time', Time)]


class Event(ctypes.Union):
    _fields_ = [('type', ctypes.c_int), ('request', SelectionRequest),
                ('notify', SelectionNotify), ('pad', ctypes.c_long * 24)]


def main(text):
    data = text.encode('utf-8')
    display = X11.XOpenDisplay(None)
    if not display:
        sys.exit('no X display')
    window = X11.XCreateSimpleWindow(display, X11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    atom = lambda name: X11.XInternAtom(display, name, 0)
    clipboard, targets = atom(b'CLIPBOARD'), atom(b'TARGETS')
    texts = [atom(b'UTF8_STRING'), atom(b'STRING'), atom(b'TEXT'), atom(b'text/plain;charset=utf-8')]
    X11.XSetSelectionOwner(display, clipboard, window, 0)
    if X11.XGetSelectionOwner(display, clipboard) != window:
        sys.exit('cannot own the clipboard')
    print('owned', flush=True)
    event = Event()
    while True:
        X11.XNextEvent(display, ctypes.byref(event))
        if event.type != SELECTION_REQUEST:
            continue
        request = event.request
        answer = Event()
        answer.notify.type = SELECTION_NOTIFY
        answer.notify.requestor = request.requestor
        answer.notify.selection = request.selection
        answer.notify.target = request.target
        answer.notify.time = request.time
        answer.notify.property = request.property or request.target
        if request.target == targets:
            offered = (Atom * (len(texts) + 1))(targets, *texts)
            X11.XChangeProperty(display, request.requestor, answer.notify.property, XA_ATOM, 32,
                                PROP_MODE_REPLACE, offered, len(texts) + 1)
        elif request.target in texts:
            X11.XChangeProperty(display, request.requestor, answer.notify.property,
                                request.target, 8, PROP_MODE_REPLACE, data, len(data))
        else:
            answer.notify.property = 0  # refused
        X11.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(answer))
        X11.XFlush(display)


if __name__ == '__main__':
    main(sys.argv[1])
