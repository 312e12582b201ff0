"""The terminal front end in a pty that answers as kitty, iTerm2, xterm as a
VT340 (with a 1,000-pixel limit and large cells) and a plain terminal:

- after a plot, the image the terminal receives (kitty and iTerm2 as PNG,
  sixel) decodes to the screen the program holds, as the PNG capture of it
  shows it, scaled by a whole number or (sixel at its limit) enlarged by a
  fraction; the plain terminal gets braille;
- the dialogue's rows stay characters: the prompt and the typed line are
  read off the terminal's cells;
- one typed key writes fewer than 400 bytes and no image;
- during a long plot "Scaling axes; please wait." is shown within a second,
  keys typed meanwhile wait for the next prompt, Escape (or Ctrl-C) stops it;
- the answer to `over`'s colour question stays in the dialogue left on the
  terminal's own screen after `quit`, and after SIGTERM and SIGHUP;
- a long sum shows a progress line within a second, which Escape's
  "Interrupted." replaces;
- Shift-PageUp pages back through the dialogue, and any key returns;
- input never hangs: a control sequence longer than the key buffer is dropped
  whole, an attributes' answer longer than it lets the prompt come, and
  answers that come 1.5 s late never reach the line or the history; after
  strings left unfinished, overlong or broken off by another sequence,
  a = 6*7 gives 42 and is the line kept, and Ctrl-C clears a line;
- inside a tmux whose show-options says nothing, with TARVEX_PICTURE=sixel:
  the attributes' question passed through tmux and answered shows that images
  pass, and the picture is sixel; a tmux that keeps them, or answers too late
  for start-up's wait, gives braille; no answer reaches the line or history.

    terminal_pictures_check.py PROGRAM TITLE_FILE"""

import os
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fake_terminal import (IMAGE_STARTS, compare_with_capture, end_session as end,  # noqa: E402
                           prompt_row, read_capture, start_session)

program, title = sys.argv[1], sys.argv[2]
failures = 0


def check(name, condition, detail=""):
    global failures
    if condition:
        print(f"ok: {name}")
    else:
        failures += 1
        print(f"FAIL: {name} {detail}")


def start(kind, rows, columns, cell, **options):
    return start_session(program, title, kind, rows, columns, cell, **options)


CASES = [
    # kind, rows, columns, cell pixels, the image protocol expected
    ("kitty", 50, 120, (10, 20), "kitty"),
    ("iterm", 40, 100, (9, 18), "iterm"),
    ("vt340", 31, 80, (15, 30), "sixel"),
    ("plain", 30, 80, (10, 20), None),
]

for kind, rows, columns, cell, protocol in CASES:
    name = f"{kind} {columns} x {rows}"
    terminal = start(kind, rows, columns, cell)
    first_image = len(terminal.images)
    terminal.send("plot x;sin(x);-10,10\r")
    terminal.settle()
    images = terminal.images[first_image:]
    if protocol is None:
        check(f"{name}: no image, braille", not images and "\u2800" <= max(terminal.screen_text()))
    else:
        check(f"{name}: the graph comes as a {protocol} image",
              images and all(image["protocol"] == protocol for image in images),
              [image["protocol"] for image in images])
    check(f"{name}: the prompt row is characters", prompt_row(terminal) == ">",
          repr(prompt_row(terminal)))

    mark = len(terminal.log)
    terminal.send("y")
    terminal.settle()
    written = bytes(terminal.log[mark:])
    check(f"{name}: one key writes < 400 bytes and no image",
          len(written) < 400 and not any(start in written for start in IMAGE_STARTS), len(written))
    check(f"{name}: the typed key is a character", prompt_row(terminal) == ">y")

    if images:
        terminal.send("\x15capture shot.png\r")
        terminal.settle()
        capture, palette = read_capture(os.path.join(terminal.folder, "shot.png"))
        image = images[-1]["pixels"]
        found = compare_with_capture(image, capture, palette)
        check(f"{name}: the image is the captured screen's graph area, scaled",
              found is not None, image.shape)
        if kind == "vt340":
            check(f"{name}: the sixel image fits 1000 x 1000", image.shape[0] <= 1000 and
                  image.shape[1] <= 1000, image.shape)

    # Work shown as it happens; keys typed meanwhile wait; Escape or Ctrl-C stops it.
    terminal.send("\x15plot x;[k=1,300000,,sin(k*x)/k];-10,10\r")
    began = time.monotonic()
    seen = terminal.wait_for(lambda: "Scaling axes; please wait." in terminal.screen_text(), 5)
    check(f"{name}: the scale message within a second",
          seen and time.monotonic() - began < 1.0, time.monotonic() - began)
    terminal.send("1+1")
    terminal.send("\x1b" if kind != "plain" else "\x03")
    stopped = terminal.wait_for(lambda: prompt_row(terminal) == ">1+1", 10)
    check(f"{name}: {'Escape' if kind != 'plain' else 'Ctrl-C'} stops the plot and the keys"
          " typed meanwhile wait at the prompt", stopped, repr(prompt_row(terminal)))
    terminal.send("\x15")
    status = end(terminal)
    check(f"{name}: quit gives status 0", status == 0, status)

