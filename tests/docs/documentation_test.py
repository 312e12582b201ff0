#!/usr/bin/env python3
"""The documents say what the program does, from the program's own sources:

- every command word of the command table (shell/command_loop.cpp) has its
  entry in the manual page's COMMANDS, and help's words (commands/help.cpp)
  stand there in bold; `help` lists every command word;
- every capture extension that capture.cpp tells apart is in bold in the
  manual page's entry of capture and in `help capture`, and by name in
  `help`'s table;
- every environment variable read with getenv (directly, or through a
  helper that passes its argument on) is in the manual page's ENVIRONMENT,
  with every value that the program knows for TARVEX_DISPLAY and
  TARVEX_PICTURE in its entry; the README names every variable, and those
  values in its row of the environment table; --help names the TARVEX_
  variables and those values;
- --help's commands are the command table's: each command word stands there
  as a word, and so does every capture extension;
- the limits kept in the sources (a line's and an expression's length, the
  terms of a sum, data points) are the numbers the README, the manual page
  and --help give;
- --help, the manual page (rendered 80 wide) and the README's prose (outside
  code blocks and tables) keep within 80 columns.

usage: documentation_test.py SOURCE_ROOT TARVEX_PROGRAM
"""
import os
import re
import subprocess
import sys

root, program = sys.argv[1], os.path.abspath(sys.argv[2])
failures = 0


def check(passed, message):
    global failures
    print(("ok: " if passed else "FAIL: ") + message)
    if not passed:
        failures += 1


def read(path):
    with open(os.path.join(root, path), encoding="utf-8") as file:
        return file.read()


def source_files():
    for folder, _, names in os.walk(os.path.join(root, "src")):
        if os.sep + "web" in folder:  # the page has no environment
            continue
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def string_literal(text, name):
    """The value of the C string `name[] = "..." "..."`."""
    match = re.search(name + r"\[\]\s*=\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+);", text)
    assert match, f"{name} not found"
    return "".join(re.findall(r"\"((?:[^\"\\]|\\.)*)\"", match.group(1)))


# --- what the program knows
command_table = string_literal(read("src/shell/command_loop.cpp"), "command_table")
command_words = re.findall(r"([a-z?]+)=", command_table)
help_source = read("src/commands/help.cpp")
help_words = re.findall(r"strncmp\(line,\s*\"(\w+)\"", help_source) + re.findall(
    r"line\[0\] == '(.)'", help_source)
extensions = sorted(set(re.findall(r"\"(\.[a-z0-9]+)\"", "".join(
    read(os.path.join("src/graph", name)) for name in os.listdir(os.path.join(root, "src/graph"))
    if name.startswith("capture") and name.endswith(".cpp")))))

variables = set()
for path in source_files():
    text = open(path, encoding="utf-8").read()
    variables.update(re.findall(r"getenv\(\"(\w+)\"\)", text))
    # a helper that reads the variable it is given: named("TERM", "linux")
    for helper, parameter in re.findall(
            r"(\w+)\(const char\* (\w+)[^)]*\)\s*\{[^}]*?getenv\(\2\)", text):
        variables.update(re.findall(helper + r"\(\"(\w+)\"", text))
front_ends = list(dict.fromkeys(re.findall(r"\{\"(\w+)\",\s*(?:&\w+|nullptr)",
                                           read("src/frontends/front_end_choice.cpp"))))
pictures = sorted(set(re.findall(r"is\(picture, \"(\w+)\"\)",
                                 read("src/frontends/terminal/terminal_answers.cpp"))))
values = {"TARVEX_DISPLAY": front_ends, "TARVEX_PICTURE": pictures}
check(len(command_words) >= 8 and help_words and len(extensions) >= 4 and len(variables) >= 10
      and len(front_ends) >= 3 and len(pictures) >= 5,
      f"found {len(command_words)} command words, help's {help_words}, extensions "
      f"{extensions}, {len(variables)} variables, front ends {front_ends}, pictures {pictures}")

# --- the manual page
manual = read("docs/tarvex.1")


def section(name):
    match = re.search(r"^\.SH " + name + r"\n(.*?)(?=^\.SH |\Z)", manual, re.M | re.S)
    return match.group(1) if match else ""


def entries(text):
    """The .TP entries of a section: {first word of the tag: the entry}."""
    found = {}
    for entry in re.split(r"^\.TP\n", text, flags=re.M)[1:]:
        tag = entry.split("\n", 1)[0]
        words = re.sub(r"^\.[A-Z]+\s+", "", tag).replace('"', " ").split()
        for word in re.split(r"[ ,]+", " ".join(words[:1])):
            found[word] = entry
        # ".BR DISPLAY ", " WAYLAND_DISPLAY": each name of the tag
        for word in re.findall(r"\b[A-Z][A-Z0-9_]{2,}\b", tag):
            found.setdefault(word, entry)
    return found


