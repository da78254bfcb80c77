#!/usr/bin/env python3
"""Writes the tools-box pictures of the display drivers: toolbox.bmp (the normal look of the whole box, 55 x 300)
and toolbox_down.bmp (every button pressed at the same place, 55 x 273, with the lift button's second picture
and the disabled merge and delete buttons in the row at y 244), at 4 bits a pixel here and at 1 bit a pixel in
../QIVDMONO. The sixteen tools stand in two columns of 25 x 25 buttons from (1, 1) in steps of 27, in the order
select, hand, text, probe, airbrush, fill, pen, eraser, line, curve, square, rectangle, rounded rectangle,
polygon, circle, ellipse. Run it after changing a drawing; the .bmp files are what the build embeds."""
import math
import os
import struct

# The 16 colours of the picture's table, in the usual order of a 16-colour screen.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]
K, DRED, DGREEN, DYELLOW, DBLUE, DMAGENTA, DCYAN, LGRAY, DGRAY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = \
    range(16)
FACE = LGRAY
INK = K


class Glyph:
    """A 17 x 17 drawing on a transparent ground (None)."""

    def __init__(self, size=17):
        self.w = self.h = size
        self.px = [[None] * size for _ in range(size)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, outline, inside=None):
        """An ellipse centred between pixels when the centre is a half value."""
        pts = set()
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) / (rx + 0.5)) ** 2 + ((y - cy) / (ry + 0.5)) ** 2
                if d <= 1.0:
                    pts.add((x, y))
        for (x, y) in pts:
            edge = any((x + a, y + b) not in pts for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                self.set(x, y, outline)
            elif inside is not None:
                self.set(x, y, inside)

    def polygon(self, points, c):
        for i in range(len(points)):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
            self.line(x0, y0, x1, y1, c)

    def fill_polygon(self, points, c):
        for y in range(self.h):
            xs = []
            for i in range(len(points)):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(math.ceil(a - 0.01), math.floor(b + 0.01) + 1):
                    self.set(x, y, c)

    def art(self, rows, colours, x0=0, y0=0):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in colours:
                    self.set(x0 + x, y0 + y, colours[ch])


ART = {'K': K, 'W': WHITE, 'D': DGRAY, 'G': LGRAY, 'R': RED, 'r': DRED, 'Y': YELLOW, 'y': DYELLOW, 'B': BLUE,
       'b': DBLUE, 'C': CYAN, 'c': DCYAN, 'g': GREEN, 'M': MAGENTA}


def dashed_frame(g, x0, y0, x1, y1, dash):
    """A frame of black dashes `dash` pixels long with white gaps, walked round from the top left."""
    border = [(x, y0) for x in range(x0, x1)] + [(x1, y) for y in range(y0, y1)] + \
             [(x, y1) for x in range(x1, x0, -1)] + [(x0, y) for y in range(y1, y0, -1)]
    for i, (x, y) in enumerate(border):
        g.set(x, y, K if i % (2 * dash) < dash else WHITE)


def select():
    g = Glyph()
    dashed_frame(g, 1, 3, 15, 13, 2)  # a marquee
    return g


def hand():
    g = Glyph()
    g.art([
        "......KK.KK......",
        ".....KWWKWWK.....",
        ".....KWWKWWK.KK..",
        "..KK.KWWKWWKKWWK.",
        ".KWWKKWWKWWKKWWK.",
        ".KWWKKWWKWWKKWWK.",
        ".KWWKKWWKWWKKWWK.",
        ".KWWKKWWWWWWWWWK.",
        ".KWWWWWWWWWWWWWK.",
        ".KWWWWWWWWWWWWWKKK",
        ".KWWWWWWWWWWWWKWWK",
        ".KWWWWWWWWWWWKWWK.",
        "..KWWWWWWWWWWWWK..",
        "...KWWWWWWWWWWK...",
        "....KWWWWWWWWK....",
        ".....KWWWWWWWK....",
        ".....KKKKKKKKK....",
    ], ART)
    return g


def text():
    g = Glyph()
    g.art([
        "........K........",
        ".......KKK.......",
        ".......KKK.......",
        "......KKKKK......",
        "......KK.KK......",
        ".....KKK.KKK.....",
        ".....KK...KK.....",
        "....KKK...KKK....",
        "....KKKKKKKKK....",
        "...KKKKKKKKKKK...",
        "...KK.......KK...",
        "..KKK.......KKK..",
        "..KK.........KK..",
        "KKKKKK.....KKKKKK",
    ], ART, 0, 2)
    return g


def probe():
    g = Glyph()
    # An eyedropper from the bulb at the top right to the tip at the bottom left, a drop below it.
    g.ellipse(13, 3, 2, 2, K, K)
    g.fill_polygon([(9, 5), (11, 7), (12, 6), (10, 4)], K)
    g.set(9, 6, K)
    for i in range(7):
        x, y = 9 - i, 7 + i
        g.set(x, y, WHITE)
        g.set(x - 1, y, K)
        g.set(x + 1, y, K)
        g.set(x, y + 1, K)
    for i in range(4):
        g.set(6 - i, 10 + i, BLUE)
    g.set(2, 14, K)
    g.set(1, 15, BLUE)
    g.set(1, 16, BLUE)
    g.set(0, 16, BLUE)
    g.set(2, 16, BLUE)
    return g


def airbrush():
    g = Glyph()
    # A spray can with its nozzle and a cloud of dots.
    g.fill(9, 6, 15, 16, WHITE)
    g.rect(9, 6, 15, 16, K)
    g.fill(10, 9, 14, 12, RED)
    g.fill(11, 3, 13, 5, DGRAY)
    g.rect(11, 3, 13, 5, K)
    g.set(10, 4, K)
    for x, y in [(7, 4), (5, 2), (6, 6), (3, 4), (4, 7), (1, 3), (2, 6), (5, 9), (0, 5), (3, 1), (2, 9),
                 (6, 0), (1, 8), (4, 4)]:
        g.set(x, y, RED)
    return g


def fill():
    g = Glyph()
    # A paint bucket tipped to the right, paint running from its lip.
    bucket = [(2, 7), (8, 1), (14, 7), (8, 13)]
    g.fill_polygon(bucket, WHITE)
    g.polygon(bucket, K)
    g.line(3, 7, 8, 2, K)
    g.line(5, 5, 11, 11, DGRAY)
    g.line(8, 1, 6, 0, K)
    g.line(6, 0, 4, 2, K)
    # Paint running from the lip into a puddle.
    g.fill(14, 8, 15, 13, BLUE)
    g.set(15, 7, BLUE)
    g.set(13, 8, BLUE)
    g.fill(10, 15, 16, 16, BLUE)
    g.fill(12, 14, 16, 14, BLUE)
    return g


def pen():
    g = Glyph()
    # A pencil lying from the top right down to its point at the bottom left.
    body = [(12, 1), (15, 4), (6, 13), (3, 10)]
    g.fill_polygon(body, YELLOW)
    g.polygon(body, K)
    g.line(13, 2, 4, 11, DYELLOW)
    g.fill_polygon([(12, 1), (15, 4), (14, 5), (11, 2)], RED)
    g.polygon([(12, 1), (15, 4), (14, 5), (11, 2)], K)
    g.fill_polygon([(3, 10), (6, 13), (1, 15)], WHITE)
    g.polygon([(3, 10), (6, 13), (1, 15)], K)
    g.set(1, 15, K)
    g.set(2, 14, K)
    g.set(1, 14, K)
    g.set(2, 15, K)
    return g


def eraser():
    g = Glyph()
    # A slanted block of rubber, its working end pale, over a wiped line.
    top = [(6, 3), (15, 3), (11, 8), (2, 8)]
    g.fill_polygon(top, MAGENTA)
    g.polygon(top, K)
    front = [(2, 8), (11, 8), (11, 12), (2, 12)]
    g.fill_polygon(front, WHITE)
    g.polygon(front, K)
    side = [(11, 8), (15, 3), (15, 7), (11, 12)]
    g.fill_polygon(side, DMAGENTA)
    g.polygon(side, K)
    g.line(7, 8, 7, 12, K)
    g.line(0, 15, 16, 15, DGRAY)
    return g


def line_tool():
    g = Glyph()
    g.line(1, 15, 15, 1, K)
    g.line(2, 15, 15, 2, K)
    return g


def curve():
    g = Glyph()
    pts = []
    for i in range(41):
        t = i / 40
        # A cubic from the bottom left to the top right that swings out on both sides.
        p = [(1, 14), (3, -2), (13, 18), (15, 2)]
        x = (1 - t) ** 3 * p[0][0] + 3 * (1 - t) ** 2 * t * p[1][0] + 3 * (1 - t) * t * t * p[2][0] + t ** 3 * p[3][0]
        y = (1 - t) ** 3 * p[0][1] + 3 * (1 - t) ** 2 * t * p[1][1] + 3 * (1 - t) * t * t * p[2][1] + t ** 3 * p[3][1]
        pts.append((round(x), round(y)))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        g.line(x0, y0, x1, y1, K)
        g.line(x0 + 1, y0, x1 + 1, y1, K)
    return g


def outlined_rect(x0, y0, x1, y1):
    """A rectangle outline two pixels thick."""
    g = Glyph()
    g.rect(x0, y0, x1, y1, K)
    g.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, K)
    return g


