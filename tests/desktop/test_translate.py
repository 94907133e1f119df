"""Form text brought in from the clipboard and by a drop comes out as the
shell tool translates it."""

import os
import subprocess
import unittest

from desktop import DesktopCase, extents, program

FORM = (b"name=John+Smith&comment=Hello%2C+world%21%0D%0ASecond+line+%3C%26%3E"
        b"&email=j%40example.com&empty=&caf%E9=%FCber+100%25")


class Translate(DesktopCase):
    def translated_by_tool(self, data):
        source = os.path.join(self.home, "tool-input.att")
        with open(source, "wb") as f:
            f.write(data)
        done = subprocess.run([program("varnolt-translate"), source], capture_output=True,
                              check=True, timeout=60)
        self.assertTrue(done.stdout)
        return done.stdout

    def save_as(self, name):
        path = os.path.join(self.home, name)
        self.menu("File", "Save As...")
        self.answer_file_dialog("Save As", path)
        return path

    def test_paste_and_translate_then_save_as(self):
        expected = self.translated_by_tool(FORM)
        self.start_varnolt()
        self.set_clipboard(FORM)
        self.menu("Edit", "Paste and Translate")
        path = self.save_as("pasted.txt")
        self.wait_file(path, expected)

    def test_file_dropped_on_frame_opens_translated(self):
        expected = self.translated_by_tool(FORM)
        self.start_varnolt()
        # The document area, and a part of the frame outside it.
        for n, place in enumerate(("layered pane", "status bar")):
            with self.subTest(place=place):
                dropped = os.path.join(self.home, f"dropped on {place}.att")
                with open(dropped, "wb") as f:
                    f.write(FORM)
                x, y, w, h = extents(self.wait_find(self.app, place))
                self.drop_files(self.frame, x + w // 2, y + h // 2, dropped)
                self.wait_find(self.app, "frame", dropped)
                path = self.save_as(f"dropped-{n}.txt")
                self.wait_file(path, expected)
                with open(dropped, "rb") as f:
                    self.assertEqual(f.read(), FORM, "the dropped file itself is unchanged")


if __name__ == "__main__":
    unittest.main()
