"""Move and Size from the frame's system menu, as a person without a mouse
uses them: the arrow keys move the frame or its edge, Enter ends."""

from desktop import wait_until
from test_frame import FrameCase


class MoveAndSizeByKeys(FrameCase):
    def by_keys(self, varnolt, letter, arrow):
        """Chooses the system menu's item by its letter, presses the arrow
        key five times and Enter."""
        self.open_system_menu(varnolt, "alt+minus")
        self.keys(letter)
        wait_until(lambda: not self.popups(varnolt), what="the system menu to close")
        self.keys(*[arrow] * 5, "Return")

    def test_move_and_size_follow_the_arrow_keys(self):
        varnolt = self.start_varnolt()
        frame = self.frame
        x, y, w, h = wait_until(lambda: self.outer(frame), what="the frame placed")

        self.by_keys(varnolt, "m", "Right")  # &Move
        wait_until(lambda: self.outer(frame)[0] > x and self.outer(frame)[2:] == (w, h),
                   what="the frame moved right, its size kept")
        moved_x = self.outer(frame)[0]

        self.by_keys(varnolt, "s", "Down")  # &Size
        wait_until(lambda: self.outer(frame)[3] > h, what="the frame taller")
        self.assertEqual(self.outer(frame)[0], moved_x)

        self.keys("alt+F4")
        self.assertEqual(varnolt.wait(), 0)