def square():
    return outlined_rect(2, 2, 14, 14)


def rectangle():
    return outlined_rect(0, 4, 16, 12)


def round_rectangle():
    g = Glyph()
    g.art([
        "...KKKKKKKKKKK...",
        "..KKKKKKKKKKKKK..",
        ".KKK.........KKK.",
        ".KK...........KK.",
        ".KK...........KK.",
        ".KK...........KK.",
        ".KKK.........KKK.",
        "..KKKKKKKKKKKKK..",
        "...KKKKKKKKKKK...",
    ], ART, 0, 4)
    return g


def polygon_tool():
    g = Glyph()
    pts = [(1, 6), (7, 1), (15, 4), (12, 15), (4, 12)]
    g.polygon(pts, K)
    g.polygon([(x, y + 1) for x, y in pts], K)
    return g


def outlined_ellipse(rx, ry):
    """An ellipse outline two pixels thick, centred."""
    g = Glyph()
    g.ellipse(8, 8, rx, ry, K)
    g.ellipse(8, 8, rx - 1, ry - 1, K)
    return g


def circle():
    return outlined_ellipse(7, 7)


def ellipse():
    return outlined_ellipse(8, 5)


TOOLS = [select, hand, text, probe, airbrush, fill, pen, eraser, line_tool, curve, square, rectangle,
         round_rectangle, polygon_tool, circle, ellipse]


