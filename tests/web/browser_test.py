#!/usr/bin/env python3
"""The web page in a real browser: Debian's Chromium, headless, on a loopback
server, driven through the DevTools protocol (tests/web/devtools.py).

Usage: browser_test.py PAGE_FOLDER NATIVE_TARVEX

The same lines are typed into the page and given to the native program
(its stream front end) and the screens compared: the program's picture's
graph area, turned into print colours, equals the native program's PNG
capture pixel for pixel, after a plot with `over` and after `cfit`; so does
the screen as the browser shows it, sampled at each pixel's centre, at the
window sizes of a desktop, a laptop, a small window and a phone both ways,
where it fills at least 90 % of the width or height; the page's own capture,
downloaded, decodes to the same picture (PNG: at most 1.5 times the native
file's size; PCX and SVG: the same bytes; CSV: the same values). Also: the
title; captures outside the folder refused; a picked and a dropped data file
for cfit; the page answering keys while a long sum computes, and Ctrl-C and
Escape stopping it; the history kept over a reload; the printer's listing as
a download; a paste; the live region and the dialogue copied; Escape then
Tab leaving the program; ?run= lines, which write nothing (the history
included) and say how much of a long link ran; typing with touch emulation
(a tap, the soft keyboard's text, the row of keys); the page against the
native program on long sums and a heavy plot (the ratios are printed); the
large files sent gzip-compressed, the manifest and icons; the page's
accessibility (axe-core when given, else the test's own checks); offline
after one visit; quit, and a reload after a link that quit; the page opened
as a file; no request leaving the loopback server; the paging keys looking
back through the dialogue; keys typed ahead of the pager left for the
prompt; the progress line of a long sum; F8 playing the graph's sound. Prints one line per check
and "N passed, N failed"; exits 1 when a check failed.

AXE_CORE_JS names axe-core's axe.min.js (.ci/run installs it from npm).
"""
import base64
import io
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import wave

sys.path.insert(0, str(pathlib.Path(__file__).parent))
sys.path.insert(0, str(pathlib.Path(__file__).parents[2] / "tools"))
from devtools import Browser, BrowserError  # noqa: E402
import serve_web  # noqa: E402

from PIL import Image  # noqa: E402

PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
# The colour each screen colour is captured in (white background).
PRINT_COLOUR = {0: 15, 7: 8, 10: 2, 11: 1, 14: 6, 15: 0}
# The VGA screen's text rows 1 to 24: the graph and its labels. Capture reads
# row 25 too, the dialogue's first, which holds what the dialogue scrolled there.
GRAPH_ROWS = 24 * 16
CTRL = 2  # the DevTools protocol's modifier bits for Ctrl and Shift
SHIFT = 8
ECHO_LIMIT = 0.100  # seconds for a key typed during a computation to show

FIRST_PLOT = ["a = 2", "plot x;a*sin(x);-10,10", "over x;cos(x)", "y"]
FIT = ["cfit examples/weighted.dat"]


# The window sizes the screen is checked at: CSS width, height, device pixel
# ratio, mobile (a desktop; a 1366 x 768 laptop at 1.5, whose 910 2/3 CSS
# pixels the emulation takes as 910; a small window; a phone upright and on
# its side).
VIEWPORTS = [(1920, 1080, 1, False), (910, 512, 1.5, False), (800, 600, 1, False),
             (390, 844, 3, True), (844, 390, 3, True)]
# The benchmarks of the page against the native program, and how many times
# each is timed (the best time counts: the machine is shared); the native
# program runs the short plot ten times over in each timing.
SPEED_LINES = [("s=[k=1,100000000,,1/k^2]", 3, 1), ("s=[k=1,100000000,,sin(k)/k]", 3, 1),
               ("plot x;[k=1,1000,,sin(k*x)/k];-10,10", 10, 10)]


