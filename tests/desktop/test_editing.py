"""The editor's keys, boxes and dialogs as a person meets them: a refused
translation, text that looks like markup, Redo, the Open button."""

import os
import unittest

from desktop import find, states, text_of, wait_until
from test_documents import OpenedDocument

TAGGED = "<b>x</b> &amp; <p>zz"


class Editing(OpenedDocument):
    def test_capacity_box_closed_with_enter_leaves_the_file_unmodified(self):
        data = b"=" * 9000  # each '=' becomes a line break and a blank line
        path = self.open_file("Open and Translate", "big.dat", data)
        box = wait_until(self.showing_box, what="the capacity box")
        self.assertEqual(box.name, "Varnolt - Too Much Translated Text")
        self.keys("Return")
        self.wait_gone(box, "the capacity box to close")
        self.assertEqual(self.close_document(), "closed")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), data)

    def test_boxes_show_text_that_looks_like_markup_as_written(self):
        path = self.open_file("Open and View", "<b>bold.dat", b"abc")
        self.menu("Search", "Find...")
        dialog = self.wait_dialog("Find")
        self.type_text(TAGGED)
        field = find(dialog, "text", showing=True)
        wait_until(lambda: text_of(field) == TAGGED, what="the text typed in Find what")
        self.keys("Return")
        box = wait_until(self.showing_box, what="the Cannot find box")
        self.assertEqual(self.message_text(box), f'Cannot find "{TAGGED}".')
        self.keys("Return")
        self.wait_gone(box, "the Cannot find box to close")
        self.keys("Escape")
        self.wait_gone(dialog, "the Find dialog to close")

        self.keys("ctrl+End")
        self.type_text("!")
        self.assertEqual(self.close_document(),
                         f"{path}\n\nThis file has changed.\n\nDo you want to save the changes?")
        self.keys("Escape")

    def test_ctrl_y_takes_back_an_undo(self):
        self.open_file("Open and View", "form.dat", b"a=1")
        editor = self.wait_find(self.document, "text")
        self.keys("ctrl+End")
        self.type_text("x")
        self.wait_text(editor, "a=1x")
        self.keys("ctrl+z")
        self.wait_text(editor, "a=1")
        self.keys("ctrl+y")
        self.wait_text(editor, "a=1x")

    def test_alt_with_a_key_no_menu_takes_types_nothing(self):
        path = self.open_file("Open and View", "form.dat", b"a=1")
        editor = self.wait_find(self.document, "text")
        self.keys("ctrl+End", "alt+q", "alt+z", "alt+1", "alt+shift+k")
        self.type_text("x")
        self.wait_text(editor, "a=1x")
        self.keys("ctrl+z")  # takes back the x, and the document is as read
        self.wait_text(editor, "a=1")
        self.assertEqual(self.close_document(), "closed")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"a=1")

    def test_open_button_opens_a_typed_file_of_another_type(self):
        path = os.path.join(self.home, "notes.dat")  # the dialog starts with *.att
        with open(path, "wb") as f:
            f.write(b"a=1")
        self.start_varnolt()
        self.menu("File", "Open and View")
        dialog = self.wait_dialog("Open and View")
        name_field = wait_until(lambda: find(dialog, "text", "File name:", showing=True),
                                what="the file name field")
        wait_until(lambda: "focused" in states(name_field), what="the file name field to have the focus")
        self.type_text("notes.dat")
        wait_until(lambda: text_of(name_field) == "notes.dat", what="the name typed")
        button = find(dialog, "push button", "Open", showing=True)
        wait_until(lambda: "enabled" in states(button), what="the Open button to be enabled")
        self.click(button)
        self.wait_find(self.app, "frame", path)


if __name__ == "__main__":
    unittest.main()
