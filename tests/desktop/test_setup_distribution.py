"""The build's own installation folder installed as a new user installs it:
the program, shipped compressed, comes out expanded under its own name."""

import filecmp
import os
import shutil
import subprocess
import unittest

from desktop import DesktopCase


class InstallTheBuildsFolder(DesktopCase):
    def test_the_compressed_program_installs_as_varnolt(self):
        folder = os.environ.get("VARNOLT_DISTRIBUTION", "")
        if not os.path.isfile(os.path.join(folder, "TARN.XET")):
            self.skipTest("build the distribution target first (cmake --build build --target distribution)")
        # The installer writes its settings file beside itself.
        disk = os.path.join(self.home, "disk")
        shutil.copytree(folder, disk)

        setup = self.start_program([os.path.join(disk, "setup")], cwd=disk)
        for title in ("Varnolt Setup", "Destination Directory"):
            dialog = self.wait_dialog(title, setup)
            self.press(dialog, "Continue")
            self.wait_gone(dialog, f"the dialog {title!r} to close")
        readme = self.wait_dialog("README.TXT", setup)
        self.assertIn("Varnolt has been successfully installed.", self.message_text(readme))
        self.press(readme, "No")
        self.assertEqual(setup.wait(), 0)

        installed = os.path.join(self.home, "VARNOLT")
        with open(os.path.join(folder, "VARNOLT"), "rb") as compressed:
            self.assertEqual(compressed.read(4), b"SZDD")
        expanded = os.path.join(self.home, "msexpand-VARNOLT")
        with open(os.path.join(folder, "VARNOLT"), "rb") as source, open(expanded, "wb") as out:
            subprocess.run(["msexpand"], stdin=source, stdout=out, check=True)
        self.assertTrue(filecmp.cmp(os.path.join(installed, "VARNOLT"), expanded, shallow=False),
                        "the program is installed expanded, as msexpand expands it")
        self.assertTrue(os.access(os.path.join(installed, "VARNOLT"), os.X_OK))
        self.assertNotIn("VARNOLT_", os.listdir(installed))
        self.assertFalse(os.path.exists(os.path.join(disk, "SETUP.INI")))


if __name__ == "__main__":
    unittest.main()
