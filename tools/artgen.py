#!/usr/bin/env python3
"""Writes Tarn's icons, drag cursors and the SMLICO strip from the pixel
tables below into src/resources/art/.

Every picture is a list of text rows, one character per pixel; rows shorter
than the picture are padded on the right with '.'.  Icons and the strip use
the 16 colours of the standard VGA palette (legend PALETTE), cursors the
monochrome legend CURSOR_LEGEND.  '.' is transparent in icons and cursors
and "leave the layer below" when a table is laid over another one.

Run it from anywhere: python3 tools/artgen.py.  Its output is committed, so
the build never needs it.  Standard library only.
"""
import os
import struct
import sys

# ---------------------------------------------------------------- palette --

# Index order is the VGA order Windows uses for 16-colour bitmaps.
PALETTE = [
    ('K', (0x00, 0x00, 0x00)),  # black
    ('r', (0x80, 0x00, 0x00)),  # dark red
    ('g', (0x00, 0x80, 0x00)),  # dark green
    ('y', (0x80, 0x80, 0x00)),  # olive
    ('b', (0x00, 0x00, 0x80)),  # navy
    ('m', (0x80, 0x00, 0x80)),  # purple
    ('c', (0x00, 0x80, 0x80)),  # teal
    ('l', (0xC0, 0xC0, 0xC0)),  # light grey
    ('d', (0x80, 0x80, 0x80)),  # dark grey
    ('R', (0xFF, 0x00, 0x00)),  # red
    ('G', (0x00, 0xFF, 0x00)),  # green
    ('Y', (0xFF, 0xFF, 0x00)),  # yellow
    ('B', (0x00, 0x00, 0xFF)),  # blue
    ('M', (0xFF, 0x00, 0xFF)),  # magenta
    ('C', (0x00, 0xFF, 0xFF)),  # cyan
    ('W', (0xFF, 0xFF, 0xFF)),  # white
]
COLOUR_INDEX = {ch: i for i, (ch, _) in enumerate(PALETTE)}
TRANSPARENT = '.'

# Cursors: black, white, screen showing through, screen inverted.
CURSOR_LEGEND = {'K': (0, 0), 'W': (0, 1), '.': (1, 0), '~': (1, 1)}  # (AND, XOR)

# ------------------------------------------------------------------ icons --

FOLDER = [
    "",
    "",
    "",
    "",
    "",
    "",
    "....KKKKKKKK",
    "...KWYYYYYYYK",
    "..KWYYYYYYYYYKKKKKKKKKKKKKKKKK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KWYYYYYYYYYYYYYYYYYYYYYYYYyK",
    "..KyyyyyyyyyyyyyyyyyyyyyyyyyyK",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK",
]

# The parent directory "..": the folder with an arrow pointing up.
UP_ARROW = [
    ".....KK",
    "....KggK",
    "...KggggK",
    "..KggggggK",
    ".KggggggggK",
    "KKKKggggKKKK",
    "...KggggK",
    "...KggggK",
    "...KggggK",
    "...KggggK",
    "...KggggK",
    "...KggggK",
    "...KggggK",
    "...KKKKKK",
]

# A directory expanded in place: the folder opened, its front flap tilted.
SELFOLDER = [
    "",
    "",
    "",
    "",
    "",
    "",
    "....KKKKKKKK",
    "...KWYYYYYYYK",
    "..KWYYYYYYYYYKKKKKKKKKKKKKKKK",
    "..KWyyyyyyyyyyyyyyyyyyyyyyyyK",
    "..KWyyyyyyyyyyyyyyyyyyyyyyyyK",
    "..KWyyyyyyyyyyyyyyyyyyyyyyyyK",
    "..KWyyyyyKKKKKKKKKKKKKKKKKKKKKKK",
    "..KWyyyyyKWWWWWWWWWWWWWWWWWWWWWK",
    "..KWyyyyKYYYYYYYYYYYYYYYYYYYYyK",
    "..KWyyyyKYYYYYYYYYYYYYYYYYYYYyK",
    "..KWyyyKYYYYYYYYYYYYYYYYYYYYyK",
    "..KWyyyKYYYYYYYYYYYYYYYYYYYYyK",
    "..KWyyKYYYYYYYYYYYYYYYYYYYYyK",
    "..KWyyKYYYYYYYYYYYYYYYYYYYYyK",
    "..KWyKYYYYYYYYYYYYYYYYYYYYyKK",
    "..KWyKYYYYYYYYYYYYYYYYYYYYyKK",
    "..KWKYYYYYYYYYYYYYYYYYYYYyKyK",
    "..KWKYYYYYYYYYYYYYYYYYYYYyKyK",
    "..KKYYYYYYYYYYYYYYYYYYYYyKyyK",
    "..KKYYYYYYYYYYYYYYYYYYYYyKyyK",
    "..KYYYYYYYYYYYYYYYYYYYYyKyyyK",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKK",
]

