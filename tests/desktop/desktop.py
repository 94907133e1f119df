"""A private X desktop for tests that use Varnolt as a person does.

One session per test process: Xvfb on a free display, openbox, a private
D-Bus session bus and the accessibility bus it activates. Each case gets a
home of its own and starts the real built programs in it; keys and clicks go
in as XTest events (xdotool), and what the programs show is read back through
AT-SPI, X window properties and the files they write. See README.md.
"""

import atexit
import ctypes
import functools
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))

# The default of every wait, in seconds: generous enough for a loaded 2-core
# machine; VARNOLT_DESKTOP_TIMEOUT sets another.
TIMEOUT = float(os.environ.get("VARNOLT_DESKTOP_TIMEOUT", "30"))
POLL = 0.05


def program(name):
    """Path of a built program, from the environment ctest passes in."""
    variable = {"varnolt": "VARNOLT", "setup": "VARNOLT_SETUP",
                "varnolt-translate": "VARNOLT_TRANSLATE"}[name]
    path = os.environ.get(variable)
    if not path:
        raise unittest.SkipTest(f"{variable} is not set (run through ctest)")
    return path


def known_fault(reason):
    """Marks a case that fails today because of a fault being fixed elsewhere.

    The case still runs. A failed assertion (or wait) is reported as an
    expected failure, with the reason; any other error stays an error, so a
    broken case is not hidden. Once the fault is gone the case passes, which
    unittest reports as an unexpected success and a failed run: the mark is
    taken off in the change that fixes the fault.
    """
    def mark(case):
        @functools.wraps(case)
        def run(self, *args, **kwargs):
            try:
                return case(self, *args, **kwargs)
            except AssertionError as failure:
                print(f"known fault ({reason}): {failure}", file=sys.stderr)
                raise
            except Exception:
                self._outcome.expecting_failure = False  # an error, not the fault
                raise
        run.__known_fault__ = reason
        return unittest.expectedFailure(run)
    return mark


class WaitTimeout(AssertionError):
    pass


