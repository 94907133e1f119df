"""The installer where the desktop takes part, beyond test_setup.py's cases:
an association for an extension the desktop knows, its dialogs under
openbox, signals while a dialog waits, and a script whose readme and group
values are empty."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import unittest

from desktop import DesktopCase, children, role, states, wait_until
from test_setup import distribution, opens_through_the_desktop


SCRIPT_TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "..", "..", "setup", "distribution", "SETUP.INI.in")


class SetupOnTheDesktop(DesktopCase):
    def copy_disk(self, script_change=None):
        """A copy of the installation folder (the installer writes beside
        itself); script_change(lines) -> lines edits the build's script
        before it is enciphered in place of the folder's own."""
        disk = tempfile.mkdtemp(prefix="disk-", dir=self.desktop.root)
        shutil.copytree(distribution(), disk, dirs_exist_ok=True)
        if script_change:
            tool = os.environ.get("VARNOLT_ENCIPHER")
            if not tool:
                raise unittest.SkipTest("VARNOLT_ENCIPHER is not set (run through ctest)")
            with open(SCRIPT_TEMPLATE, encoding="ascii") as f:
                lines = f.read().replace("@SPACE_REQUIRED@", "1000000").splitlines()
            plain = os.path.join(disk, "plain.ini")
            with open(plain, "wb") as f:
                f.write("\r\n".join(script_change(lines)).encode("ascii") + b"\r\n")
            subprocess.run([tool, plain, os.path.join(disk, "TARN.XET")], check=True)
            os.remove(plain)
        return disk

    def start_setup(self, disk):
        return self.start_program([os.path.join(disk, "setup")], cwd=disk)

    def install(self, script_change=None):
        """Installs with the proposed destination, answering the dialogs with
        the mouse; returns the installed folder."""
        disk = self.copy_disk(script_change)
        setup = self.start_setup(disk)
        self.press(self.wait_dialog("Varnolt Setup", started=setup), "Continue")
        self.press(self.wait_dialog("Destination Directory", started=setup), "Continue")
        self.press(self.wait_dialog("README.TXT", started=setup), "No")
        self.assertEqual(setup.wait(), 0)
        return os.path.join(self.home, "VARNOLT")

    def dialog_windows(self, title_regex, setup):
        """The installer's windows of that title that stand over another
        (its dialogs, not the background window)."""
        return [w for w in self.windows(title_regex, setup)
                if "window id" in self.desktop.run_tool(["xprop", "-id", str(w), "WM_TRANSIENT_FOR"])]

    def test_a_known_extension_opens_with_the_installed_program(self):
        # txt is text/plain to the desktop already; the association takes
        # that type over, as its WIN.INI line does.
        def txt_too(lines):
            at = lines.index("[Associations]")
            return lines[:at + 1] + ["txt=VARNOLT"] + lines[at + 1:]

        installed = self.install(script_change=txt_too)
        letter = os.path.join(self.home, "letter.txt")
        with open(letter, "w") as f:
            f.write("Dear Sir,\n")
        opens_through_the_desktop(self, os.path.join(installed, "VARNOLT"), letter)

    def test_dialogs_and_boxes_have_no_minimise_button(self):
        setup = self.start_setup(self.copy_disk())
        for title, button in (("Varnolt Setup", "Continue"), ("Destination Directory", "Exit"),
                              ("Exit Varnolt Setup?", "Yes")):
            dialog = self.wait_dialog(title, started=setup)
            windows = wait_until(lambda: self.dialog_windows("^" + re.escape(title) + "$", setup),
                                 what=f"the window of {title!r}")
            actions = wait_until(lambda: self.xprop(windows[0], "_NET_WM_ALLOWED_ACTIONS"),
                                 what=f"openbox to manage {title!r}")
            self.assertIn("_NET_WM_ACTION_CLOSE", actions)
            self.assertNotIn("_NET_WM_ACTION_MINIMIZE", actions, title)
            if title == "Varnolt Setup":
                # Asked to anyway (a key of the window manager's), the dialog
                # and the background stay on the screen.
                self.desktop.run_tool(["xdotool", "windowminimize", str(windows[0])])
                wait_until(lambda: len(self.windows("^Varnolt Setup$", setup)) == 2 and all(
                    "Normal" in self.desktop.run_tool(["xprop", "-id", str(w), "WM_STATE"])
                    for w in self.windows("^Varnolt Setup$", setup)),
                    what="the welcome dialog and the background to stay shown")
            self.press(dialog, button)
        self.press(self.wait_dialog("Setup", started=setup), "OK")
        self.assertEqual(setup.wait(), 2)

    def signal_while_waiting(self, number, answers, waiting_in):
        """Answers the dialogs, then sends the signal while `waiting_in` waits."""
        disk = self.copy_disk()
        setup = self.start_setup(disk)
        for title, button in answers:
            self.press(self.wait_dialog(title, started=setup), button)
        self.wait_dialog(waiting_in, started=setup)
        self.assertTrue(os.path.exists(os.path.join(disk, "SETUP.INI")))
        os.kill(setup.pid, number)
        self.assertEqual(setup.wait(), -number)
        self.assertFalse(os.path.exists(os.path.join(disk, "SETUP.INI")))
        self.assertTrue(os.path.exists(os.path.join(disk, "TARN.XET")))

    # One case each, in a session of its own: in one session the
    # accessibility bus was slow to let go of an installer ended by a signal,
    # and the next start waited on it.
    def test_sigterm_during_the_welcome_dialog_removes_the_plain_script(self):
        self.signal_while_waiting(signal.SIGTERM, (), "Varnolt Setup")

    def test_sighup_during_the_destination_dialog_removes_the_plain_script(self):
        self.signal_while_waiting(signal.SIGHUP, (("Varnolt Setup", "Continue"),), "Destination Directory")

    def test_sigint_during_the_exit_question_removes_the_plain_script(self):
        self.signal_while_waiting(signal.SIGINT, (("Varnolt Setup", "Continue"), ("Destination Directory", "Exit")),
                                  "Exit Varnolt Setup?")

    def test_empty_readme_and_group_values(self):
        def empty_values(lines):
            return [line.split("=", 1)[0] + "=" if line.startswith(("Group Description=", "ReadMe="))
                    else line for line in lines]

        disk = self.copy_disk(empty_values)
        setup = self.start_setup(disk)
        self.press(self.wait_dialog("Varnolt Setup", started=setup), "Continue")
        self.press(self.wait_dialog("Destination Directory", started=setup), "Continue")
        app = self.wait_application(setup)
        asked = "Varnolt has been successfully installed.\nDo you wish to view ?"
        question = wait_until(lambda: [n for n in children(app) if role(n) == "alert" and "showing" in states(n)
                                       and self.message_text(n) == asked],
                              what="the readme question")[0]
        # The readme question's caption is the readme's name: empty, not the
        # toolkit's stand-in, the program's file name.
        self.assertEqual(self.windows("^setup$", setup), [])
        self.assertTrue(self.windows("^ $", setup))
        self.press(question, "No")
        self.assertEqual(setup.wait(), 0)

        # The group, named after the product, holds the program's item.
        folder = os.path.join(self.home, ".local", "share")
        groups = os.listdir(os.path.join(folder, "desktop-directories"))
        self.assertEqual(len(groups), 1)
        with open(os.path.join(folder, "desktop-directories", groups[0])) as f:
            self.assertIn("Name=Varnolt\n", f.read())
        items = [n for n in os.listdir(os.path.join(folder, "applications")) if n.startswith("progman-")]
        self.assertEqual(len(items), 1)
        with open(os.path.join(folder, "applications", items[0])) as f:
            item = f.read()
        self.assertIn("Exec=" + os.path.join(self.home, "VARNOLT", "VARNOLT") + "\n", item)
        self.assertIn("Icon=" + os.path.join(self.home, "VARNOLT", "VARNOLT.PNG") + "\n", item)


if __name__ == "__main__":
    unittest.main()