# A blank page with its top right corner folded down.
FILE = [
    "",
    "......KKKKKKKKKKKKKKK",
    "......KWWWWWWWWWWWWWKK",
    "......KWWWWWWWWWWWWWKlK",
    "......KWWWWWWWWWWWWWKWlK",
    "......KWWWWWWWWWWWWWKWWlK",
    "......KWWWWWWWWWWWWWKWWWlK",
    "......KWWWWWWWWWWWWWKKKKKKK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KWWWWWWWWWWWWWWWWWWWK",
    "......KKKKKKKKKKKKKKKKKKKKK",
]

# Lines of text, laid over FILE for an associated document.
TEXT_LINES = [
    "",
    "",
    "",
    ".........ddddddd",
    "",
    ".........dddddddd",
    "",
    "",
    "",
    ".........ddddddddddddddd",
    "",
    ".........ddddddddddddd",
    "",
    ".........dddddddddddddd",
    "",
    ".........dddddddd",
    "",
    "",
    ".........ddddddddddddddd",
    "",
    ".........dddddddddddd",
    "",
    ".........ddddddddddddddd",
    "",
    ".........dddddddddd",
]

# A program: a window with its caption, system menu box, sizing buttons
# and menu bar.
FILEE = [
    "",
    "",
    "",
    "",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK",
    "..KlllKbbbbbbbbbbbbbbbbKllKllK",
    "..KWWWKbbbWWWWWWWWWWbbbKKKKKKK",
    "..KlllKbbbbbbbbbbbbbbbbKllKllK",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK",
    "..KWdddWddddWdddWWWWWWWWWWWWWK",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK",
]

# A drive cabinet seen from above and to the left: light top, grey front,
# dark right side.  The three drive icons add their own fronts.
DRIVE_BOX = [
    "....KKKKKKKKKKKKKKKKKKKKKKKK",
    "...KWWWWWWWWWWWWWWWWWWWWWWKK",
    "..KllllllllllllllllllllllKdK",
    ".KllllllllllllllllllllllKddK",
    "KKKKKKKKKKKKKKKKKKKKKKKKdddK",
    "KWWWWWWWWWWWWWWWWWWWWWWKdddK",
    "KllllllllllllllllllllllKdddK",
    "KllllllllllllllllllllllKdddK",
    "KllllllllllllllllllllllKdddK",
    "KllllllllllllllllllllllKdddK",
    "KllllllllllllllllllllllKdddK",
    "KllllllllllllllllllllllKddK",
    "KllllllllllllllllllllllKdK",
    "KllllllllllllllllllllllKK",
    "KKKKKKKKKKKKKKKKKKKKKKKK",
]

# Front of a hard disk: a name plate and a green busy light.
HARD_FRONT = [
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "...dddddddddd",
    "...WWWWWWWWWW",
    "",
    "..................GG",
    "..................gg",
]

# Front of a floppy drive: the disk slot with its lip, the eject button
# and the light.
FLOPPY_FRONT = [
    "",
    "",
    "",
    "",
    "",
    "",
    "..KKKKKKKKKKKKKKKKKKK",
    "..dWWWWWWWWWWWWWWWWWW",
    "",
    "...GG..........ddddK",
    "...gg..........WWWWK",
    "...............KKKKK",
]

