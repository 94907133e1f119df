"""The help viewer's window, asked for from the frame."""

import unittest

from desktop import DesktopCase, wait_until


class Help(DesktopCase):
    def stacking(self):
        """The top-level windows, bottom first, as the window manager stacks them."""
        out = self.desktop.run_tool(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
        return [int(w, 16) for w in out.split("#", 1)[-1].replace(",", " ").split()]

    def test_help_shows_above_a_frame_that_stays_on_top(self):
        # Centred on a frame that stays on top, the page had opened behind it,
        # unseen, yet with the keyboard.
        varnolt = self.start_varnolt()
        frame = self.frame
        for on in (True, False):
            self.activate(frame)
            self.menu("Window", "Always on Top")
            wait_until(lambda: ("_NET_WM_STATE_ABOVE" in self.net_wm_state(frame)) == on,
                       what=f"the frame {'above' if on else 'no longer above'} others")
            self.keys("F1")
            pages = self.wait_window("^Varnolt Help$", varnolt)
            wait_until(lambda: ("_NET_WM_STATE_ABOVE" in self.net_wm_state(pages)) == on,
                       what=f"the help window {'above' if on else 'no longer above'} others")
            wait_until(lambda: self.stacking().index(pages) > self.stacking().index(frame),
                       what="the help window over the frame")
        self.keys("alt+F4")
        self.wait_no_window("^Varnolt Help$", varnolt)


if __name__ == "__main__":
    unittest.main()
