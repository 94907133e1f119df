#!/usr/bin/env python3
"""Draws the program's icons, help cursor and toolbar bitmaps as 16-colour PNG files.

Run it from anywhere; it writes next to itself. The pictures are pixel art
held here as character maps, so a change is a change of this file followed
by a run of it; the PNG files are committed with it.
"""

import os
import struct
import sys
import zlib

# Index 0 is transparent; the others are the classic 16-colour display colours
# (magenta left out to make room for transparency).
PALETTE = [
    ('.', (0, 0, 0)),
    ('k', (0, 0, 0)),
    ('r', (128, 0, 0)),
    ('g', (0, 128, 0)),
    ('o', (128, 128, 0)),
    ('n', (0, 0, 128)),
    ('p', (128, 0, 128)),
    ('t', (0, 128, 128)),
    ('d', (128, 128, 128)),
    ('l', (192, 192, 192)),
    ('R', (255, 0, 0)),
    ('G', (0, 255, 0)),
    ('Y', (255, 255, 0)),
    ('B', (0, 0, 255)),
    ('C', (0, 255, 255)),
    ('w', (255, 255, 255)),
]
INDEX = {ch: i for i, (ch, _) in enumerate(PALETTE)}


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [['.'] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def stamp(self, rows, x0, y0, colour=None):
        """Copies a character map; '.' leaves the canvas as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != '.':
                    self.set(x0 + dx, y0 + dy, colour if colour and ch != 'w' else ch)

    def rect(self, x0, y0, x1, y1, fill, outline='k'):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.set(x, y, outline if edge and outline else fill)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def text(self, font, words, x0, y0, colour):
        x = x0
        for ch in words:
            glyph = font[ch]
            self.stamp(glyph, x, y0, colour)
            x += len(glyph[0]) + 1

    def write_png(self, path):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            indices = [INDEX[ch] for ch in row] + [0]
            for i in range(0, self.width, 2):
                raw.append(indices[i] << 4 | indices[i + 1])

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

        png = b'\x89PNG\r\n\x1a\n'
        png += chunk(b'IHDR', struct.pack('>IIBBBBB', self.width, self.height, 4, 3, 0, 0, 0))
        png += chunk(b'PLTE', b''.join(bytes(rgb) for _, rgb in PALETTE))
        png += chunk(b'tRNS', b'\x00')
        png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
        png += chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(png)


def text_width(font, words):
    return sum(len(font[ch][0]) + 1 for ch in words) - 1


# Capitals 5 pixels high, for the lettering of the icons.
SMALL = {
    'A': ['.X.', 'X.X', 'XXX', 'X.X', 'X.X'],
    'C': ['.XX', 'X..', 'X..', 'X..', '.XX'],
    'D': ['XX.', 'X.X', 'X.X', 'X.X', 'XX.'],
    'E': ['XXX', 'X..', 'XX.', 'X..', 'XXX'],
    'H': ['X.X', 'X.X', 'XXX', 'X.X', 'X.X'],
    'L': ['X..', 'X..', 'X..', 'X..', 'XXX'],
    'M': ['X...X', 'XX.XX', 'X.X.X', 'X...X', 'X...X'],
    'N': ['X..X', 'XX.X', 'X.XX', 'X..X', 'X..X'],
    'O': ['.X.', 'X.X', 'X.X', 'X.X', '.X.'],
    'R': ['XX.', 'X.X', 'XX.', 'X.X', 'X.X'],
    'T': ['XXX', '.X.', '.X.', '.X.', '.X.'],
    'V': ['X...X', 'X...X', '.X.X.', '.X.X.', '..X..'],
    'W': ['X...X', 'X...X', 'X.X.X', 'XX.XX', 'X...X'],
    '!': ['X', 'X', 'X', '.', 'X'],
}

# Letters 9 pixels high (with descender room), for the About button.
LARGE = {
    'A': ['..X..', '.X.X.', 'X...X', 'X...X', 'XXXXX', 'X...X', 'X...X'],
    'b': ['X...', 'X...', 'XXX.', 'X..X', 'X..X', 'X..X', 'XXX.'],
    'o': ['....', '....', '.XX.', 'X..X', 'X..X', 'X..X', '.XX.'],
    'u': ['....', '....', 'X..X', 'X..X', 'X..X', 'X..X', '.XXX'],
    't': ['.X.', '.X.', 'XXX', '.X.', '.X.', '.X.', '..X'],
}


def bold(font):
    """Doubles every stroke to the right, for lettering that reads on a button."""
    out = {}
    for ch, rows in font.items():
        out[ch] = [''.join('X' if c == 'X' or (i > 0 and r[i - 1] == 'X') else '.'
                           for i, c in enumerate(r + '.')) for r in rows]
    return out


PERCENT = ['RR...', 'RR..R', '...R.', '..R..', '.R...', 'R..RR', '...RR']
SMALL_A = ['.nnn.', '....n', '.nnnn', 'n...n', '.nnnn']
ARROW_RIGHT = ['..k..', '..kk.', 'kkkkk', '..kk.', '..k..']
ARROW_UP = ['..g..', '.ggg.', 'ggggg', '..g..', '..g..', '..g..']


# --- Toolbar bitmaps, 20 x 20 -------------------------------------------------

def page(c, x0, y0, x1, y1, fold=4, lines=True):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            c.set(x, y, 'w')
    c.line(x0, y0, x1 - fold, y0, 'k')
    c.line(x0, y0, x0, y1, 'k')
    c.line(x0, y1, x1, y1, 'k')
    c.line(x1, y0 + fold, x1, y1, 'k')
    c.line(x1 - fold, y0, x1, y0 + fold, 'k')
    for i in range(fold):
        for x in range(x1 - fold + i + 1, x1 + 1):
            c.set(x, y0 + i, '.')
    c.line(x1 - fold, y0, x1 - fold, y0 + fold, 'k')
    c.line(x1 - fold, y0 + fold, x1, y0 + fold, 'k')
    if lines:
        for y in range(y0 + fold + 2, y1 - 1, 2):
            c.line(x0 + 2, y, x1 - 2, y, 'd')


FOLDER = [
    '.kkkk.........',
    'kYwYwk........',
    'kwYwYkkkkkk...',
    'kYwYwYwYwYk...',
    'kwYwkkkkkkkkkkk',
    'kYwkooooooooook',
    'kwkooooooooook.',
    'kYkooooooooook.',
    'kkooooooooook..',
    'kkooooooooook..',
    'kkkkkkkkkkkk...',
]


def new_document():
    c = Canvas(20, 20)
    page(c, 4, 2, 15, 18)
    c.stamp(['..Y..', 'Y.Y.Y', '.YYY.', 'Y.Y.Y', '..Y..'], 0, 0)
    return c


def open_translate():
    c = Canvas(20, 20)
    c.stamp(FOLDER, 1, 8)
    c.stamp(PERCENT, 12, 0)
    return c


def open_view():
    c = Canvas(20, 20)
    c.stamp(FOLDER, 1, 8)
    c.stamp(ARROW_UP, 13, 1)
    return c


def save():
    c = Canvas(20, 20)
    c.rect(2, 2, 17, 17, 'n')
    c.rect(5, 3, 14, 8, 'w', None)
    c.line(6, 5, 13, 5, 'd')
    c.line(6, 7, 13, 7, 'd')
    c.rect(6, 12, 13, 16, 'l', None)
    c.rect(7, 13, 8, 15, 'n', None)
    return c


def cut():
    c = Canvas(20, 20)
    c.stamp([
        '.k.......k.',
        '.k.......k.',
        '..k.....k..',
        '..k.....k..',
        '...k...k...',
        '...k...k...',
        '....k.k....',
        '.....k.....',
        '....r.r....',
        '...r...r...',
        '.rrr...rrr.',
        'r..r...r..r',
        'r..r...r..r',
        'r..r...r..r',
        '.rr.....rr.',
    ], 4, 2)
    return c


def copy():
    c = Canvas(20, 20)
    page(c, 1, 1, 10, 13, fold=3)
    page(c, 8, 6, 17, 18, fold=3)
    return c


CLIPBOARD = [
    '....kkkk....',
    '.ooklllko...',
    'oookkkkkooo.',
    'oo........o.',
    'oo........o.',
    'oo........o.',
    'oo........o.',
    'oo........o.',
    'oo........o.',
    'oo........o.',
    'oo........o.',
    'oo........o.',
    'oo........o.',
    'oooooooooooo',
]


def clipboard_with(mark):
    c = Canvas(20, 20)
    c.stamp(CLIPBOARD, 1, 2)
    page(c, 8, 7, 17, 18, fold=3, lines=mark is None)
    if mark is not None:
        c.stamp(mark, 10, 11)
    return c


def translate_all():
    c = Canvas(20, 20)
    c.stamp(PERCENT, 1, 6)
    c.stamp(ARROW_RIGHT, 7, 7)
    c.stamp(SMALL_A, 13, 7)
    c.line(1, 15, 18, 15, 'd')
    c.line(1, 17, 12, 17, 'd')
    return c


def undo():
    c = Canvas(20, 20)
    c.stamp([
        '....n..........',
        '...nn..........',
        '..nnnnnnnnn....',
        '.nnnnnnnnnnnn..',
        '..nnnnnnnnnnnn.',
        '...nn......nnn.',
        '....n.......nnn',
        '............nnn',
        '............nnn',
        '...........nnn.',
        '..........nnn..',
        '.........nnn...',
    ], 2, 4)
    return c


MAGNIFIER = [
    '..kkkk....',
    '.kCwCCk...',
    'kCwCCCCk..',
    'kwCCCCCk..',
    'kCCCCCCk..',
    'kCCCCCCk..',
    '.kCCCCkk..',
    '..kkkkkkk.',
    '.......kkk',
    '........kk',
]


def find():
    c = Canvas(20, 20)
    c.stamp(MAGNIFIER, 2, 2)
    c.stamp(MAGNIFIER, 3, 2)
    c.stamp(MAGNIFIER, 2, 2)
    c.rect(12, 12, 17, 17, 'w')
    c.line(13, 14, 16, 14, 'd')
    c.line(13, 16, 16, 16, 'd')
    return c


def find_next():
    c = Canvas(20, 20)
    c.stamp(MAGNIFIER, 1, 1)
    c.stamp([
        '...gg...',
        '...ggg..',
        'gggggggg',
        'gggggggg',
        '...ggg..',
        '...gg...',
    ], 11, 12)
    return c


def printer():
    c = Canvas(20, 20)
    page(c, 5, 1, 14, 8, fold=2, lines=False)
    c.line(7, 4, 12, 4, 'd')
    c.line(7, 6, 12, 6, 'd')
    c.rect(1, 8, 18, 15, 'l')
    c.line(2, 9, 17, 9, 'w')
    c.set(15, 11, 'G')
    c.set(16, 11, 'G')
    c.rect(4, 13, 15, 18, 'w')
    c.line(3, 13, 16, 13, 'k')
    return c


def help_book():
    c = Canvas(20, 20)
    c.rect(3, 1, 16, 18, 't')
    c.line(4, 17, 16, 17, 'w')
    c.line(5, 1, 5, 16, 'k')
    c.stamp([
        '.YYYY.',
        'YY..YY',
        '....YY',
        '...YY.',
        '..YY..',
        '..YY..',
        '......',
        '..YY..',
        '..YY..',
    ], 8, 4)
    return c


def about():
    c = Canvas(60, 20)
    font = bold(LARGE)
    width = text_width(font, 'About')
    c.text(font, 'About', (60 - width) // 2, 5, 'n')
    return c


# --- Icons, 32 x 32 -----------------------------------------------------------

def envelope(c):
    c.rect(2, 3, 29, 20, 'w')
    c.line(2, 3, 15, 12, 'k')
    c.line(29, 3, 16, 12, 'k')
    c.rect(22, 5, 27, 10, 'R', 'r')
    c.rect(23, 6, 26, 9, 'R', 'Y')
    c.line(3, 21, 30, 21, 'd')
    c.line(30, 4, 30, 21, 'd')


def lettered_icon(words, colour):
    c = Canvas(32, 32)
    envelope(c)
    width = text_width(SMALL, words)
    c.text(SMALL, words, (32 - width + 1) // 2, 25, colour)
    return c


def document_icon():
    c = Canvas(32, 32)
    page(c, 5, 1, 26, 30, fold=7, lines=False)
    c.stamp(PERCENT, 8, 4)
    for y, (left, right) in zip(range(13, 29, 3), [(8, 23), (8, 19), (8, 23), (8, 21), (8, 16)]):
        c.line(left, y, right, y, 'n')
    return c


def help_cursor():
    c = Canvas(32, 32)
    c.stamp([
        'k...........',
        'kk..........',
        'kwk.........',
        'kwwk........',
        'kwwwk.......',
        'kwwwwk......',
        'kwwwwwk.....',
        'kwwwwwwk....',
        'kwwwwwwwk...',
        'kwwwwwwwwk..',
        'kwwwwwkkkkk.',
        'kwwkwwk.....',
        'kwk.kwwk....',
        'kk..kwwk....',
        'k....kwwk...',
        '.....kwwk...',
        '......kk....',
    ], 0, 0)
    c.stamp([
        '.kkkkk..',
        'kwwwwwk.',
        'kwkkkwwk',
        '.k..kwwk',
        '...kwwk.',
        '..kwwk..',
        '..kwwk..',
        '..kkkk..',
        '..kwwk..',
        '..kwwk..',
        '..kkkk..',
    ], 11, 2)
    return c


# The greeting, read as the About dialog shows it: frame 5 first, 1 last.
GREETING = {5: 'HELLO', 4: 'AND', 3: 'WELCOME', 2: 'TO', 1: 'VARNOLT'}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    images = {
        'bitmap-24331': new_document(),
        'bitmap-24332': open_translate(),
        'bitmap-24336': open_view(),
        'bitmap-24333': save(),
        'bitmap-24322': cut(),
        'bitmap-24323': copy(),
        'bitmap-24324': clipboard_with(None),
        'bitmap-24329': clipboard_with(PERCENT),
        'bitmap-24335': translate_all(),
        'bitmap-24321': undo(),
        'bitmap-24351': find(),
        'bitmap-24353': find_next(),
        'bitmap-24337': printer(),
        'bitmap-2001': help_book(),
        'bitmap-2009': about(),
        # The application icon differs from the last animation frame only in
        # the colour of its lettering.
        'icon-1001': lettered_icon('VARNOLT', 'n'),
        'icon-1002': document_icon(),
        'cursor-24000': help_cursor(),
    }
    for number, words in GREETING.items():
        images['icon-%d' % number] = lettered_icon(words, 'r')
    for name, canvas in images.items():
        canvas.write_png(os.path.join(here, name + '.png'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
