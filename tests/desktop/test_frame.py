"""The main frame under a window manager: its system menu and control box,
Always on Top, its size and place, the document keys, and the files a
second start hands to the running copy."""

import os
import re
import unittest

from desktop import DesktopCase, children, extents, label_of, program, states, wait_until


class FrameCase(DesktopCase):
    def popups(self, started):
        """The program's menus on the screen (override-redirect X windows with no title)."""
        return self.windows("^$", started)

    def open_system_menu(self, started, how):
        """Opens the frame's system menu by the control box or a key; waits until it shows."""
        if how == "control box":
            # The icon at the left end of the menu bar, before File.
            bar = self.wait_find(self.app, "menu bar")
            bx, _, _, _ = extents(bar)
            fx, fy, _, fh = extents(children(bar)[0])
            self.assertGreater(fx - bx, 8, "room for the control box before File")
            self.click_at(bx + (fx - bx) // 2, fy + fh // 2)
        else:
            self.keys(how)
        wait_until(lambda: self.popups(started), what=f"the system menu to open by {how}")

    def window_menu_item(self, label):
        """The Window menu's item, opened by keys; its states are read, then the menu is closed."""
        self.keys("alt+w")
        bar = self.wait_find(self.app, "menu bar")
        window = [i for i in children(bar) if label_of(i) == "Window"][0]
        popup = self.wait_find(window, "popup menu")
        item = [i for i in children(popup) if label_of(i) == label][0]
        held = states(item)
        self.keys("Escape", "Escape")
        wait_until(lambda: "showing" not in states(popup), what="the Window menu to close")
        return held

    def screen_size(self):
        out = self.desktop.run_tool(["xwininfo", "-root"])
        return (int(re.search(r"Width:\s+(\d+)", out).group(1)),
                int(re.search(r"Height:\s+(\d+)", out).group(1)))

    def outer(self, window):
        """(x, y, width, height) of the window with the window manager's frame."""
        x, y, w, h = self.geometry(window)
        left, right, top, bottom = wait_until(lambda: self.frame_extents(window),
                                              what="the window manager's frame")
        return (x - left, y - top, w + left + right, h + top + bottom)


class SystemMenu(FrameCase):
    def test_control_box_and_system_menu_from_the_first_frame_by_mouse_and_keys(self):
        varnolt = self.start_varnolt()
        self.wait_find(self.app, "frame", "1 - Document")

        # The control box is there at once; a click opens the menu, its letters choose.
        self.open_system_menu(varnolt, "control box")
        self.keys("a")  # &About
        about = self.wait_dialog()
        self.keys("Return")
        self.wait_gone(about, "the About box to close")

        # openbox keeps Alt+Space for its own menu; Alt+Minus reaches the program.
        self.open_system_menu(varnolt, "alt+minus")
        self.keys("h")  # &Help Contents
        help_window = self.wait_window("^Varnolt Help$", varnolt)
        # The help opens over the middle of the frame, not in a corner of the screen.
        hx, hy, hw, hh = self.outer(help_window)
        fx, fy, fw, fh = self.outer(self.frame)
        self.assertLessEqual(abs((hx + hw // 2) - (fx + fw // 2)), 8)
        self.assertLessEqual(abs((hy + hh // 2) - (fy + fh // 2)), 30)
        self.keys("alt+F4")
        self.wait_no_window("^Varnolt Help$", varnolt)

        self.activate(self.frame)
        self.open_system_menu(varnolt, "alt+minus")
        self.keys("Escape")
        wait_until(lambda: not self.popups(varnolt), what="the system menu to close")
        self.assertEqual(self.menu("File", "Exit"), "Exit\tAlt+F4")
        self.assertEqual(varnolt.wait(), 0)

    def test_always_on_top_on_off_on_from_the_two_menus(self):
        varnolt = self.start_varnolt()
        frame = self.frame
        choices = [("Window menu", True), ("system menu", False), ("Window menu", True),
                   ("system menu", False), ("system menu", True), ("Window menu", False)]
        for step, (where, on) in enumerate(choices):
            if where == "Window menu":
                self.menu("Window", "Always on Top")
            else:
                self.open_system_menu(varnolt, "alt+minus")
                self.keys("t")  # Always on &Top
            wait_until(lambda: ("_NET_WM_STATE_ABOVE" in self.net_wm_state(frame)) == on,
                       what=f"the frame {'above' if on else 'no longer above'} others, choice {step}")
            self.assertEqual("checked" in self.window_menu_item("Always on Top"), on, f"choice {step}")
            # The same native window all along: nothing watching it loses it.
            self.assertEqual(self.windows("^Varnolt$", varnolt), [frame], f"choice {step}")


class FramePlace(FrameCase):
    def test_outer_frame_has_the_computed_size_and_place_and_qt_options_do_nothing(self):
        self.start_varnolt("-geometry", "300x200+0+0", "-reverse")
        width, height = self.screen_size()
        w, h = int(width / 1.3), int(height / 1.3)
        self.assertEqual(self.outer(self.frame), ((width - w) // 2, (height - h) // 2, w, h))
        bar = self.wait_find(self.app, "menu bar")
        items = {label_of(i): extents(i)[0] for i in children(bar)}
        self.assertLess(items["File"], items["Help"], "the layout is not mirrored")
        self.wait_find(self.app, "frame", "1 - Document")


class DocumentKeys(FrameCase):
    def test_ctrl_f6_goes_round_the_documents_and_ctrl_f4_closes_one(self):
        self.start_varnolt()
        self.menu("File", "New")
        self.menu("File", "New")
        documents = {n: self.wait_find(self.app, "frame", f"{n} - Document") for n in (1, 2, 3)}

        def active():
            return wait_until(lambda: [n for n, d in documents.items() if "focused" in states(d)
                                       or any("focused" in states(c) for c in children(d))],
                              what="a document with the keyboard focus")[0]
        self.assertEqual(active(), 3)
        for keys, expected in (("ctrl+F6", 1), ("ctrl+F6", 2), ("ctrl+shift+F6", 1)):
            self.keys(keys)
            wait_until(lambda: active() == expected, what=f"document {expected} after {keys}")
        self.keys("ctrl+F4")
        self.wait_gone(documents[1], "document 1 to close")
        self.assertIsNotNone(self.wait_find(self.app, "frame", "2 - Document"))


class FilesGiven(FrameCase):
    def test_second_copy_hands_its_files_to_the_running_one(self):
        with open(os.path.join(self.home, "form.att"), "wb") as f:
            f.write(b"name=Ann+Smith&city=Dover%2C+Kent")
        first = self.start_varnolt()
        frame = self.frame
        self.desktop.run_tool(["xdotool", "windowminimize", str(frame)], check=True)
        wait_until(lambda: "_NET_WM_STATE_HIDDEN" in self.net_wm_state(frame), what="the frame minimised")

        second = self.start_program([program("varnolt"), "form.att"])
        self.assertEqual(second.wait(), 0)
        path = os.path.join(self.home, "form.att")
        document = self.wait_find(self.app, "frame", path)
        editor = self.wait_find(document, "text")
        self.wait_text(editor, "name\n\nAnn Smith\n\ncity\n\nDover, Kent\n\n")
        wait_until(lambda: "_NET_WM_STATE_HIDDEN" not in self.net_wm_state(frame),
                   what="the running copy to come forward")
        self.assertEqual(self.windows("^Varnolt$"), [frame], "the second copy's frame is gone")

        # A second start with no names changes nothing in the running copy.
        third = self.start_program([program("varnolt")])
        self.assertEqual(third.wait(), 0)
        self.assertEqual(sorted(d.name for d in children(self.wait_find(self.app, "layered pane"))),
                         sorted(["1 - Document", path]))
        self.assertTrue(first.running())

    def test_the_window_menu_lists_titles_as_they_read(self):
        # Characters a menu or a title bar would take as its own: '&', '[*]', a tab.
        names = ["Smith & Sons.att", "Form [*].att", "Tab\there.att"]
        for name in names:
            with open(os.path.join(self.home, name), "wb") as f:
                f.write(b"a=1")
        varnolt = self.start_varnolt(*names)
        wait_until(lambda: len(children(self.wait_find(self.app, "layered pane"))) == 1 + len(names),
                   what="the files to open")
        self.keys("alt+w")
        bar = self.wait_find(self.app, "menu bar")
        window = [i for i in children(bar) if label_of(i) == "Window"][0]
        popup = self.wait_find(window, "popup menu")
        listed = wait_until(lambda: [label_of(i) for i in children(popup) if re.match(r"\d ", label_of(i))],
                            what="the documents in the Window menu")
        self.assertEqual(listed[1:], [f"{n} {os.path.join(self.home, name)}".replace("\t", " ")
                                      for n, name in enumerate(names, start=2)])
        self.keys("Escape", "Escape")
        wait_until(lambda: "showing" not in states(popup), what="the Window menu to close")
        self.assertTrue(varnolt.running())

    def test_the_file_dialog_stores_nothing_for_the_next_run(self):
        varnolt = self.start_varnolt()
        self.menu("File", "Open and View")
        dialog = self.wait_dialog("Open and View")
        self.keys("Escape")
        self.wait_gone(dialog, "the Open dialog to close")
        self.menu("File", "Exit")
        self.assertEqual(varnolt.wait(), 0)
        left = [os.path.join(d, f) for d, _, files in os.walk(self.home) for f in files
                if f.startswith("QtProject")]
        self.assertEqual(left, [])


if __name__ == "__main__":
    unittest.main()
