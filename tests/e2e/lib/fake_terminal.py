"""A terminal played by a program: the program under test runs in a pty
whose other end answers the terminal's questions as kitty, iTerm2, xterm as
a VT340 or a plain terminal would, keeps the characters it is sent in a grid
of cells, and decodes the images it is sent (sixel, kitty's graphics
protocol, iTerm2's inline images) back to pixels.

It can also play tmux in front of that terminal: tmux answers the
attributes' question itself, and passes on what comes wrapped for it
("ESC P tmux; ... ESC \\", each ESC doubled) or drops it, as its
allow-passthrough says; no tmux server answers the program's show-options.

Used by terminal_pictures_e2e.sh (through terminal_pictures_check.py) and
by bench/terminal_bench.py."""

import base64
import fcntl
import io
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import termios
import time

import numpy
from PIL import Image

# What each terminal answers. cell: pixels of a cell, told by CSI 16 t and
# the pty's size; environment: what the terminal sets for its programs.
KINDS = {
    "kitty": {
        "attributes": "\x1b[?62;c",
        "kitty": True,
        "synchronized": True,
        "version": "kitty(0.26.5)",
        "sixel_limit": None,
        "environment": {"TERM": "xterm-kitty"},
    },
    "iterm": {
        "attributes": "\x1b[?62;4;22c",
        "kitty": False,
        "synchronized": True,
        "version": "iTerm2 3.5.0",
        "sixel_limit": None,
        "environment": {"TERM": "xterm-256color", "TERM_PROGRAM": "iTerm.app",
                        "LC_TERMINAL": "iTerm2"},
    },
    "vt340": {
        "attributes": "\x1b[?63;1;2;4;6;9;15;22c",
        "kitty": False,
        "synchronized": False,
        "version": "XTerm(379)",
        "sixel_limit": (1000, 1000),
        "environment": {"TERM": "xterm"},
    },
    "plain": {
        "attributes": "\x1b[?1;2c",
        "kitty": False,
        "synchronized": False,
        "version": None,
        "sixel_limit": None,
        "environment": {"TERM": "xterm"},
    },
}

IMAGE_STARTS = (b"\x1bP", b"\x1b_G", b"\x1b]1337")


def decode_sixel(body):
    """The pixels (RGB) of a sixel image: `body` is what follows 'q'."""
    text = body.decode("latin-1")
    match = re.match(r'"(\d+);(\d+);(\d+);(\d+)', text)
    width, height = int(match.group(3)), int(match.group(4))
    at = match.end()
    image = numpy.zeros((height + 6, width, 3), dtype=numpy.uint8)
    colours = {}
    colour = (0, 0, 0)
    x = band = 0
    while at < len(text):
        c = text[at]
        if c == "#":
            number = re.match(r"#(\d+)(?:;2;(\d+);(\d+);(\d+))?", text[at:])
            index = int(number.group(1))
            if number.group(2) is not None:
                colours[index] = tuple(round(int(number.group(k)) * 255 / 100) for k in (2, 3, 4))
            colour = colours[index]
            at += number.end()
            continue
        repeat = 1
        if c == "!":
            number = re.match(r"!(\d+)", text[at:])
            repeat = int(number.group(1))
            at += number.end()
            c = text[at]
        if "?" <= c <= "~":
            bits = ord(c) - ord("?")
            for y in range(6):
                if bits & (1 << y):
                    image[band * 6 + y, x:x + repeat] = colour
            x += repeat
        elif c == "$":
            x = 0
        elif c == "-":
            x = 0
            band += 1
        at += 1
    return image[:height]


def decode_png(data):
    return numpy.asarray(Image.open(io.BytesIO(data)).convert("RGB"))


