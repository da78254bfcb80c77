#!/usr/bin/env python3
"""Writes the tool cursors of the editor from the drawings below: a cross-hair whose centre is the hot spot,
with the tool's small picture at its lower right and, for the selection shapes, the combine mode's sign; and the
cursors of the hand, probe, fill, pen, eraser, airbrush, text and the floating-object trackers, drawn whole.
Black strokes carry a white rim so that each cursor shows on dark and light pixels alike. Run it after changing
a drawing; the .cur files in cursors/ and tools_pictures.cmake are what the build embeds."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 32


def cursor_file(rows, hotspot):
    """A 32 x 32 monochrome cursor: 'K' black, 'W' white, '.' transparent, 'I' inverted."""
    xor = bytearray()
    andmask = bytearray()
    for row in reversed(rows):
        x_line = bytearray(4)
        a_line = bytearray(4)
        for x, c in enumerate(row):
            bit = 0x80 >> (x % 8)
            if c == 'W' or c == 'I':
                x_line[x // 8] |= bit
            if c == '.' or c == 'I':
                a_line[x // 8] |= bit
        xor += x_line
        andmask += a_line
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 1, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    table = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + table + bytes(xor) + bytes(andmask)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


class Canvas:
    def __init__(self):
        self.px = [['.'] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def art(self, x0, y0, drawing):
        for dy, line in enumerate(drawing):
            for dx, c in enumerate(line):
                if c in 'KW':
                    self.put(x0 + dx, y0 + dy, c)

    def rimmed(self, x0, y0, drawing):
        """Black strokes of a drawing ('#') with a white rim around them."""
        cells = {(x0 + dx, y0 + dy) for dy, line in enumerate(drawing) for dx, c in enumerate(line) if c == '#'}
        for (x, y) in cells:
            for nx in (x - 1, x, x + 1):
                for ny in (y - 1, y, y + 1):
                    if (nx, ny) not in cells and self.px[ny % SIZE][nx % SIZE] == '.':
                        self.put(nx, ny, 'W')
        for (x, y) in cells:
            self.put(x, y, 'K')
        for dy, line in enumerate(drawing):
            for dx, c in enumerate(line):
                if c == 'o':
                    self.put(x0 + dx, y0 + dy, 'W')

    def rows(self):
        return [''.join(r) for r in self.px]


def crosshair(c, cx=10, cy=10, arm=7):
    """A thin cross with an open centre, hot spot at (cx, cy)."""
    lines = []
    for y in range(2 * arm + 1):
        row = ''
        for x in range(2 * arm + 1):
            dx, dy = x - arm, y - arm
            row += '#' if (dx == 0 and abs(dy) > 1) or (dy == 0 and abs(dx) > 1) else ' '
        lines.append(row)
    c.rimmed(cx - arm, cy - arm, lines)


GLYPHS = {
    'rect': ["#########", "#       #", "#       #", "#       #", "#       #", "#       #", "#########"],
    'square': ["#######", "#     #", "#     #", "#     #", "#     #", "#     #", "#######"],
    'roundrect': [" ####### ", "#       #", "#       #", "#       #", "#       #", " ####### "],
    'circle': ["  ###  ", " #   # ", "#     #", "#     #", "#     #", " #   # ", "  ###  "],
    'ellipse': ["  #####  ", " #     # ", "#       #", "#       #", " #     # ", "  #####  "],
    'polygon': ["   ####  ", "  #    # ", " #      #", "#      # ", " #    #  ", "  #####  "],
    'line': ["        #", "       # ", "      #  ", "     #   ", "    #    ", "   #     ", "  #      ", " #       ",
             "#        "],
    'curve': ["      ## ", "     #  #", "    #    ", "   #     ", "  #      ", "#  #     ", " ##      "],
    'freehand': ["  ##     ", " #  ###  ", "#      # ", " #      #", "  #    # ", " #   ##  ", "  ###    "],
    'airbrush': ["#  #  ##  ", "  #  #oo# ", " #  ##### ", "    #ooo# ", "    #ooo# ", "    #ooo# ", "    #ooo# ",
                 "    ##### "],
    'wand': ["    # # #", "     ### ", "    ## ##", "   # ### ", "  #  # # ", " #       ", "#        "],
}
DASHED = {
    'rect': ["# # # # #", "         ", "#       #", "         ", "#       #", "         ", "# # # # #"],
    'square': ["# # # #", "       ", "#     #", "       ", "#     #", "       ", "# # # #"],
    'circle': ["  # #  ", " #   # ", "       ", "#     #", "       ", " #   # ", "  # #  "],
    'ellipse': ["  # # #  ", " #     # ", "         ", "#       #", " #     # ", "  # # #  "],
}
SIGNS = {
    'add': ["  #  ", "  #  ", "#####", "  #  ", "  #  "],
    'sub': ["     ", "     ", "#####", "     ", "     "],
    'and': [" ### ", "#   #", "#   #", "#   #", "#   #"],
}

# Whole cursors: the drawing and its hot spot.
HAND = [
    "      ##        ",
    "   ##.oo###     ",
    "  #oo#.o#oo#    ",
    "  #oo#.o#oo# ## ",
    "   #oo#oo#oo#oo#",
    "   #oo#oo#oo#oo#",
    " ## #oooooooooo#",
    "#oo##ooooooooo# ",
    "#ooo#oooooooo#  ",
    " #ooooooooooo#  ",
    "  #oooooooooo#  ",
    "  #ooooooooo#   ",
    "   #oooooooo#   ",
    "    #ooooooo#   ",
    "    #ooooooo#   ",
]
MOVE = [
    "      #      ",
    "     ###     ",
    "    # # #    ",
    "      #      ",
    "  #   #   #  ",
    " #    #    # ",
    "#############",
    " #    #    # ",
    "  #   #   #  ",
    "      #      ",
    "    # # #    ",
    "     ###     ",
    "      #      ",
]
PROBE = [
    "           ### ",
    "          #####",
    "         ######",
    "        ###### ",
    "       #o#### ",
    "      #ooo#  ",
    "     #ooo#   ",
    "    #ooo#    ",
    "   #ooo#     ",
    "  #ooo#      ",
    " #ooo#       ",
    " #o#         ",
    "##           ",
]
PEN = [
    "          ### ",
    "         #ooo#",
    "        #ooo# ",
    "       #ooo#  ",
    "      #ooo#   ",
    "     #ooo#    ",
    "    #ooo#     ",
    "   #ooo#      ",
    "  ##oo#       ",
    "  #o##        ",
    " #o#          ",
    " ##           ",
    "#             ",
]
FILL = [
    "    ##         ",
    "   #oo#        ",
    "  #oo##        ",
    "  #o##o#       ",
    "  #o#ooo#      ",
    "  ##ooooo#     ",
    "  #ooooooo#    ",
    " #ooooooooo#   ",
    "#####oooooo#   ",
    "#####ooooo#    ",
    " ###  #oo#     ",
    " ###   ##      ",
    "  #            ",
    "  #            ",
]
ERASER = [
    "      ######## ",
    "     #oooooo## ",
    "    #oooooo#o# ",
    "   #oooooo#oo# ",
    "  ########ooo# ",
    "  #oooooo#oo#  ",
    "  #oooooo#o#   ",
    "  #oooooo##    ",
    "  ########     ",
]
TEXT = [
    "###   ###",
    "   # #   ",
    "    #    ",
    "    #    ",
    "    #    ",
    "    #    ",
    "    #    ",
    "    #    ",
    "   # #   ",
    "###   ###",
]
ROTATE = [
    "    #####    ",
    "  ##     ##  ",
    " #         # ",
    "#           #",
    "#           #",
    "#        #  #",
    "        ###  ",
    "       ##### ",
]
STRETCH = [
    "#####        ",
    "##           ",
    "# #          ",
    "#  #         ",
    "#   #        ",
    "     #       ",
    "      #      ",
    "       #     ",
    "        #   #",
    "         #  #",
    "          # #",
    "           ##",
    "        #####",
]
SKEW = [
    "   #########",
    "   #       #",
    "  #       # ",
    "  #       # ",
    " #       #  ",
    " #       #  ",
    "#########   ",
]
PERSPECTIVE = [
    "   #####   ",
    "  #     #  ",
    "  #     #  ",
    " #       # ",
    " #       # ",
    "#         #",
    "###########",
]
DISTORT = [
    "  ######    ",
    " #      ### ",
    " #         #",
    "#         # ",
    "#        #  ",
    "##########  ",
]
PASTE = [
    "########   ",
    "#oooooo#   ",
    "#o####o#   ",
    "#oooooo#   ",
    "#o####o#   ",
    "#oooooo#   ",
    "########   ",
]


def shape_cursor(glyph, sign=None, dashed=False):
    c = Canvas()
    crosshair(c)
    drawing = (DASHED if dashed else GLYPHS).get(glyph, GLYPHS.get(glyph))
    c.rimmed(19, 17, drawing)
    if sign:
        c.rimmed(25, 9, SIGNS[sign])
    return c.rows(), (10, 10)


def whole(drawing, hotspot, at=(0, 0)):
    c = Canvas()
    c.rimmed(at[0] + 1, at[1] + 1, drawing)
    return c.rows(), (hotspot[0] + at[0] + 1, hotspot[1] + at[1] + 1)


def move_frame(piece):
    c = Canvas()
    c.rimmed(1, 1, MOVE)
    c.rimmed(17, 17, PASTE if piece else DASHED['rect'])
    return c.rows(), (7, 7)


def tracker(drawing):
    c = Canvas()
    crosshair(c)
    c.rimmed(18, 16, drawing)
    return c.rows(), (10, 10)


def cursors():
    out = {}
    modes = [None, 'add', 'sub', 'and']
    # Selection shapes: four ids each for New, Add, Sub, And.
    for first, glyph in [(141, 'rect'), (145, 'square'), (149, 'ellipse'), (153, 'circle'), (157, 'polygon'),
                         (161, 'freehand'), (165, 'wand')]:
        for m, sign in enumerate(modes):
            out[first + m] = shape_cursor(glyph, sign, dashed=glyph in DASHED)
    out[169] = move_frame(False)
    out[170] = move_frame(True)
    out[171] = whole(HAND, (7, 7), (6, 6))
    out[115] = whole(TEXT, (4, 5), (8, 8))
    out[119] = whole(TEXT, (4, 5), (8, 8))
    out[114] = whole(PROBE, (0, 12))
    out[113] = shape_cursor('airbrush')
    out[116] = whole(FILL, (2, 13))
    out[117] = whole(PEN, (0, 12))
    out[118] = whole(ERASER, (7, 4), (8, 11))
    for ident, glyph in [(106, 'line'), (111, 'curve'), (128, 'square'), (107, 'rect'), (108, 'roundrect'),
                         (110, 'polygon'), (129, 'circle'), (109, 'ellipse')]:
        out[ident] = shape_cursor(glyph)
    out[140] = tracker(DASHED['rect'])
    out[172] = tracker([" ", " "])
    out[121] = move_frame(True)
    out[122] = tracker(STRETCH)
    out[123] = tracker(PERSPECTIVE)
    out[124] = tracker(SKEW)
    out[125] = tracker(ROTATE)
    out[120] = tracker(DISTORT)
    return out


def main():
    folder = os.path.join(HERE, 'cursors')
    os.makedirs(folder, exist_ok=True)
    lines = ['# The tool cursors (written by make_tool_pictures.py): CURSOR id file triples for the editor.',
             'set(_tools_pictures']
    for ident, (rows, hotspot) in sorted(cursors().items()):
        name = 'tool_%d.cur' % ident
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(cursor_file(rows, hotspot))
        lines.append('    CURSOR %d ${PROJECT_SOURCE_DIR}/resources/TESSPLUS/cursors/%s' % (ident, name))
    lines.append(')')
    with open(os.path.join(HERE, 'tools_pictures.cmake'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
