"""Runs the built game as a player would: from the folder that holds data/,
under the test X server (PAWFORGE_TEST_DISPLAY) and OpenAL Soft's null
output. Starts it, presses Return on the title, sees a round running, asks the
window to close, and checks the log and the exit code; then the runs that
must fail: no display beside a desktop session, no data folder, a corrupt
sheet, broken sounds, and --help. Also a round with the sounds folder a link
to a folder elsewhere, runs with standard streams closed or broken, and runs
whose standard output is full and never read.

Each TestCase class below runs as a CTest test of its own, named in
tests/game/CMakeLists.txt: a new class is named there too.

Usage: e2e_game_run.py GAME_BINARY REPOSITORY_ROOT [CLASS ...]"""

import fcntl
import math
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import wave

from Xlib import X, display, error, protocol

GAME = ""
ROOT = ""

# Every wait is bounded; a hung game is killed and the test fails.
START_LIMIT_S = 60.0
SCENE_LIMIT_S = 30.0
EXIT_LIMIT_S = 30.0


def info(target, message):
    return re.escape(f"[ INFO  {target} ] {message}")


def heading(text):
    return re.escape("[ INFO  pawforge::gameloop ] ") + r" -+" + re.escape(text) + r"-+ "


def profiling(entities):
    """The once-a-second line; `entities` is a pattern."""
    return (re.escape("[ DEBUG pawforge::gameloop ] ") + f"{entities} ent " +
            r"\d+ com  \|  \d+ / \d+ FPS  \|  avg ms  think \d+\.\d\d  draw \d+\.\d\d  "
            r"present \d+\.\d\d  wait \d+\.\d\d")


def test_display():
    name = os.environ.get("PAWFORGE_TEST_DISPLAY")
    if not name:
        raise AssertionError("PAWFORGE_TEST_DISPLAY is not set: this test needs the test X server")
    return name