# A network cable with its connector, under the drive of a remote drive.
NETWORK_CABLE = [
    "............KK",
    "............KK",
    "............KK",
    "............KK",
    "..........KKKKKK",
    "..........KllllK",
    "KKKKKKKKKKKllllKKKKKKKKKKKKKKKK",
    "ddddddddddKllllKddddddddddddddd",
    "..........KKKKKK",
]

# The program: a tarn among hills under the mountains.
TARN = [
    "",
    "",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK",
    ".KCCCCCCCCCCCCCCCCCCCCCCCCCCCCK",
    ".KCCCCCCCCCCCCCCCCCCCCCYYYYCCCK",
    ".KCCCCCCCCCCCCCCCCCCCCYYYYYYCCK",
    ".KCCCCCCCKCCCCCCCCCCCCYYYYYYCCK",
    ".KCCCCCCKWKCCCCCCCCCCCYYYYYYCCK",
    ".KCCCCCKWWWKCCCCCCCCCCCYYYYCCCK",
    ".KCCCCKWdWdWKCCCKCCCCCCCCCCCCCK",
    ".KCCCKdddddddKCKWKCCCCCCCCCCCCK",
    ".KCCKdddddddddKWWWKCCCCCCCCCCCK",
    ".KCKddddddddddddWdWKCCCCCCCCCCK",
    ".KKdddddddddddddddddKCCCCCCCCCK",
    ".KddddddddddddddddddddKCCCCGGGK",
    ".KdddddGGGGdddddddddGGGGGGGGGGK",
    ".KddGGGGGGGGGGdddGGGGGGGGGGGGGK",
    ".KGGGGGGGGGGGGGGGGGGGGGGGGGGGGK",
    ".KggggggggggggggggggggggggggggK",
    ".KggggbbbbbbbbbbbbbbbbbbbbggggK",
    ".KggbbbbbbbbbbbbbbbbbbbbbbbbggK",
    ".KgBBBBBBBBBBBBBBBBBBBBBBBBBBgK",
    ".KgBBBBBWWWWBBBBBBBBBBBBBBBBBgK",
    ".KgBBBBBBBBBBBBBBBBBBBBBBBBBBgK",
    ".KgBBBBBBBBBBBBBBWWWWWWBBBBBBgK",
    ".KggBBBBBBBBBBBBBBBBBBBBBBBBggK",
    ".KggggBBBBBWWWWBBBBBBBBBBBggggK",
    ".KggggggggBBBBBBBBBBBBggggggggK",
    ".KggggggggggggggggggggggggggggK",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK",
]

# Each icon: its layers, bottom first, as (table, x, y).
ICONS = {
    'TARN': [(TARN, 0, 0)],
    'DISKREMOVABLE': [(DRIVE_BOX, 2, 8), (FLOPPY_FRONT, 2, 8)],
    'DISKHARD': [(DRIVE_BOX, 2, 8), (HARD_FRONT, 2, 8)],
    'DISKREMOTE': [(DRIVE_BOX, 2, 3), (HARD_FRONT, 2, 3), (NETWORK_CABLE, 0, 18)],
    'FOLDER': [(FOLDER, 0, 0)],
    'PFOLDER': [(FOLDER, 0, 0), (UP_ARROW, 10, 11)],
    'SELFOLDER': [(SELFOLDER, 0, 0)],
    'FILE': [(FILE, 0, 0)],
    'FILEA': [(FILE, 0, 0), (TEXT_LINES, 0, 0)],
    'FILEE': [(FILEE, 0, 0)],
}

# ---------------------------------------------------------------- cursors --

ARROW = [
    "K",
    "KK",
    "KWK",
    "KWWK",
    "KWWWK",
    "KWWWWK",
    "KWWWWWK",
    "KWWWWWWK",
    "KWWWWWWWK",
    "KWWWWWWWWK",
    "KWWWWWKKKKK",
    "KWWKWWK",
    "KWK.KWWK",
    "KK..KWWK",
    "K....KWWK",
    ".....KWWK",
    "......KK",
]

