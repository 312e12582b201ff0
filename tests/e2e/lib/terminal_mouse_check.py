"""The terminal's mouse under a pty that answers as a terminal knowing SGR
mouse reports in cells (DECRQM for mode 1006 set, 1016 unknown): after a
plot the reports are turned on, a wheel report over the graph zooms in about
the point under its cell, and the reports are turned off when the program
ends by `quit` or by SIGTERM.

Arguments: PROGRAM FOLDER HOW (quit or sigterm). Prints what it found; exits
1 on a failure."""

import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import fcntl
import time

program, folder, how = sys.argv[1], sys.argv[2], sys.argv[3]
ON, OFF = b"\x1b[?1006h", b"\x1b[?1006l"

master, slave = pty.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
child = subprocess.Popen(
    [program], cwd=folder, stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
    env=dict(os.environ, TARVEX_DISPLAY="terminal", TERM="xterm", TARVEX_PICTURE="cells"),
    preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
os.close(slave)
output = bytearray()


def pump(seconds, until=None):
    """Reads and answers for up to `seconds`; True once `until` has come."""
    end = time.time() + seconds
    while time.time() < end:
        if until is not None and until(output):
            return True
        ready, _, _ = select.select([master], [], [], 0.05)
        if not ready:
            continue
        try:
            data = os.read(master, 65536)
        except OSError:
            return until is not None and until(output)
        if not data:
            break
        output.extend(data)
        for question, answer in ((b"\x1b[?1006$p", b"\x1b[?1006;2$y"),
                                 (b"\x1b[?1016$p", b"\x1b[?1016;0$y"),
                                 (b"\x1b[c", b"\x1b[?1;2c")):
            if question in data:
                os.write(master, answer)
    return until is not None and until(output)


def send(text):
    os.write(master, text.encode())


failures = []
pump(3, lambda o: b"\x1b[?1;2c" and len(o) > 100)
send("x")  # past the title
pump(3)
if ON in output:
    failures.append("the mouse was on before a graph was shown")
send("plot x;sin(x);-10,10\r")
if not pump(20, lambda o: ON in o):
    failures.append("no mouse reports asked for while the graph is shown")
send("\x1b[<64;41;12M")
pump(3)
send("capture g.csv\r")
pump(10, lambda o: os.path.exists(os.path.join(folder, "g.csv")))
time.sleep(0.3)
if how == "quit":
    send("quit\r")
else:
    child.send_signal(signal.SIGTERM)
try:
    child.wait(timeout=20)
except subprocess.TimeoutExpired:
    child.kill()
    failures.append("the program did not end")
pump(1)
if output.rfind(OFF) < output.rfind(ON):
    failures.append("the mouse reports were left on after " + how)

xs = []
try:
    with open(os.path.join(folder, "g.csv")) as table:
        next(table)
        xs = [float(line.split(",")[1]) for line in table if line.strip()]
except (OSError, StopIteration, ValueError, IndexError) as error:
    failures.append("no capture after the wheel: %s" % error)
if xs:
    # cell (41, 12) of an 80 x 30 terminal showing the 640 x 480 screen cell
    # for cell: screen pixel 324, graph column 324 - 359 = -35, x = -1.25
    low, width = min(xs), max(xs) - min(xs)
    point = -35 * 20 / 560
    if not (abs(width - 10) < 0.05 and low <= point <= low + width):
        failures.append("the wheel gave x from %g over %g, not half of 20 around %g"
                        % (low, width, point))
for failure in failures:
    print("FAIL: " + failure)
sys.exit(1 if failures else 0)