class RunningGame:
    """The game with its standard output read line by line as it comes."""

    def __init__(self, cwd, env, args=()):
        self.process = subprocess.Popen([GAME, *args], cwd=cwd, env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.lines = []
        self.stderr = ""
        self._changed = threading.Condition()
        self._out_reader = threading.Thread(target=self._read_out, daemon=True)
        self._err_reader = threading.Thread(target=self._read_err, daemon=True)
        self._out_reader.start()
        self._err_reader.start()

    def _read_out(self):
        for line in self.process.stdout:
            with self._changed:
                self.lines.append(line.rstrip("\n"))
                self._changed.notify_all()
        with self._changed:
            self._changed.notify_all()

    def _read_err(self):
        self.stderr = self.process.stderr.read()

    def find_line(self, pattern, start=0, limit_s=SCENE_LIMIT_S):
        """The index of the first line at or after `start` that matches, or
        None when none has come within the limit or the output has ended."""
        deadline = time.monotonic() + limit_s
        compiled = re.compile(pattern)
        with self._changed:
            while True:
                for index in range(start, len(self.lines)):
                    if compiled.fullmatch(self.lines[index]):
                        return index
                left = deadline - time.monotonic()
                if left <= 0 or (self.process.poll() is not None and not self._out_reader.is_alive()):
                    return None
                self._changed.wait(min(left, 0.5))

    def wait_for_line(self, pattern, start=0, limit_s=SCENE_LIMIT_S):
        index = self.find_line(pattern, start, limit_s)
        if index is None:
            raise AssertionError(f"no line matching {pattern!r}; output:\n" + self.output())
        return index

    def wait_for_exit(self, limit_s=EXIT_LIMIT_S):
        try:
            code = self.process.wait(timeout=limit_s)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError("the game did not end in time; killed. Output:\n" + self.output())
        self._out_reader.join(5)
        self._err_reader.join(5)
        self.process.stdout.close()
        self.process.stderr.close()
        return code

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
            self._out_reader.join(5)
            self._err_reader.join(5)
            self.process.stdout.close()
            self.process.stderr.close()

    def output(self):
        return "\n".join(self.lines)


# An empty private runtime folder for the game: beside a desktop session,
# libwayland connects to the session's `wayland-0` in XDG_RUNTIME_DIR even
# with WAYLAND_DISPLAY unset, and a message box would wait there for a click.
NO_SESSION = None


def setUpModule():
    global NO_SESSION
    NO_SESSION = tempfile.TemporaryDirectory(prefix="pawforge-no-session-")


def tearDownModule():
    NO_SESSION.cleanup()


class DesktopSession:
    """What a developer's desktop session puts beside the tests: a runtime
    folder with a Wayland socket that takes connections and never answers,
    named in WAYLAND_DISPLAY relative to XDG_RUNTIME_DIR or by its absolute
    path (libwayland follows that whatever XDG_RUNTIME_DIR says). A game that
    reached it would wait until killed.

    The folder is made directly below /tmp, not TMPDIR: the socket's whole
    path has to fit in a socket address (108 bytes), for libwayland too."""

    def __init__(self, form):
        self.folder = tempfile.mkdtemp(prefix="pawforge-session-", dir="/tmp")
        path = os.path.join(self.folder, "wayland-0")
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.bind(path)
        self.socket.listen()
        self.env = {"XDG_RUNTIME_DIR": self.folder,
                    "WAYLAND_DISPLAY": path if form == "absolute" else "wayland-0"}

    def reached(self):
        """Whether a connection waits in the backlog; it outlives the program
        that made it."""
        return bool(select.select([self.socket], [], [], 0)[0])

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.socket.close()
        shutil.rmtree(self.folder)


def game_env(beside=None, **changes):
    """No display and no driver asked for, starting from this environment or,
    `beside` a DesktopSession, from the session's, then `changes`."""
    env = dict(os.environ)
    if beside is not None:
        env.update(beside.env)
    env["ALSOFT_DRIVERS"] = "null"
    # Libraries the sanitized game must keep loaded (see tests/CMakeLists.txt).
    preload = env.pop("PAWFORGE_TEST_GAME_PRELOAD", None)
    if preload:
        env["LD_PRELOAD"] = preload
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    env["XDG_RUNTIME_DIR"] = NO_SESSION.name
    env.update(changes)
    return env


# Without a display SDL's offscreen driver still gives a GL context, and a
# message box fails at once instead of waiting for a click.
def offscreen_env():
    return game_env(SDL_VIDEODRIVER="offscreen")


def xdotool_env(display_name):
    """The game's environment without its preloads: xdotool is not sanitized,
    and under the sanitizer's runtime its own leaks would fail it."""
    env = game_env(DISPLAY=display_name)
    env.pop("LD_PRELOAD", None)
    return env


def find_window(pid, display_name, ended=lambda: None):
    """The game's window. Other tests open and close windows on the same
    server meanwhile; a search that trips over one of them going away ends
    with an X error, and is made again. `ended` gives the game's exit status
    once it has ended, which fails the search at once."""
    deadline = time.monotonic() + SCENE_LIMIT_S
    while True:
        found = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name", "^Grovewheel$"],
                               env=xdotool_env(display_name), capture_output=True, text=True,
                               timeout=SCENE_LIMIT_S)
        if found.returncode == 0 and found.stdout.split():
            return int(found.stdout.split()[0])
        status = ended()
        if status is not None:
            raise AssertionError(f"the game ended ({status}) before its window showed")
        if time.monotonic() > deadline:
            raise AssertionError(f"no window of the game found; xdotool said: {found.stderr}")
        time.sleep(0.2)


def colours_shown(window, display_name):
    """How many colours the window shows, or 0 while it cannot be read (not
    yet mapped)."""
    connection = display.Display(display_name)
    try:
        target = connection.create_resource_object("window", window)
        geometry = target.get_geometry()
        image = target.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    except error.XError:  # while the window is not viewable yet
        return 0
    finally:
        connection.close()
    pixels = image.data
    return len({pixels[at:at + 4] for at in range(0, len(pixels), 4)})