def narrow():
    """The drawing of a floating-piece button: 11 x 20."""
    g = Glyph()
    g.w, g.h = 11, 20
    g.px = [[None] * 11 for _ in range(20)]
    return g


def lift(raised):
    """A dashed frame with an arrow leaving it upwards; the second picture holds the arrow higher."""
    g = narrow()
    dashed_frame(g, 0, 12, 10, 19, 1)
    top = 0 if raised else 3
    colour = RED if raised else DBLUE
    for r in range(5):
        for x in range(5 - r, 6 + r):
            g.set(x, top + r, colour)
    g.fill(3, top + 5, 7, top + 9, colour)
    return g


def merge():
    """An arrow pressing down into a solid block: the piece is stamped into the picture."""
    g = narrow()
    g.fill(3, 0, 7, 5, DGREEN)
    for r in range(5):
        for x in range(r, 11 - r):
            g.set(x, 6 + r, DGREEN)
    g.fill(0, 14, 10, 19, DBLUE)
    g.rect(0, 14, 10, 19, K)
    return g


def delete():
    """A red cross over a dashed frame: the piece goes."""
    g = narrow()
    dashed_frame(g, 0, 4, 10, 16, 1)
    for i in range(9):
        for d in (0, 1):
            g.set(1 + i + d, 6 + i, RED)
            g.set(9 - i - d, 6 + i, RED)
    return g


