"""The installer where the desktop takes part: the association opening a file
in the installed Varnolt through xdg-open and gio, its dialogs under openbox,
signals while a dialog waits, and a script whose readme and group values are
empty."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import unittest

from desktop import DesktopCase, _end, children, role, states, wait_until


SCRIPT_TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "..", "..", "setup", "distribution", "SETUP.INI.in")


def distribution():
    folder = os.environ.get("VARNOLT_DISTRIBUTION")
    if not folder or not os.path.exists(os.path.join(folder, "TARN.XET")):
        raise unittest.SkipTest("no installation folder (cmake --build build --target distribution)")
    return folder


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

    def install(self, readme="README.TXT", script_change=None):
        """Installs with the proposed destination, answering the dialogs with
        the mouse; returns the installed folder."""
        disk = self.copy_disk(script_change)
        setup = self.start_setup(disk)
        self.press(self.wait_dialog("Varnolt Setup", started=setup), "Continue")
        self.press(self.wait_dialog("Destination Directory", started=setup), "Continue")
        self.press(self.wait_dialog(readme, started=setup), "No")
        self.assertEqual(setup.wait(), 0)
        return os.path.join(self.home, "VARNOLT")

    def started_with(self, program_path):
        """Waits for one process of the installed program; its argv. It is
        ended with the case."""
        running = wait_until(lambda: processes_of(program_path), what=f"{program_path} to start")
        pids = list(running)
        self.addCleanup(_end, pids)
        return pids[0], running[pids[0]]

    def dialog_windows(self, title_regex, setup):
        """The installer's windows of that title that stand over another
        (its dialogs, not the background window)."""
        return [w for w in self.windows(title_regex, setup)
                if "window id" in self.desktop.run_tool(["xprop", "-id", str(w), "WM_TRANSIENT_FOR"])]

    def test_xdg_open_and_gio_open_open_the_file_in_the_installed_program(self):
        installed = self.install()
        program_path = os.path.join(installed, "VARNOLT")
        entries = os.path.join(self.home, ".local", "share", "applications")
        for name in os.listdir(entries):
            result = subprocess.run(["desktop-file-validate", os.path.join(entries, name)],
                                    capture_output=True, text=True)
            self.assertNotIn("error:", result.stdout, name)

        form = os.path.join(self.home, "order.att")
        shutil.copyfile(os.path.join(installed, "SAMPLES", "ORDER.ATT"), form)
        for opener in (["xdg-open", form], ["gio", "open", form]):
            with self.subTest(opener=opener[0]):
                self.start_program(opener)
                pid, argv = self.started_with(program_path)
                self.assertEqual(argv, [program_path, form])
                # The form is open in a document of its own.
                self.wait_find(self.application_of(pid), "frame", form)
                # One Varnolt at a time: a second one would hand over to it.
                _end([pid])

    def test_a_known_extension_opens_with_the_installed_program(self):
        # txt is text/plain to the desktop already; the association takes
        # that type over, as its WIN.INI line does.
        def txt_too(lines):
            at = lines.index("[Associations]")
            return lines[:at + 1] + ["txt=VARNOLT"] + lines[at + 1:]

        installed = self.install(script_change=txt_too)
        program_path = os.path.join(installed, "VARNOLT")
        letter = os.path.join(self.home, "letter.txt")
        with open(letter, "w") as f:
            f.write("Dear Sir,\n")
        for opener in (["xdg-open", letter], ["gio", "open", letter]):
            with self.subTest(opener=opener[0]):
                self.start_program(opener)
                pid, argv = self.started_with(program_path)
                self.assertEqual(argv, [program_path, letter])
                self.wait_find(self.application_of(pid), "frame", letter)
                _end([pid])

    def application_of(self, pid):
        """The AT-SPI application of a process not started by the case."""
        from desktop import _atspi
        def registered():
            for app in children(_atspi().Registry.getDesktop(0)):
                if app is not None and app.get_process_id() == pid and app.childCount:
                    return app
            return None
        return wait_until(registered, what=f"process {pid} on the accessibility bus")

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
