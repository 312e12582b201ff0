#!/usr/bin/env python3
"""The examples of the README and of `help` do what the texts say. Each runs
in a fresh program (the stream front end), in a folder that holds the
repository's examples/ and, for help's `fit data.csv` and `cfit data.txt`,
copies of example data files under those names. The README's code blocks
are run by tests/e2e/readme_e2e.sh; this test takes the rest:

README:
- the example column of the command reference runs without an error, after
  `plot x;sin(x);-10,10`;
- in the table of error messages, each line or expression shown as a cause
  gives that row's error, and each shown as the remedy runs without one;
- "`EXPRESSION` is NUMBER" gives that number, "`EXPRESSION` is `OTHER`" the
  value of OTHER (with x = 0.7), and "`EXPRESSION` gives "MESSAGE"" that
  message.

help:
- the example column of `help`'s list, after `plot x;sin(x);-10,10`, and the
  example on the first line of each topic ("SYNTAX   EXAMPLE[   or   EXAMPLE]");
- "Example: LINE[, then LINE]   gives VALUE": the value printed last;
- "After LINE[ and LINE][, COMMAND] it gives|it says: TEXT" and
  "Example: LINE   ... prints TEXT": each part of TEXT (split at runs of
  three blanks) in the output of COMMAND (the topic's command when none is
  named);
- "EXPRESSION is NUMBER", "EXPRESSION is OTHER" and "EXPRESSION gives NUMBER"
  in the prose, as in the README.

An example of keys (Tab) cannot run in the stream; the terminal's tests type it.

usage: examples_test.py SOURCE_ROOT TARVEX_PROGRAM
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

root, program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
failures = 0
graph = "plot x;sin(x);-10,10"
command_words = ("plot", "over", "zoom", "trace", "fit", "cfit", "capture", "store", "show",
                 "print", "quit", "figure", "roots", "extrema", "intersect", "integrate", "area",
                 "value", "table", "describe", "implicit", "slide", "animate", "param", "polar",
                 "overparam", "overpolar", "help")


def check(passed, message, detail=""):
    global failures
    print(("ok: " if passed else "FAIL: ") + message)
    if not passed:
        failures += 1
        if detail:
            print(detail)


folder = tempfile.mkdtemp(prefix="tarvex-examples-")
os.symlink(os.path.join(root, "examples"), os.path.join(folder, "examples"))
shutil.copy(os.path.join(root, "examples", "cubic.csv"), os.path.join(folder, "data.csv"))
shutil.copy(os.path.join(root, "examples", "weighted.dat"), os.path.join(folder, "data.txt"))
environment = {name: value for name, value in os.environ.items() if not name.startswith("TARVEX_")}
environment.update(TARVEX_DISPLAY="stream", HOME=folder)


def run(lines):
    """The dialogue of a fresh program given the lines (the title key first;
    the colour question of `over`, `overparam` and `overpolar` answered w)."""
    typed = [""]
    for line in lines:
        typed.append(line)
        if line.split(" ")[0] in ("over", "overparam", "overpolar"):
            typed.append("w")
    result = subprocess.run([program], input="".join(line + "\n" for line in typed), cwd=folder,
                            env=environment, capture_output=True, text=True, timeout=120)
    return result.stdout


def output_of(dialogue, line):
    """What the program wrote after the last echo of `line`, less the prompt
    that met the end of the input."""
    echo = ">" + line + "\n"
    if echo not in dialogue:
        return ""
    output = dialogue[dialogue.rfind(echo) + len(echo):]
    return output[:-1] if output.endswith(">") else output


def errors_in(text):
    return re.findall(r"^Error \d\d\b.*$", text, re.M)


def last_value(text):
    values = re.findall(r"^  = (\S+)", text, re.M)
    return values[-1] if values else None


def is_line(item):
    """A command line rather than an expression."""
    return re.match(r"[a-z]+ ?=|\?", item) is not None or item.split(" ")[0].split(";")[0] in \
        command_words or item == "2+2"


def runs_cleanly(example, where):
    output = output_of(run([graph, example]), example)
    errors = errors_in(output)
    check(not errors, f"{where}: {example} runs without an error", "\n".join(errors))


# --- claims in prose: "A is NUMBER", "A is B", "A gives NUMBER", "A gives "MESSAGE""
expression = r"[-a-z0-9.:^*/+()\[\],!# ]+"


def balanced(text):
    """`text` less the brackets and punctuation around it that are the prose's."""
    text = text.strip().rstrip(".,;:")
    while text.count("(") < text.count(")") and text.endswith(")"):
        text = text[:-1]
    while text.count("(") > text.count(")") and text.startswith("("):
        text = text[1:]
    return text


def check_claim(where, left, verb, right):
    left = balanced(left)
    if not re.search(r"[\d(]", left) or re.search(r"[A-Z_]", left):
        return  # a name, not an expression
    setup = ["x = 0.7"]
    output = run(setup + [f"z = {left}"])
    got = last_value(output_of(output, f"z = {left}")) or output_of(output, f"z = {left}").strip()
    if right.startswith('"'):
        want = right.strip('"')
        check(got == want, f'{where}: {left} gives "{want}"', f"got {got!r}")
        return
    right = balanced(right)
    if re.fullmatch(r"-?\d[\d.]*(e-?\d+)?", right):
        want = right
    elif verb == "is" and ("(" in right or "^" in right):
        other = run(setup + [f"z = {right}"])
        want = last_value(output_of(other, f"z = {right}"))
    else:
        return  # words, not a value
    check(got == want and want is not None, f"{where}: {left} {verb} {right}",
          f"got {got!r}, want {want!r}")


