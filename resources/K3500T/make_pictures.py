#!/usr/bin/env python3
"""Writes the data source's pictures: the maker's logo, the buttons of the scan dialog (gamma, the frame and zoom
functions, the feeder in its three states), the small pictures beside the scroll bars, the ruler and gamma arrows
and the zoom cursor. Each is drawn here pixel by pixel on a canvas of the 16 VGA colours; run it after changing a
drawing, the .bmp, .ico and .cur files beside it are what the build embeds."""
import math
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]
K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, GRAY, DARK, RED, LIME, YELLOW, BLUE, PINK, CYAN, WHITE = range(16)
CLEAR = -1

# A 5 x 7 font for the letters the pictures use.
FONT = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    ' ': ['00000'] * 7,
}


class Canvas:
    def __init__(self, w, h, fill=GRAY):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive, filled
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c, width=1.0):
        for y in range(int(cy - r) - 2, int(cy + r) + 3):
            for x in range(int(cx - r) - 2, int(cx + r) + 3):
                if abs(math.hypot(x - cx, y - cy) - r) < width / 2 + 0.25:
                    self.set(x, y, c)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            glyph = FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == '1':
                        self.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                                  y + gy * scale + scale - 1, c)
            x += 6 * scale

    def raised(self, pressed=False):
        """A push button's edges: light above and left, shadow below and right; pressed the other way round."""
        w, h = self.w, self.h
        light, shadow = (DARK, WHITE) if pressed else (WHITE, DARK)
        self.frame(0, 0, w - 1, h - 1, K)
        for x in range(1, w - 1):
            self.set(x, 1, light)
            self.set(x, h - 2, shadow)
        for y in range(1, h - 1):
            self.set(1, y, light)
            self.set(w - 2, y, shadow)
        if not pressed:
            for x in range(2, w - 2):
                self.set(x, h - 3, DARK)
            for y in range(2, h - 2):
                self.set(w - 3, y, DARK)


def write_bmp(name, canvas):
    w, h = canvas.w, canvas.h
    stride = (w * 4 + 31) // 32 * 4
    data = bytearray()
    for row in reversed(canvas.px):
        line = bytearray(stride)
        for x, v in enumerate(row):
            v = GRAY if v == CLEAR else v
            line[x // 2] |= v << (4 if x % 2 == 0 else 0)
        data += line
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in VGA)
    offset = 14 + 40 + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    (HERE / (name + '.bmp')).write_bytes(header + info + table + bytes(data))