def start_a_round(test, game, display_name):
    """Waits for the title, presses Return, and returns the index of the
    round's first profiling line."""
    # The title runs: its two sprites are the scene's entities.
    title = game.wait_for_line(profiling("2"), limit_s=START_LIMIT_S)
    window = find_window(game.process.pid, display_name)
    # Other tests open windows on the same server meanwhile; should one
    # of them take the keyboard focus, the press is made again.
    switch = None
    for _ in range(3):
        hold_return(window, display_name)
        switch = game.find_line(heading("NEW SCENE"), start=title + 1, limit_s=10.0)
        if switch is not None:
            break
    test.assertIsNotNone(switch, "Return did not leave the title:\n" + game.output())
    play = game.wait_for_line(profiling(r"\d+"), start=switch + 1)
    test.assertRegex(game.lines[play], profiling("44"), "a new round has 44 objects")
    return window, play


def hold_return(window, display_name):
    """A key held for a few frames: a tap shorter than a frame would be missed."""
    env = xdotool_env(display_name)
    subprocess.run(["xdotool", "windowfocus", str(window)], env=env, check=True, timeout=10)
    subprocess.run(["xdotool", "keydown", "Return"], env=env, check=True, timeout=10)
    time.sleep(0.15)
    subprocess.run(["xdotool", "keyup", "Return"], env=env, check=True, timeout=10)


def request_close(window, display_name):
    """What a window manager sends when the close button is clicked."""
    connection = display.Display(display_name)
    try:
        target = connection.create_resource_object("window", window)
        event = protocol.event.ClientMessage(
            window=target, client_type=connection.intern_atom("WM_PROTOCOLS"),
            data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        target.send_event(event, event_mask=X.NoEventMask)
        # A round trip, not just a flush: closing the connection right after
        # a flush sometimes loses the event.
        connection.sync()
    finally:
        connection.close()


def four_channel_ogg(path):
    """Half a second of four tones, encoded by oggenc."""
    source = path + ".wav"
    with wave.open(source, "wb") as out:
        out.setnchannels(4)
        out.setsampwidth(2)
        out.setframerate(22050)
        out.writeframes(b"".join(
            struct.pack("<4h", *(int(8000 * math.sin(2 * math.pi * 220 * (channel + 1) * frame / 22050))
                                 for channel in range(4)))
            for frame in range(11025)))
    subprocess.run(["oggenc", "--quiet", "-o", path, source], check=True, timeout=60)
    os.remove(source)


def wav_of_rate_0xffffffff(path):
    """8-bit mono whose byte rate agrees with its sample rate of 2^32 - 1."""
    data = bytes([128] * 100)
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, 0xFFFFFFFF, 0xFFFFFFFF, 1, 8)
    body = b"WAVE" + fmt + b"data" + struct.pack("<I", len(data)) + data
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


