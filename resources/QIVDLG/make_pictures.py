#!/usr/bin/env python3
"""Writes the dialog library's pictures: the eight airbrush spray patterns, the picture of all eight that the
airbrush dialog shows, the eraser and pen shape buttons (normal and pressed) and the nine fill patterns. Run it
after changing a drawing; the .bmp files beside it are what the build embeds."""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]


def write_bmp(path, width, height, bits, palette, pixels):
    """pixels[y][x] (top row first) are palette indexes."""
    stride = (width * bits + 31) // 32 * 4
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, value in enumerate(row):
            if bits == 1:
                if value:
                    line[x // 8] |= 0x80 >> (x % 8)
            elif bits == 4:
                line[x // 2] |= value << (4 if x % 2 == 0 else 0)
            else:
                line[x] = value
        data += line
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(data), 2835, 2835, len(palette), 0)
    path.write_bytes(header + info + table + bytes(data))


# Airbrush sprays: row (from the top) -> columns of the white dots.
AIRBRUSH = {
    'ab00': {4: [4, 12, 20, 28], 8: [4, 8, 12, 16, 20, 24, 28], 12: [4, 12, 20, 28], 16: [4, 8, 12, 16, 20, 24, 28],
             20: [4, 12, 20, 28], 24: [4, 8, 12, 16, 20, 24, 28], 28: [4, 12, 20, 28]},
    'ab01': {4: [16], 8: [12, 16, 20], 12: [8, 12, 16, 20, 24], 16: [4, 8, 12, 16, 20, 24, 28],
             20: [8, 12, 16, 20, 24], 24: [12, 16, 20], 28: [16]},
    'ab02': {5: [14], 9: [7, 21], 10: [14], 12: [11, 17], 15: [4, 9, 14, 19, 24], 18: [11, 17], 20: [14],
             21: [7, 21], 25: [14]},
    'ab03': {7: [13, 17], 8: [22], 9: [8, 12, 20], 11: [10, 16], 12: [5, 20, 25], 13: [12], 14: [8],
             15: [20, 23, 26], 16: [6, 12, 15], 17: [9, 19], 18: [5, 13], 19: [17, 25], 20: [9, 22], 21: [14],
             22: [11, 18, 25], 23: [7, 22], 25: [10, 13, 16, 20]},
    'ab10': {7: [16], 8: [13, 19], 10: [10, 16, 22], 12: [7, 13, 19, 25], 14: [4, 10, 16, 22, 28],
             16: [7, 13, 19, 25], 18: [10, 16, 22], 20: [13, 19], 21: [16]},
    'ab11': {4: [14], 7: [12, 16], 10: [10, 14, 18], 13: [8, 12, 16, 20], 16: [7, 10, 14, 18, 21],
             19: [8, 12, 16, 20], 22: [10, 14, 18], 25: [12, 16], 28: [14]},
    'ab12': {7: [16], 8: [14, 18], 9: [12, 16, 20], 10: [10, 14, 18, 22], 11: [8, 12, 16, 20, 24],
             12: [6, 10, 14, 18, 22, 26], 13: [8, 12, 16, 20, 24], 14: [6, 10, 14, 18, 22, 26],
             15: [8, 12, 16, 20, 24], 16: [6, 10, 14, 18, 22, 26], 17: [8, 12, 16, 20, 24],
             18: [6, 10, 14, 18, 22, 26], 19: [8, 12, 16, 20, 24], 20: [6, 10, 14, 18, 22, 26],
             21: [8, 12, 16, 20, 24], 22: [6, 10, 14, 18, 22, 26], 23: [8, 12, 16, 20, 24], 24: [10, 14, 18, 22],
             25: [12, 16, 20], 26: [14, 18], 27: [16]},
    'ab13': {6: [16], 7: [15, 17], 8: [14, 16, 18], 10: [14, 16, 18], 11: [13, 15, 17, 19],
             12: [12, 14, 16, 18, 20], 13: [11, 13, 15, 17, 19, 21], 14: [8, 10, 12, 14, 16, 18, 20, 22, 24],
             15: [7, 11, 13, 15, 17, 19, 21, 25], 16: [8, 10, 12, 14, 16, 18, 20, 22, 24],
             17: [11, 13, 15, 17, 19, 21], 18: [12, 14, 16, 18, 20], 19: [13, 15, 17, 19], 20: [14, 16, 18],
             22: [14, 16, 18], 23: [15, 17], 24: [16]},
}


def airbrush_pixels(dots):
    pixels = [[0] * 32 for _ in range(32)]
    for row, columns in dots.items():
        for column in columns:
            pixels[row][column] = 15
    return pixels


AIRBRUSH_ORDER = ['ab00', 'ab01', 'ab02', 'ab03', 'ab10', 'ab11', 'ab12', 'ab13']


def brush_picture():
    """149 x 75, two rows of four 35 x 35 cells framed in black on white, each spray 2 pixels inside its cell."""
    pixels = [[1] * 149 for _ in range(75)]
    for n, name in enumerate(AIRBRUSH_ORDER):
        left = 1 + 37 * (n % 4)
        top = 1 + 37 * (n // 4)
        for x in range(left - 1, left + 36):
            pixels[top - 1][x] = 0
            pixels[top + 35][x] = 0
        for y in range(top - 1, top + 36):
            pixels[y][left - 1] = 0
            pixels[y][left + 35] = 0
        spray = airbrush_pixels(AIRBRUSH[name])
        for y in range(32):
            for x in range(32):
                pixels[top + 2 + y][left + 2 + x] = 1 if spray[y][x] else 0
    return pixels


# The eraser and pen shapes as 21 x 21 icons: square, round, the two diagonals, vertical and horizontal.
def shape_icon(kind):
    icon = [[False] * 21 for _ in range(21)]
    for y in range(21):
        for x in range(21):
            dx, dy = x - 10, y - 10
            if kind == 0:
                icon[y][x] = abs(dx) <= 7 and abs(dy) <= 7
            elif kind == 1:
                icon[y][x] = dx * dx + dy * dy <= 60
            elif kind == 2:
                icon[y][x] = abs(dx + dy) <= 1 and abs(dx) <= 8
            elif kind == 3:
                icon[y][x] = abs(dx) <= 1 and abs(dy) <= 8
            elif kind == 4:
                icon[y][x] = abs(dy) <= 1 and abs(dx) <= 8
            else:
                icon[y][x] = abs(dx - dy) <= 1 and abs(dx) <= 8
    return icon


# Kinds 0..5 in two rows of three; cells of 33 x 33 starting one row down (the dialog's cells are
# (25, 16, 58, 49) and on for a picture placed at (25, 15)).
SHAPE_ORDER = [0, 1, 2, 3, 4, 5]


def shape_picture(pressed):
    black, dark, light, white, face = 0, 8, 7, 15, 7
    pixels = [[light] * 100 for _ in range(67)]
    for n, kind in enumerate(SHAPE_ORDER):
        left = 33 * (n % 3)
        top = 1 + 33 * (n // 3)
        for y in range(33):
            for x in range(33):
                edge = x == 0 or y == 0 or x == 32 or y == 32
                if edge:
                    colour = black
                elif pressed:
                    colour = dark if (x == 1 or y == 1) else face
                else:
                    colour = white if (x == 1 or y == 1) else dark if (x >= 30 or y >= 30) else face
                    if x == 31 or y == 31:
                        colour = dark
                pixels[top + y][left + x] = colour
        icon = shape_icon(kind)
        shift = 1 if pressed else 0
        for y in range(21):
            for x in range(21):
                if icon[y][x]:
                    pixels[top + 6 + y + shift][left + 6 + x + shift] = black
    return pixels


# Fill patterns: True where the foreground shows (a clear bit), on a 32 x 32 tile.
PATTERNS = [
    lambda x, y: y % 4 == 0,                                  # horizontal lines
    lambda x, y: x % 4 == 0,                                  # vertical lines
    lambda x, y: (x + y) % 8 == 0,                            # rising diagonals
    lambda x, y: (x - y) % 8 == 0,                            # falling diagonals
    lambda x, y: x % 8 == 0 or y % 8 == 0,                    # grid
    lambda x, y: (x + y) % 8 == 0 or (x - y) % 8 == 0,        # diagonal grid
    lambda x, y: (x // 4 + y // 4) % 2 == 0,                  # checkerboard
    lambda x, y: y % 8 == 0 or (x + (4 if (y // 8) % 2 else 0)) % 8 == 0,  # bricks
    lambda x, y: x % 4 == 1 and y % 4 == 1,                   # dots
]


def main():
    for name, dots in AIRBRUSH.items():
        write_bmp(HERE / f'airbrush_{name}.bmp', 32, 32, 4, VGA, airbrush_pixels(dots))
    write_bmp(HERE / 'airbrush_all.bmp', 149, 75, 1, [(0, 0, 0), (255, 255, 255)], brush_picture())
    write_bmp(HERE / 'shapes.bmp', 100, 67, 4, VGA, shape_picture(False))
    write_bmp(HERE / 'shapes_pressed.bmp', 100, 67, 4, VGA, shape_picture(True))
    for n, rule in enumerate(PATTERNS):
        pixels = [[0 if rule(x, y) else 1 for x in range(32)] for y in range(32)]
        write_bmp(HERE / f'fill_pattern{n}.bmp', 32, 32, 1, [(0, 0, 0), (255, 255, 255)], pixels)


if __name__ == '__main__':
    main()
