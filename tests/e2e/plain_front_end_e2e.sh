#!/usr/bin/env bash
# The plain front end under a terminal (a pty), in both variants: with
# TARVEX_DISPLAY=plain, and chosen by itself when TERM=dumb. A session of
# a = 2, plot x;sin(x);-10,10 (described in words), roots writes only printable ASCII lines (no
# escape byte, nothing at or above 0x80) holding the title's text, the
# answers, the scale note, the caption and the axes in words, and a help
# text longer than the screen whole; Up recalls the last line, Tab completes
# a command word; a typed minus sign of typeset text is a minus; F8 says how
# to get the sound; trace writes a line for each point (on a parametric
# circle: t, x and y), and slide one for each value with where the curve
# runs; quit ends with status 0.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

checker=$(python_with "pty")
[ -n "$checker" ] || skip "no Python"

for program in "$vga" "$ega"; do
  for setting in "TARVEX_DISPLAY=plain TERM=xterm" "TERM=dumb"; do
    folder="$work/$(basename "$program")"
    rm -rf "$folder" && mkdir -p "$folder/state" && cp "$title" "$folder/tarvex.cde"
    if result=$(cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u TARVEX_DISPLAY \
      XDG_STATE_HOME="$folder/state" $setting "$checker" - "$program" <<'PYTHON'
import math, os, pty, re, select, sys, time

program = sys.argv[1]
pid, fd = pty.fork()
if pid == 0:
    os.execv(program, [program])
output = b""
failed = []


def read_until(text, seconds=20, start=None):
    """Reads until `text` has come after what was read before (or after
    `start`); False on a timeout."""
    global output
    start = len(output) if start is None else start
    deadline = time.time() + seconds
    while text.encode() not in output[start:]:
        ready, _, _ = select.select([fd], [], [], max(deadline - time.time(), 0))
        if not ready:
            return False
        try:
            output += os.read(fd, 4096)
        except OSError:
            return False
    return True


def step(name, keys, expected, then=None):
    """Types `keys` and reads until `expected` has come, and `then` after it
    (the next prompt, so that no step reads the prompt of the one before)."""
    start = len(output)
    os.write(fd, keys.encode())
    if not read_until(expected, start=start):
        failed.append(f"{name}: no {expected!r} after {output[-300:]!r}")
    elif then is not None:
        at = output.index(expected.encode(), start) + len(expected)
        if not read_until(then, start=at):
            failed.append(f"{name}: no {then!r} after {output[-300:]!r}")


time.sleep(0.5)
read_until("\n", 5)  # the title's lines
step("title key", "\r", ">")
step("assignment", "a = 2\r", "  = 2")
step("plot", "plot x;sin(x);-10,10\r", "At x = -10 it is 0.544021; at x = 10 it is -0.544021.",
     "\n>")
step("roots", "roots\r", "Roots of sin(x):", "\n>")
step("Up recalls the last line", "\x1b[A", "roots")
if not output.endswith(b"\r\n>roots"):
    failed.append(f"Up: the line is not the last one: {output[-40:]!r}")
step("the recalled line runs", "\r", "Roots of sin(x):", "\n>")
step("Tab completes", "ov\t", "over")
step("the completed line runs", " x;cos(x)\r", "Graph color")
step("the colour", "y", "Graph of cos(x).")
step("a minus sign of typeset text is a minus", "b = 2\u22123\r", "  = -1", "\n>")
step("F8 says where the sound is", "\x1b[19~", "capture NAME.wav", "\n>")
# trace speaks: a line for the point at the start (x = 0, sin's root, named
# so) and one for each step, each point on sin(x) to the digits it is
# written with; Escape leaves.
start = len(output)
step("trace", "trace\r", "y = ")
for n in range(3):
    step("trace's step", "\x1b[C", "y = ")
step("trace left by Escape", "\x1b", ">")


def last_digit(number):
    """The value of the last digit written in `number` ('0.071': 0.001)."""
    mantissa, _, exponent = number.partition("e")
    decimals = len(mantissa.partition(".")[2])
    return 10.0 ** (int(exponent or 0) - decimals)


points = re.findall(r"^x = (\S+)  y = (\S+)(  root)?\r?$",
                    output[start:].decode("ascii", "replace"), re.M)
xs = [float(x) for x, _, _ in points]
if len(points) != 4 or points[0] != ("0", "0", "  root") or xs != sorted(xs) or xs[-1] <= 0 \
        or not all(abs(math.sin(float(x)) - float(y)) <= last_digit(x) + last_digit(y)
                   for x, y, _ in points):
    failed.append(f"trace's lines: {points}")
# Home and End read the frame's ends exactly (the curves are sin and cos on
# -10 to 10; trace follows the first)
step("trace at the ends", "trace\r", "y = ")
step("Home: x1", "\x1b[H", "x = -10  y = 0.544")
step("End: x2", "\x1b[F", "x = 10  y = -0.544")
step("trace left at the ends by Escape", "\x1b", ">")
# on a parametric circle trace speaks t, x and y: from the middle of the
# parameter's range (t = pi, the point (-1, 0)) a 560th of it a step
step("a circle", "param t;cos(t);sin(t);0,6.28318530717959\r", "Graph of x = cos(t), y = sin(t).",
     "\n>")
start = len(output)
step("trace on the circle", "trace\r", "t = ")
for n in range(2):
    step("trace's step on the circle", "\x1b[C", "t = ")
step("trace on the circle left by Escape", "\x1b", ">")
circle = re.findall(r"^t = (\S+)  x = (\S+)  y = (\S+)\r?$",
                    output[start:].decode("ascii", "replace"), re.M)
ts = [float(t) for t, _, _ in circle]
if len(circle) != 3 or abs(ts[0] - math.pi) > last_digit(circle[0][0]) \
        or any(abs(b - a - 6.28318530717959 / 560) > last_digit(t) for (a, b), (t, _, _)
               in zip(zip(ts, ts[1:]), circle[1:])) \
        or not all(abs(math.cos(float(t)) - float(x)) <= last_digit(t) + last_digit(x)
                   and abs(math.sin(float(t)) - float(y)) <= last_digit(t) + last_digit(y)
                   for t, x, y in circle):
    failed.append(f"trace's lines on the circle: {circle}")
step("a long help, whole", "help keys\r", "braille displays.")
# slide speaks: the value and where the curve runs, a line for each step;
# Escape puts the value back
step("a curve of a", "plot x;a*x;-10,10,-100,100\r", "Graph of a*x.", "\n>")
step("slide", "slide a 0,5\r", "a = 2  a*x runs from y = -20 to 20")
step("slide's step", "\x1b[C", "a = 2.1  a*x runs from y = -21 to 21")
step("slide left by Escape", "\x1b", ">")
step("the value put back", "c = a\r", "  = 2", "\n>")
os.write(fd, b"quit\r")
deadline = time.time() + 10
while True:
    read_until("\n", 0.2)
    ended, status = os.waitpid(pid, os.WNOHANG)
    if ended:
        break
    if time.time() > deadline:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        status = "none: it did not end after quit"
        break
text = output.decode("ascii", "replace")
if status != 0:
    failed.append(f"exit status {status}")
strange = sorted({b for b in output if not (32 <= b < 127 or b in (10, 13))})
if strange:
    failed.append(f"bytes other than printable ASCII and line ends: {strange}")
for line in ("Scaling: 0.03571 (units per point)", "Graph of sin(x).", ">a = 2", ">roots",
             "The graph shows x from -10 to 10 and y from -1 to 1, with 1 curve.",
             "Roots of sin(x):", "  x = 0 +/- 0", ">over x;cos(x)"):
    if line not in text:
        failed.append(f"no {line!r} in the output")
if not any(c.isalpha() for c in text.split(">")[0]):
    failed.append("the title's text is missing")
print("\n".join(failed))
sys.exit(1 if failed else 0)
PYTHON
    ); then echo "ok: $(basename "$program"): $setting: a plain session"; else
      echo "FAIL: $(basename "$program"): $setting: a plain session"; echo "$result"
      failures=$((failures + 1)); fi
  done
done
finish
