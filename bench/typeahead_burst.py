#!/usr/bin/python3
"""Typeahead: a burst of Down keys written to the terminal at once, into demoshell's open Execute
pull-down and, side by side in the same run, into the four-item menus of dialog and whiptail
(each skipped when not installed). Per program: the bytes written in answer, the lower bound of
the net change (as bench/termbytes.py counts it), bytes per key, the bells, the time from the
burst to the last byte, and whether the final screen is the one the same keys give typed one at
a time (no key lost).

usage: typeahead_burst.py [--downs N] [--term TERM] [--runs N] DEMOSHELL
Run it in a directory with velkarn.hlp (e.g. build/release/run after ./run.sh).
"""
import argparse, os, pty, select, shutil, signal, statistics, struct, sys, time, fcntl, termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyte
from termbytes import snapshot, changes

DOWN = b"\x1b[B"
MENU = ["1", "One", "2", "Two", "3", "Three", "4", "Four"]


class Program:
    """A program in an 80x25 pty, its output fed into an emulator."""

    def __init__(self, cmd, term):
        env = dict(os.environ, TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   COLUMNS="80", LINES="25")
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.execvpe(cmd[0], cmd, env)
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.screen)
        self.ckm = False  # application cursor keys, as the program last set them

    def key(self, b):
        if self.ckm and len(b) == 3 and b[:2] == b"\x1b[":
            return b"\x1bO" + b[2:]
        return b

    def read_update(self, first_wait_ms, quiet_ms):
        """Bytes until the program has been quiet for quiet_ms: (bytes, bells, time of the last)."""
        n = bells = 0
        t_last = None
        deadline = time.monotonic() + first_wait_ms / 1000
        while True:
            timeout = quiet_ms / 1000 if n else max(0.0, deadline - time.monotonic())
            r, _, _ = select.select([self.fd], [], [], timeout)
            if not r:
                break
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                break
            if not data:
                break
            n += len(data)
            bells += data.count(b"\a")
            t_last = time.monotonic()
            self.stream.feed(data)
            on, off = data.rfind(b"\x1b[?1h"), data.rfind(b"\x1b[?1l")
            if on != off:
                self.ckm = on > off
        return n, bells, t_last

    def send(self, b, quiet_ms):
        t0 = time.monotonic()
        os.write(self.fd, self.key(b))
        n, bells, t_last = self.read_update(1500, quiet_ms)
        return n, bells, (t_last - t0) * 1000 if t_last else float("nan")

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
            os.waitpid(self.pid, 0)
        except OSError:
            pass


def measure(cmd, setup, downs, one_at_a_time, term):
    """The burst's figures, and whether its final screen is that of `one_at_a_time` Downs."""
    burst = Program(cmd, term)
    burst.read_update(1500, 200)
    for b in setup:
        burst.send(b, 200)
    before = snapshot(burst.screen)
    n, bells, ms = burst.send(burst.key(DOWN) * downs, 200)
    after = snapshot(burst.screen)
    burst.close()
    cells, bound = changes(before, after)

    single = Program(cmd, term)
    single.read_update(1500, 200)
    for b in setup:
        single.send(b, 200)
    for _ in range(one_at_a_time):
        single.send(DOWN, 100)
    same = snapshot(single.screen) == after
    single.close()
    return dict(bytes=n, cells=cells, bound=bound, bells=bells, ms=ms, same=same)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--downs", type=int, default=201)
    ap.add_argument("--term", default="xterm-256color")
    ap.add_argument("--runs", type=int, default=5, help="bursts per program; medians are shown")
    ap.add_argument("demoshell")
    o = ap.parse_args()

    # The pull-down has four items and wraps; the menus stop at their last item.
    programs = [("demoshell", [o.demoshell], [b"\r", b"\r"], o.downs % 4)]
    for name in ("dialog", "whiptail"):
        if shutil.which(name):
            programs.append((name, [name, "--menu", "Choose", "12", "40", "4"] + MENU, [],
                             min(o.downs, 3)))
        else:
            print(f"({name} is not installed: skipped)")

    print(f"{o.downs} Down keys written at once, {o.term}, 80 x 25, median of {o.runs} runs")
    print(f"{'program':10} {'bytes':>6} {'bound':>6} {'ratio':>6} {'B/key':>6} {'bells':>5} "
          f"{'ms':>7}  same as one at a time")
    for name, cmd, setup, single in programs:
        runs = [measure(cmd, setup, o.downs, single, o.term) for _ in range(o.runs)]
        med = lambda k: statistics.median(r[k] for r in runs)
        n, bound = med("bytes"), med("bound")
        ratio = f"{n / bound:.1f}" if bound else "-"
        same = "yes" if all(r["same"] for r in runs) else \
            f"no ({sum(not r['same'] for r in runs)} of {len(runs)})"
        print(f"{name:10} {n:6.0f} {bound:6.0f} {ratio:>6} {n / o.downs:6.1f} {med('bells'):5.0f} "
              f"{med('ms'):7.2f}  {same}")


if __name__ == "__main__":
    main()
