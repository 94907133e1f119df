"""Varnolt installed with cmake --install, started the way a desktop starts it."""

import os
import subprocess
import unittest

from desktop import DesktopCase, application_of, program

FORM = b"name=Ann+Smith&city=Dover%2C+Kent"
TRANSLATED = "name\n\nAnn Smith\n\ncity\n\nDover, Kent\n\n"


class InstalledEntry(DesktopCase):
    def setUp(self):
        super().setUp()
        build = os.path.dirname(program("varnolt"))
        self.prefix = os.path.join(self.home, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", self.prefix],
                       check=True, stdout=subprocess.DEVNULL)
        share = os.path.join(self.prefix, "share")
        subprocess.run(["update-mime-database", os.path.join(share, "mime")], check=True,
                       env={**os.environ, "XDG_DATA_DIRS": share})
        subprocess.run(["update-desktop-database", os.path.join(share, "applications")], check=True)
        # As a system whose data folders hold the installed tree.
        self.env = {"XDG_DATA_DIRS": f"{share}:/usr/share",
                    "PATH": f"{os.path.join(self.prefix, 'bin')}:{os.environ['PATH']}"}
        self.form = os.path.join(self.home, "contact.att")
        with open(self.form, "wb") as f:
            f.write(FORM)

    def opens_translated(self, argv):
        opener = self.start_program(argv, env=self.env)
        frame = self.wait_window("^Varnolt$")
        app = application_of(int(self.xprop(frame, "_NET_WM_PID")))
        self.assertTrue(os.readlink(f"/proc/{self.xprop(frame, '_NET_WM_PID')}/exe")
                        .startswith(self.prefix), "the installed program runs, not the build's")
        document = self.wait_find(app, "frame", self.form)
        self.wait_text(self.wait_find(document, "text"), TRANSLATED)
        return opener

    def test_xdg_open_on_a_form_file_opens_it_translated(self):
        self.opens_translated(["xdg-open", self.form])

    def test_the_entry_launched_with_a_file_opens_it_translated(self):
        entry = os.path.join(self.prefix, "share", "applications", "org.varnolt.Varnolt.desktop")
        self.opens_translated(["gio", "launch", entry, self.form])


if __name__ == "__main__":
    unittest.main()
