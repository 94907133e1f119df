"""Drops files on a window through XDND, as a file manager does.

    drag.py WINDOW X Y PATH...

WINDOW is the X id of the target's top-level window, X Y the drop point on
the screen. Ends with 0 when the target has taken and finished the drop,
2 when it refuses it, 3 when it does not answer.
"""

import signal
import sys
import urllib.parse

from Xlib import X, Xatom, display
from Xlib.protocol import event

import selection


def main():
    target_id, x, y = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
    uris = "".join("file://" + urllib.parse.quote(p) + "\r\n" for p in sys.argv[4:]).encode()
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(3))
    signal.alarm(60)

    screen = display.Display()
    atom = screen.intern_atom
    root = screen.screen().root
    source = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                event_mask=X.PropertyChangeMask)
    target = screen.create_resource_object("window", target_id)
    uri_list = atom("text/uri-list")

    # A server time stamp for the selection and the messages.
    source.change_property(atom("VARNOLT_DRAG_TIME"), Xatom.STRING, 8, b"")
    while True:
        e = screen.next_event()
        if e.type == X.PropertyNotify:
            stamp = e.time
            break
    source.set_selection_owner(atom("XdndSelection"), stamp)

    aware = target.get_full_property(atom("XdndAware"), Xatom.ATOM)
    if not aware:
        sys.exit(f"window {target_id:#x} does not take drops (no XdndAware)")
    version = min(5, aware.value[0])

    def send(name, data):
        target.send_event(event.ClientMessage(window=target, client_type=atom(name),
                                              data=(32, data)), event_mask=0)
        screen.flush()

    send("XdndEnter", [source.id, version << 24, uri_list, 0, 0])
    send("XdndPosition", [source.id, 0, (x << 16) | y, stamp, atom("XdndActionCopy")])
    dropped = False
    while True:
        e = screen.next_event()
        if e.type == X.ClientMessage and e.client_type == atom("XdndStatus"):
            if not e.data[1][1] & 1:
                send("XdndLeave", [source.id, 0, 0, 0, 0])
                sys.exit(2)
            if not dropped:
                dropped = True
                send("XdndDrop", [source.id, 0, stamp, 0, 0])
        elif e.type == X.ClientMessage and e.client_type == atom("XdndFinished"):
            return
        elif e.type == X.SelectionRequest:
            selection.answer(screen, e, lambda t: (uri_list, 8, uris) if t == uri_list else None)


main()
