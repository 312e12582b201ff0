#!/usr/bin/env bash
# The README's examples, run as written from the repository's root (a folder
# that holds build/, examples/ and docs/ as the repository does):
# - a shell session (```sh with "$ " lines): each command runs in one shell
#   and its standard output must be the lines below it;
# - a dialogue (a block whose first line starts with ">"): the lines after
#   ">" and the colour keys shown after "?   " are typed into the stream
#   front end, and its output must be the block without the typed keys.
# Blocks of set-up commands (no "$ ") are not run.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source_root=$(cd "$(dirname "$0")/../.." && pwd)

python=$(python_with "re")
[ -n "$python" ] || skip "no Python"

root="$work/root"
mkdir -p "$root"
ln -s "$(dirname "$vga")" "$root/build"
ln -s "$source_root/examples" "$root/examples"
ln -s "$source_root/docs" "$root/docs"

"$python" - "$source_root/README.md" "$root" <<'PYTHON'
import os
import re
import subprocess
import sys

readme, root = sys.argv[1], sys.argv[2]
text = open(readme, encoding="utf-8").read()
key_prompt = re.compile(r"^(Graph color .*\?   )(\S)$")
failures = 0
ran = 0


def report(name, expected, actual):
    global failures, ran
    ran += 1
    if expected == actual:
        print(f"ok: {name}")
        return
    failures += 1
    print(f"FAIL: {name}\n--- expected\n{expected!r}\n--- actual\n{actual!r}")


def run_session(number, body):
    commands = []  # [command, expected lines]
    for line in body.splitlines():
        if line.startswith("$ "):
            commands.append([line[2:], []])
        elif commands:
            commands[-1][1].append(line)
    # One shell for the block; a NUL byte after each command separates the
    # outputs, and the command's status survives for a following `echo $?`.
    script = "".join(f"{command}\n__status=$?; printf '\\0'; (exit $__status)\n"
                     for command, _ in commands)
    result = subprocess.run(["bash", "-c", script], cwd=root, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120)
    outputs = result.stdout.decode("utf-8", "replace").split("\0")
    for index, (command, expected) in enumerate(commands):
        want = "".join(line + "\n" for line in expected)
        got = outputs[index] if index < len(outputs) else "(no output)"
        report(f"block {number}: $ {command}", want, got)


def run_dialogue(number, body):
    typed = [""]  # the title key
    expected = []
    for line in body.splitlines():
        key = key_prompt.match(line)
        if line.startswith(">"):
            typed.append(line[1:])
            expected.append(line)
        elif key:
            typed.append(key.group(2))
            expected.append(key.group(1))
        else:
            expected.append(line)
    want = "".join(line + "\n" for line in expected)
    if not typed[-1].startswith("quit"):
        want += ">"  # the prompt that meets the end of the input
    result = subprocess.run([f"{root}/build/tarvex"], cwd=root, timeout=120,
                            input="".join(line + "\n" for line in typed).encode(),
                            env=dict(os.environ, TARVEX_DISPLAY="stream"),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    got = result.stdout.decode("utf-8", "replace")
    if result.returncode != 0 or result.stderr:
        got += f"\n(status {result.returncode}, stderr {result.stderr.decode(errors='replace')!r})"
    report(f"block {number}: dialogue from {typed[1]!r}", want, got)


for number, (language, body) in enumerate(
        re.findall(r"^```(\w*)\n(.*?)^```", text, re.MULTILINE | re.DOTALL), start=1):
    if language == "sh" and re.search(r"^\$ ", body, re.MULTILINE):
        run_session(number, body)
    elif language == "" and body.startswith(">"):
        run_dialogue(number, body)
    else:
        print(f"not run: block {number}: {body.splitlines()[0] if body else ''}")

print(f"{ran} examples run")
if ran == 0:
    print("FAIL: no example found")
    failures += 1
sys.exit(1 if failures else 0)
PYTHON
status=$?
exit $status