class GameRun(unittest.TestCase):
    def test_title_then_a_round_then_a_close_request(self):
        display_name = test_display()
        game = RunningGame(ROOT, game_env(DISPLAY=display_name))
        try:
            window, _ = start_a_round(self, game, display_name)
            request_close(window, display_name)
            code = game.wait_for_exit()
        finally:
            game.kill()
        self.assertEqual(code, 0, game.output() + game.stderr)
        self.assertEqual(game.stderr, "")

        expected_in_order = [
            heading("🐶 PAWFORGE Game Engine 🐶"),
            info("pawforge::gameloop", "Starting SDL version ") + r"\d+\.\d+\.\d+",
            info("pawforge::audio", "OpenAL device: ") + ".+",
            info("pawforge::renderer", 'Trying renderer backend "opengl"...'),
            info("pawforge::renderer", 'Using renderer backend "opengl"'),
            info("pawforge::gameloop", "Gameloop constructed"),
            heading("START GAMELOOP"),
            heading("NEW SCENE"),
            profiling("2"),
            heading("NEW SCENE"),
            profiling("44"),
            heading("END GAMELOOP"),
        ]
        at = 0
        for pattern in expected_in_order:
            at = game.wait_for_line(pattern, start=at, limit_s=0) + 1
        self.assertNotIn("No scene loaded in gameloop!", game.output())

    def test_a_sounds_folder_that_is_a_link_loads_the_sounds_it_links_to(self):
        """Large assets kept apart: data/common/sounds a link to a folder
        elsewhere. A link inside that folder, to a file that is no sound, is
        not listed: had it been, its load would stop the game."""
        display_name = test_display()
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(os.path.join(ROOT, "data"), os.path.join(folder, "data"))
            sounds = os.path.join(folder, "data", "common", "sounds")
            assets = os.path.join(folder, "assets")
            os.mkdir(assets)
            shutil.move(sounds, os.path.join(assets, "sounds"))
            os.symlink(os.path.join("..", "..", "assets", "sounds"), sounds)
            with open(os.path.join(folder, "notes.txt"), "w") as notes:
                notes.write("no sound\n")
            os.symlink(os.path.join(folder, "notes.txt"), os.path.join(assets, "sounds", "notes.ogg"))
            game = RunningGame(folder, game_env(DISPLAY=display_name))
            try:
                start_a_round(self, game, display_name)
                game.process.send_signal(signal.SIGTERM)
                code = game.wait_for_exit()
            finally:
                game.kill()
        self.assertEqual(code, 0, game.output() + game.stderr)
        game.wait_for_line(heading("END GAMELOOP"), limit_s=0)
        self.assertNotIn("A panic error occurred", game.output())

    def test_a_sounds_folder_that_is_a_plain_file_stops_naming_the_folder(self):
        """data/common/sounds a plain file: the title stops with the error of
        that folder, not with the missing music of a package without one."""
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(os.path.join(ROOT, "data"), os.path.join(folder, "data"))
            sounds = os.path.join(folder, "data", "common", "sounds")
            shutil.rmtree(sounds)
            with open(sounds, "w") as plain:
                plain.write("no folder\n")
            # Offscreen: on the test display the message box would wait for a click.
            game = RunningGame(folder, offscreen_env())
            try:
                code = game.wait_for_exit(START_LIMIT_S)
            finally:
                game.kill()
        out = game.output() + "\n"
        self.assertEqual(code, 1, out + game.stderr)
        self.assertRegex(out, r"A panic error occurred on [^\n]*: \n" + re.escape(
            "Failed to load common/music-intro.ogg: PackageListError(IoError(Os { code: 20, kind: NotADirectory, "
            'message: "data/common/sounds: Not a directory" }))') + "\n")


class SpawnedGame:
    """The game started with standard streams of the test's making, through
    posix_spawn's file actions: `closed` descriptors closed, standard output
    a pipe whose reader has left when `output_reader_gone`, or the descriptor
    `output`, which stays the test's. Standard error, unless closed, is read
    to its end."""

    def __init__(self, cwd, env, closed=(), output_reader_gone=False, output=None):
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0)]
        ends = []
        if output_reader_gone:
            reader, writer = os.pipe()
            actions.append((os.POSIX_SPAWN_DUP2, writer, 1))
            ends += [reader, writer]
        elif output is not None:
            actions.append((os.POSIX_SPAWN_DUP2, output, 1))
        self.error_reader = None
        if 2 not in closed:
            self.error_reader, writer = os.pipe()
            actions.append((os.POSIX_SPAWN_DUP2, writer, 2))
            ends.append(writer)
        actions += [(os.POSIX_SPAWN_CLOSE, descriptor) for descriptor in closed]
        # At their defaults and unblocked, whatever this process or its
        # parents did with them: Python ignores SIGPIPE, and a game that
        # inherited that would hide the fault this test is for.
        # posix_spawn has no working folder of its own to give: the child
        # takes this process's, for that moment the game's.
        previous = os.getcwd()
        os.chdir(cwd)
        try:
            self.pid = os.posix_spawn(GAME, [GAME], env, file_actions=actions,
                                      setsigdef=(signal.SIGPIPE, signal.SIGTERM, signal.SIGINT), setsigmask=())
        finally:
            os.chdir(previous)
        # The output pipe's reader leaves here, before the game's first line.
        for end in ends:
            os.close(end)
        self.stderr = b""
        self._status = None
        self._err_thread = threading.Thread(target=self._read_err, daemon=True)
        self._err_thread.start()

    def _read_err(self):
        if self.error_reader is None:
            return
        with os.fdopen(self.error_reader, "rb") as error:
            self.stderr = error.read()

    def exit_status(self):
        """The exit code (negative for a signal), or None while it runs."""
        if self._status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self._status = os.waitstatus_to_exitcode(status)
        return self._status

    def wait_for_exit(self, limit_s=EXIT_LIMIT_S):
        deadline = time.monotonic() + limit_s
        while self.exit_status() is None:
            if time.monotonic() > deadline:
                self.kill()
                raise AssertionError("the game did not end in time; killed")
            time.sleep(0.05)
        self._err_thread.join(5)
        return self._status

    def kill(self):
        if self.exit_status() is None:
            os.kill(self.pid, signal.SIGKILL)
            self._status = os.waitstatus_to_exitcode(os.waitpid(self.pid, 0)[1])
        self._err_thread.join(5)


