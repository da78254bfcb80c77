#!/usr/bin/env python3
"""Writes the editor's pictures: the program icon (pictorix.ico, from the character drawing below) and the
start-up picture PICTORIX.TIF (a landscape drawn by the code below, with the program's name). Run it after
changing a drawing; the files beside it are what the build embeds and installs."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Characters of the icon: '.' transparent, then the sixteen standard colours.
PALETTE = {'K': 0, 'r': 1, 'g': 2, 'o': 3, 'n': 4, 'm': 5, 'c': 6, 'G': 7, 'D': 8, 'R': 9, 'L': 10,
           'Y': 11, 'B': 12, 'M': 13, 'C': 14, 'W': 15}
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]

# A framed picture of hills under the sun, with a brush leaning on its corner.
ICON = [
    '................................',
    '..DDDDDDDDDDDDDDDDDDDDDDDDDDDD..',
    '..DooooooooooooooooooooooooooDK.',
    '..DoYYYYYYYYYYYYYYYYYYYYYYYYoDK.',
    '..DoYWWWWWWWWWWWWWWWWWWWWWWYoDK.',
    '..DoYWCCCCCCCCCCCCCCCCCCCCWYoDK.',
    '..DoYWCCCCCCCCCCCCCCCYYYCCWYoDK.',
    '..DoYWCCCCCCCCCCCCCCYYYYYCWYoDK.',
    '..DoYWCCCWWWCCCCCCCCYYYYYCWYoDK.',
    '..DoYWCCWWWWWWCCCCCCYYYYYCWYoDK.',
    '..DoYWCCCCCCCCCCCCCCCYYYCCWYoDK.',
    '..DoYWCCCCCCCCCCCCCCCCCCCCWYoDK.',
    '..DoYWCCCCCCCLCCCCCCCCCCCCWYoDK.',
    '..DoYWCCCCCCLLLCCCCCCCCCCCWYoDK.',
    '..DoYWCCCCCLLLLLCCCCCCCCgCWYoDK.',
    '..DoYWCCCCLLLLLLLCCCCCCgggWYoDK.',
    '..DoYWCCCLLLLLLLLLCCCCgggggYoDK.',
    '..DoYWCCLLLLLLLLLLLCCgggggggoDK.',
    '..DoYWCLLLLLLLLLLLLLgggggggggDK.',
    '..DoYWLLLLLLLLLLLLLgggggggggRRK.',
    '..DoYWLLLLLLLgggggggggggggRRRRK.',
    '..DoYWgggggggggggggggggggRRRRR..',
    '..DoYWWWWWWWWWWWWWWWWWWWGRRRRR..',
    '..DoYYYYYYYYYYYYYYYYYYYYGGRRR...',
    '..DooooooooooooooooooooGGGDR....',
    '..DDDDDDDDDDDDDDDDDDDDDGGGDK....',
    '...KKKKKKKKKKKKKKKKKKKGGGDKK....',
    '....................GGGDK.......',
    '...................DGGDK........',
    '..................DDDDK.........',
    '..................KKKK..........',
    '................................',
]


def write_icon(rows, path):
    size = 32
    xor = bytearray()
    andmask = bytearray()
    for row in reversed(rows):
        row = row.ljust(size, '.')
        for x in range(0, size, 2):
            xor.append((PALETTE.get(row[x], 0) << 4) | PALETTE.get(row[x + 1], 0))
        mask = bytearray(4)
        for x, c in enumerate(row):
            if c == '.':
                mask[x // 8] |= 0x80 >> (x % 8)
        andmask += mask
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 4, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in VGA)
    image = header + table + bytes(xor) + bytes(andmask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(directory + entry + image)


# ---- The start-up picture -------------------------------------------------------------------------------------

WIDTH, HEIGHT = 560, 360

# Letters of the title, drawn on a 6 x 9 grid ('#' ink); scaled up with soft edges.
GLYPHS = {
    'P': ['#####.', '##..##', '##..##', '##..##', '#####.', '##....', '##....', '##....', '##....'],
    'i': ['..##..', '......', '.###..', '..##..', '..##..', '..##..', '..##..', '..##..', '.####.'],
    'c': ['......', '......', '.####.', '##..##', '##....', '##....', '##....', '##..##', '.####.'],
    't': ['..##..', '..##..', '######', '..##..', '..##..', '..##..', '..##..', '..##.#', '...##.'],
    'o': ['......', '......', '.####.', '##..##', '##..##', '##..##', '##..##', '##..##', '.####.'],
    'r': ['......', '......', '##.##.', '###.##', '##....', '##....', '##....', '##....', '##....'],
    'x': ['......', '......', '##..##', '##..##', '.####.', '..##..', '.####.', '##..##', '##..##'],
}
# A small face for the line below the title (5 x 7).
SMALL = {
    'I': ['###', '.#.', '.#.', '.#.', '.#.', '.#.', '###'],
    'm': ['.....', '.....', '##.#.', '#.#.#', '#.#.#', '#.#.#', '#.#.#'],
    'a': ['....', '....', '.##.', '...#', '.###', '#..#', '.###'],
    'g': ['....', '....', '.###', '#..#', '#..#', '#..#', '.###', '...#', '.##.'],
    'e': ['....', '....', '.##.', '#..#', '####', '#...', '.###'],
    'd': ['...#', '...#', '.###', '#..#', '#..#', '#..#', '.###'],
    'i': ['#', '.', '#', '#', '#', '#', '#'],
    't': ['.#.', '.#.', '###', '.#.', '.#.', '.#.', '..#'],
    'o': ['....', '....', '.##.', '#..#', '#..#', '#..#', '.##.'],
    'r': ['...', '...', '#.#', '##.', '#..', '#..', '#..'],
    'n': ['....', '....', '###.', '#..#', '#..#', '#..#', '#..#'],
    's': ['....', '....', '.###', '#...', '.##.', '...#', '###.'],
    'c': ['....', '....', '.###', '#...', '#...', '#...', '.###'],
    'u': ['....', '....', '#..#', '#..#', '#..#', '#..#', '.###'],
    'V': ['#...#', '#...#', '#...#', '.#.#.', '.#.#.', '..#..', '..#..'],
    '1': ['.#', '##', '.#', '.#', '.#', '.#', '.#'],
    '0': ['.##.', '#..#', '#..#', '#..#', '#..#', '#..#', '.##.'],
    '3': ['###.', '...#', '...#', '.##.', '...#', '...#', '###.'],
    '.': ['.', '.', '.', '.', '.', '.', '#'],
    ' ': ['..', '..', '..', '..', '..', '..', '..'],
    '-': ['...', '...', '...', '###', '...', '...', '...'],
}


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def ridge(x, seed, scale, height):
    """A mountain line: a sum of a few waves, in pixels above the base."""
    v = 0.0
    for k, (f, a) in enumerate(((1.0, 1.0), (2.3, 0.45), (5.1, 0.2), (11.7, 0.08))):
        v += a * math.sin(x * f * scale + seed * (k + 1.7) + math.sin(x * scale * 0.5 + seed) * 0.8)
    return height * (0.55 + 0.45 * v / 1.73)


def landscape():
    sky_top, sky_mid, horizon = (24, 28, 78), (118, 70, 128), (250, 170, 92)
    sun = (WIDTH * 0.68, HEIGHT * 0.58)
    water = int(HEIGHT * 0.70)
    ranges = [  # seed, scale, height, base line, colour near the top, colour at the foot
        (1.3, 0.011, 70, water - 8, (150, 96, 140), (190, 120, 130)),
        (4.1, 0.017, 58, water - 2, (92, 58, 104), (130, 78, 110)),
        (2.7, 0.026, 40, water + 2, (46, 30, 64), (66, 40, 78)),
    ]
    pixels = [[(0, 0, 0)] * WIDTH for _ in range(HEIGHT)]
    for y in range(water):
        t = y / water
        base = mix(sky_top, sky_mid, t / 0.55) if t < 0.55 else mix(sky_mid, horizon, (t - 0.55) / 0.45)
        for x in range(WIDTH):
            d = math.hypot(x - sun[0], (y - sun[1]) * 1.1)
            glow = math.exp(-d / 70.0) * 0.9 + math.exp(-d / 16.0) * 0.3
            c = mix(base, (255, 226, 150), glow)
            if d < 30:
                c = mix(c, (255, 246, 214), smooth(30, 27, d))
            pixels[y][x] = c
    # Stars in the upper sky, fixed by a small congruential sequence.
    state = 12345
    for _ in range(90):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = state % WIDTH
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        y = state % int(HEIGHT * 0.33)
        shine = 0.35 + (state % 100) / 160.0 * (1 - y / (HEIGHT * 0.33))
        pixels[y][x] = mix(pixels[y][x], (255, 255, 255), shine)
    for seed, scale, height, base_y, top, foot in ranges:
        for x in range(WIDTH):
            top_y = base_y - ridge(x, seed, scale, height)
            for y in range(max(0, int(top_y)), water):
                edge = smooth(top_y - 0.5, top_y + 0.5, y)
                shade = mix(top, foot, (y - top_y) / max(1.0, base_y - top_y + 10))
                pixels[y][x] = mix(pixels[y][x], shade, edge)
    # The lake mirrors the picture above it, darker and rippled.
    for y in range(water, HEIGHT):
        depth = (y - water) / (HEIGHT - water)
        for x in range(WIDTH):
            src_y = water - 1 - int((y - water) * 1.15 + 2.0 * math.sin(y * 0.9 + x * 0.03))
            src_y = max(0, min(water - 1, src_y))
            c = pixels[src_y][x]
            c = mix(c, (20, 24, 60), 0.25 + 0.5 * depth)
            if abs(x - sun[0]) < 34 * (1 - depth * 0.5) and math.sin(y * 1.7 + x * 0.05) > 0.3:
                c = mix(c, (255, 214, 150), 0.45 * (1 - depth))
            pixels[y][x] = c
    return pixels


def draw_glyphs(pixels, text, glyphs, x0, y0, cell, colour, shadow=None, gap=1):
    """Writes text with soft-edged square cells; returns the width drawn."""
    x = x0
    for ch in text:
        rows = glyphs[ch]
        w = len(rows[0])
        height = max(len(r) for r in glyphs.values())
        for gy, row in enumerate(rows):
            for gx, mark in enumerate(row):
                if mark != '#':
                    continue
                for layer, (dx, dy, ink) in enumerate(((3, 3, shadow), (0, 0, colour))):
                    if ink is None:
                        continue
                    left, top = x + gx * cell + dx, y0 + gy * cell + dy
                    for py in range(top - 1, top + cell + 1):
                        for px in range(left - 1, left + cell + 1):
                            if 0 <= px < WIDTH and 0 <= py < HEIGHT:
                                cover = (min(px + 1, left + cell) - max(px, left)) * \
                                        (min(py + 1, top + cell) - max(py, top))
                                cover = max(0.0, min(1.0, cover if cover > 0 else 0.0))
                                if layer == 1:
                                    # The title's ink runs from gold at the top to a warm white.
                                    ink2 = mix(ink, (255, 250, 235), (py - y0) / (height * cell))
                                else:
                                    ink2 = ink
                                pixels[py][px] = mix(pixels[py][px], ink2, cover * (0.55 if layer == 0 else 1))
        x += (w + gap) * cell
    return x - x0


def text_width(text, glyphs, cell, gap=1):
    return sum((len(glyphs[c][0]) + gap) * cell for c in text) - gap * cell


def lzw_encode(data):
    """TIFF LZW: codes written most significant bit first, the width growing one code early."""
    out = bytearray()
    acc, bits = 0, 0

    def put(code, width):
        nonlocal acc, bits
        acc = (acc << width) | code
        bits += width
        while bits >= 8:
            bits -= 8
            out.append((acc >> bits) & 0xFF)

    def reset():
        return {bytes([i]): i for i in range(256)}, 258, 9

    table, nxt, width = reset()
    put(256, width)
    w = b''
    for b in data:
        wc = w + bytes([b])
        if wc in table:
            w = wc
            continue
        put(table[w], width)
        table[wc] = nxt
        nxt += 1
        if nxt + 1 > (1 << width) and width < 12:
            width += 1
        if nxt >= 4093:
            put(256, width)
            table, nxt, width = reset()
        w = bytes([b])
    if w:
        put(table[w], width)
        nxt += 1
        if nxt + 1 > (1 << width) and width < 12:
            width += 1
    put(257, width)
    if bits:
        out.append((acc << (8 - bits)) & 0xFF)
    return bytes(out)


def write_tiff(pixels, path):
    rows_per_strip = 16
    strips = []
    for top in range(0, HEIGHT, rows_per_strip):
        raw = bytearray()
        for y in range(top, min(HEIGHT, top + rows_per_strip)):
            prev = (0, 0, 0)
            for x in range(WIDTH):
                c = tuple(int(round(max(0, min(255, v)))) for v in pixels[y][x])
                # Horizontal differencing: each sample minus the one to its left.
                raw += bytes(((c[i] - prev[i]) & 0xFF) for i in range(3))
                prev = c
        strips.append(lzw_encode(bytes(raw)))
    entries = []
    header_size = 8
    offset = header_size
    data = bytearray()
    strip_offsets = []
    for s in strips:
        strip_offsets.append(offset + len(data))
        data += s
        if len(data) % 2:
            data.append(0)
    extra = bytearray()
    extra_base = offset + len(data)

    def add_extra(blob):
        at = extra_base + len(extra)
        extra.extend(blob)
        if len(extra) % 2:
            extra.append(0)
        return at

    bps = add_extra(struct.pack('<HHH', 8, 8, 8))
    offs = add_extra(struct.pack('<%dI' % len(strips), *strip_offsets))
    counts = add_extra(struct.pack('<%dI' % len(strips), *[len(s) for s in strips]))
    xres = add_extra(struct.pack('<II', 72, 1))
    yres = add_extra(struct.pack('<II', 72, 1))
    software = add_extra(b'Pictorix\0')
    entries = [
        (256, 3, 1, WIDTH), (257, 3, 1, HEIGHT), (258, 3, 3, bps), (259, 3, 1, 5), (262, 3, 1, 2),
        (273, 4, len(strips), offs), (277, 3, 1, 3), (278, 3, 1, rows_per_strip),
        (279, 4, len(strips), counts), (282, 5, 1, xres), (283, 5, 1, yres), (284, 3, 1, 1),
        (296, 3, 1, 2), (305, 2, 9, software), (317, 3, 1, 2),
    ]
    ifd_offset = extra_base + len(extra)
    ifd = struct.pack('<H', len(entries))
    for tag, kind, count, value in entries:
        if kind == 3 and count == 1:
            ifd += struct.pack('<HHIHH', tag, kind, count, value, 0)
        else:
            ifd += struct.pack('<HHII', tag, kind, count, value)
    ifd += struct.pack('<I', 0)
    with open(path, 'wb') as f:
        f.write(b'II*\0' + struct.pack('<I', ifd_offset) + bytes(data) + bytes(extra) + ifd)


def startup_picture():
    pixels = landscape()
    cell = 7
    title = 'Pictorix'
    w = text_width(title, GLYPHS, cell)
    draw_glyphs(pixels, title, GLYPHS, (WIDTH - w) // 2, 64, cell, (255, 196, 86), shadow=(20, 14, 40))
    line = 'Image editor and scanning suite - V1.03a'
    small = 2
    w = text_width(line, SMALL, small)
    draw_glyphs(pixels, line, SMALL, (WIDTH - w) // 2, 64 + 9 * cell + 16, small, (255, 236, 210),
                shadow=(30, 20, 50))
    return pixels


if __name__ == '__main__':
    write_tiff(startup_picture(), os.path.join(HERE, 'PICTORIX.TIF'))
    assert len(ICON) == 32 and all(len(r) == 32 for r in ICON)
    write_icon(ICON, os.path.join(HERE, 'pictorix.ico'))
