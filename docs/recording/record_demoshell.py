#!/usr/bin/python3
"""Records a scripted demoshell session as an asciinema cast (format version 2).

    record_demoshell.py DEMOSHELL HELPBUILD OUTPUT.cast

demoshell runs in a pseudo-terminal of 80 x 25 with TERM=xterm-256color in a new directory,
where helpbuild first writes its help file. Each step of SESSION sends its keys, then reads
what the program writes until the screen (kept by pyte) shows the step's text and nothing more
has come for a while; everything it read becomes one output event at the step's time on the
script's own timeline, so the cast's times never depend on how fast the machine ran it."""

import fcntl
import json
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

import pyte

COLUMNS, ROWS = 80, 25
TERM = "xterm-256color"
ESC, ENTER, UP, DOWN, RIGHT, LEFT, F1 = "\x1b", "\r", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOP"
STATUS_LINE = "<Arrows>-Move  <Enter>-Select/Change  <Esc>-Cancel  F1-Help  F10-Main Menu"

# (keys, text the screen shows once the program has answered them or None, seconds the viewer
# then has to look at it). The session: the start-up report and the welcome window, the Execute
# pull-down, the menu bar walked, the Data Entry menu with a typed value and its mask chosen
# from a pick list, F1 help, and Quit. (File Select is passed by: its pull-down shows the
# directory the program runs in, which differs from run to run.)
SESSION = [
    ("", "Hit <Enter> to begin...", 2.5),
    (ENTER, "Welcome!", 3.0),
    (ENTER, STATUS_LINE, 1.5),
    (DOWN, None, 0.6),
    (DOWN, None, 0.6),
    (DOWN, None, 1.0),
    (ESC, None, 0.8),
    (RIGHT, None, 0.6),
    (RIGHT, None, 0.6),
    (RIGHT, None, 0.6),
    (LEFT, None, 0.8),
    (ENTER, "Bullet-Proof Entry", 1.5),
    ("I", None, 0.8),
    ("5", None, 0.3),
    ("0", None, 0.3),
    ("0", None, 0.8),
    (ENTER, None, 1.2),
    ("S", "Set Menu Mask", 1.2),
    (RIGHT, None, 0.6),
    (RIGHT, None, 1.0),
    (ENTER, None, 1.5),
    (DOWN, None, 0.6),
    (DOWN, None, 1.0),
    (F1, "Return", 3.0),
    ("N", None, 3.0),
    (ESC, None, 1.0),
    (ESC, None, 0.8),
    ("Q", "Quit?", 1.2),
    (UP, None, 0.8),
    (ENTER, None, 0.5),
]

QUIET = 0.4  # seconds without output after which the program has answered a step
PATIENCE = 15.0


class Session:
    def __init__(self, demoshell, directory):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        env = {k: v for k, v in os.environ.items() if k not in ("NO_COLOR", "VELKARN_NO_MOUSE")}
        env.update(TERM=TERM, LANG="C.UTF-8", LC_ALL="C.UTF-8", COLUMNS=str(COLUMNS),
                   LINES=str(ROWS))

        def controlling_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen([demoshell], cwd=directory, env=env, stdin=slave,
                                        stdout=slave, stderr=slave, start_new_session=True,
                                        preexec_fn=controlling_terminal, close_fds=True)
        os.close(slave)
        self.master = master
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        self.ended = False

    def shows(self, text):
        return any(text in line for line in self.screen.display)

    def read(self, timeout):
        """The bytes that came within `timeout` seconds, b"" when none did."""
        if self.ended:
            return b""
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.master, 65536)
        except OSError:  # the program ended and the terminal hung up
            data = b""
        if not data:
            self.ended = True
        self.stream.feed(data)
        return data

    def answer(self, keys, text):
        """Sends `keys` and reads the program's answer: until it shows `text`, then until it
        has been quiet for a while."""
        if keys:
            os.write(self.master, keys.encode())
        out = b""
        deadline = time.monotonic() + PATIENCE
        while text is not None and not self.shows(text):
            if time.monotonic() > deadline or self.ended:
                self.stop()
                sys.exit(f"record_demoshell: the screen never showed {text!r}:\n"
                         + "\n".join(self.screen.display))
            out += self.read(0.1)
        while time.monotonic() < deadline:
            data = self.read(QUIET)
            if not data:
                break
            out += data
        return out

    def stop(self):
        """Ends the program, which runs in a session and process group of its own."""
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        os.close(self.master)

    def finish(self):
        """Reads what comes until the program has ended; its exit status."""
        out = b""
        deadline = time.monotonic() + PATIENCE
        while not self.ended and time.monotonic() < deadline:
            out += self.read(0.1)
        if not self.ended:
            self.stop()
            sys.exit("record_demoshell: demoshell did not end after the session's last keys")
        status = self.process.wait(timeout=PATIENCE)
        os.close(self.master)
        return out, status


def record(demoshell, helpbuild, output):
    events = []
    with tempfile.TemporaryDirectory(prefix="demoshell-cast-") as directory:
        subprocess.run([helpbuild], cwd=directory, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=True)
        session = Session(demoshell, directory)
        at = 0.0
        for keys, text, pause in SESSION:
            events.append((at, session.answer(keys, text)))
            at = round(at + pause, 3)
        rest, status = session.finish()
        events[-1] = (events[-1][0], events[-1][1] + rest)
    if status != 0:
        sys.exit(f"record_demoshell: demoshell ended with status {status}")
    header = {"version": 2, "width": COLUMNS, "height": ROWS,
              "env": {"TERM": TERM}, "title": "demoshell"}
    with open(output, "w", encoding="utf-8", newline="\n") as cast:
        cast.write(json.dumps(header) + "\n")
        for at, data in events:
            if data:
                cast.write(json.dumps([at, "o", data.decode("utf-8")], ensure_ascii=False) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: record_demoshell.py DEMOSHELL HELPBUILD OUTPUT.cast")
    record(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3])
