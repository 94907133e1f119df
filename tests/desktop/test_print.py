"""Printing to a PDF file through the real print dialog."""

import os
import subprocess
import unittest

from desktop import DesktopCase, find, states, text_of, wait_until

LINES = [f"Line {n:03d} of the printed form: name=value&other+value" for n in range(1, 131)]


def pdf_pages(path):
    """The text of each page of a PDF, or None while it cannot be read whole."""
    if not os.path.exists(path):
        return None
    done = subprocess.run(["pdftotext", path, "-"], capture_output=True, timeout=60)
    if done.returncode != 0:
        return None
    return done.stdout.decode("latin-1").split("\f")[:-1]


class Print(DesktopCase):
    def test_pages_hold_the_documents_lines(self):
        source = os.path.join(self.home, "long.txt")
        with open(source, "wb") as f:
            f.write("\r\n".join(LINES).encode() + b"\r\n")
        pdf = os.path.join(self.home, "printed.pdf")
        self.start_varnolt()
        self.menu("File", "Open and View")
        self.answer_file_dialog("Open and View", source)
        self.wait_find(self.app, "frame", source)

        self.menu("File", "Print...")
        dialog = self.wait_dialog("Print")
        output = wait_until(lambda: find(dialog, "text", "Output file:", showing=True),
                            what="the output file field")
        self.click(output)
        wait_until(lambda: "focused" in states(output), what="the output field's focus")
        self.keys("ctrl+a")
        self.type_text(pdf)
        wait_until(lambda: text_of(output) == pdf, what="the output path typed")
        self.press(dialog, "Print")

        pages = wait_until(lambda: pdf_pages(pdf), what=f"{pdf} to be printed")
        self.assertGreater(len(pages), 1, "130 lines take more than one page")
        printed = [line for page in pages for line in page.splitlines() if line.strip()]
        self.assertEqual(printed, LINES)


if __name__ == "__main__":
    unittest.main()
