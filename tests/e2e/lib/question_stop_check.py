"""Escape stops a long question: in the terminal front end, in a pty, with
a curve of 100,000 terms on the graph (and a line crossing it), each of
describe, roots, extrema, integrate and intersect is stopped by Escape
0.3 s after it starts: the rows under its line are "Interrupted." and the
prompt, nothing of its answer; it spends less than a second of processor
time after Escape (the stop is due within 0.1 s: a question that only
stops at the end of a pass over the curve takes several); and a = 6*7
gives 42 afterwards. (How soon, exactly, bench/question_stop_bench.py
measures.)

    question_stop_check.py PROGRAM TITLE_FILE"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fake_terminal import end_session, escape_during, prompt_row, start_session  # noqa: E402

HEAVY_CURVE = "plot x;[k=1,100000,,sin(k*x)/k];-10,10"
QUESTIONS = ("describe", "roots", "extrema", "integrate", "intersect")


def heavy_graph(program, title):
    """The terminal with the heavy curve and a line over it, at the prompt."""
    terminal = start_session(program, title, "plain", 30, 80, (10, 20))
    terminal.send(HEAVY_CURVE + "\r")
    terminal.settle()
    terminal.wait_for(lambda: prompt_row(terminal) == ">", 120)
    terminal.send("over x;x/10\r")
    terminal.wait_for(lambda: "Graph color" in terminal.screen_text(), 10)
    terminal.send("y")  # yellow
    terminal.settle()
    terminal.wait_for(lambda: prompt_row(terminal) == ">", 120)
    return terminal


if __name__ == "__main__":
    program, title = sys.argv[1], sys.argv[2]
    failures = 0
    terminal = heavy_graph(program, title)
    for question in QUESTIONS:
        seconds, used, rows = escape_during(terminal, question, 0.3)
        if seconds is not None and rows == ["Interrupted.", ">"] and used < 1:
            print(f"ok: Escape stops {question}")
        else:
            failures += 1
            print(f"FAIL: Escape stops {question}: {rows!r} after {used:.2f} s of processor time")
    terminal.send("a = 6*7\r")
    answered = terminal.wait_for(lambda: "= 42" in [row.strip() for row in terminal.screen_text().split("\n")], 10)
    print(f"{'ok' if answered else 'FAIL'}: the next line is answered")
    failures += 0 if answered else 1
    end_session(terminal)
    sys.exit(1 if failures else 0)