# The colour question's answer stays in the dialogue left behind.
question = "Graph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   y"
for way_out in ("quit", signal.SIGTERM, signal.SIGHUP):
    terminal = start("vt340", 31, 80, (10, 20))
    terminal.send("plot x;sin(x);-10,10\r")
    terminal.settle()
    terminal.send("over x;cos(x)\r")
    terminal.settle()
    terminal.send("y")
    terminal.settle()
    if way_out == "quit":
        terminal.send("quit\r")
    else:
        os.kill(terminal.process.pid, way_out)
    terminal.finish()
    log = bytes(terminal.log)
    left = log[log.rfind(b"\x1b[?1049l"):].decode("utf-8", "replace")
    check(f"the answer to the colour question stays after {way_out}", question in left,
          repr(left[-300:]))
    shutil.rmtree(terminal.folder, ignore_errors=True)

# Input that never hangs: a control sequence left unfinished past the key
# buffer is dropped whole and the next line answers at once; an attributes'
# answer longer than the buffer still lets the prompt come; answers that come
# 1.5 s late (kitty's, the name and version) never reach the line.
terminal = start("plain", 30, 80, (10, 20))
terminal.send(b"\x1b[" + b"1" * 600 + b"x")
began = time.monotonic()
terminal.send("a = 6*7\r")
answered = terminal.wait_for(lambda: "  = 42" in terminal.screen_text(), 1.0)
check("a sequence of 600 parameter bytes, then a = 6*7: 42 within a second", answered,
      f"{time.monotonic() - began:.2f} s: {prompt_row(terminal)!r}")
end(terminal)

terminal = start("plain", 30, 80, (10, 20), answers={"attributes": "\x1b[?" + "1;" * 500 + "4c"})
check("an attributes' answer of 1,000 bytes: the prompt comes", prompt_row(terminal) == ">",
      repr(prompt_row(terminal)))
end(terminal)

terminal = start("kitty", 30, 80, (10, 20), answer_delay=1.5)
terminal.wait_for(lambda: False, 2.0)  # the late answers arrive
terminal.send("a = 6*7\r")
answered = terminal.wait_for(lambda: "  = 42" in terminal.screen_text(), 5)
terminal.send("\x1b[A")  # Up: the line kept in the history
terminal.settle()
check("answers 1.5 s late stay out of the line and the history",
      answered and prompt_row(terminal) == ">a = 6*7", repr(prompt_row(terminal)))
end(terminal)

# Input that never stops the keys: after each stream a terminal might send,
# and a pause, a = 6*7 gives 42 and is the line the history keeps (Up brings
# it back whole); Ctrl-C clears a line typed before a string left unfinished.
STREAMS = [
    ("an unterminated device control string", b"\x1bP" + b"q" * 300),
    ("an unterminated operating system command", b"\x1b]" + b"q" * 300),
    ("an unterminated application program command", b"\x1b_" + b"q" * 300),
    ("an overlong string broken off by an answer", b"\x1bP" + b"q" * 300 + b"\x1b[?62;4c"),
    ("an overlong string broken off by Right", b"\x1b]" + b"q" * 300 + b"\x1b[C"),
    ("a short string and an answer in one read", b"\x1b_Gi=31\x1b[?62;4c"),
]
terminal = start("plain", 30, 80, (10, 20))


def answer_above_prompt(value):
    rows = [terminal.text(row).strip() for row in range(terminal.rows)]
    at = max(row for row in range(terminal.rows) if rows[row].startswith(">"))
    return at > 0 and rows[at] == ">" and rows[at - 1] == f"= {value}"


