"""A document of every byte value: read, moved through, edited and saved."""

import os
import unittest

from desktop import DesktopCase, children, role, states, wait_until

EVERY_BYTE = bytes(range(256))
MOVES = ("Right", "End", "Next", "ctrl+End", "Prior", "Home", "ctrl+Home",
         "Down", "Up", "shift", "ctrl", "ctrl+c", "Escape", "alt", "Escape")


class OpenedDocument(DesktopCase):
    """A case about one document opened from a file of the case's own."""

    def open_file(self, item, name, data):
        """Writes data to the file name in the home, opens it by File > item."""
        path = os.path.join(self.home, name)
        with open(path, "wb") as f:
            f.write(data)
        self.varnolt = self.start_varnolt()
        self.menu("File", item)
        self.answer_file_dialog(item, path)
        self.document = self.wait_find(self.app, "frame", path)
        return path

    def showing_box(self):
        for node in children(self.app):
            if role(node) == "alert" and "showing" in states(node):
                return node
        return None

    def close_document(self):
        """File > Close; what happened: "closed" or the question asked."""
        self.menu("File", "Close")

        def outcome():
            box = self.showing_box()
            if box is not None:
                return self.message_text(box)
            if "showing" not in states(self.document):
                return "closed"
            return None
        return wait_until(outcome, what="the document to close or a question")


class EveryByteValue(OpenedDocument):
    def open_for_view(self):
        return self.open_file("Open and View", "bytes.dat", EVERY_BYTE)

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