def bold(word, text):
    quoted = re.escape(word)
    return re.search(r"^\.B[IR]?\s+\"?" + quoted + r"(\s|\"|$)|\\fB" + quoted + r"\\f",
                     text, re.M) is not None


commands = section("COMMANDS")
command_entries = entries(commands)
for word in command_words:
    check(word in command_entries, f"the manual page's COMMANDS has an entry for {word}")
for word in help_words:
    check(bold(word, commands), f"the manual page's COMMANDS names {word} in bold")
capture_entry = command_entries.get("capture", "")
for extension in extensions:
    check(bold(extension, capture_entry), f"the manual page's capture names {extension}")

environment = section("ENVIRONMENT")
environment_entries = entries(environment)
for variable in sorted(variables):
    check(variable in environment_entries, f"the manual page's ENVIRONMENT has {variable}")
    check(f"`{variable}`" in read("README.md"), f"the README names {variable}")
for variable, known in values.items():
    row = next((row for row in read("README.md").splitlines()
                if row.startswith(f"| `{variable}` |")), "")
    for value in known:
        check(bold(value, environment_entries.get(variable, "")),
              f"the manual page's {variable} names {value}")
        check(f"`{value}`" in row, f"the README's row of {variable} names {value}")

# --- the program's own texts
usage = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30).stdout
helps = subprocess.run([program, "-"], input="help\nhelp capture\n", capture_output=True,
                       text=True, timeout=30, cwd=os.path.dirname(program)).stdout
command_help, capture_help = (helps.split(">help capture\n") + [""])[:2]
for word in command_words:
    check(re.search(r"\b" + re.escape(word) + r"\b", command_help) is not None,
          f"help lists {word}")
for extension in extensions:
    check(re.search(r"\b" + extension[1:] + r"\b", command_help) is not None,
          f"help's table names {extension[1:]}")
    check(extension in capture_help, f"help capture names {extension}")
for variable in sorted(v for v in variables if v.startswith("TARVEX_")):
    line = next((row for row in usage.splitlines() if variable in row), "")
    check(line != "", f"--help names {variable}")
    for value in values.get(variable, []):
        check(re.search(r"\b" + value + r"\b", line) is not None, f"--help's {variable} names {value}")
usage_commands = usage.split("Commands (", 1)[-1].split("\n\n", 1)[0]
for word in command_words:
    check(re.search(r"(^|\s)" + re.escape(word) + r"\b", usage_commands) is not None,
          f"--help's commands name {word}")
for extension in extensions:
    check(re.search(re.escape(extension) + r"\b", usage_commands) is not None,
          f"--help's commands name {extension}")
wide = [row for row in usage.splitlines() if len(row) > 80]
check(usage != "" and not wide, f"--help keeps within 80 columns {wide}")

# --- limits: the sources' numbers in the documents
limits = read("src/expr/limits.h") + read("src/expr/sequence.cpp") + read("src/stats/cfit_fit.h")


def constant(name):
    return int(re.search(name + r"\s*=\s*(\d+)", limits).group(1))


readme = read("README.md")
for name, number in [("line", constant("line_buffer_size") - 1),
                     ("expression", constant("expression_text_size") - 1),
                     ("terms", constant("max_terms")),
                     ("points", constant("point_table_size") - 1)]:
    written = f"{number:,}" if number >= 10000 else str(number)
    for document, text in [("README", readme), ("manual page", section("LIMITS")),
                           ("--help", usage)]:
        check(written in text, f"the {document} gives the {name} limit {written}")

# --- widths
rendered = subprocess.run(["groff", "-man", "-Tutf8", "-rLL=80n", "-P-cbou"],
                          input=manual, capture_output=True, text=True, timeout=30)
wide = [row for row in rendered.stdout.splitlines() if len(row) > 80]
check(rendered.returncode == 0 and rendered.stdout and not wide,
      f"the manual page keeps within 80 columns {wide}")
in_code = False
for number, row in enumerate(readme.splitlines(), 1):
    if row.startswith("```"):
        in_code = not in_code
    elif not in_code and not row.startswith("|") and len(row) > 80:
        check(False, f"README.md:{number} keeps within 80 columns ({len(row)})")

print("PASS" if failures == 0 else f"{failures} FAILURES")
sys.exit(1 if failures else 0)