def serve(folder, port=0):
    """The page's folder served as tools/web.sh --serve serves it."""
    server = serve_web.server(folder, port, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def palette_index(rgb):
    return {colour: number for number, colour in enumerate(PALETTE)}.get(tuple(rgb[:3]))


def native_capture(program, lines, work, name="native.png"):
    """The native program's capture `name` after `lines` (its stream front
    end), and its dialogue."""
    folder = pathlib.Path(tempfile.mkdtemp(dir=work))
    shutil.copy(pathlib.Path(program).parent / "tarvex.cde", folder)
    shutil.copytree(pathlib.Path(__file__).parents[2] / "examples", folder / "examples")
    script = "\n".join(["", *lines, f"capture {name}", "quit"]) + "\n"
    result = subprocess.run([program], input=script.encode("latin-1"), cwd=folder,
                            env={**os.environ, "TARVEX_DISPLAY": "stream"},
                            capture_output=True, timeout=120)
    return folder / name, result.stdout.decode("latin-1")


def colour_numbers(rgba, width, height):
    """The canvas's pixels as colour numbers; None where a pixel is no colour
    of the palette."""
    index = {colour: number for number, colour in enumerate(PALETTE)}
    numbers = []
    for i in range(width * height):
        pixel = tuple(rgba[4 * i:4 * i + 3])
        numbers.append(index.get(pixel))
    return numbers


def print_colours_of_image(path):
    """The colour numbers of a capture: its palette indices."""
    image = Image.open(path)
    return image.size, list(image.getdata())


def same_table(page, native):
    """None when two CSV captures agree: the same text but where a value of
    the page lies within one unit in the last place of the native one. The
    page's math library (musl) rounds a few results of sin and the like the
    other way from the native one's (glibc); the table's 17 digits show it."""
    page_lines, native_lines = page.decode().splitlines(), native.decode().splitlines()
    if len(page_lines) != len(native_lines):
        return f"{len(page_lines)} lines, the native one {len(native_lines)}"
    apart = 0
    for page_line, native_line in zip(page_lines, native_lines):
        if page_line == native_line:
            continue
        page_fields, native_fields = page_line.split(","), native_line.split(",")
        if len(page_fields) != len(native_fields):
            return f"{page_line!r} against {native_line!r}"
        for a, b in zip(page_fields, native_fields):
            if a == b:
                continue
            try:
                x, y = float(a), float(b)
            except ValueError:
                return f"{page_line!r} against {native_line!r}"
            if abs(x - y) > math.ulp(max(abs(x), abs(y))):
                return f"{a} against {b}: more than one unit in the last place"
            apart += 1
    print(f"  {apart} of the table's values one unit in the last place from the native ones")
    return None


class PageTest:
    def __init__(self, folder, native_program):
        self.work = tempfile.mkdtemp(prefix="tarvex-web-test-")
        self.downloads = pathlib.Path(self.work) / "downloads"
        self.downloads.mkdir()
        self.native_program = native_program
        self.folder = folder
        self.server = serve(folder)
        self.origin = f"http://127.0.0.1:{self.server.server_port}"
        self.browser = Browser()
        self.requests = []
        self.passed = self.failed = 0

    def close(self):
        self.browser.close()
        self.server.shutdown()
        shutil.rmtree(self.work, ignore_errors=True)

    def check(self, name, function):
        try:
            problem = function()
        except (BrowserError, AssertionError, OSError, subprocess.SubprocessError) as error:
            problem = f"{type(error).__name__}: {error}"
            traceback.print_exc(file=sys.stdout)
        if problem:
            self.failed += 1
            print(f"FAIL: {name}: {problem}")
        else:
            self.passed += 1
            print(f"ok: {name}")

    # --- the page

    def open_page(self, query=""):
        b = self.browser
        b.command("Page.enable")
        b.command("Runtime.enable")
        b.command("Network.enable")
        b.command("Browser.setDownloadBehavior", session=None, behavior="allow",
                  downloadPath=str(self.downloads), eventsEnabled=True)
        b.events.clear()
        b.command("Page.navigate", url=f"{self.origin}/index.html{query}")
        b.wait_until("document.getElementById('screen-text').textContent.length > 0", 60,
                     "the title")
        self.note_requests()

    def note_requests(self):
        for event in list(self.browser.events):
            if event["method"] == "Network.requestWillBeSent":
                self.requests.append(event["params"]["request"]["url"])
                self.browser.events.remove(event)

    def screen_text(self):
        return self.browser.evaluate("document.getElementById('screen-text').textContent")

    def wait_for_text(self, text, timeout=60):
        self.browser.wait_until(
            f"document.getElementById('screen-text').textContent.includes({text!r})", timeout,
            f"{text!r} on the screen")

    def wait_for_prompt(self, timeout=60):
        """Until the program waits for a command line again (a prompt on the
        last line of the dialogue, with nothing typed after it)."""
        self.browser.wait_until(
            "(() => { const rows = document.getElementById('screen-text').textContent"
            ".split('\\n').filter(r => r.length > 0); return rows[rows.length - 1] === '>'; })()",
            timeout, "the prompt")

    def type_line(self, line):
        self.browser.type_text(line)
        self.browser.enter()

    def run_lines(self, lines):
        for line in lines:
            if line == "y":  # the answer to over's colour question: a key
                self.wait_for_text("Graph color")
                self.browser.type_text(line)
            else:
                self.wait_for_prompt()
                self.type_line(line)
        self.wait_for_prompt()

    def canvas(self):
        """The program's picture (the canvas shows it enlarged): its size and
        pixels."""
        value = self.browser.evaluate(
            "(() => { const c = document.getElementById('picture');"
            " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            " let s = ''; for (let i = 0; i < d.length; i += 8192)"
            " s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            " return [c.width, c.height, btoa(s)]; })()")
        return value[0], value[1], base64.b64decode(value[2])

    def wait_for_download(self, name, timeout=30):
        """The path of the download `name` once it is complete."""
        began = self.browser.wait_for_event(
            "Browser.downloadWillBegin", timeout=timeout,
            matches=lambda p: p.get("suggestedFilename") == name)
        self.browser.wait_for_event(
            "Browser.downloadProgress", timeout=timeout,
            matches=lambda p: p.get("guid") == began["guid"] and p.get("state") == "completed")
        return self.downloads / name

    # --- the checks

    def check_title(self):
        self.open_page()
        text = self.screen_text()
        width, height, _ = self.canvas()
        if "\u2554" not in text or (width, height) != (640, 400):
            return f"no title box in text mode: {width} x {height}, {text[:80]!r}"
        self.browser.enter()  # past the title
        self.wait_for_prompt()
        return None

    def compare_with_native(self, lines):
        """The canvas's graph area in print colours against the native
        capture after the same lines; None when they are the same."""
        native_png, _ = native_capture(self.native_program, lines, self.work)
        size, native = print_colours_of_image(native_png)
        width, height, rgba = self.canvas()
        if (width, height) != (640, 480) or size != (640, 480):
            return f"sizes: canvas {width} x {height}, capture {size}"
        numbers = colour_numbers(rgba, width, height)
        if None in numbers:
            return "a canvas pixel is no colour of the palette"
        differing = [i for i in range(GRAPH_ROWS * 640)
                     if PRINT_COLOUR.get(numbers[i], numbers[i]) != native[i]]
        below = [i for i in range(GRAPH_ROWS * 640 + 16 * 640, 480 * 640) if native[i] != 15]
        if differing or below:
            first = differing[0] if differing else below[0]
            return (f"{len(differing)} pixels differ from the native capture (first at "
                    f"x {first % 640}, y {first // 640}); {len(below)} not white below")
        return None

    def check_first_plot(self):
        self.run_lines(FIRST_PLOT)
        text = self.screen_text()
        if "Graph of cos(x)." not in text:
            return f"no 'Graph of cos(x).': {text[-300:]!r}"
        return self.compare_with_native(FIRST_PLOT)

    def check_capture_download(self):
        self.type_line("capture g.png")
        path = self.wait_for_download("g.png")
        self.wait_for_prompt()
        native_png, _ = native_capture(self.native_program, FIRST_PLOT, self.work)
        page_image = Image.open(path)
        native_image = Image.open(native_png)
        if page_image.format != "PNG" or page_image.mode != "P":
            return f"not an indexed PNG: {page_image.format} {page_image.mode}"
        if page_image.convert("RGB").tobytes() != native_image.convert("RGB").tobytes():
            return "the downloaded picture differs from the native capture"
        page_size, native_size = path.stat().st_size, native_png.stat().st_size
        print(f"  PNG capture: {page_size} bytes, the native one {native_size}")
        if page_size * 2 > native_size * 3:
            return f"the PNG is {page_size} bytes, more than 1.5 times the native {native_size}"
        # PCX has one encoding: the same bytes as the native program's after
        # the same lines (capture reads the dialogue's first row too)
        self.type_line("capture g.pcx")
        page_pcx = self.wait_for_download("g.pcx").read_bytes()
        self.wait_for_prompt()
        native_pcx, _ = native_capture(self.native_program, FIRST_PLOT + ["capture g.png"],
                                       self.work, "g.pcx")
        if page_pcx != native_pcx.read_bytes():
            return "the downloaded PCX differs from the native capture's bytes"
        # the drawing: the same bytes; the table: the same values (see
        # same_table); no PDF without cairo
        before = FIRST_PLOT + ["capture g.png", "capture g.pcx"]
        for name in ("g.svg", "g.csv"):
            self.type_line(f"capture {name}")
            page_file = self.wait_for_download(name).read_bytes()
            self.wait_for_prompt()
            native_file, _ = native_capture(self.native_program, before, self.work, name)
            problem = (same_table(page_file, native_file.read_bytes()) if name.endswith(".csv")
                       else None if page_file == native_file.read_bytes()
                       else "not the same bytes")
            if problem:
                return f"the downloaded {name} differs from the native capture: {problem}"
            before = before + [f"capture {name}"]
        self.type_line("capture g.pdf")
        self.wait_for_text("built without PDF captures")
        self.wait_for_prompt()
        return None

    def check_fit(self):
        self.run_lines(FIT)
        problem = self.compare_with_native(FIRST_PLOT + FIT)
        if problem:
            return problem
        _, dialogue = native_capture(self.native_program, FIT, self.work)
        # The fit's last dialogue lines, as the native program wrote them.
        answer = [line for line in dialogue.split("\n>cfit")[-1].split("\n>")[0].splitlines()[1:]
                  if line.strip()][-3:]
        text = self.screen_text()
        missing = [line for line in answer if line.rstrip() not in text]
        return f"native lines missing on the page: {missing}" if missing else None

    def check_picked_file(self):
        source = pathlib.Path(__file__).parents[2] / "examples" / "unweighted.dat"
        picked = pathlib.Path(self.work) / "my points.dat"
        shutil.copy(source, picked)
        b = self.browser
        document = b.command("DOM.getDocument")
        node = b.command("DOM.querySelector", nodeId=document["root"]["nodeId"],
                         selector="#pick")
        b.command("DOM.setFileInputFiles", files=[str(picked)], nodeId=node["nodeId"])
        b.wait_until("document.getElementById('status').textContent.includes('my_points.dat')",
                     20, "the picked file's notice")
        # a file dropped on the page joins the folder the same way
        dropped = pathlib.Path(self.work) / "dropped.dat"
        shutil.copy(source, dropped)
        drag = {"items": [], "files": [str(dropped)], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            b.command("Input.dispatchDragEvent", type=kind, x=300, y=200, data=drag)
        b.wait_until("document.getElementById('status').textContent.includes('dropped.dat')",
                     20, "the dropped file's notice")
        if b.evaluate("FS.readFile('/tarvex/dropped.dat').length") != source.stat().st_size:
            return "the dropped file is not whole in the program's folder"
        self.type_line("cfit my_points.dat")
        self.wait_for_prompt()
        text = self.screen_text()
        if "Error" in text.split(">cfit my_points.dat")[-1]:
            return f"cfit failed on the picked file: {text[-300:]!r}"
        return self.compare_with_native(["cfit examples/unweighted.dat"])

    def check_long_sum(self):
        b = self.browser
        self.type_line("store b=[j=1,1000,,1/j]")
        self.wait_for_prompt()
        # When each key event reaches the page's thread, measured in the page
        # from the event's own time stamp: the page's echo runs in that turn.
        b.evaluate("window.keyDelays = []; window.addEventListener('keydown', (e) =>"
                   " window.keyDelays.push(performance.now() - e.timeStamp), true); true")
        self.type_line("s = [k=1,10000000,,#1]")
        b.wait_until("document.getElementById('status').textContent.includes('Working')", 30,
                     "the page to say it works")
        b.evaluate("window.keyDelays = []; true")
        for key in "xyz":
            b.key(key, text=key)
            b.wait_until(f"document.getElementById('typed-ahead').textContent.includes('{key}')",
                         5, f"{key!r} shown")
        delays = b.evaluate("window.keyDelays")
        still_working = b.evaluate(
            "document.getElementById('status').textContent.includes('Working')")
        started = time.monotonic()
        b.key("c", code="KeyC", modifiers=CTRL, windows_code=67)
        self.wait_for_text("Interrupted.", 10)
        stopped = time.monotonic() - started
        # The keys typed meanwhile wait for the next line, as in the window.
        b.wait_until("document.getElementById('screen-text').textContent.includes('>xyz')", 10,
                     "the keys typed meanwhile on the next line")
        b.key("u", code="KeyU", modifiers=CTRL, windows_code=85)
        self.wait_for_prompt()
        # Escape stops it as well
        self.type_line("s = [k=1,10000000,,#1]")
        b.wait_until("document.getElementById('status').textContent.includes('Working')", 30,
                     "the page to say it works")
        b.key("Escape", code="Escape", windows_code=27)
        b.wait_until("document.getElementById('screen-text').textContent"
                     ".split('Interrupted.').length === 3", 10, "a second 'Interrupted.'")
        self.wait_for_prompt()
        print(f"  keys reached the page during the sum after {', '.join(f'{d:.0f}' for d in delays)}"
              f" ms; Ctrl-C stopped it in {stopped * 1000:.0f} ms")
        if not still_working:
            return "the sum ended before the keys were typed: no computation to interrupt"
        if len(delays) != 3 or max(delays) > ECHO_LIMIT * 1000:
            return f"keys typed during the sum waited {delays} ms"
        return None

    def check_print_download(self):
        self.type_line("print")
        path = self.wait_for_download("tarvex.prn")
        self.wait_for_prompt()
        listing = path.read_bytes().decode("latin-1")
        # the function stored before the long sum is listed
        return None if "1/j" in listing else f"no stored function listed: {listing[:300]!r}"

    def check_history_kept(self):
        self.open_page()
        self.browser.enter()
        self.wait_for_prompt()
        # the newest lines first: the paste's, then print
        for expected in (">c = b*7", ">b = 3", ">print"):
            self.browser.key("ArrowUp", code="ArrowUp", windows_code=38)
            self.wait_for_text(expected)
        self.browser.key("u", code="KeyU", modifiers=CTRL, windows_code=85)
        self.wait_for_prompt()
        return None

    def check_paste(self):
        self.browser.evaluate(
            "(() => { const data = new DataTransfer(); data.setData('text/plain', 'b = 3\\r\\nc = b*7\\n');"
            " document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data,"
            " bubbles: true, cancelable: true})); })()")
        self.wait_for_text("= 21")
        self.wait_for_prompt()
        return None

    def check_run_query(self):
        self.open_page("?run=plot%20x;sin(x);-10,10&run=q%20=%205&run=capture%20r.png")
        # the graph's labels stay above the dialogue, which scrolls
        self.wait_for_text("Unable to create the file r.png")
        self.wait_for_prompt()
        text = self.screen_text()
        if "-10." not in text or "  = 5" not in text:
            return f"the lines did not all run: {text[-400:]!r}"
        # a link's lines write no file: nothing listed, nothing downloaded
        self.browser.evaluate("new Promise(r => setTimeout(r, 500))")
        if self.browser.evaluate("FS.analyzePath('/tarvex/r.png').exists"):
            return "the link's capture wrote r.png"
        listed = self.browser.evaluate("document.getElementById('files').textContent")
        started = [e for e in self.browser.events if e["method"] == "Browser.downloadWillBegin"]
        if listed or started:
            return f"the link's lines listed {listed!r}, downloads {started}"
        return None

    def check_link_writes_nothing(self):
        """The link that once wrote its capture over the history."""
        b = self.browser
        before = b.evaluate("localStorage.getItem('tarvex-history')")
        file_before = b.evaluate("Array.from(FS.readFile('/state/tarvex/history')).join()")
        self.open_page("?run=plot%20x;x;-1,1&run=capture%20/state/tarvex/history")
        self.wait_for_text("Unable to create the file /state/tarvex/history")
        self.wait_for_prompt()
        after = b.evaluate("localStorage.getItem('tarvex-history')")
        file_after = b.evaluate("Array.from(FS.readFile('/state/tarvex/history')).join()")
        if (before, file_before) != (after, file_after):
            return f"the history changed: {before!r} became {after!r}"
        if b.evaluate("document.getElementById('files').textContent"):
            return "the link's lines listed a file"
        # a link too long for the program's keys runs its first whole lines
        lines = ["a=1"] * 5000  # 20,000 keys
        self.open_page("?" + "&".join("run=" + line for line in lines))
        b.wait_until("document.getElementById('status').textContent.includes('of its 5000 lines')",
                     30, "word of the lines that ran")
        note = b.evaluate("document.getElementById('status').textContent")
        ran = int(note.split("the first ")[1].split(" ")[0])
        if ran != (16384 - 1) // 4:
            return f"the note of the long link: {note!r}"
        self.wait_for_prompt(120)
        return None

    def check_capture_outside_refused(self):
        """Captures reach only the program's folder: the history lives outside it."""
        for name in ("../x.png", "/x.png", "/state/tarvex/history"):
            self.type_line(f"capture {name}")
            self.wait_for_text(f"Unable to create the file {name}")
            self.wait_for_prompt()
        written = self.browser.evaluate(
            "['/x.png', '/tarvex/../x.png'].filter(p => FS.analyzePath(p).exists)")
        return f"written outside the folder: {written}" if written else None

    def check_quit(self):
        self.type_line("quit")
        self.browser.wait_until("document.body.dataset.ended === 'true'", 20, "the end")
        status = self.browser.evaluate("document.getElementById('status').textContent")
        return None if "Reload the page" in status else f"no word of the end: {status!r}"

    def set_viewport(self, width, height, ratio, mobile):
        b = self.browser
        b.command("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=mobile)
        b.wait_until(f"window.innerWidth === {width}", 10)
        # the resize event comes with the next frame
        b.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")

    def check_screen_sizes(self):
        """At each window size the screen fills 90 % of the width or height,
        4:3, and every graph pixel as shown (the screenshot sampled at the
        pixel's centre) has the native capture's colour."""
        b = self.browser
        native_png, _ = native_capture(self.native_program, FIRST_PLOT, self.work)
        _, native = print_colours_of_image(native_png)
        problems = []
        try:
            for width, height, ratio, mobile in VIEWPORTS:
                self.set_viewport(width, height, ratio, mobile)
                x, y, w, h = b.evaluate(
                    "(() => { const r = document.getElementById('screen')"
                    ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
                filled = max(w / width, h / height)
                print(f"  {width} x {height} at {ratio}: screen {w:.0f} x {h:.0f} CSS pixels, "
                      f"{filled:.0%} of the {'width' if w / width >= h / height else 'height'}")
                if abs(w * 3 - h * 4) > 1 or filled < 0.9:
                    problems.append(f"{width} x {height}: {w:.1f} x {h:.1f}")
                    continue
                shot = b.command("Page.captureScreenshot", format="png")["data"]
                image = Image.open(io.BytesIO(base64.b64decode(shot))).convert("RGB")
                scale = image.size[0] / width  # device pixels per CSS pixel
                differing = 0
                for py in range(GRAPH_ROWS):
                    sy = int((y + (py + 0.5) * h / 480) * scale)
                    for px in range(640):
                        sx = int((x + (px + 0.5) * w / 640) * scale)
                        number = palette_index(image.getpixel((sx, sy)))
                        if PRINT_COLOUR.get(number, number) != native[py * 640 + px]:
                            differing += 1
                if differing:
                    problems.append(f"{width} x {height}: {differing} pixels differ")
        finally:
            b.command("Emulation.clearDeviceMetricsOverride")
        return "; ".join(problems) or None

    def check_live_region_and_copy(self):
        b = self.browser
        self.type_line("a = 2")
        self.wait_for_prompt()
        said = b.evaluate("document.getElementById('said').textContent")
        if "  = 2" not in said or ">" in said.replace(">a = 2", ""):
            return f"the live region holds {said!r}"
        b.command("Browser.grantPermissions", session=None, origin=self.origin,
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.click("#copy-dialogue")
        b.wait_until("document.getElementById('status').textContent.includes('clipboard')", 10,
                     "word of the copy")
        copied = b.evaluate("navigator.clipboard.readText()")
        if ">a = 2\n  = 2\n" not in copied:
            return f"the clipboard holds {copied[-200:]!r}"
        b.evaluate("document.getElementById('typing').focus(); true")
        return None

    def click(self, selector):
        """A click of the mouse on the middle of `selector`."""
        x, y = self.browser.evaluate(
            f"(() => {{ const r = document.querySelector({selector!r}).getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.command("Input.dispatchMouseEvent", type=kind, x=x, y=y,
                                 button="left", clickCount=1)

    def tap(self, selector):
        x, y = self.browser.evaluate(
            f"(() => {{ const r = document.querySelector({selector!r}).getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        self.browser.command("Input.dispatchTouchEvent", type="touchStart",
                             touchPoints=[{"x": x, "y": y}])
        self.browser.command("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def check_focus_leaves(self):
        """Escape then Tab moves the focus to the page's next control; Tab
        alone stays the program's."""
        b = self.browser
        b.evaluate("document.getElementById('typing').focus(); true")
        b.key("Tab", code="Tab", windows_code=9)
        if b.evaluate("document.activeElement.id") != "typing":
            return "Tab alone left the program"
        b.key("u", code="KeyU", modifiers=CTRL, windows_code=85)
        b.key("Escape", code="Escape", windows_code=27)
        b.key("Tab", code="Tab", windows_code=9)
        now = b.evaluate("[document.activeElement.tagName, document.activeElement.id]")
        if now[1] == "typing" or now[0] not in ("BUTTON", "A", "INPUT", "SUMMARY"):
            return f"the focus went to {now}"
        self.click("#typing")
        if b.evaluate("document.activeElement.id") != "typing":
            return "a click on the screen did not bring the focus back"
        self.wait_for_prompt()
        return None

    def check_touch(self):
        """A phone: a tap on the screen focuses the text field, the soft
        keyboard's committed text and the on-screen Enter run a line, the
        on-screen Tab completes."""
        b = self.browser
        b.command("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.set_viewport(390, 844, 3, True)
        try:
            self.open_page()
            if b.evaluate("document.getElementById('touch-keys').hidden"):
                return "no row of keys on a touch screen"
            b.evaluate("document.activeElement.blur(); true")
            self.tap("#screen")
            if b.evaluate("document.activeElement.id") != "typing":
                return "a tap on the screen did not focus the text field"
            self.tap("#touch-keys [data-key=Enter]")  # past the title
            self.wait_for_prompt()
            b.command("Input.insertText", text="a = 1+1")
            self.tap("#touch-keys [data-key=Enter]")
            self.wait_for_text("  = 2")
            self.wait_for_prompt()
            b.command("Input.insertText", text="plo")
            self.tap("#touch-keys [data-key=Tab]")
            self.wait_for_text(">plot")
            self.tap("#touch-keys [data-key=c]")  # Ctrl-C clears the line
            self.wait_for_prompt()
            scrolled = b.evaluate("[window.scrollX, window.scrollY]")
            if scrolled != [0, 0]:
                return f"the page scrolled to {scrolled}"
        finally:
            b.command("Emulation.setTouchEmulationEnabled", enabled=False)
            b.command("Emulation.clearDeviceMetricsOverride")
        return None

    def look_back(self, step_back, step_forward):
        """After ten short lines, two steps back look a windowful back each,
        one forward comes a windowful forward, and Escape gives the screen
        back as it was: text and picture. The steps are callables."""
        b = self.browser
        self.run_lines(["plot x;sin(x);-10,10"] + [f"u = {n}" for n in range(101, 111)])
        before, picture = self.screen_text(), self.canvas()
        if ">u = 107" in before:
            return "the line looked back for is on the screen already"
        step_back(0)
        self.wait_for_text(">u = 107", 10)
        step_back(1)
        self.wait_for_text(">u = 105", 10)
        step_forward()
        b.wait_until("!document.getElementById('screen-text').textContent.includes('>u = 105')",
                     10, "a windowful forward")
        b.key("Escape", code="Escape", windows_code=27)
        b.wait_until(f"document.getElementById('screen-text').textContent === {before!r}", 10,
                     "the screen as before")
        return None if self.canvas() == picture else "the picture differs after the look back"

    def check_scroll_back(self):
        """Shift-PageUp and PageUp look back through the dialogue a windowful
        at a time, PageDown comes forward, and Escape gives the screen back
        as it was."""
        b = self.browser
        return self.look_back(
            lambda step: b.key("PageUp", code="PageUp", modifiers=SHIFT if step == 0 else 0,
                               windows_code=33),
            lambda: b.key("PageDown", code="PageDown", modifiers=SHIFT, windows_code=34))

    def check_typed_ahead_pager(self):
        """Keys typed ahead of help's pages are the next command's; with none
        waiting, the pages wait for a key."""
        b = self.browser
        b.evaluate(
            "(() => { const data = new DataTransfer();"
            " data.setData('text/plain', 'help\\na = 6*7\\n');"
            " document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data,"
            " bubbles: true, cancelable: true})); })()")
        self.wait_for_text(">a = 6*7\n  = 42\n", 20)
        self.wait_for_prompt()
        self.type_line("help")
        # help's commands fill one page over the screen: its last page waits
        # for a key that closes it
        self.wait_for_text("-- end: type the next command --", 20)
        b.key("Escape", code="Escape", windows_code=27)
        self.wait_for_prompt()
        return None

    def check_progress(self):
        """A long sum shows its progress line within a second, Escape stops
        it, and the dialogue afterwards holds no trace of the line; a sum that
        ends by itself leaves its answer as the native program writes it."""
        b = self.browser
        progress = r"/Summing: \d+ % \u2500 Escape stops/"
        rows = ("document.getElementById('screen-text').textContent.split('\\n')"
                ".filter(r => r.length > 0)")
        self.wait_for_prompt()
        self.type_line("s=[k=1,300000000,,sin(k)/k]")
        started = time.monotonic()
        b.wait_until(f"{progress}.test(document.getElementById('screen-text').textContent)", 5,
                     "the progress line")
        shown = time.monotonic() - started
        print(f"  the progress line showed {shown * 1000:.0f} ms after Enter")
        b.key("Escape", code="Escape", windows_code=27)
        self.wait_for_prompt(10)
        last = b.evaluate(f"{rows}.slice(-3)")
        if last != [">s=[k=1,300000000,,sin(k)/k]", "Interrupted.", ">"]:
            return f"the dialogue after Escape ends {last}"
        line = "s=[k=1,30000000,,sin(k)/k]"
        _, dialogue = native_capture(self.native_program, [line], self.work)
        value = [row for row in dialogue.splitlines() if row.startswith("  = ")][-1].rstrip()
        self.type_line(line)
        b.wait_until(f"{progress}.test(document.getElementById('screen-text').textContent)", 5,
                     "the progress line of the shorter sum")
        self.wait_for_prompt(60)
        last = b.evaluate(f"{rows}.slice(-3)")
        if last != [">" + line, value, ">"]:
            return f"the dialogue after the sum ends {last}, the native answer is {value!r}"
        return f"the progress line took {shown:.2f} s" if shown > 1 else None

    def check_sound(self):
        """F8 plays the graph's sound: a buffer of the samples that capture
        NAME.wav writes (two seconds a curve), started from the key."""
        b = self.browser
        self.run_lines(FIRST_PLOT)
        b.key("F8", code="F8", windows_code=119)
        b.wait_until("Module.tarvexPage.handedOver.sounds.length === 1", 10, "a sound started")
        sound = b.evaluate("Module.tarvexPage.handedOver.sounds[0]")
        native_wav, _ = native_capture(self.native_program, FIRST_PLOT, self.work, "g.wav")
        with wave.open(str(native_wav)) as native:
            frames, channels, rate = (native.getnframes(), native.getnchannels(),
                                      native.getframerate())
            data = native.readframes(frames)
        samples = [int.from_bytes(data[i:i + 2], "little", signed=True)
                   for i in range(0, len(data), 2)]
        level = sum(abs(sample) for sample in samples) / len(samples)
        print(f"  the sound: {sound['frames']} frames, mean size {sound['level']:.2f} "
              f"(native {level:.2f}), audio {sound['state']}")
        if (sound["frames"], sound["channels"], sound["rate"]) != (frames, channels, rate):
            return f"a buffer of {sound}, the native file {frames} frames, {channels}, {rate}"
        if frames != 2 * 2 * 44100 or abs(sound["level"] - level) > 1e-3 * level:
            return f"the samples' mean size {sound['level']} against the native {level}"
        if sound["state"] != "running":
            return f"the page's audio is {sound['state']}"
        self.wait_for_prompt()
        return None

    def page_seconds(self, line, timeout=300):
        """How long the page takes for `line`, measured in the page: from the
        Enter key's event to the program's next wait for a key."""
        b = self.browser
        self.wait_for_prompt()
        b.type_text(line)
        b.evaluate(
            "window.lineStarted = null; window.lineEnded = null;"
            " document.addEventListener('keydown', (e) => { window.lineStarted = e.timeStamp; },"
            " {capture: true, once: true});"
            " if (!window.waitsNoted) { window.waitsNoted = true;"
            " const arrives = Module.tarvexPage.keyArrives;"
            " Module.tarvexPage.keyArrives = function () {"
            " if (window.lineStarted !== null && window.lineEnded === null)"
            " window.lineEnded = performance.now(); return arrives.apply(this, arguments); }; }"
            " true")
        b.enter()
        b.wait_until("window.lineEnded !== null", timeout, f"the end of {line!r}")
        return b.evaluate("(window.lineEnded - window.lineStarted) / 1000")

    def native_seconds(self, lines):
        """How long the native program takes for `lines`, less its start and
        end (the best of three runs without them)."""
        def run(lines):
            started = time.monotonic()
            native_capture(self.native_program, lines, self.work)
            return time.monotonic() - started
        return max(run(lines) - min(run([]) for _ in range(3)), 0.001)

    def check_speed(self):
        """The page against the native program, side by side; the ratios are
        printed (speed targets are the benchmarks' business, not a test's)."""
        for line, times, batch in SPEED_LINES:
            page = min(self.page_seconds(line) for _ in range(times))
            native = min(self.native_seconds([line] * batch) / batch for _ in range(3))
            print(f"  speed: {line}: page {page:.3f} s, native {native:.3f} s (best of "
                  f"{times} and 3), ratio {page / native:.2f}")
            if line.startswith("s="):
                _, dialogue = native_capture(self.native_program, [line], self.work)
                value = [row for row in dialogue.splitlines() if row.startswith("  = ")][-1].strip()
                if value not in self.screen_text():
                    return f"the page's {line} is not the native {value}"
        return None

    def check_served_files(self):
        """The large files go out gzip-compressed; the manifest and its icons
        and the favicon are there; no request failed; the browser finds the
        page installable."""
        b = self.browser
        b.events.clear()
        self.open_page()
        self.browser.enter()
        self.wait_for_prompt()
        responses = {}
        for event in b.events:
            if event["method"] == "Network.responseReceived":
                response = event["params"]["response"]
                responses[response["url"].split("/")[-1]] = response
        wasm = responses.get("tarvex.wasm")
        encoding = {k.lower(): v for k, v in (wasm or {}).get("headers", {}).items()}
        if wasm is None or encoding.get("content-encoding") != "gzip":
            return f"tarvex.wasm not sent gzip-compressed: {encoding}"
        failed = [url for url, r in responses.items() if r["status"] >= 400]
        if failed:
            return f"requests that failed: {failed}"
        manifest = b.evaluate("fetch('manifest.webmanifest').then(r => r.json())")
        icons = [icon["src"] for icon in manifest["icons"]]
        icons.append(b.evaluate("document.querySelector('link[rel=icon]').getAttribute('href')"))
        missing = [i for i in icons
                   if not b.evaluate(f"fetch({i!r}).then(r => r.ok)")]
        if missing:
            return f"icons missing: {missing}"
        b.wait_until("navigator.serviceWorker.controller !== null", 30, "the worker in charge")
        errors = b.command("Page.getInstallabilityErrors")["installabilityErrors"]
        return f"the page cannot be installed: {errors}" if errors else None

    def check_accessibility(self):
        """WCAG 2.1 AA for the page around the screen: axe-core's rules when
        it is given, else the test's own: a language, a main landmark, a name
        for every control, and the text's contrast."""
        b = self.browser
        axe = os.environ.get("AXE_CORE_JS", "")
        if axe and pathlib.Path(axe).is_file():
            b.evaluate(pathlib.Path(axe).read_text() + "; true")
            result = b.evaluate(
                "axe.run(document, {runOnly: {type: 'tag', values:"
                " ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})"
                ".then(r => r.violations.map(v => v.id + ': ' +"
                " v.nodes.map(n => n.target.join(' ')).join(', ')))", timeout=60)
            print(f"  axe-core: {len(result)} violations")
            return "; ".join(result) or None
        if os.environ.get("TARVEX_REQUIRE_ALL_TESTS") == "1":
            return "AXE_CORE_JS names no axe-core"
        problems = b.evaluate("""(() => {
            const found = [];
            if (!document.documentElement.lang) found.push('no language');
            if (!document.querySelector('main')) found.push('no main landmark');
            for (const c of document.querySelectorAll('button, input, textarea, a')) {
              const name = c.getAttribute('aria-label') || c.textContent.trim() ||
                           (c.labels && c.labels[0] && c.labels[0].textContent.trim());
              if (!name) found.push('no name: ' + c.outerHTML.slice(0, 60));
            }
            const luminance = (css) => {
              const v = css.match(/[0-9.]+/g).slice(0, 3).map(Number).map(c => c / 255)
                .map(c => c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4));
              return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
            };
            for (const e of document.querySelectorAll('#panel *, dialog *')) {
              if (!e.childNodes.length || e.offsetParent === null) continue;
              let back = e;
              while (back && getComputedStyle(back).backgroundColor === 'rgba(0, 0, 0, 0)')
                back = back.parentElement;
              const fore = luminance(getComputedStyle(e).color);
              const behind = luminance(back ? getComputedStyle(back).backgroundColor : 'rgb(0,0,0)');
              const contrast = (Math.max(fore, behind) + 0.05) / (Math.min(fore, behind) + 0.05);
              if (contrast < 4.5) found.push('contrast ' + contrast.toFixed(1) + ': ' + e.tagName);
            }
            return found;
        })()""")
        return "; ".join(problems) or None

    def check_offline(self):
        """After one visit the page loads with its server gone."""
        b = self.browser
        b.evaluate("navigator.serviceWorker.ready.then(() => true)", timeout=30)
        b.wait_until("navigator.serviceWorker.controller !== null", 30, "the worker in charge")
        port = self.server.server_port
        self.server.shutdown()
        self.server.server_close()
        b.command("Network.emulateNetworkConditions", offline=True, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
        try:
            b.command("Page.reload")
            self.wait_for_text("\u2554", 60)
        finally:
            b.command("Network.emulateNetworkConditions", offline=False, latency=0,
                      downloadThroughput=-1, uploadThroughput=-1)
            self.server = serve(self.folder, port)
        self.browser.enter()
        self.wait_for_prompt()
        return None

    def check_link_quit_then_reload(self):
        """A link that quits ends the page once: a reload starts afresh."""
        b = self.browser
        b.command("Page.navigate", url=f"{self.origin}/index.html?run=quit")
        b.wait_until("document.body.dataset.ended === 'true'", 60, "the end")
        b.command("Page.reload")
        b.wait_until("document.getElementById('screen-text').textContent.includes('\u2554')", 60,
                     "the title")
        b.enter()
        self.wait_for_prompt()
        self.type_line("a = 40+2")
        self.wait_for_text("  = 42")
        return None

    def check_file_url(self):
        """Opened as a file, the page says how to serve it."""
        b = self.browser
        page = pathlib.Path(self.folder).resolve() / "index.html"
        b.command("Page.navigate", url=page.as_uri())
        b.wait_until("document.getElementById('status').textContent.includes('tools/web.sh --serve')",
                     30, "word of how to serve the page")
        return None

    def check_loopback_only(self):
        self.note_requests()
        outside = [url for url in self.requests
                   if not url.startswith((self.origin + "/", "blob:", "data:"))]
        return f"requests beyond the page's server: {outside}" if outside else None


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    test = PageTest(sys.argv[1], os.path.abspath(sys.argv[2]))
    try:
        started = time.monotonic()
        test.check("title in text mode, then the prompt", test.check_title)
        test.check("plot and over: canvas equals the native capture", test.check_first_plot)
        test.check("the screen fills 90 % of the window at every size, with the native pixels",
                   test.check_screen_sizes)
        test.check("capture as PNG, PCX, SVG, CSV: downloads of the native files",
                   test.check_capture_download)
        test.check("captures outside the program's folder refused",
                   test.check_capture_outside_refused)
        test.check("cfit on a shipped example: canvas equals the native capture",
                   test.check_fit)
        test.check("a picked and a dropped data file; cfit on one", test.check_picked_file)
        test.check("keys answered during a long sum, Ctrl-C and Escape stop it",
                   test.check_long_sum)
        test.check("print: the listing as a download", test.check_print_download)
        test.check("paste: lines run one by one", test.check_paste)
        test.check("the history kept over a reload", test.check_history_kept)
        test.check("the live region says the answer; the dialogue copied",
                   test.check_live_region_and_copy)
        test.check("Escape then Tab leaves the program", test.check_focus_leaves)
        test.check("Shift-PageUp, PageUp and PageDown look back through the dialogue",
                   test.check_scroll_back)
        test.check("keys typed ahead of the pager are the prompt's", test.check_typed_ahead_pager)
        test.check("a long sum's progress line; Escape stops it; the dialogue as without it",
                   test.check_progress)
        test.check("F8 plays the graph's sound", test.check_sound)
        test.check("?run= lines run at start, and write no file", test.check_run_query)
        test.check("a link cannot write over the history; a long link says what ran",
                   test.check_link_writes_nothing)
        test.check("touch: a tap, the soft keyboard's text, the row of keys", test.check_touch)
        test.check("the page against the native program", test.check_speed)
        test.check("gzip-compressed files, manifest, icons, no failed request",
                   test.check_served_files)
        test.check("accessibility of the page around the screen", test.check_accessibility)
        test.check("offline after one visit", test.check_offline)
        test.check("quit ends the program and the page says so", test.check_quit)
        test.check("a link that quit, then a reload: a fresh program",
                   test.check_link_quit_then_reload)
        test.check("no request beyond the loopback server", test.check_loopback_only)
        test.check("opened as a file, the page says how to serve it", test.check_file_url)
        print(f"  ({time.monotonic() - started:.1f} s)")
    finally:
        test.close()
    print(f"web: {test.passed} passed, {test.failed} failed")
    return 1 if test.failed else 0


if __name__ == "__main__":
    sys.exit(main())
