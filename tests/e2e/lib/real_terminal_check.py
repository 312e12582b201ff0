"""Checks of a real terminal's screenshot (real_terminal_lib.sh).

  room
      Prints the size of the terminal on standard input as the program
      measures it: columns, rows, and the pixels of its cells across and down.
  labels REFERENCE SHOT COLUMNS ROWS X_PIXELS Y_PIXELS LIMIT
      The x labels under the graph stand where the screen puts them: the
      program's own capture of the screen (REFERENCE, 640 pixels wide) gives
      each label's centre relative to the graph's frame; in SHOT the frame is
      found again, its size giving the scale, and every label's centre must lie
      within one screen column (scaled) of the capture's, the same number of
      labels in both. The picture keeps the program's rule of scales: it fills
      at least four fifths of the largest picture its room holds (a whole
      scale is kept from there on), that room being the terminal's cells
      (COLUMNS x ROWS over X_PIXELS x Y_PIXELS, as `room` printed them,
      whole pixels to a cell), at most LIMIT pixels wide (0: no limit), the
      graph area's 25 screen rows of 16 pixels over the rows that the
      dialogue's 5 leave.
  cursor BEFORE AFTER CELL_WIDTH
      After "abc" was typed at an empty prompt (BEFORE the keys, AFTER them),
      a solid block of changed pixels ends the changes: the terminal's cursor
      shows in the cell after the line.
"""
import fcntl
import struct
import sys
import termios

import numpy
from PIL import Image


def load(path):
    return numpy.asarray(Image.open(path).convert('RGB')).astype(numpy.int16)


def fail(message):
    print(message)
    sys.exit(1)


def frame_of(image):
    """The graph's frame: the bounding box of its dark red grid."""
    red = (image[:, :, 0] > 0x80) & (image[:, :, 1] < 0x40) & (image[:, :, 2] < 0x40)
    rows = numpy.flatnonzero(red.sum(axis=1) > red.shape[1] // 10)
    columns = numpy.flatnonzero(red.sum(axis=0) > red.shape[0] // 10)
    if len(rows) < 2 or len(columns) < 2:
        fail('no graph frame in the picture')
    return columns[0], columns[-1], rows[0], rows[-1]


def text_mask(pixels):
    """The pixels of another colour than the commonest (the capture's white
    background, the terminal's black)."""
    colours, counts = numpy.unique(pixels.reshape(-1, 3), axis=0, return_counts=True)
    return numpy.abs(pixels - colours[counts.argmax()]).sum(axis=2) > 0x60


def label_centres(image, bottom, scale_y, left, right, gap):
    """The centres of the x labels: in the first run of rows with text under
    the frame (below the lowest y label's foot, within three screen rows),
    the runs of columns with text, runs apart by more than `gap` pixels."""
    top = bottom + int(numpy.ceil(5 * scale_y))
    text = text_mask(image[top:bottom + int(48 * scale_y), left:right])
    rows = text.any(axis=1)
    if not rows.any():
        return []
    first = int(rows.argmax())
    last = first
    while last + 1 < len(rows) and rows[last + 1]:
        last += 1
    columns = numpy.flatnonzero(text[first:last + 1].any(axis=0))
    centres = []
    start = previous = None
    for x in columns:
        if start is None:
            start = previous = x
        elif x - previous > gap:
            centres.append((start + previous) / 2)
            start = x
        previous = x
    if start is not None:
        centres.append((start + previous) / 2)
    return [left + c for c in centres]


def largest_picture_width(columns, rows, x_pixels, y_pixels, limit):
    """The width of the largest picture of the graph area that the room holds."""
    cell_width, cell_height = x_pixels // columns, y_pixels // rows
    widths = [columns * cell_width, (rows - 5) * cell_height * 640 / 400]
    return min(widths + ([limit] if limit > 0 else []))


def check_labels(reference_path, shot_path, columns, rows, x_pixels, y_pixels, limit):
    reference, shot = load(reference_path), load(shot_path)
    ref_left, ref_right, ref_top, ref_bottom = frame_of(reference)
    left, right, top, bottom = frame_of(shot)
    scale_x = (right - left) / (ref_right - ref_left)
    scale_y = (bottom - top) / (ref_bottom - ref_top)
    # Labels stand at most 3 screen columns either side of the frame; glyphs
    # of one label are nearer than 7 screen pixels, labels farther apart.
    expected = label_centres(reference, ref_bottom, 1, max(ref_left - 24, 0), ref_right + 24, 7)
    found = label_centres(shot, bottom, scale_y, max(left - round(24 * scale_x), 3),
                          min(right + round(24 * scale_x), shot.shape[1] - 3),
                          max(7 * scale_x, 3))
    wanted = [left + (c - ref_left) * scale_x for c in expected]
    column = 8 * scale_x
    offsets = [abs(a - b) for a, b in zip(found, wanted)]
    image_width = 640 * scale_x
    allowed = largest_picture_width(columns, rows, x_pixels, y_pixels, limit)
    print('labels: %d found, %d on the screen; largest offset %.1f px of %.1f allowed;'
          ' picture %.0f px wide of %.0f allowed (%.0f %%), frame %d-%d of %d px'
          % (len(found), len(expected), max(offsets) if offsets else -1, column,
             image_width, allowed, 100 * image_width / allowed, left, right, shot.shape[1]))
    if len(expected) < 5 or len(found) != len(expected):
        fail('the labels differ in number: %s against %s'
             % (['%.0f' % c for c in found], ['%.0f' % c for c in wanted]))
    if max(offsets) > column:
        fail('a label stands away from its place: %s against %s'
             % (['%.0f' % c for c in found], ['%.0f' % c for c in wanted]))
    # The program searches the scale in steps of 1/4096, which may leave the
    # largest scale it finds a fraction of a pixel short.
    if image_width < 0.8 * allowed - 1:
        fail('the picture uses too little of the terminal')


def check_cursor(before_path, after_path, cell_width):
    before, after = load(before_path), load(after_path)
    if before.shape != after.shape:
        fail('the window changed size')
    changed = numpy.abs(after - before).sum(axis=2) > 0
    rows = numpy.flatnonzero(changed.any(axis=1))
    if len(rows) == 0:
        fail('nothing changed')
    band = changed[rows[0]:rows[-1] + 1]
    columns = numpy.flatnonzero(band.any(axis=0))
    # The last changed columns, most of a cell: the cursor's block there, or
    # the edge of the letter c, which fills far less of them.
    end = columns[-1]
    width = max(3, int(0.6 * cell_width))
    fill = band[:, end - width + 1:end + 1].mean()
    print('cursor: the last %d changed columns (%d to %d) of rows %d-%d %.0f %% changed'
          % (width, end - width + 1, end, rows[0], rows[-1], 100 * fill))
    if fill < 0.6:
        fail('no cursor after the typed text')


def main(arguments):
    if arguments[0] == 'room':
        rows, columns, x_pixels, y_pixels = struct.unpack(
            'HHHH', fcntl.ioctl(0, termios.TIOCGWINSZ, bytes(8)))
        print(columns, rows, x_pixels, y_pixels)
    elif arguments[0] == 'labels':
        check_labels(arguments[1], arguments[2], *(int(a) for a in arguments[3:8]))
    elif arguments[0] == 'cursor':
        check_cursor(arguments[1], arguments[2], int(arguments[3]))
    else:
        fail('unknown check ' + arguments[0])


if __name__ == '__main__':
    main(sys.argv[1:])
