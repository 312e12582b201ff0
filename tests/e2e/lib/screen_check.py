#!/usr/bin/python3
"""Reads back what the window and terminal front ends show, for their
end-to-end tests.

Window screenshots are turned back into the program's screen: the 4:3 picture
in the window is sampled at the centre of each screen pixel and each sample
takes the nearest of the 16 colours; text cells are read by matching them
against the glyphs the program was built with (its generated glyph source).
Terminal captures (tmux capture-pane -e) are read as cells with colours.

Subcommands (each exits 1 with a reason when its check fails):
  text SHOT GLYPHS HEIGHT CELL         print the screen's text rows
  title SHOT GLYPHS CDE                the title screen holds the file's picture
  graph SHOT HEIGHT CLIP_BOTTOM        sharp pixels; a frame and a curve across it
  same-graph SHOT HEIGHT PCX ROWS      the first ROWS pixel rows equal the capture
  close WINDOW                         asks the window to close, as its close button;
                                       prints when, in milliseconds since the epoch
  sixel-graph SHOT                     a terminal window shows the grid and the curve
                                       as pixels: unbroken lines, not character cells
  terminal-title CAPTURE CDE           the terminal shows the title's characters
  terminal-curve CAPTURE COLUMNS       a white curve across a braille graph area of
                                       at least COLUMNS columns
"""
import ctypes
import re
import sys
import time

# The 16 colours as the program shows them.
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
RED, LIGHT_MAGENTA, WHITE = 4, 13, 15


def fail(message):
    print(message)
    sys.exit(1)