def prose_claims(text, where, quoted):
    if quoted:
        pattern = r"`(" + expression + r")`\s+(is|gives)\s+(`[^`]+`|\"[^\"]+\"|-?\d[\d.]*\d|\d)"
    else:
        pattern = r"(?<!\S)(\S+)\s+(is|gives)\s+(\S+)"
    for left, verb, right in re.findall(pattern, text):
        check_claim(where, left, verb, right.strip("`"))


# --- the README
readme = open(os.path.join(root, "README.md"), encoding="utf-8").read()
prose = re.sub(r"^```.*?^```", "", readme, flags=re.M | re.S)
prose_claims(prose, "README", quoted=True)


def table_rows(heading):
    section = readme.split(heading, 1)[1].split("\n## ", 1)[0]
    return [[cell.strip() for cell in row.strip("|").split(" | ")]
            for row in section.splitlines() if row.startswith("| ") and "---" not in row]


reference = table_rows("## Command reference")
check(len(reference) > 15, f"the README's command reference has {len(reference)} rows")
for row in reference[1:]:
    for example in re.findall(r"`([^`]+)`", row[2]):
        runs_cleanly(example, "README's command reference")

messages = table_rows("## Error messages")
check(len(messages) > 12, f"the README's table of messages has {len(messages)} rows")
for message, cause, remedy in (row[:3] for row in messages[1:]):
    number = re.match(r"Error (\d\d)", message)
    if not number:
        continue
    for item in re.findall(r"`([^`]+)`", cause):
        if number.group(1) != "00" and (not re.search(r"\d", item) or
                                        re.fullmatch(r"[a-z]+\d*", item)):
            continue  # a word of the cause (`capture`, `#n`, `log10`), not an example
        line = item if is_line(item) or number.group(1) == "00" else f"z = {item}"
        got = output_of(run([line]), line)
        check(got.startswith(f"Error {number.group(1)}") or f"\nError {number.group(1)}" in got,
              f"README: {line} gives Error {number.group(1)}", f"got {got!r}")
    for item in re.findall(r"`([^`]+)`", remedy):
        if re.search(r"\d", item):
            line = item if is_line(item) else f"z = {item}"
            errors = errors_in(output_of(run([line]), line))
            check(not errors, f"README: the remedy {line} runs without an error", "\n".join(errors))

# --- help
help_list = output_of(run(["help"]), "help")
rows = [row for row in help_list.splitlines() if row.startswith(" ")]
check(len(rows) > 15, f"help lists {len(rows)} commands")
for row in rows:
    columns = re.split(r"\s{2,}", row.strip())
    check(len(columns) == 3, f"help's row {row.strip()!r} has syntax, example and use")
    if len(columns) == 3:
        runs_cleanly(columns[1], "help's list")

topics = [word for word in command_words if word != "help"] + [
    "errors", "functions", ":p", "sums", "#", "keys", "variables"]
for topic in topics:
    text = output_of(run([f"help {topic}"]), f"help {topic}")
    check(text.strip() != "", f"help {topic} has a text")
    where = f"help {topic}"
    # the first line: "SYNTAX   EXAMPLE[   or   EXAMPLE]"
    first = re.split(r"\s{3,}", text.split("\n", 1)[0])
    if topic in command_words and len(first) > 1:
        examples = [first[-1]] + ([first[-3]] if len(first) > 3 and first[-2] == "or" else [])
        for example in examples:
            runs_cleanly(example, where)
    flat = re.sub(r"\s+", " ", text)
    for lines, value in re.findall(r"Example: (.+?) +gives (\S+)", flat):
        if "Tab" in lines.split():
            print(f"not run: {where}: {lines} (keys)")
            continue
        steps = lines.split(", then ")
        got = last_value(output_of(run(steps), steps[-1]))
        check(got == value, f"{where}: {lines} gives {value}", f"got {got!r}")
    shown = re.search(r"After (.+?)(?:, ([a-z]+ [^,]+?))? (?:it gives|gives|it says:?)\s(.*)", text,
                      re.S) or re.search(r"Example: (\S.*?) {3,}()[^\n]*prints\n(.*)", text, re.S)
    if shown:
        setup, command, expected = shown.groups()
        steps = re.split(r" and (?=[a-z]+ )", re.sub(r"\s+", " ", setup))
        if command:
            steps.append(command)
        elif topic not in setup.split()[0]:
            steps.append(topic)
        output = output_of(run(steps), steps[-1])
        parts = [part for part in re.split(r"\s{3,}(?:and\s{3,})?", expected.strip()) if part]
        for part in parts:
            check(re.sub(r"\s+", " ", part) in re.sub(r"\s+", " ", output),
                  f"{where}: after {'; '.join(steps)}: {part}", output)
    body = text.split("\n", 1)[1] if topic in command_words else text
    prose_claims(re.sub(r"Example: .*", "", body, flags=re.S), where, quoted=False)

shutil.rmtree(folder, ignore_errors=True)
print("PASS" if failures == 0 else f"{failures} FAILURES")
sys.exit(1 if failures else 0)