PAGE = [
    "KKKKKKKK",
    "KWWWWWWKK",
    "KWWWWWWKWK",
    "KWWWWWWKKKK",
    "KWWWWWWWWWK",
    "KWKKKKKKWWK",
    "KWWWWWWWWWK",
    "KWKKKKKKKWK",
    "KWWWWWWWWWK",
    "KWKKKKKWWWK",
    "KWWWWWWWWWK",
    "KWKKKKKKKWK",
    "KWWWWWWWWWK",
    "KKKKKKKKKKK",
]

# The copy marker: a plus in a box.
PLUS_BADGE = [
    "KKKKKKKKK",
    "KWWWWWWWK",
    "KWWWKWWWK",
    "KWWWKWWWK",
    "KWKKKKKWK",
    "KWWWKWWWK",
    "KWWWKWWWK",
    "KWWWWWWWK",
    "KKKKKKKKK",
]

# Nothing can be dropped here: a barred circle around the hotspot.
NO_ENTRY = [
    "",
    "",
    "",
    "",
    "...........WWWWWWWWWW",
    ".........WWKKKKKKKKKKWW",
    "........WWKKKKKKKKKKKKWW",
    ".......WKKKKKKKKKKKKKKKKW",
    "......WKKKKKKWWWWWWKKKKKKW",
    ".....WWKKKKKW......WWKKKKWW",
    ".....WKKKKKKKW......WWKKKKW",
    "....WKKKKKKKKKW......WWKKKKW",
    "....WKKKKWKKKKKW......WKKKKW",
    "....WKKKW.WKKKKKW......WKKKW",
    "....WKKKW..WKKKKKW.....WKKKW",
    "....WKKKW...WKKKKKW....WKKKW",
    "....WKKKW....WKKKKKW...WKKKW",
    "....WKKKW.....WKKKKKW..WKKKW",
    "....WKKKW......WKKKKKW.WKKKW",
    "....WKKKKW......WKKKKKWKKKKW",
    "....WKKKKWW......WKKKKKKKKKW",
    ".....WKKKKWW......WKKKKKKKW",
    ".....WWKKKKWW......WKKKKKWW",
    "......WKKKKKKWWWWWWKKKKKKW",
    ".......WKKKKKKKKKKKKKKKKW",
    "........WWKKKKKKKKKKKKWW",
    ".........WWKKKKKKKKKKWW",
    "...........WWWWWWWWWW",
]

# Each cursor: (hotspot x, hotspot y, layers).  DRPFIL copies (plus sign),
# MOVFIL moves; MULTIPLE shows a stack of pages.
CURSORS = {
    'DRPFIL_NOTALLOWED': (15, 15, [(NO_ENTRY, 0, 0)]),
    'DRPFIL_SINGLE': (0, 0, [(ARROW, 0, 0), (PAGE, 10, 14), (PLUS_BADGE, 21, 21)]),
    'DRPFIL_MULTIPLE': (0, 0, [(ARROW, 0, 0), (PAGE, 16, 10), (PAGE, 13, 13),
                               (PAGE, 10, 16), (PLUS_BADGE, 21, 22)]),
    'MOVFIL_SINGLE': (0, 0, [(ARROW, 0, 0), (PAGE, 10, 14)]),
    'MOVFIL_MULTIPLE': (0, 0, [(ARROW, 0, 0), (PAGE, 16, 10), (PAGE, 13, 13),
                               (PAGE, 10, 16)]),
}

# ------------------------------------------------------------ SMLICO strip --

STRIP_WIDTH, STRIP_HEIGHT = 105, 16

SMALL_WINDOW = [
    "",
    "",
    ".KKKKKKKKKKKKKK",
    ".KlKbbbbbbbbbbK",
    ".KKKKKKKKKKKKKK",
    ".KWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWK",
    ".KKKKKKKKKKKKKK",
]

SMALL_PAGE = [
    "",
    "...KKKKKKK",
    "...KWWWWWKK",
    "...KWWWWWKWK",
    "...KWWWWWKKKK",
    "...KWWWWWWWWK",
    "...KWWWWWWWWK",
    "...KWWWWWWWWK",
    "...KWWWWWWWWK",
    "...KWWWWWWWWK",
    "...KWWWWWWWWK",
    "...KWWWWWWWWK",
    "...KWWWWWWWWK",
    "...KWWWWWWWWK",
    "...KKKKKKKKKK",
]

