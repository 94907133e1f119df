"""The build's own installation folder installed as a new user installs it:
the program, shipped compressed, comes out expanded under its own name."""

import filecmp
import os
import shutil
import subprocess
import unittest

from desktop import DesktopCase


def distribution(case):
    folder = os.environ.get("VARNOLT_DISTRIBUTION", "")
    if not os.path.isfile(os.path.join(folder, "TARN.XET")):
        case.skipTest("build the distribution target first (cmake --build build --target distribution)")
    return folder


def contents(folder, names):
    found = {}
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            found[name] = f.read()
    return found


class InstallTheBuildsFolder(DesktopCase):
    def continue_to_the_copy(self, disk):
        """Starts the installer in disk and answers its two dialogs with
        Continue, the proposed destination kept."""
        setup = self.start_program([os.path.join(disk, "setup")], cwd=disk)
        for title in ("Varnolt Setup", "Destination Directory"):
            dialog = self.wait_dialog(title, setup)
            self.press(dialog, "Continue")
            self.wait_gone(dialog, f"the dialog {title!r} to close")
        return setup

    def test_the_compressed_program_installs_as_varnolt(self):
        folder = distribution(self)
        # The installer writes its settings file beside itself.
        disk = os.path.join(self.home, "disk")
        shutil.copytree(folder, disk)

        setup = self.continue_to_the_copy(disk)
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

    def test_the_folder_unpacked_where_it_installs_to_is_kept(self):
        # Unpacked into ~/VARNOLT, the folder the script proposes: the copy
        # stops at the first file instead of writing over it.
        disk = os.path.join(self.home, "VARNOLT")
        shutil.copytree(distribution(self), disk)
        before = contents(disk, os.listdir(disk))

        setup = self.continue_to_the_copy(disk)
        failure = self.wait_dialog("Setup Error -2", setup)
        self.assertEqual(self.message_text(failure),
                         "Error writing file, you may need to run Setup again for a proper installation")
        self.press(failure, "OK")
        self.wait_gone(failure, "the failure box to close")
        self.press(self.wait_dialog("Setup", setup), "OK")
        self.assertEqual(setup.wait(), 3)
        self.assertEqual(contents(disk, before), before, "the installation folder's files are as they were")


if __name__ == "__main__":
    unittest.main()
