"""Varnolt starts under a window manager, shows its menus, and ends from them."""

import unittest

from desktop import DesktopCase


class StartAndExit(DesktopCase):
    def test_frame_maps_menus_read_and_exit_by_keys(self):
        varnolt = self.start_varnolt()
        # The window manager has taken the frame: it draws a border around it.
        self.assertIsNotNone(self.frame_extents(self.frame))
        self.assertEqual(self.menu_bar_items(), ["File", "Edit", "Search", "Window", "Help"])
        self.wait_find(self.app, "frame", "1 - Document")

        self.assertEqual(self.menu("File", "Exit"), "Exit\tAlt+F4")
        self.assertEqual(varnolt.wait(), 0)


if __name__ == "__main__":
    unittest.main()