SMALL_TEXT_LINES = [
    "",
    "",
    "",
    ".....ddd",
    "",
    ".....dddddd",
    "",
    ".....dddd",
    "",
    ".....dddddd",
    "",
    ".....ddddd",
]

SMALL_FOLDER = [
    "",
    "",
    "",
    "...KKKK",
    "..KYYYYK",
    "..KWWWWWKKKKKKKK",
    "..KWWWWWWWWWWWyK",
    "..KWYYYYYYYYYYyK",
    "..KWYYYYYYYYYYyK",
    "..KWYYYYYYYYYYyK",
    "..KWYYYYYYYYYYyK",
    "..KWYYYYYYYYYYyK",
    "..KWYYYYYYYYYYyK",
    "..KKKKKKKKKKKKKK",
]

TRIANGLE_RIGHT = [
    "",
    "",
    "",
    ".....R",
    ".....RR",
    ".....RRR",
    ".....RRRR",
    ".....RRRRR",
    ".....RRRRRR",
    ".....RRRRR",
    ".....RRRR",
    ".....RRR",
    ".....RR",
    ".....R",
]

TRIANGLE_DOWN = [
    "",
    "",
    "",
    "",
    "",
    "",
    "....RRRRRRRRRRR",
    ".....RRRRRRRRR",
    "......RRRRRRR",
    ".......RRRRR",
    "........RRR",
    ".........R",
]

# Cells on a white ground (the window colour behind directory entries).
# The program copies 18 x 16 pixels from each cell's x, more than the gap
# to the next cell, so each picture leaves the first two columns of its
# slot blank.
STRIP_CELLS = [
    (0, [SMALL_WINDOW]),
    (16, [SMALL_PAGE, SMALL_TEXT_LINES]),
    (32, [SMALL_PAGE]),
    (48, [SMALL_FOLDER]),
    (65, [TRIANGLE_RIGHT]),
    (84, [TRIANGLE_DOWN]),
]

# ------------------------------------------------------------ composition --


def blank(width, height, fill=TRANSPARENT):
    return [[fill] * width for _ in range(height)]


def lay(canvas, table, x, y, name):
    """Lays a table over the canvas at (x, y); '.' keeps what is below."""
    height, width = len(canvas), len(canvas[0])
    for r, row in enumerate(table):
        for c, ch in enumerate(row):
            if ch == TRANSPARENT:
                continue
            if not (0 <= y + r < height and 0 <= x + c < width):
                sys.exit('%s: pixel (%d, %d) outside the picture' % (name, x + c, y + r))
            canvas[y + r][x + c] = ch


def compose(layers, width, height, name, fill=TRANSPARENT):
    canvas = blank(width, height, fill)
    for table, x, y in layers:
        lay(canvas, table, x, y, name)
    return canvas


def halve(pixels):
    """A picture at half size: each 2 x 2 block becomes its most common
    opaque colour, black winning ties so that outlines survive; a block
    with fewer than two opaque pixels becomes transparent."""
    out = []
    for r in range(0, len(pixels), 2):
        row = []
        for c in range(0, len(pixels[0]), 2):
            block = [pixels[r + dr][c + dc] for dr in (0, 1) for dc in (0, 1)]
            opaque = [p for p in block if p != TRANSPARENT]
            if len(opaque) < 2:
                row.append(TRANSPARENT)
                continue
            best = max(opaque, key=lambda p: (opaque.count(p), p == 'K'))
            row.append(best)
        out.append(row)
    return out

# ---------------------------------------------------------------- writers --


def stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def pack_rows(rows, bits):
    """Packs rows of small integers, bottom row first, each row padded to
    a multiple of four bytes."""
    data = bytearray()
    per_byte = 8 // bits
    for row in reversed(rows):
        line = bytearray(stride(len(row), bits))
        for i, value in enumerate(row):
            shift = 8 - bits * (i % per_byte + 1)
            line[i // per_byte] |= value << shift
        data += line
    return bytes(data)


def palette_bytes(colours):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in colours)


