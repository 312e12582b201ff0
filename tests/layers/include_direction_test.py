#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The layers, highest first:

    shell                     the program's start and the command loop
    commands, stats           the commands and the curve fit
    graph                     plotting, the frame, tracing, capture
    layout                    where the program puts things on the screen
    expr                      the workspace, the compiler, the evaluator, messages
    display, frontends/*      the screen, and the front ends behind its seam

A file may include its own folder and the folders listed for it below. A front
end sees only the display and its own folder; the display's seam and the
program's top (shell) may name the front end they choose.
"""
import pathlib
import re
import sys

LOWER = {
    "shell": {"commands", "stats", "graph", "layout", "expr", "display", "frontends"},
    "commands": {"graph", "layout", "expr", "display"},
    "stats": {"graph", "layout", "expr", "display"},
    "graph": {"layout", "expr", "display"},
    "layout": {"expr", "display"},
    "expr": {"display"},
    "display": {"frontends"},
    "frontends": {"display"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """'display', 'frontends/window', ... for a path relative to src/."""
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] == "frontends" and len(parts) > 2:
        return "frontends/" + parts[1]
    return parts[0]


def allowed(including, included):
    if including == included:
        return True
    layer = including.split("/")[0]
    if layer == "frontends":  # another front end is not a lower layer
        return included == "display"
    return included.split("/")[0] in LOWER.get(layer, set())


def violations(source_root):
    found = []
    sources = [p for p in sorted(source_root.rglob("*")) if p.suffix in (".h", ".cpp")]
    if not sources:
        return [f"no sources under {source_root}"]
    for path in sources:
        relative = path.relative_to(source_root).as_posix()
        including = folder_of(relative)
        if including.split("/")[0] not in LOWER:
            found.append(f"{relative}: folder '{including}' has no place among the layers")
            continue
        for header in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" not in header:
                continue  # a header beside the file
            if not allowed(including, folder_of(header)):
                found.append(f"{relative}: includes {header}, which is not below {including}")
    return found


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2]
    source_root = root / "src"
    if not source_root.is_dir():
        print(f"no src/ under {root}", file=sys.stderr)
        return 2
    found = violations(source_root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