def wait_for_the_title(test, game, display_name):
    """The spawned game's window once it shows the title's sprites and text,
    not one colour of a cleared frame."""
    window = find_window(game.pid, display_name, game.exit_status)
    deadline = time.monotonic() + SCENE_LIMIT_S
    while colours_shown(window, display_name) < 3:
        test.assertIsNone(game.exit_status(), "the game ended before its title showed")
        test.assertLess(time.monotonic(), deadline, "the title never showed")
        time.sleep(0.2)
    return window


class StandardStreams(unittest.TestCase):
    """Started as launchers, service managers and log collectors may start
    it, the game opens its window, reaches the title, keeps running while
    its log lines go nowhere, and ends on SIGTERM with exit code 0."""

    FORMS = [
        ("descriptor 1 closed", [1], False),
        ("descriptors 1 and 2 closed", [1, 2], False),
        ("standard output a pipe whose reader has left", [], True),
    ]

    def test_the_game_holds_whatever_streams_it_is_given(self):
        display_name = test_display()
        for form, closed, output_reader_gone in self.FORMS:
            with self.subTest(form=form):
                game = SpawnedGame(ROOT, game_env(DISPLAY=display_name), closed, output_reader_gone)
                try:
                    wait_for_the_title(self, game, display_name)
                    # The profiling line comes once a second: a few go nowhere.
                    time.sleep(3)
                    self.assertIsNone(game.exit_status(), "the game ended while it should run")
                    os.kill(game.pid, signal.SIGTERM)
                    code = game.wait_for_exit()
                finally:
                    game.kill()
                self.assertEqual(code, 0, game.stderr.decode(errors="replace"))
                self.assertEqual(game.stderr, b"")


def fill(writer):
    """Fills the pipe behind `writer` with "x" through a non-blocking open
    file of the test's own: the flags of `writer`'s, which the game shares,
    stay as they are."""
    filler = os.open(f"/proc/self/fd/{writer}", os.O_WRONLY | os.O_NONBLOCK)
    try:
        while True:
            os.write(filler, b"x" * 4096)
    except BlockingIOError:
        pass
    finally:
        os.close(filler)


