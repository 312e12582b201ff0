#!/usr/bin/env python3
"""Writes data/tarvex.cde, the title picture: 80 x 25 cells of "0xCC,0xAA"
records (character code in code page 437, colour attribute), one per line.
The last cell is left out so that painting does not scroll the screen."""

import sys

ROWS, COLUMNS = 25, 80
BLUE_ON_BLUE = 0x11
FRAME = 0x1B      # light cyan on blue
LETTERS = 0x1E    # yellow on blue
SHADOW = 0x10     # black on blue
TEXT = 0x1F       # white on blue
DIM = 0x17        # grey on blue
KEY = 0x9F        # white on blue (the blink bit shows as blue in text mode)

FULL, SHADE = 0xDB, 0xB1
BOX = {"tl": 0xC9, "tr": 0xBB, "bl": 0xC8, "br": 0xBC, "h": 0xCD, "v": 0xBA}

# Five-row block letters.
GLYPHS = {
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  "],
    "A": [" ### ", "#   #", "#####", "#   #", "#   #"],
    "R": ["#### ", "#   #", "#### ", "#  # ", "#   #"],
    "V": ["#   #", "#   #", "#   #", " # # ", "  #  "],
    "E": ["#####", "#    ", "#### ", "#    ", "#####"],
    "X": ["#   #", " # # ", "  #  ", " # # ", "#   #"],
}

cells = [[(ord(" "), BLUE_ON_BLUE) for _ in range(COLUMNS)] for _ in range(ROWS)]


def put(row, column, text, attribute):
    for i, ch in enumerate(text):
        cells[row][column + i] = (ch if isinstance(ch, int) else ord(ch), attribute)


def centre(row, text, attribute):
    put(row, (COLUMNS - len(text)) // 2, text, attribute)


# Double frame round the screen.
put(0, 0, [BOX["tl"]] + [BOX["h"]] * (COLUMNS - 2) + [BOX["tr"]], FRAME)
for r in range(1, ROWS - 1):
    put(r, 0, [BOX["v"]], FRAME)
    put(r, COLUMNS - 1, [BOX["v"]], FRAME)
put(ROWS - 1, 0, [BOX["bl"]] + [BOX["h"]] * (COLUMNS - 2) + [BOX["br"]], FRAME)

# The name in block letters, each two cells wide, with a shade beneath.
word = "TARVEX"
width = len(word) * 12 - 2
left = (COLUMNS - width) // 2
for i, letter in enumerate(word):
    for r, line in enumerate(GLYPHS[letter]):
        for c, mark in enumerate(line):
            if mark == "#":
                column = left + i * 12 + c * 2
                put(3 + r, column, [FULL, FULL], LETTERS)
                if cells[4 + r][column + 1][1] != LETTERS:
                    put(4 + r, column + 1, [SHADE], SHADOW)
                if cells[4 + r][column + 2][1] != LETTERS:
                    put(4 + r, column + 2, [SHADE], SHADOW)

centre(10, list(b"Calculator  \xfa  Function plotter  \xfa  Curve fitter"), TEXT)
centre(12, [0xC4] * 60, FRAME)
lines = [
    "a = 2*sin(:p/4)          assign and evaluate an expression",
    "plot x;sin(x);-10,10     draw a curve with labelled axes",
    "over x;cos(x)            add another curve in a colour",
    "cfit data.txt            fit a polynomial to weighted points",
    "store  show  print       keep and list your functions",
    "capture graph.png        save the graph as a PNG image",
    "help   help sin   ?      list the commands, explain names",
]
for i, text in enumerate(lines):
    put(14 + i, 11, text, DIM)
centre(21, [0xC4] * 60, FRAME)
centre(22, " Press any key to continue ", KEY)


out = []
for r in range(ROWS):
    for c in range(COLUMNS):
        if r == ROWS - 1 and c == COLUMNS - 1:
            break
        ch, attribute = cells[r][c]
        if isinstance(ch, str):
            ch = ord(ch)
        out.append("0x%02x,0x%02x\n" % (ch & 0xFF, attribute))
sys.stdout.write("".join(out))