class Canvas:
    def __init__(self, w, h, ground):
        self.w, self.h = w, h
        self.px = [[ground] * w for _ in range(h)]
        # Where the glyph pixels are, so that the black-and-white pictures can be made from the colour ones.
        self.glyph = [[False] * w for _ in range(h)]
        self.sunken = [[False] * w for _ in range(h)]

    def set(self, x, y, c, glyph=False):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c
            self.glyph[y][x] = glyph

    def button(self, x0, y0, w, h, g, pressed=False, disabled=False):
        x1, y1 = x0 + w - 1, y0 + h - 1
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, FACE)
                self.sunken[y][x] = pressed
        for x in range(x0, x1 + 1):
            self.set(x, y0, K)
            self.set(x, y1, K)
        for y in range(y0, y1 + 1):
            self.set(x0, y, K)
            self.set(x1, y, K)
        if pressed:
            for x in range(x0 + 1, x1):
                self.set(x, y0 + 1, DGRAY)
            for y in range(y0 + 1, y1):
                self.set(x0 + 1, y, DGRAY)
        else:
            for x in range(x0 + 1, x1):
                self.set(x, y0 + 1, WHITE)
                self.set(x, y1 - 1, DGRAY)
            for y in range(y0 + 1, y1):
                self.set(x0 + 1, y, WHITE)
                self.set(x1 - 1, y, DGRAY)
        gx = x0 + (w - g.w) // 2 + (1 if pressed else 0)
        gy = y0 + (h - g.h) // 2 + (1 if pressed else 0)
        for y in range(g.h):
            for x in range(g.w):
                c = g.px[y][x]
                if c is None:
                    continue
                if disabled:
                    # Engraved: a white copy one pixel down and right under a dark gray one.
                    self.set(gx + x + 1, gy + y + 1, WHITE, True)
                else:
                    self.set(gx + x, gy + y, c, True)
        if disabled:
            for y in range(g.h):
                for x in range(g.w):
                    if g.px[y][x] is not None:
                        self.set(gx + x, gy + y, DGRAY, True)

    def swatch_area(self, y0):
        # The sunken well in which the tools box draws its two colour swatches.
        for y in range(y0, self.h):
            for x in range(self.w):
                self.set(x, y, FACE)
        x0, x1, y1 = 2, self.w - 3, self.h - 3
        for x in range(x0, x1 + 1):
            self.set(x, y0 + 2, DGRAY)
            self.set(x, y1, WHITE)
        for y in range(y0 + 2, y1 + 1):
            self.set(x0, y, DGRAY)
            self.set(x1, y, WHITE)


def toolbox(pressed):
    c = Canvas(55, 273 if pressed else 300, DGRAY)
    for i, draw in enumerate(TOOLS):
        col, row = i % 2, i // 2
        c.button(1 + 27 * col, 1 + 27 * row, 25, 25, draw(), pressed)
    c.button(1, 217, 17, 26, lift(False), pressed)
    c.button(19, 217, 17, 26, merge(), pressed)
    c.button(37, 217, 17, 26, delete(), pressed)
    if pressed:
        c.button(1, 244, 17, 26, lift(True))
        c.button(19, 244, 17, 26, delete(), disabled=True)
        c.button(37, 244, 17, 26, merge(), disabled=True)
    else:
        c.swatch_area(243)
    return c


def mono(c):
    """The black-and-white form: a drawing is black on a white face, and a pressed button is inverted."""
    out = Canvas(c.w, c.h, 0)
    for y in range(c.h):
        for x in range(c.w):
            v = c.px[y][x]
            if c.glyph[y][x]:
                black = v not in (WHITE, LGRAY, YELLOW, CYAN)
                if v == DGRAY:
                    # Disabled drawings keep every other pixel, so that they read as gray.
                    black = (x + y) % 2 == 0
            else:
                black = v in (K, DGRAY)
            if c.sunken[y][x] and not (v == K and not c.glyph[y][x]):
                black = not black
            out.px[y][x] = 0 if black else 1
    return out


def write_bmp(path, c, bits):
    stride = (c.w * bits + 31) // 32 * 4
    data = bytearray()
    for y in reversed(range(c.h)):
        row = bytearray(stride)
        for x in range(c.w):
            v = c.px[y][x]
            if bits == 4:
                row[x // 2] |= v << (4 if x % 2 == 0 else 0)
            elif v:
                row[x // 8] |= 0x80 >> (x % 8)
        data += row
    table = VGA if bits == 4 else [(0, 0, 0), (255, 255, 255)]
    colours = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in table)
    info = struct.pack('<IiiHHIIiiII', 40, c.w, c.h, 1, bits, 0, len(data), 2835, 2835, len(table), 0)
    offset = 14 + len(info) + len(colours)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    with open(path, 'wb') as f:
        f.write(header + info + colours + data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    normal, down = toolbox(False), toolbox(True)
    write_bmp(os.path.join(here, 'toolbox.bmp'), normal, 4)
    write_bmp(os.path.join(here, 'toolbox_down.bmp'), down, 4)
    write_bmp(os.path.join(here, '..', 'QIVDMONO', 'toolbox.bmp'), mono(normal), 1)
    write_bmp(os.path.join(here, '..', 'QIVDMONO', 'toolbox_down.bmp'), mono(down), 1)


if __name__ == '__main__':
    main()