class HeldPipe:
    """A pipe the test holds open at both ends and reads only when asked."""

    def __init__(self):
        self.reader, self.writer = os.pipe()
        os.set_blocking(self.reader, False)
        # Whole lines read so far, the filler in front of them dropped; the
        # first `handed_out` of them went to callers already.
        self.lines = []
        self.handed_out = 0
        self._partial = b""

    def read_until(self, pattern, limit_s=SCENE_LIMIT_S):
        """Reads what comes until a whole line not handed out yet matches
        `pattern`; returns the lines not handed out up to that one."""
        deadline = time.monotonic() + limit_s
        compiled = re.compile(pattern)
        while True:
            for index in range(self.handed_out, len(self.lines)):
                if compiled.fullmatch(self.lines[index]):
                    found = self.lines[self.handed_out:index + 1]
                    self.handed_out = index + 1
                    return found
            left = deadline - time.monotonic()
            if left <= 0 or not self._read_some(left):
                raise AssertionError(f"no line matching {pattern!r}; read:\n" +
                                     "\n".join(self.lines[self.handed_out:]))

    def read_to_end(self, limit_s=EXIT_LIMIT_S):
        """What comes until the output ends, after the lines handed out."""
        deadline = time.monotonic() + limit_s
        while deadline > time.monotonic() and self._read_some(deadline - time.monotonic()):
            pass
        return "\n".join(self.lines[self.handed_out:]) + self._partial.decode(errors="replace")

    def _read_some(self, limit_s):
        """False at the end of the output or when nothing came in time."""
        if not select.select([self.reader], [], [], min(limit_s, 1.0))[0]:
            return limit_s > 1.0
        try:
            chunk = os.read(self.reader, 65536)
        except BlockingIOError:
            return True
        *whole, self._partial = (self._partial + chunk).split(b"\n")
        # The game's lines start with "[" or "(", never with the filler.
        self.lines += [line.lstrip(b"x").decode(errors="replace") for line in whole]
        return bool(chunk)

    def close_writer(self):
        if self.writer is not None:
            os.close(self.writer)
            self.writer = None

    def close(self):
        self.close_writer()
        os.close(self.reader)


DROPPED = r"\(\d+ lines? could not be written and (was|were) dropped\)"


class FullOutput(unittest.TestCase):
    """Standard output a pipe that is held open and never read, full before
    the game starts: a launcher that reads the output only at the end, a
    terminal paused with Ctrl-S, a log shipper that hangs. The game never
    waits on it: it shows its title, starts a round, and ends on a signal;
    a start-up that fails ends at once."""

    def test_a_round_starts_and_a_signal_ends_the_game(self):
        display_name = test_display()
        for stop in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=stop.name):
                output = HeldPipe()
                fill(output.writer)
                game = SpawnedGame(ROOT, game_env(DISPLAY=display_name), output=output.writer)
                try:
                    window = wait_for_the_title(self, game, display_name)
                    # Pressed while the output is full; should another
                    # test's window take the focus, the output is filled
                    # again and the press made again.
                    for _ in range(3):
                        fill(output.writer)
                        hold_return(window, display_name)
                        time.sleep(1.5)
                        self.assertIsNone(game.exit_status(), "the game ended while it should run")
                        lines = output.read_until(profiling(r"\d+"))
                        if re.fullmatch(profiling("44"), lines[-1]):
                            break
                    self.assertRegex(lines[-1], profiling("44"), "Return did not start a round")
                    self.assertTrue(any(re.fullmatch(DROPPED, line) for line in lines),
                                    "the dropped lines are not counted:\n" + "\n".join(lines))
                    flags = fcntl.fcntl(output.writer, fcntl.F_GETFL)
                    self.assertFalse(flags & os.O_NONBLOCK, "the game made the output it was handed non-blocking")
                    output.close_writer()
                    os.kill(game.pid, stop)
                    code = game.wait_for_exit()
                    rest = output.read_to_end()
                finally:
                    game.kill()
                    output.close()
                self.assertEqual(code, 0, game.stderr.decode(errors="replace"))
                self.assertEqual(game.stderr, b"")
                self.assertRegex(rest, heading("END GAMELOOP"))

    def test_a_failed_start_ends_at_once(self):
        with tempfile.TemporaryDirectory() as empty, DesktopSession("absolute") as session:
            runs = [
                # Off screen: on the test display the report's box would wait for a click.
                ("no data folder", empty, offscreen_env()),
                ("no display", ROOT, game_env(beside=session)),
            ]
            for name, cwd, env in runs:
                with self.subTest(run=name):
                    output = HeldPipe()
                    fill(output.writer)
                    game = SpawnedGame(cwd, env, output=output.writer)
                    try:
                        code = game.wait_for_exit(START_LIMIT_S)
                    finally:
                        game.kill()
                        output.close()
                    self.assertEqual(code, 1, game.stderr.decode(errors="replace"))
            self.assertFalse(session.reached(), "the game connected to the desktop session's Wayland socket")


