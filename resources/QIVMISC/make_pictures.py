#!/usr/bin/env python3
"""Writes the common services' pictures from the character drawings below: the frames that MyRB draws over
its coloured interiors (icons 30 to 33) and the cursors of the spin control's middle part. Run it after
changing a drawing; the .ico and .cur files beside it are what the build embeds."""
import struct

# Characters: '.' transparent, 'K' black, 'D' dark gray, 'G' light gray, 'W' white.
PALETTE = {'K': 0, 'D': 8, 'G': 7, 'W': 15}
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]


def frame(rows, size):
    rows = [r.ljust(size, '.') for r in rows] + ['.' * size] * (size - len(rows))
    return rows


def bitmap(rows, size, bits):
    """The XOR and AND parts of an icon image, bottom row first."""
    xor = bytearray()
    andmask = bytearray()
    for row in reversed(rows):
        if bits == 4:
            line = bytearray()
            for x in range(0, size, 2):
                a = PALETTE.get(row[x], 0)
                b = PALETTE.get(row[x + 1], 0)
                line.append((a << 4) | b)
        else:
            line = bytearray((size + 7) // 8)
            for x, c in enumerate(row):
                if c == 'W':
                    line[x // 8] |= 0x80 >> (x % 8)
        while len(line) % 4:
            line.append(0)
        xor += line
        mask = bytearray((size + 31) // 32 * 4)
        for x, c in enumerate(row):
            if c == '.':
                mask[x // 8] |= 0x80 >> (x % 8)
        andmask += mask
    return bytes(xor), bytes(andmask)


def picture(rows, size, kind, hotspot=(0, 0)):
    bits = 4 if kind == 1 else 1
    rows = frame(rows, size)
    xor, andmask = bitmap(rows, size, bits)
    colours = 16 if bits == 4 else 2
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, bits, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in (VGA if bits == 4 else [VGA[0], VGA[15]]))
    image = header + table + xor + andmask
    first, second = (1, bits) if kind == 1 else hotspot
    directory = struct.pack('<HHH', 0, kind, 1)
    entry = struct.pack('<BBBBHHII', size, size, colours if bits == 4 else 2, 0, first, second, len(image), 6 + 16)
    return directory + entry + image


RADIO = [
    '.....DDDDDD.....',
    '...DDKKKKKKDD...',
    '..DKK......KKW..',
    '.DK..........GW.',
    '.DK..........GW.',
    'DK............GW',
    'DK............GW',
    'DK............GW',
    'DK............GW',
    'DK............GW',
    'DK............GW',
    '.DK..........GW.',
    '.DK..........GW.',
    '..WGG......GGW..',
    '...WWGGGGGGWW...',
    '.....WWWWWW.....',
]
# Pushed: the light and the dark edges change places, as a button pressed into the page.
RADIO_PUSHED = [r.replace('D', 'x').replace('W', 'D').replace('x', 'W').replace('K', 'y').replace('G', 'K')
                .replace('y', 'G') for r in RADIO]
CHECK = ['DDDDDDDDDDDDDDDW'] + ['DK............GW'] * 13 + ['DKGGGGGGGGGGGGGW', 'WWWWWWWWWWWWWWWW']
CHECK[1] = 'DKKKKKKKKKKKKKGW'
CHECK_PUSHED = [r.replace('D', 'x').replace('W', 'D').replace('x', 'W').replace('K', 'y').replace('G', 'K')
                .replace('y', 'G') for r in CHECK]

# The middle part's cursors: a bar with arrows up and down, white with a black edge.
NEW_SPIN = [
    '...............K................',
    '..............KWK...............',
    '.............KWWWK..............',
    '............KWWWWWK.............',
    '...........KWWWWWWWK............',
    '..........KKKKWWWKKKK...........',
    '.............KWWWK..............',
    '.............KWWWK..............',
    '.........KKKKKWWWKKKKK..........',
    '.........KWWWWWWWWWWWK..........',
    '.........KKKKKKKKKKKKK..........',
    '.........KWWWWWWWWWWWK..........',
    '.........KKKKKWWWKKKKK..........',
    '.............KWWWK..............',
    '.............KWWWK..............',
    '..........KKKKWWWKKKK...........',
    '...........KWWWWWWWK............',
    '............KWWWWWK.............',
    '.............KWWWK..............',
    '..............KWK...............',
    '...............K................',
]
OLD_SPIN = [
    '...............K................',
    '..............KKK...............',
    '.............KKKKK..............',
    '............KKKKKKK.............',
    '...............K................',
    '...............K................',
    '...............K................',
    '...............K................',
    '.........KKKKKKKKKKKKK..........',
    '...............K................',
    '...............K................',
    '...............K................',
    '...............K................',
    '............KKKKKKK.............',
    '.............KKKKK..............',
    '..............KKK...............',
    '...............K................',
]

if __name__ == '__main__':
    for name, rows in [('radio', RADIO), ('radio_pushed', RADIO_PUSHED), ('check', CHECK),
                       ('check_pushed', CHECK_PUSHED)]:
        with open(name + '.ico', 'wb') as f:
            f.write(picture(rows, 16, 1))
    for name, rows in [('new_spin', NEW_SPIN), ('old_spin', OLD_SPIN)]:
        with open(name + '.cur', 'wb') as f:
            f.write(picture(rows, 32, 2, hotspot=(15, 10 if name == 'new_spin' else 8)))