def wait_until(predicate, timeout=None, what="the condition"):
    """Polls predicate until it returns something true, and returns that.

    An exception inside the predicate counts as "not yet" (a window being
    destroyed, an accessible object gone stale); the last one is named in the
    failure if the time runs out.
    """
    timeout = TIMEOUT if timeout is None else timeout
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
            last_error = None
        except Exception as error:  # noqa: BLE001 - reported below
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise WaitTimeout(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(POLL)


# --- processes ---------------------------------------------------------------

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # Runs in the child between fork and exec: a SIGKILLed test process
    # (ctest's timeout) still takes its servers with it.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def _processes():
    """(pid, parent pid, session id) of every process."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        yield int(entry), int(fields[1]), int(fields[3])


def _children_of(pid):
    return [p for p, parent, _ in _processes() if parent == pid]


def _in_sessions(session_ids):
    return [p for p, _, session in _processes() if session in session_ids]


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def _reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def _end(pids, grace=5.0):
    """SIGTERM the given processes, SIGKILL what is left after grace."""
    pids = [p for p in pids if _alive(p)]
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline:
        _reap()
        pids = [p for p in pids if _alive(p)]
        if not pids:
            return
        time.sleep(POLL)
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    _reap()


class Program:
    """A program started on the desktop; `pid`, `wait(timeout)` -> exit code."""

    def __init__(self, popen, name):
        self.popen = popen
        self.pid = popen.pid
        self.name = name

    def exit_code(self):
        return self.popen.poll()

    def wait(self, timeout=None, what=None):
        wait_until(lambda: self.popen.poll() is not None, timeout,
                   what or f"{self.name} (pid {self.pid}) to end")
        return self.popen.returncode

    def running(self):
        return self.popen.poll() is None


# --- the session -------------------------------------------------------------

ROOT_PREFIX = "varnolt-desktop-"


def _remove_stale_roots():
    """Folders of sessions whose test process was killed (a ctest time-out)."""
    base = tempfile.gettempdir()
    for entry in os.listdir(base):
        match = re.fullmatch(re.escape(ROOT_PREFIX) + r"(\d+)-\w+", entry)
        path = os.path.join(base, entry)
        if match and not _alive(int(match.group(1))) and not os.path.exists(os.path.join(path, "KEPT")):
            shutil.rmtree(path, ignore_errors=True)


class Session:
    """Xvfb + openbox + private session bus + accessibility bus."""

    def __init__(self):
        _remove_stale_roots()
        self.root = tempfile.mkdtemp(prefix=f"{ROOT_PREFIX}{os.getpid()}-")
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "AT_SPI", "XDG_", "WAYLAND", "SESSION_MANAGER"))}
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                        NO_AT_BRIDGE="0", LC_ALL="C.UTF-8", LANG="C.UTF-8")
        self.env.pop("DISPLAY", None)
        self.home_for_session(os.path.join(self.root, "session-home"))
        self.servers = []
        self.programs = []
        self.log = open(os.path.join(self.root, "servers.log"), "wb")
        try:
            _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1)  # orphans of the bus come to us
            self._start_x()
            self._start_bus()
            self._start_window_manager()
            self._start_accessibility()
        except BaseException:
            self.stop()
            raise

    def home_for_session(self, home):
        """Programs started from now on get this home, bare: the XDG folders
        are named but not made, as on a new account."""
        os.makedirs(home, exist_ok=True)
        self.env["HOME"] = home
        for key, sub in (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                         ("XDG_CACHE_HOME", ".cache")):
            self.env[key] = os.path.join(home, sub)

    def _spawn_server(self, argv, fd=None):
        read_end = write_end = None
        if fd is not None:
            read_end, write_end = os.pipe()
            argv = [a.replace("{fd}", str(write_end)) for a in argv]
        popen = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL,
                                 stdout=self.log, stderr=self.log,
                                 pass_fds=(write_end,) if write_end else (),
                                 preexec_fn=_die_with_parent)
        self.servers.append(popen)
        if write_end is None:
            return popen, None
        os.close(write_end)
        line = b""
        deadline = time.monotonic() + TIMEOUT
        try:
            while not line.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
                chunk = os.read(read_end, 4096) if ready else b""
                if not chunk:
                    self.log.flush()
                    with open(self.log.name, "rb") as log:
                        tail = log.read()[-2000:].decode(errors="replace")
                    raise RuntimeError(f"{argv[0]} did not report its address:\n{tail}")
                line += chunk
        finally:
            os.close(read_end)
        return popen, line.decode().strip()

    def _start_x(self):
        _, number = self._spawn_server(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"], fd=True)
        self.env["DISPLAY"] = ":" + number

    def _start_bus(self):
        _, address = self._spawn_server(
            ["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address={fd}"], fd=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_window_manager(self):
        self._spawn_server(["openbox", "--sm-disable"])
        wait_until(lambda: "window id #" in self.run_tool(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]), what="openbox to manage the screen")

    def _start_accessibility(self):
        # Activates at-spi-bus-launcher on the private bus; the registry comes
        # up on the accessibility bus when the first client asks for it.
        wait_until(lambda: "unix:" in self.run_tool(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"]),
            what="the accessibility bus")
        # The AT-SPI library of this process reads the environment once.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = self.env[key]

    def run_tool(self, argv, check=False, input=None):
        """Runs a short-lived tool (xprop, xdotool, ...) on this desktop; its stdout."""
        done = subprocess.run(argv, env=self.env, input=input, capture_output=True,
                              timeout=TIMEOUT, check=check)
        return done.stdout.decode(errors="replace")

    def start(self, argv, env=None, cwd=None, name=None, stdout=None):
        """Starts a program on this desktop, tracked so that it is ended."""
        full_env = dict(self.env)
        full_env.update(env or {})
        # A session of its own: what it starts (xdg-open, a viewer) is found
        # and ended with it, even after it has ended itself.
        popen = subprocess.Popen(argv, env=full_env, cwd=cwd, stdin=subprocess.DEVNULL,
                                 stdout=stdout if stdout is not None else self.log,
                                 stderr=self.log, preexec_fn=_die_with_parent,
                                 start_new_session=True)
        started = Program(popen, name or os.path.basename(argv[0]))
        self.programs.append(started)
        return started

    def end_programs(self):
        """Ends the programs started since the last call, and all they started."""
        _end(_in_sessions({p.pid for p in self.programs}))
        for p in self.programs:
            if p.running():
                p.popen.wait()
            if p.popen.stdout:
                p.popen.stdout.close()
        self.programs = []

    def stop(self):
        self.end_programs()
        # Reverse order: the bus (and what it activated) before X.
        for popen in reversed(self.servers):
            _end([popen.pid] + _children_of(popen.pid))
        # Whatever the bus activated was re-parented to this process.
        _end(_children_of(os.getpid()))
        for popen in self.servers:
            popen.poll()  # reaped above; this lets the Popen object know
        self.servers = []
        if not self.log.closed:
            self.log.close()
        if os.environ.get("VARNOLT_DESKTOP_KEEP"):
            open(os.path.join(self.root, "KEPT"), "w").close()
            print(f"desktop files kept in {self.root}", file=sys.stderr)
        else:
            shutil.rmtree(self.root, ignore_errors=True)


_session = None


def session():
    """The desktop of this test process, started on first use."""
    global _session
    if _session is None:
        _session = Session()
    return _session


def _stop_session():
    global _session
    if _session is not None:
        current, _session = _session, None
        current.stop()


def _on_signal(number, _frame):
    _stop_session()
    signal.signal(number, signal.SIG_DFL)
    os.kill(os.getpid(), number)


atexit.register(_stop_session)
for _number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(_number, _on_signal)


# --- accessibility -----------------------------------------------------------

def _atspi():
    import warnings
    # The bindings warn about their own use of deprecated calls.
    warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
    warnings.filterwarnings("ignore", category=DeprecationWarning, module="gi")
    warnings.filterwarnings("ignore", category=ImportWarning)
    import pyatspi  # after the session has set DISPLAY and the bus
    return pyatspi


def children(accessible):
    # Item views may answer None for a child they have not made yet.
    found = (accessible.getChildAtIndex(i) for i in range(accessible.childCount))
    return [child for child in found if child is not None]


def descendants(accessible):
    """Depth first, in the order the program lists them."""
    stack = [accessible]
    while stack:
        node = stack.pop()
        yield node
        stack.extend(reversed(children(node)))


def role(accessible):
    return accessible.getRoleName()


def states(accessible):
    pyatspi = _atspi()
    held = accessible.getState()
    return {pyatspi.stateToString(s) for s in held.getStates()}


def text_of(accessible):
    """The text an accessible object shows: its Text contents, else its name."""
    try:
        text = accessible.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return accessible.name or ""


def find_all(root, role_name=None, name=None, showing=False):
    """Descendants with the given role and name (a string, or a compiled regex)."""
    found = []
    for node in descendants(root):
        if role_name is not None and role(node) != role_name:
            continue
        if name is not None:
            if isinstance(name, str) and node.name != name:
                continue
            if isinstance(name, re.Pattern) and not name.search(node.name or ""):
                continue
        if showing and "showing" not in states(node):
            continue
        found.append(node)
    return found


def find(root, role_name=None, name=None, showing=False):
    found = find_all(root, role_name, name, showing)
    return found[0] if found else None



def application_of(pid, timeout=None):
    """The AT-SPI application of a process, one the case did not start itself too."""
    def registered():
        for app in children(_atspi().Registry.getDesktop(0)):
            if app is not None and app.get_process_id() == pid and app.childCount:
                return app
        return None
    return wait_until(registered, timeout, f"process {pid} on the accessibility bus")


def label_of(item):
    """A menu item's text without its key text: 'Exit\\tAlt+F4' -> 'Exit'."""
    return (item.name or "").split("\t")[0].strip()


def mnemonic(accessible):
    """The letter underlined in an item's text, from its key binding ('Alt+x')."""
    action = accessible.queryAction()
    for i in range(action.nActions):
        binding = action.getKeyBinding(i)
        if binding.lower().startswith("alt+") and len(binding) == 5:
            return binding[4].lower()
    raise AssertionError(f"{label_of(accessible)!r} has no underlined letter")


def extents(accessible):
    """(x, y, width, height) on the screen."""
    pyatspi = _atspi()
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def character_point(editor, offset):
    """The screen point just inside the left edge of a character of an
    editor's text, half way down its line: a press there is on the
    character, a drop there puts the text before it. Qt gives the
    characters of every line of a plain text editor the first line's top;
    the lines are of one height, and counted by the line breaks before."""
    pyatspi = _atspi()
    text = editor.queryText()
    x, y, _, height = text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
    line = text.getText(0, offset).count("\n")
    return x + 1, y + line * height + height // 2


def dump(accessible, depth=0, out=None, max_depth=None, showing_only=False):
    """Prints the tree under accessible: for finding what a case should look for."""
    out = out or sys.stderr
    held = states(accessible)
    if showing_only and "showing" not in held:
        return
    print("  " * depth + f"[{role(accessible)}] {accessible.name!r} {sorted(held)}", file=out)
    if max_depth is not None and depth >= max_depth:
        return
    for child in children(accessible):
        dump(child, depth + 1, out, max_depth, showing_only)


def _read_line(stream):
    ready, _, _ = select.select([stream], [], [], 0)
    return stream.readline() if ready else None


# --- the case ----------------------------------------------------------------

class DesktopCase(unittest.TestCase):
    """A case on the desktop: a fresh home, programs ended in tearDown."""

    def setUp(self):
        self.desktop = session()
        self.home = tempfile.mkdtemp(prefix="home-", dir=self.desktop.root)
        self.desktop.home_for_session(self.home)
        self.addCleanup(self.desktop.end_programs)
        self.addCleanup(self._report_on_failure)  # runs first: the programs still run

    def _report_on_failure(self):
        """After a failed case: what the programs showed, and their stderr."""
        result = getattr(getattr(self, "_outcome", None), "result", None)
        failed = getattr(result, "failures", []) + getattr(result, "errors", [])
        if not any(case is self for case, _ in failed):
            return
        print("\n--- on the screen when the case failed ---", file=sys.stderr)
        try:
            desktop = _atspi().Registry.getDesktop(0)
            pids = {p.pid for p in self.desktop.programs if p.running()}
            for app in children(desktop):
                if app.get_process_id() in pids:
                    for window in children(app):
                        if "showing" in states(window):
                            dump(window, max_depth=3, showing_only=True)
        except Exception as error:  # noqa: BLE001 - a report, not a check
            print(f"(accessibility tree not readable: {error!r})", file=sys.stderr)
        self.desktop.log.flush()
        with open(self.desktop.log.name, "rb") as log:
            tail = log.read()[-4000:].decode(errors="replace")
        print(f"--- end of the programs' stderr ---\n{tail}", file=sys.stderr)

    # programs

    def start_varnolt(self, *args, cwd=None):
        """Starts the built varnolt and waits for its frame; returns the Program."""
        started = self.desktop.start([program("varnolt"), *args], cwd=cwd or self.home)
        self.frame = self.wait_window("^Varnolt$", started)
        self.app = self.wait_application(started)
        return started

    def start_program(self, argv, cwd=None, env=None):
        return self.desktop.start(argv, cwd=cwd or self.home, env=env)

    # windows

    def windows(self, title_regex, started=None):
        """Viewable X windows whose title matches, of the given program if any."""
        argv = ["xdotool", "search", "--onlyvisible", "--name", title_regex]
        if started is not None:
            argv[2:2] = ["--all", "--pid", str(started.pid)]
        return [int(w) for w in self.desktop.run_tool(argv).split()]

    def wait_window(self, title_regex, started=None, timeout=None):
        """The X window id of a mapped window whose title matches."""
        def mapped():
            if started is not None and not started.running():
                raise AssertionError(f"{started.name} ended with {started.exit_code()}")
            return self.windows(title_regex, started)
        return wait_until(mapped, timeout, f"a window titled /{title_regex}/ to map")[0]

    def wait_no_window(self, title_regex, started=None, timeout=None):
        wait_until(lambda: not self.windows(title_regex, started), timeout,
                   f"no window titled /{title_regex}/")

    def xprop(self, window, prop):
        """The value of one property of an X window, as xprop prints it after '='."""
        out = self.desktop.run_tool(["xprop", "-id", str(window), prop])
        return out.split("=", 1)[1].strip() if "=" in out else None

    def net_wm_state(self, window):
        value = self.xprop(window, "_NET_WM_STATE") or ""
        return {s.strip() for s in value.split(",") if s.strip()}

    def frame_extents(self, window):
        """(left, right, top, bottom) the window manager draws around the window."""
        value = self.xprop(window, "_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value.split(",")) if value else None

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self.desktop.run_tool(["xwininfo", "-id", str(window)])
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))  # noqa: E731
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def outer_geometry(self, window):
        """(x, y, width, height) with the window manager's frame around it."""
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window) or (0, 0, 0, 0)
        return x - left, y - top, width + left + right, height + top + bottom

    def active_window(self):
        out = self.desktop.run_tool(["xdotool", "getactivewindow"]).strip()
        return int(out) if out else None

    # input

    def keys(self, *keys):
        """Key presses as xdotool names them: "alt+f", "Return", "ctrl+s"."""
        self.desktop.run_tool(["xdotool", "key", "--delay", "40", *keys], check=True)

    def type_text(self, text):
        self.desktop.run_tool(["xdotool", "type", "--delay", "15", "--", text], check=True)

    def click_at(self, x, y, button=1):
        self.desktop.run_tool(["xdotool", "mousemove", "--sync", str(x), str(y),
                               "click", str(button)], check=True)

    def click(self, accessible, button=1):
        """Clicks the middle of a widget found through AT-SPI."""
        x, y, w, h = extents(accessible)
        self.click_at(x + w // 2, y + h // 2, button)

    def drag_at(self, start, end, modifier=None):
        """Presses the left button at start, moves to end and lets go, with
        a key (xdotool name, "ctrl") held if given. The pointer goes in
        steps, so that the program sees the drag begin and then reach end."""
        tool = functools.partial(self.desktop.run_tool, check=True)
        tool(["xdotool", "mousemove", "--sync", str(start[0]), str(start[1])])
        if modifier:
            tool(["xdotool", "keydown", modifier])
        tool(["xdotool", "mousedown", "1"])
        steps = [(start[0] + (end[0] - start[0]) * i // 10, start[1] + (end[1] - start[1]) * i // 10)
                 for i in range(1, 11)]
        for x, y in steps + [(end[0], end[1] + 1), end]:
            tool(["xdotool", "mousemove", "--sync", str(x), str(y)])
        tool(["xdotool", "mouseup", "1"])
        if modifier:
            tool(["xdotool", "keyup", modifier])

    def activate(self, window):
        """Brings a window forward and gives it the focus, through the window manager."""
        self.desktop.run_tool(["xdotool", "windowactivate", str(window)])
        wait_until(lambda: self.active_window() == window, what=f"window {window} to be active")

    # accessibility

    def wait_application(self, started, timeout=None):
        """The AT-SPI application object of a started program."""
        pyatspi = _atspi()

        def registered():
            if not started.running():
                raise AssertionError(f"{started.name} ended with {started.exit_code()}")
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                if app is not None and app.get_process_id() == started.pid and app.childCount:
                    return app
            return None
        return wait_until(registered, timeout, f"{started.name} on the accessibility bus")

    def wait_find(self, root, role_name=None, name=None, showing=True, timeout=None):
        """Waits for a descendant with the role and name, showing on the screen."""
        return wait_until(lambda: find(root, role_name, name, showing), timeout,
                          f"[{role_name}] {name!r} to show")

    def wait_text(self, accessible, expected, timeout=None):
        """Waits until the object's text equals expected (or matches a regex)."""
        def shown():
            current = text_of(accessible)
            if isinstance(expected, re.Pattern):
                return expected.search(current)
            return current == expected
        wait_until(shown, timeout, f"the text {expected!r} (now {text_of(accessible)!r})")

    def menu(self, *path):
        """Chooses a menu item with the keys a person uses: Alt and the
        underlined letters, e.g. menu("File", "Exit"). Fails if an item on
        the way is missing or greyed. Returns the chosen item's full text,
        read before it was chosen ('Exit\\tAlt+F4')."""
        bar = self.wait_find(self.app, "menu bar")
        items = [i for i in children(bar) if label_of(i) == path[0]]
        self.assertTrue(items, f"no menu {path[0]!r} on the menu bar")
        self.keys("alt+" + mnemonic(items[0]))
        if len(path) == 1:
            return items[0].name
        return self.choose(self.wait_find(items[0], "popup menu"), *path[1:])

    def choose(self, popup, *path):
        """Chooses from a menu that is open (the menu bar's, the system
        menu, a context menu) by underlined letters, into submenus along the
        path; returns the chosen item's full text."""
        item = None
        for label in path:
            if item is not None:  # into the submenu of the item chosen last
                popup = self.wait_find(item, "popup menu")
            wait_until(lambda: "showing" in states(popup), what=f"the menu holding {label!r}")
            wanted = [i for i in children(popup) if label_of(i) == label]
            self.assertTrue(wanted, f"no item {label!r} in the menu: "
                            f"{[label_of(i) for i in children(popup)]}")
            item = wanted[0]
            wait_until(lambda: "enabled" in states(item), what=f"menu item {label!r} to be enabled")
            chosen = item.name
            self.keys(mnemonic(item))
        return chosen

    def menu_bar_items(self):
        bar = self.wait_find(self.app, "menu bar")
        return [item.name for item in children(bar)]

    def status_bar_texts(self):
        """The texts of the status bar's parts: the hint first, then the indicators."""
        bar = self.wait_find(self.app, "status bar")
        return [text_of(part) for part in children(bar)]

    def wait_dialog(self, title=None, started=None, timeout=None):
        """A dialog or message box of the program, by its title (or any)."""
        app = self.app if started is None else self.wait_application(started)
        def shown():
            for node in children(app):
                if role(node) in ("dialog", "alert", "file chooser") and \
                        (title is None or node.name == title) and "showing" in states(node):
                    return node
            return None
        return wait_until(shown, timeout, f"a dialog titled {title!r}")

    def texts(self, accessible):
        """Every label's and text's contents under accessible, in order."""
        return [text_of(n) for n in descendants(accessible)
                if role(n) in ("label", "text", "static", "paragraph") and text_of(n)]

    def wait_gone(self, accessible, what="the window to close", timeout=None):
        """Waits until an accessible object is no longer on the screen."""
        def gone():
            try:
                return "showing" not in states(accessible) or accessible.getIndexInParent() < 0
            except Exception:  # noqa: BLE001 - the object is gone with its widget
                return True
        wait_until(gone, timeout, what)

    def message_text(self, box):
        """The text of a message box: its labels' texts joined by blank lines."""
        return "\n\n".join(text_of(n) for n in descendants(box)
                            if role(n) == "label" and text_of(n))

    def press(self, dialog, button):
        """Clicks a push button of a dialog by its text ("OK", "&Yes" as "Yes")."""
        found = wait_until(lambda: [b for b in find_all(dialog, "push button", showing=True)
                                    if (b.name or "").replace("&", "") == button],
                           what=f"a button {button!r} in {dialog.name!r}")
        self.click(found[0])

    def answer_file_dialog(self, title, path):
        """Types a path into the open or save dialog titled so, and presses Enter."""
        dialog = self.wait_dialog(title)
        name_field = wait_until(lambda: find(dialog, "text", "File name:", showing=True),
                                what=f"the file name field of {title!r}")
        wait_until(lambda: "focused" in states(name_field),
                   what=f"the file name field of {title!r} to have the focus")
        self.keys("ctrl+a")
        self.type_text(path)
        wait_until(lambda: text_of(name_field) == path, what=f"{path!r} typed in {title!r}")
        self.keys("Return")
        self.wait_gone(dialog, f"the dialog {title!r} to close")

    # X clipboard and drops, from helpers of the fixture's own

    def set_clipboard(self, data):
        """Puts bytes on the X clipboard, held by a helper until the case ends."""
        path = os.path.join(self.home, ".clipboard-contents")
        with open(path, "wb") as f:
            f.write(data)
        owner = self.desktop.start([sys.executable, "-B", os.path.join(HERE, "clipboard.py"), path],
                                   stdout=subprocess.PIPE, name="clipboard")
        line = wait_until(lambda: _read_line(owner.popen.stdout), what="the clipboard helper")
        self.assertEqual(line.strip(), b"ready", "the clipboard helper could not own the clipboard")
        return owner

    def drop_files(self, window, x, y, *paths):
        """Drags files from a helper and drops them at (x, y) on an X window."""
        drag = self.desktop.start([sys.executable, "-B", os.path.join(HERE, "drag.py"),
                                   str(window), str(x), str(y), *paths], name="drag")
        code = drag.wait(what="the drop to be taken")
        self.assertEqual(code, 0, {2: "the window refused the drop",
                                   3: "the window did not finish the drop"}.get(code, "drag failed"))

    # files

    def wait_file(self, path, expected=None, timeout=None):
        """Waits until the file exists (and holds exactly the expected bytes)."""
        def written():
            if not os.path.exists(path):
                return False
            if expected is None:
                return True
            with open(path, "rb") as f:
                return f.read() == expected
        wait_until(written, timeout, f"{path} to be written" +
                   ("" if expected is None else f" with {len(expected)} expected bytes"))
