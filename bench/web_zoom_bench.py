#!/usr/bin/env python3
"""How long the web page takes to zoom the heavy curve
`[k=1,1000,,sin(k*x)/k]` (aim: within two frames of a 60 Hz screen, 33 ms),
in Debian's Chromium, headless, driven through the DevTools protocol as the
browser test drives it. Each zoom is timed in the page, from the moment the
page sees the event that asks for it (the Enter key, a wheel step) to the
program's next wait for a key, when the new picture has been handed to the
canvas; printed are the best and the median of the runs, each as a ratio to
drawing the curve with `plot` and to the 33 ms aim, and apart from them the
median time the browser took to deliver the event (a wheel's waits for the
next frame).

    bench/web_zoom_bench.py [PAGE_FOLDER [NATIVE_TARVEX]] [--runs N]

PAGE_FOLDER is the page built by tools/web.sh (default build-web);
NATIVE_TARVEX the native VGA program (default build/tarvex), which the
browser test's harness wants beside the page. Python with PIL is needed
(Debian's python3-pil)."""

import argparse
import os
import statistics
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
from browser_test import PageTest  # noqa: E402

HEAVY_PLOT = "plot x;[k=1,1000,,sin(k*x)/k];-10,10"
AIM = 0.033  # seconds: two frames of a 60 Hz screen
# The zooms timed, each undone before the next run so that every run draws
# the same frame: a zoom with both ranges, one that finds the vertical
# range, zoom in about the centre.
TYPED_ZOOMS = ["zoom -5,5,-2,2", "zoom -5,5", "zoom in"]

# Notes when the next event of `kind` came and when the program next waits
# for a key after it.
TIMER = """
window.zoomStarted = null; window.zoomEnded = null;
document.addEventListener('%s', (e) => {
  window.zoomStarted = performance.now();
  window.zoomDelivered = window.zoomStarted - e.timeStamp;
}, {capture: true, once: true});
if (!window.zoomWaitsNoted) {
  window.zoomWaitsNoted = true;
  const arrives = Module.tarvexPage.keyArrives;
  Module.tarvexPage.keyArrives = function () {
    if (window.zoomStarted !== null && window.zoomEnded === null)
      window.zoomEnded = performance.now();
    return arrives.apply(this, arguments);
  };
}
true
"""


class ZoomBench(PageTest):
    def timed(self, kind, act):
        """Seconds from the next `kind` event that act() brings to the
        program's next wait, and seconds the browser took to deliver it."""
        b = self.browser
        b.evaluate(TIMER % kind)
        act()
        b.wait_until("window.zoomEnded !== null", 120, f"the end of a {kind}")
        return b.evaluate(
            "[(window.zoomEnded - window.zoomStarted) / 1000, window.zoomDelivered / 1000]")

    def typed_line(self, line):
        self.wait_for_prompt()
        self.browser.type_text(line)
        times = self.timed("keydown", self.browser.enter)
        self.wait_for_prompt()
        return times

    def wheel_step(self):
        """A wheel step in over the graph's centre, then zoom back."""
        b = self.browser
        left, top, width, height = b.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        x, y = left + 359.5 * width / 640, top + 179.5 * height / 480

        def wheel():
            b.command("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0,
                      deltaY=-100)
        times = self.timed("wheel", wheel)
        self.wait_for_prompt()
        self.typed_line("zoom back")
        return times


def report(name, runs, plot):
    """`runs`: each run's seconds and the seconds its event took to come."""
    times, delivered = [run[0] for run in runs], [run[1] for run in runs]
    best, median = min(times), statistics.median(times)
    print(f"{name:<26} best {best * 1000:7.1f} ms  median {median * 1000:7.1f} ms  "
          f"{best / plot:5.2f} x the plot  {best / AIM:5.2f} x 33 ms  "
          f"(delivered in {statistics.median(delivered) * 1000:.1f} ms)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", nargs="?", default="build-web")
    parser.add_argument("native", nargs="?", default="build/tarvex")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    bench = ZoomBench(args.page, os.path.abspath(args.native))
    try:
        bench.open_page()
        bench.browser.enter()  # past the title
        plots = [bench.typed_line(HEAVY_PLOT) for _ in range(args.runs)]
        plot = min(run[0] for run in plots)
        report("plot (the curve drawn)", plots, plot)
        for line in TYPED_ZOOMS:
            runs = []
            for _ in range(args.runs):
                runs.append(bench.typed_line(line))
                bench.typed_line("zoom back")
            report(line, runs, plot)
        report("a wheel step", [bench.wheel_step() for _ in range(args.runs)], plot)
    finally:
        bench.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
