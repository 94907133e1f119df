"""The toolbar as a screen reader meets it: each button named by its menu
item and described by its hint, and the named button the one that acts."""

import unittest

from desktop import DesktopCase, extents, find_all, wait_until


class Toolbar(DesktopCase):
    def test_buttons_are_named_by_their_menu_items(self):
        varnolt = self.start_varnolt()
        self.wait_find(self.app, "frame", "1 - Document")
        named = ["New", "Open and Translate", "Open and View", "Save", "Cut", "Copy", "Paste and View",
                 "Paste and Translate", "Translate All", "Undo", "Find", "Next", "Print", "Contents", "About"]

        def buttons():
            found = [b for b in find_all(self.app, "push button", showing=True) if b.name in named]
            return found if len(found) == len(named) else None

        found = sorted(wait_until(buttons, what="the toolbar's named buttons"), key=lambda b: extents(b)[0])
        self.assertEqual([b.name for b in found], named)
        self.assertEqual(found[0].description, "Creates a new document")

        x, y, w, h = extents(found[-1])
        self.click_at(x + w // 2, y + h // 2)
        about = self.wait_dialog()
        self.keys("Return")
        self.wait_gone(about, "the About box to close")
        self.keys("alt+F4")
        self.assertEqual(varnolt.wait(), 0)


if __name__ == "__main__":
    unittest.main()