class FakeTerminal:
    def __init__(self, program, folder, kind, rows, columns, cell=(10, 20), environment=None,
                 tell_pixels_by_size=True, answers=None, answer_delay=0, tmux=None):
        # answers: what to answer otherwise than `kind` does; answer_delay: the
        # seconds every answer waits, as over a slow link; tmux: None, or
        # "passes on" or "keeps" what is wrapped for it.
        self.kind = dict(KINDS[kind], **(answers or {}))
        self.answer_delay = answer_delay
        self.delayed = []  # (when, text) of answers on their way
        self.kind_name = kind
        self.rows, self.columns, self.cell = rows, columns, cell
        self.grid = [[" "] * columns for _ in range(rows)]
        self.row = self.column = 0
        self.log = bytearray()      # everything the program wrote
        self.unparsed = bytearray()
        self.images = []            # dicts: protocol, row, column, pixels, log offset
        self.kitty_pieces = bytearray()
        self.kitty_start = None
        master, slave = os.openpty()
        pixels = (columns * cell[0], rows * cell[1]) if tell_pixels_by_size else (0, 0)
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, *pixels))
        env = {k: v for k, v in os.environ.items()
               if k not in ("TMUX", "TERM_PROGRAM", "LC_TERMINAL", "TARVEX_PICTURE", "COLORTERM")}
        env.update(self.kind["environment"])
        self.tmux = tmux
        if tmux:
            env["TMUX"] = os.path.join(folder, "no-tmux-server") + ",1,0"
        env["TARVEX_DISPLAY"] = "terminal"
        env["XDG_STATE_HOME"] = os.path.join(folder, "state")
        env.update(environment or {})
        self.error_file = open(os.path.join(folder, "stderr.txt"), "wb")
        self.process = subprocess.Popen(
            [program], cwd=folder, env=env, stdin=slave, stdout=slave, stderr=self.error_file,
            start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.master = master

    # --- the program's side -------------------------------------------------

    def send(self, text):
        data = text.encode("latin-1") if isinstance(text, str) else text
        os.write(self.master, data)

    def pump(self, timeout):
        """Reads what the program wrote within `timeout` seconds; False at its end."""
        now = time.monotonic()
        while self.delayed and self.delayed[0][0] <= now:
            os.write(self.master, self.delayed.pop(0)[1])
        if self.delayed:
            timeout = min(timeout, max(self.delayed[0][0] - now, 0))
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(self.master, 1 << 20)
        except OSError:
            return False
        if not data:
            return False
        self.log += data
        self.unparsed += data
        self.parse()
        return True

    def wait_for(self, what, seconds):
        deadline = time.monotonic() + seconds
        while not what():
            if time.monotonic() > deadline:
                return False
            if not self.pump(0.05) and not what():
                return False
        return True

    def settle(self, quiet=0.4, longest=30):
        """Reads until the program has written nothing for `quiet` seconds."""
        deadline = time.monotonic() + longest
        while time.monotonic() < deadline:
            length = len(self.log)
            if not self.pump(quiet) or len(self.log) == length:
                return

    def cpu_seconds(self):
        total = 0
        for task in os.listdir(f"/proc/{self.process.pid}/task"):
            with open(f"/proc/{self.process.pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        return total / 1e9

    def finish(self, seconds=10):
        deadline = time.monotonic() + seconds
        while self.process.poll() is None and time.monotonic() < deadline:
            self.pump(0.05)
        if self.process.poll() is None:
            self.process.kill()
        status = self.process.wait()
        while True:  # what it wrote last
            length = len(self.log)
            if not self.pump(0.1) or len(self.log) == length:
                break
        os.close(self.master)
        self.error_file.close()
        return status

    # --- the terminal's side -------------------------------------------------

    def answer(self, text):
        if self.answer_delay:
            self.delayed.append((time.monotonic() + self.answer_delay, text.encode("latin-1")))
        else:
            os.write(self.master, text.encode("latin-1"))

    def text(self, row):
        return "".join(self.grid[row]).rstrip()

    def screen_text(self):
        return "\n".join(self.text(row) for row in range(self.rows))

    def put(self, character):
        if 0 <= self.row < self.rows and 0 <= self.column < self.columns:
            self.grid[self.row][self.column] = character
        self.column += 1

    def parse(self):
        data = self.unparsed
        at = 0
        while at < len(data):
            byte = data[at]
            if byte == 0x1B and self.tmux and data.startswith(b"\x1bPtmux;", at):
                end = wrapped_end(data, at + 7)
                if end is None:
                    break  # cut short
                inner = bytes(data[at + 7:end]).replace(b"\x1b\x1b", b"\x1b")
                if self.tmux == "passes on" and inner == b"\x1b[c":
                    self.answer(self.kind["attributes"])  # the terminal outside answers
                elif self.tmux == "passes on":
                    data[at:end + 2] = inner  # read on as if sent to the terminal itself
                    continue
                at = end + 2
            elif byte == 0x1B:
                used = self.parse_escape(data, at)
                if used == 0:
                    break  # cut short: the rest comes later
                at += used
            elif byte == 0x0D:
                self.column = 0
                at += 1
            elif byte == 0x0A:
                self.row = min(self.row + 1, self.rows - 1)
                at += 1
            elif byte == 0x08:
                self.column = max(self.column - 1, 0)
                at += 1
            elif byte < 0x20:
                at += 1
            else:
                length = 1 if byte < 0x80 else 2 if byte < 0xE0 else 3 if byte < 0xF0 else 4
                if at + length > len(data):
                    break
                self.put(bytes(data[at:at + length]).decode("utf-8", "replace"))
                at += length
        del data[:at]

    def parse_escape(self, data, at):
        if at + 1 >= len(data):
            return 0
        kind = data[at + 1]
        if kind == ord("["):
            end = at + 2
            while end < len(data) and not (0x40 <= data[end] <= 0x7E):
                end += 1
            if end >= len(data):
                return 0
            self.control(bytes(data[at + 2:end]).decode("latin-1"), chr(data[end]))
            return end + 1 - at
        if kind in (ord("P"), ord("_"), ord("]")):
            end = at + 2
            while True:
                st = data.find(b"\x1b\\", end)
                bel = data.find(b"\x07", end) if kind == ord("]") else -1
                if st < 0 and bel < 0:
                    return 0
                close = min(x for x in (st, bel) if x >= 0)
                body = bytes(data[at + 2:close])
                self.string_sequence(chr(kind), body, at)
                return close + (2 if close == st else 1) - at
        return 2

    def control(self, parameters, final):
        if final in "Hf":
            numbers = [int(n) if n else 1 for n in (parameters.split(";") + ["1", "1"])[:2]]
            self.row, self.column = numbers[0] - 1, numbers[1] - 1
        elif final == "J" and parameters == "2":
            self.grid = [[" "] * self.columns for _ in range(self.rows)]
        elif final == "c" and parameters in ("", "0"):
            self.answer("\x1b[?1;2c" if self.tmux else self.kind["attributes"])
        elif final == "t" and parameters == "16":
            self.answer(f"\x1b[6;{self.cell[1]};{self.cell[0]}t")
        elif final == "S" and parameters == "?2;1;0" and self.kind["sixel_limit"]:
            width, height = self.kind["sixel_limit"]
            self.answer(f"\x1b[?2;0;{width};{height}S")
        elif final == "p" and parameters == "?2026$":
            self.answer(f"\x1b[?2026;{2 if self.kind['synchronized'] else 0}$y")
        elif final == "q" and parameters == ">0" and self.kind["version"]:
            self.answer(f"\x1bP>|{self.kind['version']}\x1b\\")
        elif final == "h" and parameters == "?1049":
            self.grid = [[" "] * self.columns for _ in range(self.rows)]

    def string_sequence(self, kind, body, offset):
        if kind == "P" and re.match(rb"[\d;]*q", body):
            start = body.index(b"q") + 1
            self.images.append({"protocol": "sixel", "row": self.row, "column": self.column,
                                "pixels": decode_sixel(body[start:]), "offset": offset})
        elif kind == "_" and body.startswith(b"G"):
            keys, _, payload = body[1:].partition(b";")
            fields = dict(part.split(b"=", 1) for part in keys.split(b",") if b"=" in part)
            if fields.get(b"a") == b"q":
                if self.kind["kitty"]:
                    self.answer(f"\x1b_Gi={fields[b'i'].decode()};OK\x1b\\")
                return
            if b"a" in fields:
                self.kitty_pieces = bytearray()
                self.kitty_start = (self.row, self.column, offset, fields)
            self.kitty_pieces += payload
            if fields.get(b"m", b"0") == b"0" and self.kitty_start is not None:
                row, column, start, first = self.kitty_start
                self.images.append({"protocol": "kitty", "row": row, "column": column,
                                    "pixels": decode_png(base64.b64decode(self.kitty_pieces)),
                                    "offset": start, "fields": first})
                self.kitty_start = None
        elif kind == "]" and body.startswith(b"1337;File="):
            arguments, _, payload = body.partition(b":")
            self.images.append({"protocol": "iterm", "row": self.row, "column": self.column,
                                "pixels": decode_png(base64.b64decode(payload)),
                                "offset": offset, "arguments": arguments.decode()})


def wrapped_end(data, at):
    """Where the sequence wrapped for tmux from `at` on ends (its closing
    ESC \\, the ESCs inside being doubled), or None when it has not come whole."""
    while at + 1 < len(data):
        if data[at] == 0x1B and data[at + 1] == 0x1B:
            at += 2
        elif data[at] == 0x1B and data[at + 1] == ord("\\"):
            return at
        else:
            at += 1
    return None


# The colours a capture prints the screen's colours in (black and white
# trade places; light grey, the bright green, cyan and yellow go darker).
PRINT_COLOUR = {0: 15, 7: 8, 10: 2, 11: 1, 14: 6, 15: 0}


def read_capture(path):
    """The capture's pixels (RGB) and its palette (16 x 3)."""
    capture = Image.open(path)
    palette = numpy.array(capture.getpalette()[:48]).reshape(16, 3)
    return numpy.asarray(capture.convert("RGB")).astype(int), palette


def as_printed(image, palette):
    """The image in the colours a capture prints it in: each pixel's nearest
    palette colour (sixel's colours are percentages), mapped."""
    distance = numpy.abs(image.astype(int)[:, :, None, :] - palette[None, None, :, :]).sum(axis=3)
    index = distance.argmin(axis=2)
    printed = numpy.array([PRINT_COLOUR.get(i, i) for i in range(16)])
    return palette[printed[index]]


def compare_with_capture(image, capture, palette):
    """Whether `image` is a band of rows of `capture` scaled by a whole
    number, or enlarged by a fraction (each image pixel the screen pixel it
    falls on): (scale, first row), or None."""
    height, width = image.shape[:2]
    if width % capture.shape[1] != 0:
        if width < capture.shape[1]:
            return None
        printed = as_printed(image, palette)
        columns = numpy.arange(width) * capture.shape[1] // width
        about = round(height * capture.shape[1] / width)
        for rows in (about - 1, about, about + 1):
            offsets = numpy.arange(height) * rows // height
            for top in range(capture.shape[0] - rows + 1):
                if numpy.array_equal(capture[top + offsets][:, columns], printed):
                    return width / capture.shape[1], top
        return None
    scale = width // capture.shape[1]
    if height % scale != 0:
        return None
    small = image[::scale, ::scale]
    if not numpy.array_equal(numpy.repeat(numpy.repeat(small, scale, 0), scale, 1), image):
        return None
    small = as_printed(small, palette)
    rows = small.shape[0]
    for top in range(capture.shape[0] - rows + 1):
        if numpy.array_equal(capture[top:top + rows], small):
            return scale, top
    return None


def program_ended(terminal):
    return terminal.process.poll() is not None


def stop(terminal, number=signal.SIGTERM):
    terminal.process.send_signal(number)


def start_session(program, title, kind, rows, columns, cell, **options):
    """The program in a fresh folder with the title file, past its title."""
    folder = tempfile.mkdtemp()
    shutil.copy(title, os.path.join(folder, "tarvex.cde"))
    terminal = FakeTerminal(program, folder, kind, rows, columns, cell, **options)
    terminal.folder = folder
    terminal.settle()
    terminal.send(" ")  # past the title
    terminal.settle()
    return terminal


def prompt_row(terminal):
    """The lowest row that starts with the prompt, as it stands."""
    for row in range(terminal.rows - 1, -1, -1):
        if terminal.text(row).lstrip().startswith(">"):
            return terminal.text(row).lstrip()
    return None


def end_session(terminal):
    """quit, the program's exit status, and its folder removed."""
    terminal.send("quit\r")
    status = terminal.finish()
    shutil.rmtree(terminal.folder, ignore_errors=True)
    return status


def escape_during(terminal, line, after, longest=30):
    """Types `line`, Escape `after` seconds once its echo shows, and waits
    for the prompt. Returns the seconds from Escape to "Interrupted." under
    the line (None when the work ended without it), the processor seconds the
    program spent from Escape to the prompt, and the rows below the line
    then."""
    def rows_after_line():
        rows = [terminal.text(row).lstrip() for row in range(terminal.rows)]
        echoed = [at for at, text in enumerate(rows) if text == ">" + line]
        return rows[echoed[-1] + 1:] if echoed else None

    terminal.send(line + "\r")
    terminal.wait_for(lambda: rows_after_line() is not None, 10)
    deadline = time.monotonic() + after
    while time.monotonic() < deadline:
        terminal.pump(max(deadline - time.monotonic(), 0))
    used = terminal.cpu_seconds()
    terminal.send("\x1b")
    pressed = time.monotonic()
    stopped = terminal.wait_for(lambda: "Interrupted." in (rows_after_line() or [])[:1], longest)
    seconds = time.monotonic() - pressed
    terminal.wait_for(lambda: prompt_row(terminal) == ">", longest)
    used = terminal.cpu_seconds() - used
    terminal.settle(quiet=0.2)
    return (seconds if stopped else None), used, [row for row in rows_after_line() or [] if row]
