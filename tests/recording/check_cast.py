#!/usr/bin/python3
"""The committed recording of demoshell plays and is what demoshell shows now.

    check_cast.py CAST RECORDER DEMOSHELL HELPBUILD

CAST must be an asciinema cast of format version 2 for an 80 x 25 terminal whose event times
never go back; `asciinema cat` must give exactly its output and `asciinema play` must end on the
screen it ends on, both run in a pseudo-terminal as a user runs them. RECORDER then records the
session afresh: after every event its screen (pyte: characters, colours and attributes) must
be the committed one, and then its bytes must be the committed ones too. (The recording is the
same bytes from run to run: each event is all the program wrote for one step of the script,
read until it had gone quiet, at the script's time.)"""

import fcntl
import json
import os
import select
import struct
import subprocess
import sys
import tempfile
import termios
import tty

import pyte

COLUMNS, ROWS = 80, 25
REGENERATE = "cmake --build build/test --target demoshell_cast, then commit docs/demoshell.cast"
NO_PTY = "no pseudo-terminal can be opened"


def fail(message):
    sys.exit(f"check_cast: {message}")


def read_cast(path):
    """The header and the output events of a cast, each event (time, data)."""
    with open(path, encoding="utf-8") as cast:
        lines = cast.read().split("\n")
    if lines[-1] != "":
        fail(f"{path}: the last line does not end in a newline")
    header = json.loads(lines[0])
    for key, value in (("version", 2), ("width", COLUMNS), ("height", ROWS)):
        if header.get(key) != value:
            fail(f"{path}: the header's {key} is {header.get(key)!r}, not {value!r}")
    events, last = [], 0.0
    for number, line in enumerate(lines[1:-1], start=2):
        event = json.loads(line)
        if (not isinstance(event, list) or len(event) != 3
                or not isinstance(event[0], (int, float)) or event[1] != "o"
                or not isinstance(event[2], str)):
            fail(f"{path}:{number}: not an output event [time, \"o\", data]: {line[:80]}")
        if event[0] < last:
            fail(f"{path}:{number}: time {event[0]} comes before {last}")
        last = event[0]
        events.append((event[0], event[2]))
    if not events:
        fail(f"{path}: no output events")
    return header, events


def in_terminal(arguments):
    """Runs a program with a new 80 x 25 pseudo-terminal as its controlling terminal, in raw
    mode so that its bytes arrive as written; its exit status and everything it wrote."""
    try:
        master, slave = os.openpty()
    except OSError:
        print(NO_PTY)
        sys.exit(0)
    tty.setraw(slave)
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    process = subprocess.Popen(arguments, stdin=slave, stdout=slave, stderr=slave,
                               start_new_session=True,
                               preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)
    output = b""
    while True:
        ready, _, _ = select.select([master], [], [], 30)
        if not ready:
            process.kill()
            fail(f"{' '.join(arguments)} wrote nothing for 30 seconds")
        try:
            data = os.read(master, 65536)
        except OSError:  # the program ended and the terminal hung up
            data = b""
        if not data:
            break
        output += data
    os.close(master)
    return process.wait(), output


class Terminal:
    def __init__(self):
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.Stream(self.screen)

    def feed(self, text):
        self.stream.feed(text)

    def cells(self):
        """Every cell's character, colours and attributes, and the cursor."""
        rows = []
        for y in range(ROWS):
            line = self.screen.buffer[y]
            rows.append(tuple((c.data, c.fg, c.bg, c.bold, c.reverse, c.underscore)
                              for c in (line[x] for x in range(COLUMNS))))
        cursor = (self.screen.cursor.x, self.screen.cursor.y, self.screen.cursor.hidden)
        return rows, cursor

    def text(self):
        return "\n".join(self.screen.display)


def screens_after_events(events):
    terminal, screens = Terminal(), []
    for _, data in events:
        terminal.feed(data)
        screens.append((terminal.cells(), terminal.text()))
    return screens


def check_plays(path, events):
    written = "".join(data for _, data in events).encode("utf-8")
    status, output = in_terminal(["asciinema", "cat", path])
    if status != 0:
        fail(f"asciinema cat {path} failed ({status}): {output[-500:]!r}")
    if output != written:
        fail(f"asciinema cat {path} gave {len(output)} bytes, not the cast's {len(written)}")
    status, output = in_terminal(["asciinema", "play", "--speed", "100", path])
    if status != 0:
        fail(f"asciinema play {path} failed ({status}): {output[-500:]!r}")
    played = Terminal()
    played.feed(output.decode("utf-8"))
    ends_on = screens_after_events(events)[-1]
    if played.cells() != ends_on[0]:
        fail(f"asciinema play {path} ends on\n{played.text()}\nnot on\n{ends_on[1]}")


def check_current(path, events, recorder, demoshell, helpbuild):
    with tempfile.TemporaryDirectory(prefix="check-cast-") as directory:
        fresh_path = os.path.join(directory, "fresh.cast")
        subprocess.run([sys.executable, recorder, demoshell, helpbuild, fresh_path], check=True)
        _, fresh = read_cast(fresh_path)
        same_bytes = fresh == events
    if [at for at, _ in fresh] != [at for at, _ in events]:
        fail(f"{path} has the events at {[at for at, _ in events]}, a fresh recording at "
             f"{[at for at, _ in fresh]}: the session changed. Regenerate it: {REGENERATE}.")
    for (at, _), committed, now in zip(events, screens_after_events(events),
                                       screens_after_events(fresh)):
        if committed[0] != now[0]:
            fail(f"{path} at {at} s shows\n{committed[1]}\nbut demoshell shows now\n{now[1]}\n"
                 f"(or the same text in other colours). Regenerate it: {REGENERATE}.")
    if not same_bytes:
        fail(f"{path} shows what demoshell shows now, but a fresh recording writes it in other "
             f"bytes: the terminal back end's output changed. Regenerate it: {REGENERATE}.")
    print(f"{len(events)} events; a fresh recording is the same bytes at the same times")


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: check_cast.py CAST RECORDER DEMOSHELL HELPBUILD")
    path, recorder, demoshell, helpbuild = sys.argv[1:]
    _, events = read_cast(path)
    check_plays(path, events)
    check_current(path, events, recorder, demoshell, helpbuild)


if __name__ == "__main__":
    main()