class FailedRuns(unittest.TestCase):
    def run_to_exit(self, cwd, env, args=()):
        game = RunningGame(cwd, env, args)
        try:
            code = game.wait_for_exit(START_LIMIT_S)
        finally:
            game.kill()
        return code, game.output() + "\n", game.stderr

    def test_without_a_display_the_start_up_stops_with_the_video_error(self):
        no_display = ("no display was found (SDL fell back to a video driver without a window); "
                      "set SDL_VIDEODRIVER=offscreen to run without a window")
        for form in ("relative", "absolute"):
            with self.subTest(session=form), DesktopSession(form) as session:
                try:
                    code, out, err = self.run_to_exit(ROOT, game_env(beside=session))
                finally:
                    self.assertFalse(session.reached(), "the game connected to the desktop session's Wayland socket")
                self.assertEqual(code, 1, out + err)
                self.assertRegex(out, r"A panic error occurred on [^\n]*: \nStartup failed: SDL Video subsystem: " +
                                 re.escape(no_display) + "\n")
                self.assertTrue(out.endswith("(Messagebox could not be displayed)\n"), out)
                self.assertNotIn("OpenAL device", out)

    def test_without_a_data_folder_the_title_stops_with_the_lookups_fatal_error(self):
        with tempfile.TemporaryDirectory() as empty:
            code, out, err = self.run_to_exit(empty, offscreen_env())
        self.assertEqual(code, 1, out + err)
        self.assertIn("[ INFO  pawforge::gameloop ] Gameloop constructed\n", out)
        self.assertRegex(out, r"A panic error occurred on [^\n]*: \nFailed to load common/objects\.png: PackageNotFound\n")
        self.assertTrue(out.endswith("(Messagebox could not be displayed)\n"), out)

    def test_a_corrupt_sheet_stops_with_bad_data(self):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(os.path.join(ROOT, "data"), os.path.join(folder, "data"))
            sheet = os.path.join(folder, "data", "common", "sheets", "objects.png")
            with open(sheet, "rb") as whole:
                start = whole.read(100)
            with open(sheet, "wb") as cut:
                cut.write(start)
            code, out, err = self.run_to_exit(folder, offscreen_env())
        self.assertEqual(code, 1, out + err)
        self.assertRegex(out, re.escape('Failed to load common/objects.png: BadData("common/sheets/objects.png: ') +
                         r'[^\n]+"\)\n')

    def test_a_broken_sound_stops_naming_its_own_file(self):
        cases = [
            ("ollie.wav", lambda path: open(path, "wb").close(),
             'Failed to load common/music-intro.ogg: BadData("common/sounds/ollie.wav: Failed to read enough bytes.")'),
            ("music-intro.ogg", four_channel_ogg,
             "OpenAL sound with unexpected number of channels: common/sounds/music-intro.ogg has 4"),
            ("ollie.wav", wav_of_rate_0xffffffff,
             "OpenAL buffer creation failed: InvalidValue (common/sounds/ollie.wav)"),
        ]
        for name, write, report in cases:
            with self.subTest(report=report), tempfile.TemporaryDirectory() as folder:
                shutil.copytree(os.path.join(ROOT, "data"), os.path.join(folder, "data"))
                write(os.path.join(folder, "data", "common", "sounds", name))
                code, out, err = self.run_to_exit(folder, offscreen_env())
                self.assertEqual(code, 1, out + err)
                self.assertRegex(out, r"A panic error occurred on [^\n]*: \n" + re.escape(report) + "\n")

    def test_help_prints_the_usage_and_exits_with_1(self):
        code, out, err = self.run_to_exit(ROOT, game_env(), ["--help"])
        self.assertEqual(code, 1, out + err)
        self.assertTrue(out.startswith("Commandline Parameters Help\n\nOptions:\n        --help          Show this help\n"),
                        out)
        self.assertIn("    -f, --fullscreen    Run in fullscreen mode\n", out)
        self.assertTrue(out.endswith("(Messagebox could not be displayed)\n"), out)
        self.assertEqual(err, "")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    GAME = os.path.abspath(sys.argv[1])
    ROOT = os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
