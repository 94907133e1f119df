"""Printing to a PDF file through the real print dialog, as a person does."""

import os
import subprocess

from desktop import find, states, text_of, wait_until


def pdf_pages(path):
    """The text of each page of a PDF, or None while it cannot be read whole."""
    if not os.path.exists(path):
        return None
    done = subprocess.run(["pdftotext", path, "-"], capture_output=True, timeout=60)
    if done.returncode != 0:
        return None
    return done.stdout.decode("latin-1").split("\f")[:-1]


def print_to_file(case, pdf, copies=None):
    """File > Print..., the output file typed in and, if given, the number of
    copies under Options; then Print pressed."""
    case.menu("File", "Print...")
    dialog = case.wait_dialog("Print")
    output = wait_until(lambda: find(dialog, "text", "Output file:", showing=True),
                        what="the output file field")
    case.click(output)
    wait_until(lambda: "focused" in states(output), what="the output field's focus")
    case.keys("ctrl+a")
    case.type_text(pdf)
    wait_until(lambda: text_of(output) == pdf, what="the output path typed")
    if copies:
        case.press(dialog, "Options >>")
        field = wait_until(lambda: find(dialog, "spin button", "Copies:", showing=True),
                           what="the copies field")
        case.click(field)
        wait_until(lambda: "focused" in states(field), what="the copies field's focus")
        case.keys("ctrl+a")
        case.type_text(str(copies))
        wait_until(lambda: text_of(field) == str(copies), what="the copies typed")
    case.press(dialog, "Print")