for number, (name, stream) in enumerate(STREAMS):
    terminal.send(f"b = {number}\r")
    terminal.wait_for(lambda: answer_above_prompt(number), 5)
    terminal.send(stream)
    terminal.wait_for(lambda: False, 0.3)  # the pause after what the terminal sent
    terminal.send("a = 6*7\r")
    answered = terminal.wait_for(lambda: answer_above_prompt(42), 5)
    terminal.send("\x1b[A")  # Up: the line the history kept
    terminal.settle()
    recalled = prompt_row(terminal)
    terminal.send("\x15")  # Ctrl-U
    terminal.settle()
    check(f"after {name}: a = 6*7 gives 42 and the history keeps it whole",
          answered and recalled == ">a = 6*7", repr(recalled))
terminal.send("abc")
terminal.send(b"\x1bP12")
terminal.wait_for(lambda: False, 0.05)
terminal.send(b"\x03")
terminal.settle()
cleared = prompt_row(terminal)
terminal.send("a = 6*7\r")
check("Ctrl-C with a string unfinished clears the line, and a = 6*7 gives 42",
      cleared == ">" and terminal.wait_for(lambda: answer_above_prompt(42), 5), repr(cleared))
end(terminal)

# tmux that does not answer show-options: the attributes' question wrapped
# for it and answered from outside within start-up's wait shows that images
# pass through it; kept by tmux, or answered too late, it gives braille. The
# answers never reach the line or the history.
TMUX_CASES = [
    # what tmux does with what is wrapped for it, the seconds answers take, sixel expected
    ("passes on", 0, True),
    ("keeps", 0, False),
    ("passes on", 1.5, False),
]
for passthrough, delay, sixel in TMUX_CASES:
    name = f"tmux that {passthrough} sequences, answers after {delay} s"
    terminal = start("vt340", 31, 80, (10, 20), tmux=passthrough, answer_delay=delay,
                     environment={"TARVEX_PICTURE": "sixel"})
    terminal.wait_for(lambda: False, 2.0)  # late answers arrive
    first_image = len(terminal.images)
    terminal.send("plot x;sin(x);-10,10\r")
    terminal.settle()
    images = terminal.images[first_image:]
    if sixel:
        check(f"{name}: the graph comes as sixel through tmux",
              images and all(image["protocol"] == "sixel" for image in images),
              [image["protocol"] for image in images])
    else:
        check(f"{name}: no image, braille",
              not images and "\u2800" <= max(terminal.screen_text()), len(images))
    terminal.send("a = 6*7\r")
    answered = terminal.wait_for(lambda: "  = 42" in terminal.screen_text(), 5)
    terminal.send("\x1b[A")  # Up: the line kept in the history
    terminal.settle()
    check(f"{name}: no answer in the line or the history",
          answered and prompt_row(terminal) == ">a = 6*7", repr(prompt_row(terminal)))
    terminal.send("\x15")
    end(terminal)

# A long sum shows its progress in the dialogue within a second, Escape stops
# it, and the dialogue is then as the sum's own output makes it.
terminal = start("plain", 30, 80, (10, 20))
terminal.send("s=[k=1,300000000,,sin(k)/k]\r")
began = time.monotonic()
seen = terminal.wait_for(lambda: "Summing:" in terminal.screen_text(), 5)
check("a long sum shows its progress within a second",
      seen and time.monotonic() - began < 1.0 and "Escape stops" in terminal.screen_text(),
      f"{time.monotonic() - began:.2f} s")
terminal.send("\x1b")
terminal.wait_for(lambda: prompt_row(terminal) == ">", 5)
lines = [line for line in terminal.screen_text().split("\n") if line.strip()]
check("Escape stops it; the dialogue as without the progress line",
      lines[-3:] == [">s=[k=1,300000000,,sin(k)/k]", "Interrupted.", ">"], repr(lines[-3:]))
end(terminal)

# Shift-PageUp shows the dialogue's earlier lines in its rows; any other key
# brings the rows back and counts as typed.
terminal = start("plain", 30, 80, (10, 20))
for number in range(1, 9):
    terminal.send(f"v = {number}*111\r")
    terminal.settle(0.2)
rows_before = terminal.screen_text()
terminal.send("\x1b[5;2~")
terminal.settle()
back = terminal.screen_text()
terminal.send("x")
terminal.settle()
check("Shift-PageUp shows earlier dialogue lines, a key brings the dialogue back",
      "  = 555" in back and "  = 888" not in back and "  = 888" in terminal.screen_text()
      and prompt_row(terminal) == ">x" and "  = 555" not in rows_before, repr(back[-300:]))
terminal.send("\x15")
end(terminal)

sys.exit(1 if failures else 0)
