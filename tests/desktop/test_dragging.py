"""Text dragged with the mouse, within a document and into another: the
bytes that meet where moved text was show as they read, as after a deletion
by hand, and so do those that meet where it goes, moved or copied."""

import os
import unittest

from desktop import character_point, extents, text_of, wait_until
from test_documents import OpenedDocument

# A CR and an LF with an X between them; the halves of an "é" with a Y.
SPLIT = b"a\rX\nb\r\n\xc3Y\xa9\r\nde"
SHOWN = "a\uf70dX\uf70ab\n\uf7c3Y\uf7a9\nde"


class Dragging(OpenedDocument):
    def select_character(self, editor, letter):
        """Selects one letter with the keys, from the start of the text."""
        offset = text_of(editor).index(letter)
        self.keys("ctrl+Home", *["Right"] * offset, "shift+Right")
        wait_until(lambda: editor.queryText().getSelection(0) == (offset, offset + 1),
                   what=f"{letter!r} to be selected")
        return offset

    def move(self, editor, letter, before):
        """Drags a letter of the editor to before the character `before`."""
        start = character_point(editor, self.select_character(editor, letter))
        self.drag_at(start, character_point(editor, text_of(editor).index(before)))

    def test_a_move_to_another_line_joins_what_it_leaves(self):
        path = self.open_file("Open and View", "split.dat", SPLIT)
        editor = self.wait_find(self.document, "text")
        self.wait_text(editor, SHOWN)
        self.move(editor, "X", "e")
        self.wait_text(editor, "a\nb\n\uf7c3Y\uf7a9\ndXe")
        self.move(editor, "Y", "X")
        self.wait_text(editor, "a\nb\n\u00e9\ndYXe")
        # Each move is one step for Undo, its join with it.
        self.keys("ctrl+z")
        self.wait_text(editor, "a\nb\n\uf7c3Y\uf7a9\ndXe")
        self.keys("ctrl+z")
        self.wait_text(editor, SHOWN)
        self.keys("ctrl+y", "ctrl+y")
        self.wait_text(editor, "a\nb\n\u00e9\ndYXe")
        self.menu("File", "Save")
        self.wait_file(path, b"a\r\nb\r\n\xc3\xa9\r\ndYXe")

    def test_a_move_into_another_document_joins_what_it_leaves(self):
        self.open_file("Open and View", "split.dat", SPLIT)
        editor = self.wait_find(self.document, "text")
        self.menu("Window", "Tile")
        other = self.wait_find(self.wait_find(self.app, "frame", "1 - Document"), "text")
        start = character_point(editor, self.select_character(editor, "X"))
        x, y, width, height = extents(other)
        self.drag_at(start, (x + width // 2, y + height // 2))
        self.wait_text(other, "X")
        self.wait_text(editor, "a\nb\n\uf7c3Y\uf7a9\nde")
        self.click(editor)
        self.keys("ctrl+z")
        self.wait_text(editor, SHOWN)

    def test_a_move_into_a_full_document_leaves_the_text_where_it_was(self):
        full = os.path.join(self.home, "full.dat")
        with open(full, "wb") as f:
            f.write(b"z" * 29999)  # one byte short of the most a document holds
        self.open_file("Open and View", "split.dat", SPLIT)
        editor = self.wait_find(self.document, "text")
        self.menu("File", "Open and View")
        self.answer_file_dialog("Open and View", full)
        other = self.wait_find(self.wait_find(self.app, "frame", full), "text")
        self.menu("Window", "Tile")
        self.click(editor)
        self.keys("ctrl+Home", "shift+End")  # "a", CR, "X", LF, "b": too much
        wait_until(lambda: editor.queryText().getSelection(0) == (0, 5), what="the first line selected")
        self.drag_at(character_point(editor, 2), character_point(other, 5))
        # Refused with the bell: the caret goes to the drop, and no more.
        wait_until(lambda: other.queryText().caretOffset == 5, what="the caret at the drop")
        self.assertEqual(len(text_of(other)), 29999)
        self.click(editor)
        self.assertEqual(text_of(editor), SHOWN)
        self.assertEqual(self.close_document(), "closed")

    def test_a_copy_with_ctrl_joins_where_it_goes_and_leaves_its_text(self):
        self.open_file("Open and View", "copy.dat", b"a\rb\nc")
        editor = self.wait_find(self.document, "text")
        self.wait_text(editor, "a\uf70db\uf70ac")
        start = character_point(editor, self.select_character(editor, "\uf70d"))
        self.drag_at(start, character_point(editor, 3), modifier="ctrl")
        self.wait_text(editor, "a\uf70db\nc")
        self.keys("ctrl+z")
        self.wait_text(editor, "a\uf70db\uf70ac")


if __name__ == "__main__":
    unittest.main()
