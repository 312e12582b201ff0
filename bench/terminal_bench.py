#!/usr/bin/env python3
"""What a paste costs the terminal front end once a graph is up: in a pty
that answers as kitty, iTerm2, xterm as a VT340 and a plain terminal, 36
characters are pasted at the prompt after `plot x;sin(x);-10,10`; printed
are the bytes the program wrote for them and the processor time it spent
(the median of several pastes, each cleared with Ctrl-U afterwards).

    bench/terminal_bench.py [PROGRAM] [--pastes N]

PROGRAM is the VGA program (default build/tarvex); it runs in a scratch
folder holding its title file. Give an older build's program to compare. Python with PIL and numpy is needed (the
pty harness of the end-to-end tests decodes images with them)."""

import argparse
import os
import shutil
import statistics
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
from fake_terminal import FakeTerminal  # noqa: E402

PASTE = "s = 1+2+3+4+5+6+7+8+9+10+11+12+13+14"  # 36 characters

SIZES = {"kitty": (50, 120, (10, 20)), "iterm": (40, 100, (9, 18)),
         "vt340": (31, 80, (15, 30)), "plain": (30, 80, (10, 20))}


def measure(program, kind, pastes):
    folder = tempfile.mkdtemp()
    shutil.copy(os.path.join(here, "..", "data", "tarvex.cde"), folder)
    rows, columns, cell = SIZES[kind]
    terminal = FakeTerminal(program, folder, kind, rows, columns, cell)
    terminal.settle()
    terminal.send(" ")
    terminal.settle()
    terminal.send("plot x;sin(x);-10,10\r")
    terminal.settle()
    sizes, times = [], []
    for _ in range(pastes):
        mark, cpu = len(terminal.log), terminal.cpu_seconds()
        terminal.send(PASTE)
        terminal.settle(quiet=0.3)
        times.append(terminal.cpu_seconds() - cpu)
        sizes.append(len(terminal.log) - mark)
        terminal.send("\x15")
        terminal.settle(quiet=0.3)
    terminal.send("quit\r")
    terminal.finish()
    shutil.rmtree(folder, ignore_errors=True)
    return statistics.median(sizes), statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", nargs="?", default="build/tarvex")
    parser.add_argument("--pastes", type=int, default=7)
    arguments = parser.parse_args()
    assert len(PASTE) == 36
    print(f"36-key paste after a plot ({os.path.basename(arguments.program)}, "
          f"median of {arguments.pastes})")
    print(f"{'terminal':10} {'bytes':>8} {'ms':>8}")
    for kind in SIZES:
        size, seconds = measure(os.path.abspath(arguments.program), kind, arguments.pastes)
        print(f"{kind:10} {size:8.0f} {seconds * 1000:8.2f}")


if __name__ == "__main__":
    main()
