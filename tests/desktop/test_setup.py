"""The installer from the build's installation folder, on a bare home."""

import configparser
import os
import shutil
import subprocess
import tempfile
import unittest

from desktop import DesktopCase, _end, application_of, program, wait_until


def distribution():
    folder = os.environ.get("VARNOLT_DISTRIBUTION")
    if not folder or not os.path.exists(os.path.join(folder, "TARN.XET")):
        raise unittest.SkipTest("no installation folder (cmake --build build --target distribution)")
    return folder


def read(path):
    with open(path, "rb") as f:
        return f.read()


def processes_of(path):
    """{pid: argv} of the processes running the program file at path."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.readlink(f"/proc/{entry}/exe") != path:
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                found[int(entry)] = [a.decode() for a in f.read().split(b"\0")[:-1]]
        except OSError:
            continue
    return found




def opens_through_the_desktop(case, program_path, document):
    """xdg-open, as mail clients and browsers use it, and gio open each start
    the installed program with the document, which it shows."""
    for opener in (["xdg-open", document], ["gio", "open", document]):
        with case.subTest(opener=opener[0]):
            case.start_program(opener)
            running = wait_until(lambda: processes_of(program_path), what=f"{program_path} to start")
            case.addCleanup(_end, list(running))
            pid, argv = next(iter(running.items()))
            case.assertEqual(argv, [program_path, document])
            case.wait_find(application_of(pid), "frame", document)
            # One Varnolt at a time: a second one would hand over to it.
            _end([pid])


class Install(DesktopCase):
    def run_setup(self):
        """Copies the installation folder (the installer writes beside itself)
        and starts its setup there, as a person starts it from the disk."""
        self.disk = tempfile.mkdtemp(prefix="disk-", dir=self.desktop.root)
        shutil.copytree(distribution(), self.disk, dirs_exist_ok=True)
        return self.start_program([os.path.join(self.disk, "setup")], cwd=self.disk)

    def install(self):
        """Runs the installer through its dialogs as a person answers them,
        checking each dialog's text; returns the installed folder."""
        setup = self.run_setup()
        welcome = self.wait_dialog("Varnolt Setup", started=setup)
        self.assertEqual(self.texts(welcome), [
            "Welcome to Varnolt Setup.",
            "Setup will install the Varnolt files to your system.",
            "Please close all other applications before proceeding."])
        self.press(welcome, "Continue")

        destination = self.wait_dialog("Destination Directory", started=setup)
        self.assertEqual(self.texts(destination), [
            "The setup program will install the Varnolt files to the following directory:",
            "Path:",
            "C:\\VARNOLT",
            "It is recommended that you use the default directory shown above.",
            "Setup will also create a program group for Varnolt."])
        self.press(destination, "Continue")

        # The copy dialog of four files is gone before it can be read.
        readme = self.wait_dialog("README.TXT", started=setup)
        self.assertEqual(self.message_text(readme),
                         "Varnolt has been successfully installed.\nDo you wish to view README.TXT?")
        self.press(readme, "No")
        self.assertEqual(setup.wait(), 0)
        return os.path.join(self.home, "VARNOLT")

    def desktop_entries(self):
        """The desktop entries the installer wrote, as {file name: [Desktop Entry]}."""
        folder = os.path.join(self.home, ".local", "share", "applications")
        entries = {}
        for name in sorted(os.listdir(folder)):
            parser = configparser.ConfigParser(interpolation=None)
            parser.optionxform = str
            parser.read(os.path.join(folder, name), encoding="utf-8")
            entries[name] = dict(parser["Desktop Entry"])
        return entries

    def test_install_on_a_bare_home(self):
        installed = self.install()

        self.assertEqual(read(os.path.join(installed, "VARNOLT")), read(program("varnolt")))
        self.assertTrue(os.access(os.path.join(installed, "VARNOLT"), os.X_OK))
        self.assertEqual(read(os.path.join(installed, "README.TXT")),
                         read(os.path.join(self.disk, "README.TXT")))
        self.assertEqual(read(os.path.join(installed, "SAMPLES", "ORDER.ATT")),
                         read(os.path.join(self.disk, "ORDER.ATT")))
        self.assertFalse(os.path.exists(os.path.join(self.disk, "SETUP.INI")),
                         "the plain script does not survive the run")

        win_ini = configparser.ConfigParser(interpolation=None)
        win_ini.read(os.path.join(self.home, ".config", "win.ini"), encoding="latin-1")
        for extension in ("att", "dat"):
            self.assertRegex(win_ini["Extensions"][extension], r"VARNOLT \^\." + extension + "$")

        program_path = os.path.join(installed, "VARNOLT")
        entries = self.desktop_entries()
        menu_items = [e for e in entries.values() if e.get("Name") == "Varnolt"
                      and program_path in e.get("Exec", "") and e.get("NoDisplay") != "true"]
        self.assertEqual(len(menu_items), 1, f"one menu item starts Varnolt: {entries}")
        file_types = [e for e in entries.values() if e.get("MimeType") and program_path in e["Exec"]]
        self.assertTrue(file_types, f"a file type opens with Varnolt: {entries}")

    def test_leaving_at_each_dialog(self):
        # (the dialog left, its exit code)
        for dialog_title, exit_code in (("Varnolt Setup", 1), ("Destination Directory", 2)):
            with self.subTest(dialog=dialog_title):
                setup = self.run_setup()
                if dialog_title == "Destination Directory":
                    self.press(self.wait_dialog("Varnolt Setup", started=setup), "Continue")
                dialog = self.wait_dialog(dialog_title, started=setup)
                self.press(dialog, "Exit")
                question = self.wait_dialog("Exit Varnolt Setup?", started=setup)
                self.assertEqual(self.message_text(question), "Setup has not completed the "
                                 "installation of Varnolt.\n Do you wish to exit Setup now?")
                self.press(question, "No")
                self.wait_gone(question, "the question to close")
                self.press(dialog, "Exit")
                self.press(self.wait_dialog("Exit Varnolt Setup?", started=setup), "Yes")
                report = self.wait_dialog("Setup", started=setup)
                self.assertEqual(self.message_text(report), "Varnolt has not been properly "
                                 "installed.\n You may need to run Setup again in its entirety "
                                 "for proper operation.")
                self.press(report, "OK")
                self.assertEqual(setup.wait(), exit_code)
                self.assertFalse(os.path.exists(os.path.join(self.disk, "SETUP.INI")))
                self.assertFalse(os.path.exists(os.path.join(self.home, "VARNOLT", "VARNOLT")))

    def test_an_installed_form_opens_through_the_desktop(self):
        installed = self.install()
        folder = os.path.join(self.home, ".local", "share", "applications")
        for name in os.listdir(folder):
            checked = subprocess.run(["desktop-file-validate", os.path.join(folder, name)],
                                     capture_output=True, text=True)
            self.assertNotIn("error:", checked.stdout, name)
        # On this desktop (no desktop environment named) xdg-open types the
        # file by its name through the shared MIME database (Debian's
        # libfile-mimeinfo-perl); by its contents alone it would be text/plain.
        form = os.path.join(self.home, "order.att")
        shutil.copyfile(os.path.join(installed, "SAMPLES", "ORDER.ATT"), form)
        opens_through_the_desktop(self, os.path.join(installed, "VARNOLT"), form)

if __name__ == "__main__":
    unittest.main()