def info_header(width, height, bits, image_size, colours):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0,
                       image_size, 0, 0, colours, 0)


def colour_index(ch, name):
    if ch == TRANSPARENT:
        return 0
    if ch not in COLOUR_INDEX:
        sys.exit('%s: unknown colour %r' % (name, ch))
    return COLOUR_INDEX[ch]


def icon_image(pixels, name):
    """One 16-colour icon image: header, palette, colour bits, AND mask."""
    height, width = len(pixels), len(pixels[0])
    xor = pack_rows([[colour_index(p, name) for p in row] for row in pixels], 4)
    mask = pack_rows([[1 if p == TRANSPARENT else 0 for p in row] for row in pixels], 1)
    header = info_header(width, height * 2, 4, len(xor) + len(mask), 16)
    return header + palette_bytes([rgb for _, rgb in PALETTE]) + xor + mask


def icon_file(images):
    """An .ico file: type 1, one directory entry per image."""
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    blobs = []
    for pixels, blob in images:
        height, width = len(pixels), len(pixels[0])
        out += struct.pack('<BBBBHHII', width, height, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return out + b''.join(blobs)


def cursor_file(pixels, hot_x, hot_y, name):
    """A monochrome .cur file: type 2, the hotspot in the directory entry
    where an icon keeps its planes and bit count."""
    height, width = len(pixels), len(pixels[0])
    for row in pixels:
        for p in row:
            if p not in CURSOR_LEGEND:
                sys.exit('%s: unknown cursor pixel %r' % (name, p))
    xor = pack_rows([[CURSOR_LEGEND[p][1] for p in row] for row in pixels], 1)
    mask = pack_rows([[CURSOR_LEGEND[p][0] for p in row] for row in pixels], 1)
    image = (info_header(width, height * 2, 1, len(xor) + len(mask), 2)
             + palette_bytes([(0, 0, 0), (255, 255, 255)]) + xor + mask)
    entry = struct.pack('<BBBBHHII', width, height, 0, 0, hot_x, hot_y, len(image), 22)
    return struct.pack('<HHH', 0, 2, 1) + entry + image


def bitmap_file(pixels, name):
    """A 4 bits-per-pixel BMP file with the VGA palette."""
    height, width = len(pixels), len(pixels[0])
    bits = pack_rows([[colour_index(p, name) for p in row] for row in pixels], 4)
    header = info_header(width, height, 4, len(bits), 16)
    colours = palette_bytes([rgb for _, rgb in PALETTE])
    offset = 14 + len(header) + len(colours)
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(bits), 0, 0, offset)
    return file_header + header + colours + bits


def check_opaque_cells(strip):
    for x, _ in STRIP_CELLS:
        column_has_ink = any(strip[r][x + c] != 'W' for r in range(STRIP_HEIGHT) for c in range(18)
                             if x + c < STRIP_WIDTH)
        if not column_has_ink:
            sys.exit('SMLICO: cell at %d is empty' % x)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, 'src', 'resources', 'art')
    os.makedirs(out_dir, exist_ok=True)

    def write(file_name, data):
        with open(os.path.join(out_dir, file_name), 'wb') as f:
            f.write(data)

    for name, layers in ICONS.items():
        big = compose(layers, 32, 32, name)
        small = halve(big)
        write(name.lower() + '.ico',
              icon_file([(big, icon_image(big, name)), (small, icon_image(small, name))]))

    for name, (hot_x, hot_y, layers) in CURSORS.items():
        pixels = compose(layers, 32, 32, name)
        write(name.lower() + '.cur', cursor_file(pixels, hot_x, hot_y, name))

    strip = blank(STRIP_WIDTH, STRIP_HEIGHT, 'W')
    for x, tables in STRIP_CELLS:
        for table in tables:
            lay(strip, table, x, 0, 'SMLICO')
    check_opaque_cells(strip)
    write('smlico.bmp', bitmap_file(strip, 'SMLICO'))


if __name__ == '__main__':
    main()
