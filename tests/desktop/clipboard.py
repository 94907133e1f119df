"""Holds the X clipboard with the bytes of a file until another owner takes it.

    clipboard.py FILE

Prints "ready" once it owns the clipboard; answers TARGETS and the plain
text targets with the file's bytes unchanged.
"""

import sys

from Xlib import X, Xatom, display

import selection


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    screen = display.Display()
    atom = screen.intern_atom
    clipboard, targets = atom("CLIPBOARD"), atom("TARGETS")
    texts = [atom("UTF8_STRING"), Xatom.STRING, atom("TEXT"),
             atom("text/plain"), atom("text/plain;charset=utf-8")]
    owner = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    owner.set_selection_owner(clipboard, X.CurrentTime)
    if screen.get_selection_owner(clipboard) != owner:
        sys.exit("could not own the clipboard")

    def offers(target):
        if target == targets:
            return Xatom.ATOM, 32, [targets] + texts
        if target in texts:
            return target, 8, data
        return None

    print("ready", flush=True)
    while True:
        e = screen.next_event()
        if e.type == X.SelectionClear:
            return
        if e.type != X.SelectionRequest:
            continue
        selection.answer(screen, e, offers)


main()
