#!/usr/bin/env python3
"""The web page in a real browser: Debian's Chromium, headless, on a loopback
server, driven through the DevTools protocol (tests/web/devtools.py).

Usage: browser_test.py PAGE_FOLDER NATIVE_TARVEX

The same lines are typed into the page and given to the native program
(its stream front end) and the screens compared: the canvas's graph area,
turned into print colours, equals the native program's PNG capture pixel for
pixel, after a plot with `over` and after `cfit`; the page's own capture,
downloaded, decodes to the same picture (PCX and SVG: the same bytes; CSV:
the same values). Also: the title; a picked and a dropped data file for cfit;
the page answering keys while a long sum computes, and Ctrl-C and Escape
stopping it; the history kept over a reload; the printer's listing as a
download; ?run= lines, which start no download; a paste; the canvas's
whole-pixel size as the page resizes; quit; no request leaving the loopback
server. Prints one line per check and
"N passed, N failed"; exits 1 when a check failed.
"""
import base64
import functools
import http.server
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

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from devtools import Browser, BrowserError  # noqa: E402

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
CTRL = 2  # the DevTools protocol's modifier bit for Ctrl
ECHO_LIMIT = 0.100  # seconds for a key typed during a computation to show

FIRST_PLOT = ["a = 2", "plot x;a*sin(x);-10,10", "over x;cos(x)", "y"]
FIT = ["cfit examples/weighted.dat"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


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
        """The canvas's size and pixels."""
        value = self.browser.evaluate(
            "(() => { const c = document.getElementById('screen');"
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
        self.wait_for_text("Capturing graph to r.png")
        self.wait_for_prompt()
        text = self.screen_text()
        if "-10." not in text or "  = 5" not in text:
            return f"the lines did not all run: {text[-400:]!r}"
        # a link's lines list what they write but start no download
        self.browser.wait_until("document.getElementById('files').textContent.includes('r.png')",
                                10, "r.png listed")
        self.browser.evaluate("new Promise(r => setTimeout(r, 500))")
        started = [e for e in self.browser.events if e["method"] == "Browser.downloadWillBegin"]
        return f"downloads started by the link: {started}" if started else None

    def check_quit(self):
        self.type_line("quit")
        self.browser.wait_until("document.body.dataset.ended === 'true'", 20, "the end")
        status = self.browser.evaluate("document.getElementById('status').textContent")
        return None if "Reload the page" in status else f"no word of the end: {status!r}"

    def check_resize(self):
        b = self.browser
        sizes = []
        for width, height in ((1500, 1300), (700, 700), (420, 500)):
            b.command("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=1, mobile=False)
            b.wait_until(f"window.innerWidth === {width}", 10)
            # the resize event comes with the next frame
            b.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
            css = b.evaluate("(() => { const r = document.getElementById('screen')"
                             ".getBoundingClientRect(); return [r.width, r.height]; })()")
            sizes.append(css)
        b.command("Emulation.clearDeviceMetricsOverride")
        for css_width, css_height in sizes:
            if abs(css_width * 3 - css_height * 4) > 1:
                return f"not 4:3: {sizes}"
        whole = [w for w, _ in sizes if w >= 640]
        if any(w % 640 != 0 for w in whole) or not whole:
            return f"not a whole multiple of 640 where it fits: {sizes}"
        if not sizes[0][0] > sizes[1][0] or not sizes[2][0] < 640:
            return f"the canvas did not follow the page's size: {sizes}"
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
        test.check("capture as PNG, PCX, SVG, CSV: downloads of the native files",
                   test.check_capture_download)
        test.check("cfit on a shipped example: canvas equals the native capture",
                   test.check_fit)
        test.check("a picked and a dropped data file; cfit on one", test.check_picked_file)
        test.check("keys answered during a long sum, Ctrl-C and Escape stop it",
                   test.check_long_sum)
        test.check("print: the listing as a download", test.check_print_download)
        test.check("paste: lines run one by one", test.check_paste)
        test.check("the history kept over a reload", test.check_history_kept)
        test.check("?run= lines run at start, and download nothing by themselves",
                   test.check_run_query)
        test.check("the canvas keeps 4:3 and whole pixels as the page resizes",
                   test.check_resize)
        test.check("quit ends the program and the page says so", test.check_quit)
        test.check("no request beyond the loopback server", test.check_loopback_only)
        print(f"  ({time.monotonic() - started:.1f} s)")
    finally:
        test.close()
    print(f"web: {test.passed} passed, {test.failed} failed")
    return 1 if test.failed else 0


if __name__ == "__main__":
    sys.exit(main())
