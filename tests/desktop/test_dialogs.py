"""The program's dialogs under openbox: none has a minimise button, since
minimising a dialog there hides the frame it stands over with it, and the
program is then gone from a desktop without a task bar."""

import re

from desktop import DesktopCase, wait_until


class Dialogs(DesktopCase):
    def dialog_window(self, title, started):
        """The X window of the dialog of that title that stands over the frame."""
        def over_the_frame():
            return [w for w in self.windows("^" + re.escape(title) + "$", started)
                    if w != self.frame and "window id" in self.desktop.run_tool(
                        ["xprop", "-id", str(w), "WM_TRANSIENT_FOR"])]
        return wait_until(over_the_frame, what=f"the window of {title!r}")[0]

    def test_dialogs_have_no_minimise_button(self):
        varnolt = self.start_varnolt()
        for path, title in ((("Search", "Find..."), "Find"),
                            (("Search", "Replace..."), "Replace"),
                            (("File", "Open and View"), "Open and View"),
                            (("File", "Save As..."), "Save As"),
                            (("File", "Print..."), "Print"),
                            (("Help", "About..."), " Varnolt")):
            self.menu(*path)
            dialog = self.wait_dialog(title, started=varnolt)
            window = self.dialog_window(title, varnolt)
            actions = wait_until(lambda: self.xprop(window, "_NET_WM_ALLOWED_ACTIONS"),
                                 what=f"openbox to manage {title!r}")
            self.assertIn("_NET_WM_ACTION_CLOSE", actions, title)
            self.assertNotIn("_NET_WM_ACTION_MINIMIZE", actions, title)
            if title == "Find":
                # Asked to anyway (a key of the window manager's), the frame
                # stays on the screen.
                self.desktop.run_tool(["xdotool", "windowminimize", str(window)])
                wait_until(lambda: "Normal" in self.desktop.run_tool(["xprop", "-id", str(window), "WM_STATE"])
                           and "_NET_WM_STATE_HIDDEN" not in self.net_wm_state(self.frame),
                           what="the Find dialog and the frame to stay shown")
            self.keys("Escape")
            self.wait_gone(dialog, f"{title!r} to close")
        self.keys("alt+F4")
        self.assertEqual(varnolt.wait(), 0)
