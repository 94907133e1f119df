"""A print job on the desktop: the document the user was in stays theirs,
and the frame cannot be closed under the running job."""

import os
import unittest

from desktop import DesktopCase, children, find, role, states, text_of, wait_until
from printing import pdf_pages, print_to_file


class PrintJob(DesktopCase):
    def document(self, title):
        return self.wait_find(self.app, "frame", title)

    def editor_of(self, title):
        return wait_until(lambda: find(self.document(title), "text"), what=f"the editor of {title!r}")

    def showing_alerts(self):
        return [self.message_text(node) for node in children(self.app)
                if role(node) == "alert" and "showing" in states(node)]

    def test_after_a_job_the_same_document_has_the_keys(self):
        self.start_varnolt()
        self.menu("File", "New")
        self.menu("File", "New")
        self.document("3 - Document")
        self.menu("Window", "2 2 - Document")
        wait_until(lambda: "focused" in states(self.editor_of("2 - Document")),
                   what="the second document's editor to have the focus")
        self.type_text("second")
        self.wait_text(self.editor_of("2 - Document"), "second")

        for job, expected in ((1, "second"), (2, "secondX")):
            pdf = os.path.join(self.home, f"job{job}.pdf")
            print_to_file(self, pdf)
            pages = wait_until(lambda: pdf_pages(pdf), what=f"{pdf} to be printed")
            self.assertEqual([page.split() for page in pages], [[expected]],
                             f"job {job} printed the document the user was in")
            # The next key goes where the user left off.
            self.type_text("X")
            self.wait_text(self.editor_of("2 - Document"), expected + "X")
        for other in ("1 - Document", "3 - Document"):
            self.assertEqual(text_of(self.editor_of(other)), "", f"{other} was not typed into")

    def test_the_frames_close_is_refused_while_a_job_runs(self):
        source = os.path.join(self.home, "form.txt")
        with open(source, "wb") as f:
            f.write(b"".join(b"name%03d=value\r\n" % n for n in range(300)))
        self.start_varnolt()
        self.menu("File", "Open and View")
        self.answer_file_dialog("Open and View", source)
        self.document(source)
        self.type_text("x")  # a changed document: a close would ask to save it

        # Many copies, so that the job runs while the user acts.
        print_to_file(self, os.path.join(self.home, "copies.pdf"), copies=999)
        progress = self.wait_dialog("Printing")
        self.activate(self.frame)
        self.keys("alt+F4")  # the window manager's close, to the frame
        self.press(progress, "Cancel")

        shown = wait_until(self.showing_alerts, what="a message box")
        self.assertEqual(shown, ["'' not printed. Printing canceled."],
                         "no save question came over the running job")
        self.keys("Return")
        wait_until(lambda: not self.showing_alerts(), what="the report to close")
        self.assertTrue(self.windows("^Varnolt$"), "the frame is still there")


if __name__ == "__main__":
    unittest.main()
