"""Printing to a PDF file through the real print dialog."""

import os
import unittest

from desktop import DesktopCase, wait_until
from printing import pdf_pages, print_to_file

LINES = [f"Line {n:03d} of the printed form: name=value&other+value" for n in range(1, 131)]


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

        print_to_file(self, pdf)

        pages = wait_until(lambda: pdf_pages(pdf), what=f"{pdf} to be printed")
        self.assertGreater(len(pages), 1, "130 lines take more than one page")
        printed = [line for page in pages for line in page.splitlines() if line.strip()]
        self.assertEqual(printed, LINES)


if __name__ == "__main__":
    unittest.main()