def screen_from_shot(path, height):
    """The screen's colour numbers (height x 640) and each sample's distance
    from its colour."""
    import numpy
    from PIL import Image
    image = numpy.asarray(Image.open(path).convert('RGB')).astype(int)
    window_height, window_width = image.shape[:2]
    width4 = min(window_width, window_height * 4 // 3)
    height4 = min(window_height, width4 * 3 // 4)
    left = (window_width - width4) // 2
    top = (window_height - height4) // 2
    xs = left + ((numpy.arange(640) + 0.5) * width4 / 640).astype(int)
    ys = top + ((numpy.arange(height) + 0.5) * height4 / height).astype(int)
    samples = image[ys][:, xs]
    palette = numpy.array(PALETTE)
    distance = ((samples[:, :, None, :] - palette[None, None, :, :]) ** 2).sum(-1)
    return distance.argmin(-1), distance.min(-1)


def read_glyph_rows(path):
    """The bit rows of each code's glyph, as the program was built with them."""
    pattern = re.compile(r'\{([0-9A-Fx, ]+)\},\s*// 0x([0-9A-F]{2})')
    rows_of = {}
    with open(path) as source:
        for line in source:
            match = pattern.search(line)
            if match:
                rows_of[int(match.group(2), 16)] = tuple(
                    int(value, 16) for value in match.group(1).split(','))
    return rows_of


def read_glyphs(path):
    """Bit rows of the program's glyphs -> code; printable ASCII first where
    the font draws several codes alike."""
    glyphs = {}
    for code, rows in sorted(read_glyph_rows(path).items(),
                             key=lambda entry: (not 32 <= entry[0] < 127, entry[0])):
        glyphs.setdefault(rows, code)
    return glyphs


def cell_code(pixels, glyphs):
    """The code of a text cell (8 wide), None where no glyph matches; a cell
    of one colour reads as a blank."""
    colours = sorted(set(pixels.flatten().tolist()), key=lambda c: -(pixels == c).sum())
    if len(colours) == 1:
        return 32
    if len(colours) > 2:
        return None
    for background, foreground in (colours, colours[::-1]):
        rows = tuple(int(''.join('1' if p == foreground else '0' for p in row), 2)
                     for row in pixels)
        if rows in glyphs:
            return glyphs[rows]
    return None


def text_rows(screen, glyphs, cell):
    rows = []
    for top in range(0, screen.shape[0] - cell + 1, cell):
        codes = [cell_code(screen[top:top + cell, left:left + 8], glyphs)
                 for left in range(0, 640, 8)]
        rows.append(''.join('\ufffd' if code is None else bytes([code]).decode('cp437')
                            for code in codes))
    return rows


def title_codes(path):
    """The title file's picture: its records fill the 80 x 25 cells in order."""
    with open(path) as source:
        records = re.findall(r'0x([0-9a-fA-F]+),0x([0-9a-fA-F]+)', source.read())
    codes = [int(character, 16) for character, _ in records][:2000]
    return [codes[row * 80:(row + 1) * 80] for row in range(25)]


def check_title(shot, glyphs_path, cde):
    """Each cell shows the glyph of the file's character (the font may draw
    two characters alike; a cell of one colour is a blank or a full block)."""
    screen, _ = screen_from_shot(shot, 400)
    glyphs = read_glyphs(glyphs_path)
    rows_of = read_glyph_rows(glyphs_path)
    wrong = 0
    for row, codes in enumerate(title_codes(cde)):
        for column, code in enumerate(codes):
            shown = cell_code(screen[row * 16:row * 16 + 16, column * 8:column * 8 + 8], glyphs)
            expected = rows_of[code]
            if shown == 32:
                wrong += any(line not in (0, 0xFF) for line in expected)
            else:
                wrong += shown is None or rows_of[shown] != expected
    if wrong:
        fail('%d cells differ from the title file:\n%s'
             % (wrong, '\n'.join(text_rows(screen, glyphs, 16))))


def check_graph(shot, height, clip_bottom):
    screen, distance = screen_from_shot(shot, height)
    blurred = (distance > 3 * 12 ** 2).mean()
    if blurred > 0.001:
        fail('%.2f%% of the samples are no colour of the palette: the pixels are not sharp'
             % (100 * blurred))
    area = screen[:clip_bottom + 1]
    frame = (area == RED) | (area == LIGHT_MAGENTA)
    grid_columns = [x for x in range(640) if frame[:, x].mean() > 0.9]
    grid_rows = [y for y in range(area.shape[0]) if frame[y].mean() > 0.8]
    if len(grid_columns) < 9 or len(grid_rows) < 7:
        fail('no frame: %d grid columns, %d grid rows' % (len(grid_columns), len(grid_rows)))
    left, right = min(grid_columns), max(grid_columns)
    curve = (area == WHITE)[:, left + 1:right]
    covered = curve.any(axis=0).mean()
    if covered < 0.95:
        fail('the curve covers %.0f%% of the frame\'s columns' % (100 * covered))
    print('frame: %d grid columns, %d grid rows; curve across %.0f%% of it'
          % (len(grid_columns), len(grid_rows), 100 * covered))


# What capture writes for each colour of the screen.
PRINT_COLOUR = {0: 15, 7: 8, 10: 2, 11: 1, 14: 6, 15: 0}


def check_same_graph(shot, height, pcx, rows):
    import numpy
    from PIL import Image
    screen, _ = screen_from_shot(shot, height)
    printed = numpy.vectorize(lambda c: PRINT_COLOUR.get(c, c))(screen[:rows])
    captured = numpy.asarray(Image.open(pcx))[:rows]
    differ = (printed != captured).sum()
    if differ:
        fail('%d pixels of the window differ from the capture' % differ)


def close_window(window):
    x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong),
                    ('send_event', ctypes.c_int), ('display', ctypes.c_void_p),
                    ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                    ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [('client', ClientMessage), ('pad', ctypes.c_long * 24)]

    display = x11.XOpenDisplay(None)
    if not display:
        fail('no X display')
    event = Event()
    event.client.type = 33  # ClientMessage
    event.client.window = int(window)
    event.client.message_type = x11.XInternAtom(display, b'WM_PROTOCOLS', 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
    x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    print(time.time_ns() // 1000000)  # when it was sent, in milliseconds
    x11.XCloseDisplay(display)


def check_sixel_graph(shot):
    """Grid lines run down the graph as lines of pixels, broken only where a
    curve crosses them, which character cells (braille dots, half blocks)
    cannot draw; and the white curve is there."""
    import numpy
    from PIL import Image
    image = numpy.asarray(Image.open(shot).convert('RGB')).astype(numpy.int32)

    def near(index):
        """The pixels of palette colour `index`: the palette's colours lie far
        enough apart that no pixel is this near two of them."""
        return ((image - numpy.array(PALETTE[index])) ** 2).sum(axis=2) <= 3 * 8 ** 2

    red = near(RED)
    grid_columns = 0
    for x in range(red.shape[1]):
        rows = numpy.flatnonzero(red[:, x])
        if len(rows) == 0 or rows[-1] - rows[0] < image.shape[0] // 4:
            continue
        grid_columns += len(rows) >= 0.9 * (rows[-1] - rows[0] + 1)
    curve_pixels = int(near(WHITE).sum())
    if grid_columns < 9 or curve_pixels < 500:
        fail('no image of the graph: %d unbroken grid columns, %d curve pixels'
             % (grid_columns, curve_pixels))
    print('sixel image: %d unbroken grid columns, %d curve pixels' % (grid_columns, curve_pixels))


SGR = re.compile(r'\x1b\[([0-9;]*)m')


def terminal_cells(path):
    """The cells of a capture-pane -e capture: rows of (character, foreground)."""
    rows = []
    with open(path, encoding='utf-8') as capture:
        for line in capture.read().split('\n'):
            cells, foreground, at = [], 7, 0
            while at < len(line):
                match = SGR.match(line, at)
                if match:
                    numbers = [int(n) for n in match.group(1).split(';') if n] or [0]
                    index = 0
                    while index < len(numbers):
                        n = numbers[index]
                        if n in (0, 39):
                            foreground = 7
                        elif 30 <= n <= 37 or 90 <= n <= 97:
                            foreground = n - 30 if n < 90 else n - 90 + 8
                        elif n == 38 and numbers[index + 1:index + 2] == [5]:
                            foreground = numbers[index + 2]
                            index += 2
                        elif n == 38 and numbers[index + 1:index + 2] == [2]:
                            foreground = 15 if numbers[index + 2:index + 5] == [255] * 3 else -1
                            index += 4
                        index += 1
                    at = match.end()
                    continue
                cells.append((line[at], foreground))
                at += 1
            rows.append(cells)
    return rows


def check_terminal_title(capture, cde):
    rows = terminal_cells(capture)
    wrong = 0
    for row, codes in enumerate(title_codes(cde)):
        expected = bytes(code if code else 32 for code in codes).decode('cp437').rstrip()
        shown = ''.join(character for character, _ in rows[row]).rstrip() if row < len(rows) else ''
        wrong += shown != expected
    if wrong:
        fail('%d rows differ from the title file' % wrong)


def check_terminal_curve(capture, least_columns):
    rows = terminal_cells(capture)
    braille = [(row, column, foreground) for row, cells in enumerate(rows)
               for column, (character, foreground) in enumerate(cells)
               if 0x2800 < ord(character) <= 0x28FF]
    if not braille:
        fail('no graphics in braille')
    left = min(column for _, column, _ in braille)
    right = max(column for _, column, _ in braille)
    # ANSI 15 (bright white) is colour 15.
    curve_columns = {column for _, column, foreground in braille if foreground == 15}
    covered = len(curve_columns) / (right - left + 1)
    if right - left + 1 < least_columns:
        fail('the graph takes %d columns' % (right - left + 1))
    if covered < 0.9:
        fail('the white curve covers %.0f%% of the graph\'s %d columns'
             % (100 * covered, right - left + 1))
    print('braille graph over columns %d-%d; white curve across %.0f%%'
          % (left, right, 100 * covered))


def main(arguments):
    command = arguments[0] if arguments else ''
    if command == 'text':
        shot, glyphs, height, cell = arguments[1:5]
        screen, _ = screen_from_shot(shot, int(height))
        print('\n'.join(text_rows(screen, read_glyphs(glyphs), int(cell))))
    elif command == 'title':
        check_title(*arguments[1:4])
    elif command == 'graph':
        check_graph(arguments[1], int(arguments[2]), int(arguments[3]))
    elif command == 'same-graph':
        check_same_graph(arguments[1], int(arguments[2]), arguments[3], int(arguments[4]))
    elif command == 'close':
        close_window(arguments[1])
    elif command == 'sixel-graph':
        check_sixel_graph(arguments[1])
    elif command == 'terminal-title':
        check_terminal_title(arguments[1], arguments[2])
    elif command == 'terminal-curve':
        check_terminal_curve(arguments[1], int(arguments[2]))
    else:
        fail(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])
