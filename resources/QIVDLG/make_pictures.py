#!/usr/bin/env python3
"""Writes the dialog library's pictures: the eight airbrush spray patterns. Run it after changing a drawing;
the .bmp files beside it are what the build embeds."""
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


def main():
    for name, dots in AIRBRUSH.items():
        write_bmp(HERE / f'airbrush_{name}.bmp', 32, 32, 4, VGA, airbrush_pixels(dots))


if __name__ == '__main__':
    main()
