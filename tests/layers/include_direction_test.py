#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The layers, highest first:

    shell                     the program's start and the command loop
    commands, stats           the commands and the curve fit
    analysis                  the questions about the graph (roots, describe...)
    graph                     plotting, the frame, tracing, capture
    layout                    where the program puts things on the screen
    expr                      the workspace, the compiler, the evaluator, messages
    display                   the screen, drawing, text, key and line input
    system                    the program's small helpers of the operating system

The front ends stand beside the layers, behind the display's seam:

    frontends/<name>          one front end: its own folder, the display's seam
                              headers (SEAM), frontends/shared and system only
    frontends/shared          what several front ends do alike: the seam
                              headers and system only
    frontends (the chooser)   names the front ends it chooses among; the shell
                              calls it

A file may include its own folder and the folders listed for it below. The
display never names a front end.
"""
import pathlib
import re
import sys

LOWER = {
    "shell": {"commands", "stats", "analysis", "graph", "layout", "expr", "display", "frontends",
              "system"},
    "commands": {"analysis", "graph", "layout", "expr", "display", "system"},
    "analysis": {"graph", "layout", "expr", "display", "system"},
    "stats": {"graph", "layout", "expr", "display", "system"},
    "graph": {"layout", "expr", "display", "system"},
    "layout": {"expr", "display", "system"},
    "expr": {"display", "system"},
    "display": {"system"},
    "system": set(),
    "frontends": {"display", "system"},
}

# What a front end may see of the display: the seam, the screen it shows and
# the keys it hands over, and the screen's fixed data (modes and colours,
# palette, glyphs, code page, the variant's geometry).
SEAM = {
    "display/front_end.h",
    "display/screen.h",
    "display/screen_modes.h",
    "display/typed_input.h",
    "display/interrupt.h",
    "display/code_page.h",
    "display/palette.h",
    "display/glyphs.h",
    "display/variant.h",
}

# The front ends' shared adapter code: any front end may include it.
SHARED = "frontends/shared"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """'display', 'frontends/window', ... for a path relative to src/."""
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] == "frontends" and len(parts) > 2:
        return "frontends/" + parts[1]
    return parts[0]


def allowed(including, included, header):
    if including == included:
        return True
    if including == SHARED:
        return included == "system" or header in SEAM
    if including.startswith("frontends/"):  # another front end is not a lower layer
        return included in ("system", SHARED) or header in SEAM
    if including == "frontends":  # the chooser names the front ends
        return included.startswith("frontends/") or included == "system" or header in SEAM
    return included.split("/")[0] in LOWER.get(including.split("/")[0], set())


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
            if not allowed(including, folder_of(header), header):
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
