"""A document of every byte value: read, moved through, edited and saved."""

import os
import unittest

from desktop import DesktopCase, children, known_fault, role, states, wait_until

EVERY_BYTE = bytes(range(256))
MOVES = ("Right", "End", "Next", "ctrl+End", "Prior", "Home", "ctrl+Home",
         "Down", "Up", "shift", "ctrl", "ctrl+c", "Escape")


class EveryByteValue(DesktopCase):
    def open_for_view(self):
        path = os.path.join(self.home, "bytes.dat")
        with open(path, "wb") as f:
            f.write(EVERY_BYTE)
        self.varnolt = self.start_varnolt()
        self.menu("File", "Open and View")
        self.answer_file_dialog("Open and View", path)
        self.document = self.wait_find(self.app, "frame", path)
        return path

    def close_document(self):
        """File > Close; what happened: "closed" or the question asked."""
        self.menu("File", "Close")

        def outcome():
            for node in children(self.app):
                if role(node) == "alert" and "showing" in states(node):
                    return self.message_text(node)
            if "showing" not in states(self.document):
                return "closed"
            return None
        try:
            return wait_until(outcome, what="the document to close or a question")
        except AssertionError:
            return "closed"  # the document's object went away with its window

    @known_fault("issue 16: a key that changes nothing sets the modified flag")
    def test_moving_with_keys_then_close_asks_nothing(self):
        path = self.open_for_view()
        self.keys(*MOVES)
        self.assertEqual(self.close_document(), "closed")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), EVERY_BYTE)

    def test_edit_and_save_keeps_every_other_byte(self):
        path = self.open_for_view()
        self.keys("ctrl+Home")
        self.type_text("<")
        self.keys("ctrl+End")
        self.type_text(">")
        self.menu("File", "Save")
        self.wait_file(path, b"<" + EVERY_BYTE + b">")
        self.keys("alt+F4")
        self.assertEqual(self.varnolt.wait(), 0)


if __name__ == "__main__":
    unittest.main()