def write_icon(name, canvas, kind=1, hotspot=(0, 0)):
    """An icon (kind 1, 16 colours) or a cursor (kind 2, black and white) of a square canvas."""
    size = canvas.w
    bits = 4 if kind == 1 else 1
    xor, andmask = bytearray(), bytearray()
    for row in reversed(canvas.px):
        if bits == 4:
            line = bytearray((size * 4 + 31) // 32 * 4)
            for x, v in enumerate(row):
                line[x // 2] |= (0 if v == CLEAR else v) << (4 if x % 2 == 0 else 0)
        else:
            line = bytearray((size + 31) // 32 * 4)
            for x, v in enumerate(row):
                if v == WHITE:
                    line[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask = bytearray((size + 31) // 32 * 4)
        for x, v in enumerate(row):
            if v == CLEAR:
                mask[x // 8] |= 0x80 >> (x % 8)
        andmask += mask
    colours = 16 if bits == 4 else 2
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, bits, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in (VGA if bits == 4 else [VGA[0], VGA[15]]))
    image = header + table + bytes(xor) + bytes(andmask)
    first, second = (1, bits) if kind == 1 else hotspot
    directory = struct.pack('<HHH', 0, kind, 1)
    entry = struct.pack('<BBBBHHII', size, size, colours if bits == 4 else 2, 0, first, second, len(image), 22)
    (HERE / (name + ('.ico' if kind == 1 else '.cur'))).write_bytes(directory + entry + image)


def logo():
    """The maker's logo: a scanner with its lid raised and a beam of light, the name and the product line."""
    c = Canvas(269, 46, GRAY)
    c.rect(0, 0, 268, 45, NAVY)
    # The scanner: a body, the glass lit by the lamp, the raised lid.
    c.rect(8, 28, 52, 38, DARK)
    c.rect(9, 29, 51, 30, WHITE)
    c.rect(10, 32, 50, 37, GRAY)
    c.rect(40, 34, 46, 35, LIME)
    c.line(8, 27, 30, 6, GRAY)
    c.line(9, 27, 31, 6, GRAY)
    c.line(30, 6, 54, 20, GRAY)
    c.line(31, 6, 55, 20, WHITE)
    for i in range(6):
        c.line(14 + i * 6, 28, 20 + i * 6, 22, YELLOW)
    c.text(66, 5, 'QUARN', WHITE, 4)
    c.text(67, 6, 'QUARN', WHITE, 4)
    c.text(70, 36, 'BRIGHTDESK', CYAN, 1)
    c.rect(136, 38, 262, 39, CYAN)
    return c


def gamma_button(pressed):
    """A plot of a gamma curve on a button."""
    c = Canvas(70, 38)
    c.raised(pressed)
    d = 1 if pressed else 0
    x0, y0, x1, y1 = 12 + d, 30 + d, 58 + d, 7 + d
    c.rect(x0, y1, x1, y0, WHITE)
    c.frame(x0, y1, x1, y0, K)
    prev = None
    for i in range(x1 - x0 + 1):
        t = i / (x1 - x0)
        p = (x0 + i, round(y0 - (y0 - y1) * t ** 0.45))
        if prev:
            c.line(prev[0], prev[1], p[0], p[1], BLUE)
        prev = p
    c.line(x0, y0, x1, y1, DARK)
    return c


def cursor_button(pressed):
    """The frame function: a dashed frame with its handles and the arrow that draws it."""
    c = Canvas(50, 44)
    c.raised(pressed)
    d = 1 if pressed else 0
    for x in range(10 + d, 38 + d, 2):
        c.set(x, 9 + d, K)
        c.set(x, 31 + d, K)
    for y in range(9 + d, 32 + d, 2):
        c.set(10 + d, y, K)
        c.set(37 + d, y, K)
    for hx, hy in [(10, 9), (37, 9), (10, 31), (37, 31), (24, 9), (24, 31), (10, 20), (37, 20)]:
        c.rect(hx - 1 + d, hy - 1 + d, hx + 1 + d, hy + 1 + d, K)
    arrow = ['1', '11', '1w1', '1ww1', '1www1', '1wwww1', '1wwwww1', '1wwww111', '1w1ww1', '11 1ww1', '1  1ww1',
             '    1ww1', '    1111']
    for y, row in enumerate(arrow):
        for x, ch in enumerate(row):
            if ch == '1':
                c.set(28 + x + d, 22 + y + d - 6, K)
            elif ch == 'w':
                c.set(28 + x + d, 22 + y + d - 6, WHITE)
    return c


def magnifier(c, cx, cy, r, handle, lens=CYAN):
    c.disc(cx, cy, r, lens)
    c.ring(cx, cy, r, K, 2.0)
    for i in range(handle):
        c.rect(round(cx + r * 0.7) + i, round(cy + r * 0.7) + i, round(cx + r * 0.7) + i + 2,
               round(cy + r * 0.7) + i + 2, K)


def zoom_button(pressed):
    c = Canvas(50, 44)
    c.raised(pressed)
    d = 1 if pressed else 0
    magnifier(c, 21 + d, 18 + d, 9, 9)
    c.rect(17 + d, 17 + d, 25 + d, 19 + d, NAVY)
    c.rect(20 + d, 14 + d, 22 + d, 22 + d, NAVY)
    return c


def adf_button(state, pressed):
    """The feeder: an empty tray with a red cross when none is ready; a sheet on it when paper is there; the
    sheet moving in with a green lamp when the feeder is in use."""
    c = Canvas(53, 39)
    c.raised(pressed)
    d = 1 if pressed else 0
    # The tray and the feeder's mouth.
    c.line(8 + d, 30 + d, 44 + d, 30 + d, K)
    c.line(8 + d, 30 + d, 14 + d, 22 + d, K)
    c.rect(36 + d, 10 + d, 46 + d, 30 + d, DARK)
    c.rect(37 + d, 11 + d, 45 + d, 29 + d, GRAY if state else DARK)
    if state == 0:
        c.line(16 + d, 12 + d, 30 + d, 26 + d, RED)
        c.line(17 + d, 12 + d, 31 + d, 26 + d, RED)
        c.line(30 + d, 12 + d, 16 + d, 26 + d, RED)
        c.line(31 + d, 12 + d, 17 + d, 26 + d, RED)
        return c
    # A sheet of paper lying on the tray, slanted like the tray, with two lines of text.
    left = 12 if state == 1 else 20
    for y in range(16, 29):
        shift = (28 - y) // 2
        c.rect(left + shift + d, y + d, left + 14 + shift + d, y + d, WHITE)
    c.line(left + d, 28 + d, left + 14 + d, 28 + d, DARK)
    c.line(left + 14 + d, 28 + d, left + 20 + d, 16 + d, DARK)
    for y in (20, 24):
        shift = (28 - y) // 2
        c.line(left + shift + 3 + d, y + d, left + shift + 11 + d, y + d, DARK)
    if state == 2:
        c.disc(41 + d, 15 + d, 2.5, LIME)
        c.line(6 + d, 8 + d, 14 + d, 8 + d, GREEN)
        c.line(12 + d, 6 + d, 14 + d, 8 + d, GREEN)
        c.line(12 + d, 10 + d, 14 + d, 8 + d, GREEN)
    else:
        c.disc(41 + d, 15 + d, 2.5, OLIVE)
    return c


def small(kind, strong):
    """16 x 16 pictures beside the scroll bars: the weak end on the left, the strong end on the right."""
    c = Canvas(16, 16, GRAY)
    if kind == 'BRIGHT':
        if strong:
            c.disc(7.5, 7.5, 3.5, YELLOW)
            c.ring(7.5, 7.5, 3.5, OLIVE)
            for a in range(8):
                t = a * math.pi / 4
                c.line(round(7.5 + 5 * math.cos(t)), round(7.5 + 5 * math.sin(t)), round(7.5 + 7 * math.cos(t)),
                       round(7.5 + 7 * math.sin(t)), OLIVE)
        else:
            c.disc(7.5, 7.5, 4.5, DARK)
            c.ring(7.5, 7.5, 4.5, K)
    elif kind == 'CON':
        c.frame(1, 1, 14, 14, K)
        c.rect(2, 2, 7, 13, K if strong else DARK)
        c.rect(8, 2, 13, 13, WHITE if strong else GRAY)
    else:
        step = 2 if strong else 5
        c.rect(1, 1, 14, 14, WHITE)
        for v in range(1, 15, step):
            c.line(v, 1, v, 14, NAVY)
            c.line(1, v, 14, v, NAVY)
        c.frame(1, 1, 14, 14, K)
    return c


def arrow_icon(direction):
    """16 x 16 icons: a solid triangle pointing right, down or up, the rest transparent."""
    c = Canvas(16, 16, CLEAR)
    for i in range(6):
        for j in range(-i, i + 1):
            if direction == 'right':
                c.set(5 + (5 - i), 8 + j, K)
            elif direction == 'down':
                c.set(8 + j, 5 + (5 - i), K)
            else:
                c.set(8 + j, 5 + i, K)
    return c


def zoom_cursor():
    c = Canvas(32, 32, CLEAR)
    magnifier(c, 10, 10, 7, 10, WHITE)
    c.rect(7, 9, 13, 11, K)
    c.rect(9, 7, 11, 13, K)
    return c


if __name__ == '__main__':
    write_bmp('QUARN', logo())
    write_bmp('GAMMA1', gamma_button(False))
    write_bmp('GAMMA2', gamma_button(True))
    write_bmp('CURSOR1', cursor_button(False))
    write_bmp('CURSOR2', cursor_button(True))
    write_bmp('ZOOM1', zoom_button(False))
    write_bmp('ZOOM2', zoom_button(True))
    for state, name in enumerate(['ADFOFF', 'ADFLD', 'ADFACT']):
        write_bmp(name + '1', adf_button(state, False))
        write_bmp(name + '2', adf_button(state, True))
    for kind in ['BRIGHT', 'CON', 'RESOL']:
        write_bmp(kind + '1', small(kind, False))
        write_bmp(kind + '2', small(kind, True))
    write_icon('SRARR', arrow_icon('right'))
    write_icon('SDARR', arrow_icon('down'))
    write_icon('UPARR', arrow_icon('up'))
    write_icon('RIGHTARR', arrow_icon('right'))
    write_icon('ZOOMC', zoom_cursor(), kind=2, hotspot=(10, 10))
