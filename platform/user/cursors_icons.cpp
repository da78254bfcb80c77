// Cursors and icons: the system's own shapes, drawn here pixel by pixel, the ones a module carries as .CUR and
// .ICO files, drawing icons, and the pointer shape that the host shows.
#include "cursors_icons.h"

#include "export_guard.h"
#include "host/host.h"
#include "messages.h"
#include "win/kernel.h"
#include "win/module.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace user {
namespace {

// Cursors and icons alike take their handles from this one table, so FindPicture serves both. As a
// function-local static it is built on the first call, which makes it usable during start-up
// whatever order the program's files are initialised in.
HandleTable<Picture>& Pictures()
{
    static HandleTable<Picture> table;
    return table;
}

// Art: 'X' black, 'o' white, 'g' gray, 'r' red, 'y' yellow, 'b' blue, '.' transparent, ' ' transparent.
Picture FromArt(const char* const* rows, int count, int hotX, int hotY, bool cursor)
{
    // The picture starts as 32 x 32 transparent pixels and the art fills in only what it names.
    // Rows shorter than 32 characters, or fewer than 32 of them, leave the rest transparent;
    // anything beyond 32 is dropped.
    Picture p;
    p.width = 32;
    p.height = 32;
    p.hotX = hotX;
    p.hotY = hotY;
    p.cursor = cursor;
    p.transparent.assign(std::size_t{32} * 32, 1);
    p.pixels.assign(std::size_t{32} * 32, 0);
    for (int y = 0; y < count && y < 32; ++y) {
        const char* row = rows[y];
        // Testing row[x] stops the loop at the string's terminating zero, since the art rows
        // differ in length and are not padded.
        for (int x = 0; x < 32 && row[x]; ++x) {
            std::uint32_t color;
            switch (row[x]) {
            case 'X': color = 0x000000; break;
            case 'o': color = 0xFFFFFF; break;
            case 'g': color = 0x808080; break;
            case 'l': color = 0xC0C0C0; break;
            case 'r': color = 0xFF0000; break;
            case 'y': color = 0xFFFF00; break;
            case 'b': color = 0x0000FF; break;
            case 'n': color = 0x000080; break;
            // This continue belongs to the loop, not to the switch: a blank, a dot or an unlisted
            // letter skips both writes below, so the pixel stays transparent.
            default: continue;
            }
            p.pixels[static_cast<std::size_t>(y) * 32 + x] = color;
            p.transparent[static_cast<std::size_t>(y) * 32 + x] = 0;
        }
    }
    return p;
}

// clang-format off
const char* const kArrow[] = {
    "X",
    "XX",
    "XoX",
    "XooX",
    "XoooX",
    "XooooX",
    "XoooooX",
    "XooooooX",
    "XoooooooX",
    "XooooooooX",
    "XoooooXXXXX",
    "XooXooX",
    "XoX XooX",
    "XX  XooX",
    "X    XooX",
    "     XooX",
    "      XooX",
    "      XooX",
    "       XX",
};
const char* const kIBeam[] = {
    "XXX XXX",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "   X",
    "XXX XXX",
};
const char* const kWait[] = {
    "XXXXXXXXXXXXX",
    "XoooooooooooX",
    " XXXXXXXXXXX",
    " XoooooooooX",
    " XoXoXoXoXoX",
    "  XoXoXoXoX",
    "   XoXoXoX",
    "    XoXoX",
    "     XoX",
    "     XoX",
    "    XoooX",
    "   XoooooX",
    "  XoooXoooX",
    " XoooXoXoooX",
    " XooXoXoXooX",
    " XoXoXoXoXoX",
    " XXXXXXXXXXX",
    "XoooooooooooX",
    "XXXXXXXXXXXXX",
};
const char* const kCross[] = {
    "       X",
    "       X",
    "       X",
    "       X",
    "       X",
    "       X",
    "       X",
    "XXXXXXX XXXXXXX",
    "       X",
    "       X",
    "       X",
    "       X",
    "       X",
    "       X",
    "       X",
};
const char* const kUpArrow[] = {
    "    X",
    "   XoX",
    "  XoooX",
    " XoooooX",
    "XoooooooX",
    "XXXXoXXXX",
    "   XoX",
    "   XoX",
    "   XoX",
    "   XoX",
    "   XoX",
    "   XoX",
    "   XoX",
    "   XoX",
    "   XXX",
};
const char* const kSizeAll[] = {
    "        X",
    "       XoX",
    "      XoooX",
    "     XoooooX",
    "     XXXoXXX",
    "   XX  XoX  XX",
    "  XoX  XoX  XoX",
    " XooXXXXoXXXXooX",
    "XoooooooooooooooX",
    " XooXXXXoXXXXooX",
    "  XoX  XoX  XoX",
    "   XX  XoX  XX",
    "     XXXoXXX",
    "     XoooooX",
    "      XoooX",
    "       XoX",
    "        X",
};
const char* const kSizeWE[] = {
    "   XX       XX",
    "  XoX       XoX",
    " XooXXXXXXXXXooX",
    "XoooooooooooooooX",
    " XooXXXXXXXXXooX",
    "  XoX       XoX",
    "   XX       XX",
};
const char* const kSizeNS[] = {
    "   X",
    "  XoX",
    " XoooX",
    "XoooooX",
    "XXXoXXX",
    "  XoX",
    "  XoX",
    "  XoX",
    "  XoX",
    "  XoX",
    "  XoX",
    "  XoX",
    "XXXoXXX",
    "XoooooX",
    " XoooX",
    "  XoX",
    "   X",
};
const char* const kSizeNWSE[] = {
    "XXXXXXX",
    "XooooX",
    "XoooX",
    "XooooX",
    "XoXooooX",
    "XX XooooX",
    "X   XooooX",
    "     XooooX",
    "      XooooX   X",
    "       XooooX XX",
    "        XooooXoX",
    "         XooooX",
    "          XoooX",
    "         XooooX",
    "         XXXXXXX",
};
const char* const kSizeNESW[] = {
    "         XXXXXXX",
    "          XooooX",
    "           XoooX",
    "          XooooX",
    "         XooooXoX",
    "        XooooX XX",
    "       XooooX   X",
    "      XooooX",
    "X   XooooX",
    "XX XooooX",
    "XoXooooX",
    "XooooX",
    "XoooX",
    "XooooX",
    "XXXXXXX",
};
// The application icon: a window with a blue caption.
const char* const kApplication[] = {
    "",
    "",
    "  XXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "  XnnnnnnnnnnnnnnnnnnnnnnnnnnX",
    "  XnnnnnnnnnnnnnnnnnnnnnnnnnnX",
    "  XnnnnnnnnnnnnnnnnnnnnnnnnnnX",
    "  XXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XooooooooooooooooooooooooooX",
    "  XXXXXXXXXXXXXXXXXXXXXXXXXXXX",
};
// Glyphs laid on the message box icons, 8 wide.
const char* const kGlyphX[] = {
    "oo    oo", "ooo  ooo", " oooooo ", "  oooo  ", "  oooo  ", " oooooo ", "ooo  ooo", "oo    oo",
};
const char* const kGlyphQuestion[] = {
    "  XXXX  ", " XX  XX ", " XX  XX ", "     XX ", "    XX  ", "   XX   ", "   XX   ", "        ",
    "   XX   ", "   XX   ",
};
const char* const kGlyphExclamation[] = {
    "   XX   ", "   XX   ", "   XX   ", "   XX   ", "   XX   ", "   XX   ", "        ", "   XX   ", "   XX   ",
};
const char* const kGlyphInfo[] = {
    "   bb   ", "   bb   ", "        ", "  bbb   ", "   bb   ", "   bb   ", "   bb   ", "   bb   ", "  bbbb  ",
};
// clang-format on

void Put(Picture& p, int x, int y, std::uint32_t color)
{
    // Pixels outside the picture are dropped here, so Glyph need not clip what it scales and
    // shifts.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height)
        return;
    p.pixels[static_cast<std::size_t>(y) * p.width + x] = color;
    p.transparent[static_cast<std::size_t>(y) * p.width + x] = 0;
}

// Lays a glyph over a picture, turning each character into a square of scale x scale pixels: with
// x0 = 8 and scale 2, column 3 covers x = 14 and 15. Blanks keep what lies underneath, so the disc
// or triangle has to be drawn first.
void Glyph(Picture& p, const char* const* rows, int count, int x0, int y0, int scale)
{
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < 8 && rows[y][x]; ++x) {
            char c = rows[y][x];
            if (c == ' ')
                continue;
            std::uint32_t color = c == 'o' ? 0xFFFFFF : c == 'b' ? 0x0000FF : 0x000000;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    Put(p, x0 + x * scale + dx, y0 + y * scale + dy, color);
        }
}

// A filled disc with a black rim, the ground of the stop, question and information icons.
Picture Disc(std::uint32_t fill)
{
    Picture p;
    p.width = p.height = 32;
    p.transparent.assign(std::size_t{32} * 32, 1);
    p.pixels.assign(std::size_t{32} * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre is at 15.5, between the two middle pixels, which keeps the disc
            // symmetric. In column 15, row 2 gives 0.25 + 182.25 = 182.5, within 14 squared (196),
            // and is filled; row 1 gives 210.5, within 15.3 squared (234.09), and is rim; row 0
            // gives 240.5 and stays transparent.
            double dx = x - 15.5, dy = y - 15.5;
            double d = dx * dx + dy * dy;
            if (d <= 14.0 * 14.0)
                Put(p, x, y, fill);
            else if (d <= 15.3 * 15.3)
                Put(p, x, y, 0x000000);
        }
    return p;
}

Picture Triangle()
{
    Picture p;
    p.width = p.height = 32;
    p.transparent.assign(std::size_t{32} * 32, 1);
    p.pixels.assign(std::size_t{32} * 32, 0);
    for (int y = 2; y < 30; ++y) {
        // The half width grows by one every two rows: row 2 has 1 and covers x = 15 to 16, row 29
        // has 14 and covers x = 2 to 29. Row 29 counts as edge throughout, which closes the base
        // in black.
        int half = (y - 2) / 2 + 1;
        for (int x = 16 - half; x < 16 + half; ++x) {
            bool edge = x == 16 - half || x == 16 + half - 1 || y == 29;
            Put(p, x, y, edge ? 0x000000 : 0xFFFF00);
        }
    }
    return p;
}

// Builds a new picture on every call and leaves it unshared; StockPicture caches it and sets the
// shared flag. A number without a case of its own, 32512 among them, gets the application window.
Picture SystemIcon(WORD id)
{
    switch (id) {
    case 32513: { // stop
        Picture p = Disc(0xFF0000);
        Glyph(p, kGlyphX, 8, 8, 8, 2);
        return p;
    }
    case 32514: { // question
        Picture p = Disc(0xFFFFFF);
        Glyph(p, kGlyphQuestion, 10, 8, 6, 2);
        return p;
    }
    case 32515: { // exclamation
        Picture p = Triangle();
        // Drawn twice, one pixel apart, the two-pixel stroke becomes three pixels wide (x = 15 to
        // 17), which a whole-number scale of this glyph could not give.
        Glyph(p, kGlyphExclamation, 9, 12, 11, 1);
        Glyph(p, kGlyphExclamation, 9, 13, 11, 1);
        return p;
    }
    case 32516: { // information
        Picture p = Disc(0xFFFFFF);
        Glyph(p, kGlyphInfo, 9, 8, 7, 2);
        return p;
    }
    default: return FromArt(kApplication, static_cast<int>(std::size(kApplication)), 0, 0, false);
    }
}

// Pairs each shape with its hot spot, counted in art cells from the top left: (7, 7) is where the
// arms of the cross meet, (0, 0) the tip of the arrow. Numbers without a case, such as 32512 and
// 32641, get the arrow. 32640 and 32646 use the same art but still have separate handles, because
// StockPicture keeps one slot per number.
Picture SystemCursor(WORD id)
{
    // The art is taken by reference to the array, so std::size still knows its row count; passed
    // as a pointer the count would be lost.
    auto art = [](const auto& rows, int hx, int hy) {
        return FromArt(rows, static_cast<int>(std::size(rows)), hx, hy, true);
    };
    switch (id) {
    case 32513: return art(kIBeam, 3, 8);
    case 32514: return art(kWait, 6, 9);
    case 32515: return art(kCross, 7, 7);
    case 32516: return art(kUpArrow, 4, 0);
    case 32640:
    case 32646: return art(kSizeAll, 8, 8);
    case 32642: return art(kSizeNWSE, 8, 7);
    case 32643: return art(kSizeNESW, 8, 7);
    case 32644: return art(kSizeWE, 8, 3);
    case 32645: return art(kSizeNS, 3, 8);
    default: return art(kArrow, 0, 0);
    }
}

// The table takes ownership through the unique_ptr. A Picture* from FindPicture is therefore
// borrowed, and must not be used once DestroyCursor or DestroyIcon has removed its handle.
WORD AddPicture(Picture p)
{
    return Pictures().add(std::make_unique<Picture>(std::move(p)));
}

// Reads a little-endian value byte by byte, so the data may start at any address: the bytes 34 12
// give 0x1234.
std::uint16_t U16(const BYTE* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const BYTE* p)
{
    // The top byte is widened to unsigned before the shift; as a plain int, a byte of 0x80 or more
    // would be shifted into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads the first image of an .ICO or .CUR file. False for anything malformed.
bool ParseIconFile(const BYTE* data, std::size_t size, Picture& out)
{
    // A 6-byte directory header and one 16-byte entry must be there before any field is read.
    if (size < 6 + 16)
        return false;
    WORD type = U16(data + 2);
    WORD count = U16(data + 4);
    if ((type != 1 && type != 2) || count == 0)
        return false;
    const BYTE* entry = data + 6;
    std::uint32_t bytes = U32(entry + 8);
    std::uint32_t offset = U32(entry + 12);
    // The offset is checked first so that size - offset cannot wrap below zero. The 40 bytes are
    // the smallest bitmap header accepted, and cover the fixed header fields read next.
    if (offset > size || bytes > size - offset || bytes < 40)
        return false;
    const BYTE* bmp = data + offset;
    std::uint32_t headerSize = U32(bmp);
    LONG width = static_cast<LONG>(U32(bmp + 4));
    LONG height2 = static_cast<LONG>(U32(bmp + 8));
    WORD bits = U16(bmp + 14);
    if (headerSize < 40 || headerSize > bytes || width <= 0 || width > 256 || height2 <= 0 || height2 > 512)
        return false;
    // The header's height counts the colour rows and the mask rows together, so a 32 x 32 image
    // states 64.
    int w = static_cast<int>(width), h = static_cast<int>(height2 / 2);
    // Up to 8 bits per pixel there is a palette. A stored colour count of 0 means the full set for
    // that depth, so 4 bits give 16 entries; deeper images have none.
    int colors = bits <= 8 ? (U32(bmp + 32) ? static_cast<int>(U32(bmp + 32)) : 1 << bits) : 0;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    // Header, palette, colour rows and mask rows follow one another, with each row padded to 4
    // bytes. For 32 x 32 at 4 bits and a 40-byte header: the palette takes 64 bytes, so colours
    // start at 104; 32 rows of 16 bytes put the mask at 616, and 32 rows of 4 bytes end at 744,
    // which must fit in the entry's size.
    std::size_t paletteAt = headerSize;
    std::size_t xorAt = paletteAt + static_cast<std::size_t>(colors) * 4;
    std::size_t xorStride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    std::size_t andAt = xorAt + xorStride * static_cast<std::size_t>(h);
    std::size_t andStride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
    if (andAt + andStride * static_cast<std::size_t>(h) > bytes)
        return false;
    // Nothing is written to the result before this point, so a rejected file leaves the caller's
    // picture as it was.
    out.width = w;
    out.height = h;
    // A cursor's directory entry holds the hot spot in these two words. In an icon file they mean
    // something else, so an icon gets (0, 0).
    out.hotX = type == 2 ? U16(entry + 4) : 0;
    out.hotY = type == 2 ? U16(entry + 6) : 0;
    out.cursor = type == 2;
    out.pixels.assign(static_cast<std::size_t>(w) * h, 0);
    out.transparent.assign(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        // Bitmap rows are stored bottom-up while Picture keeps them top-down, so row 0 is read
        // from stored row h - 1.
        const BYTE* xr = bmp + xorAt + xorStride * static_cast<std::size_t>(h - 1 - y);
        const BYTE* ar = bmp + andAt + andStride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t color = 0;
            if (bits <= 8) {
                int index;
                if (bits == 1)
                    index = (xr[x / 8] >> (7 - x % 8)) & 1;
                else if (bits == 4)
                    index = (xr[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                else
                    index = xr[x];
                // An index beyond a shortened palette leaves the pixel black instead of reading
                // into the image rows behind it.
                if (index < colors) {
                    const BYTE* q = bmp + paletteAt + static_cast<std::size_t>(index) * 4;
                    color = (static_cast<std::uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0];
                }
            } else {
                // At 32 bits the fourth byte is skipped; what shows through is decided by the mask
                // alone.
                const BYTE* q = xr + static_cast<std::size_t>(x) * (bits / 8);
                color = (static_cast<std::uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0];
            }
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            out.pixels[i] = color;
            out.transparent[i] = (ar[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    return true;
}

// Tries the single-image resource type first, then the group type. Each successful call adds a
// new, unshared picture, so loading the same name twice gives two handles, and each has to be
// destroyed by itself.
WORD LoadFromModule(HINSTANCE instance, LPCSTR name, bool cursor)
{
    HRSRC res = FindResource(instance, name, cursor ? RT_CURSOR : RT_ICON);
    if (!res)
        res = FindResource(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    const win::ModulePicture* picture = res ? win::PictureRecord(res) : nullptr;
    if (!picture)
        return 0;
    Picture p;
    if (!ParseIconFile(picture->bytes, picture->size, p))
        return 0;
    // The kind asked for wins over the type in the file. The hot spot still comes from the file,
    // so an .ICO loaded as a cursor points with its top left corner.
    p.cursor = cursor;
    return AddPicture(std::move(p));
}

// The stock cursors and icons by resource number, in the order of their shared handles.
constexpr WORD kStockCursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642, 32643, 32644, 32645, 32646};
constexpr WORD kStockIcons[] = {32512, 32513, 32514, 32515, 32516};

// One slot for each number in the lists above, at the same index; 0 means not made yet. Sizing the
// arrays from the lists keeps them in step when a number is added.
struct Shared {
    WORD icons[std::size(kStockIcons)] = {};
    WORD cursors[std::size(kStockCursors)] = {};
};

Shared& SharedPictures()
{
    static Shared s;
    return s;
}

// A stock cursor or icon, made on first use and then shared by every caller; 0 for a number that is not stock.
WORD StockPicture(WORD id, bool cursor)
{
    Shared& shared = SharedPictures();
    const std::span<const WORD> ids =
        cursor ? std::span<const WORD>(kStockCursors) : std::span<const WORD>(kStockIcons);
    const std::span<WORD> slots = cursor ? std::span<WORD>(shared.cursors) : std::span<WORD>(shared.icons);
    const auto at = std::ranges::find(ids, id);
    if (at == ids.end())
        return 0;
    WORD& slot = slots[static_cast<std::size_t>(at - ids.begin())];
    // The slot is also checked against the table, so a stale handle is replaced by a new picture
    // instead of being given out.
    if (!slot || !Pictures().find(slot)) {
        Picture p = cursor ? SystemCursor(id) : SystemIcon(id);
        // Set before the picture enters the table, because this flag is what makes the destroy
        // functions leave it alone.
        p.shared = true;
        slot = AddPicture(std::move(p));
    }
    return slot;
}

// A cursor or icon by name: a stock one, by number, for a null instance, else the module's resource.
WORD LoadPicture(HINSTANCE instance, LPCSTR name, bool cursor)
{
    if (!name)
        return 0;
    // A null instance means the system's own pictures, which go by number; a string name finds
    // nothing there.
    if (!instance)
        return IS_INTRESOURCE(name) ? StockPicture(RESOURCE_ID(name), cursor) : 0;
    return LoadFromModule(instance, name, cursor);
}

// The cursor last given to SetCursor. It may be null, and it stays set while the show count hides
// the pointer.
HCURSOR current;
// The pointer is visible while this is 0 or more.
int showCount = 0;

} // namespace

Picture* FindPicture(WORD handle)
{
    return Pictures().find(handle);
}

// The host shows the cursor as two 32 x 32 masks.
void ShowPointer(HCURSOR cursor)
{
    host::Host* h = host::Current();
    if (!h)
        return;
    host::CursorImage image;
    Picture* p = FindPicture(cursor.value());
    // An unknown or null handle hides the pointer, and so does a negative show count.
    image.hidden = !p || showCount < 0;
    // Each mask has 32 rows of 4 bytes, 128 in all. AND 1 with XOR 0 leaves the screen unchanged,
    // so this start is fully transparent and suits pictures smaller than 32 x 32; larger ones are
    // cut to their top left part.
    image.andMask.assign(128, 0xFF);
    image.xorMask.assign(128, 0x00);
    if (p) {
        image.hotX = p->hotX;
        image.hotY = p->hotY;
        for (int y = 0; y < std::min(32, p->height); ++y)
            for (int x = 0; x < std::min(32, p->width); ++x) {
                std::size_t i = static_cast<std::size_t>(y) * p->width + x;
                if (p->transparent[i])
                    continue;
                // Clearing the AND bit makes the pixel opaque: black as it stands, white if the
                // XOR bit is set below. The leftmost pixel is the highest bit, so x = 10 is bit
                // 0x20 of the row's second byte.
                image.andMask[static_cast<std::size_t>(y) * 4 + x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
                std::uint32_t c = p->pixels[i];
                const unsigned light = ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
                // The masks know only black and white, so the colour is split near the middle of
                // the 0 to 765 sum: 0xC0C0C0 adds up to 576 and turns white, 0x808080 is exactly
                // 384 and stays black.
                if (light > 384)
                    image.xorMask[static_cast<std::size_t>(y) * 4 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
    }
    h->setCursor(image);
}

} // namespace user

using namespace user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    return edge::Guarded([&] { return HCURSOR(LoadPicture(instance, name, true)); }, [] { return HCURSOR{}; });
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    return edge::Guarded([&] { return HICON(LoadPicture(instance, name, false)); }, [] { return HICON{}; });
}

BOOL DestroyCursor(HCURSOR cursor)
{
    Picture* p = FindPicture(cursor.value());
    // A shared picture reports success but is kept, since other callers hold the same handle. An
    // unknown handle, or the cursor now in use, gives FALSE and nothing is removed.
    if (!p || p->shared || cursor == current)
        return p && p->shared ? TRUE : FALSE;
    Pictures().remove(cursor.value());
    return TRUE;
}

BOOL DestroyIcon(HICON icon)
{
    Picture* p = FindPicture(icon.value());
    if (!p)
        return FALSE;
    if (!p->shared)
        Pictures().remove(icon.value());
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    return edge::Guarded(
        [&]() -> HCURSOR {
            HCURSOR old = current;
            // Setting the same cursor again skips the host call, so a window may do this on every
            // mouse move at little cost.
            if (cursor == current)
                return old;
            current = cursor;
            ShowPointer(cursor);
            return old;
        },
        [] { return HCURSOR{}; });
}

HCURSOR GetCursor()
{
    return current;
}

// Returns a moveable block laid out as a 12-byte header, the AND mask and the XOR mask. The block
// is new on each call and the caller has to free it; an unknown cursor or failed memory gives a
// null handle.
HGLOBAL GetCursorShape(HCURSOR cursor)
{
    const Picture* p = FindPicture(cursor.value());
    if (!p || p->width <= 0 || p->height <= 0)
        return {};
    // Rows are padded to 16 bits here: a width of 17 takes 4 bytes. A 32 x 32 cursor has 4-byte
    // rows and 128-byte masks, so the block is 12 + 256 = 268 bytes.
    const int rowBytes = (p->width + 15) / 16 * 2;
    const DWORD maskBytes = DWORD(rowBytes) * p->height;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 12 + 2 * maskBytes);
    auto* bytes = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (!bytes) {
        if (block)
            GlobalFree(block);
        return {};
    }
    // Five words fill the first 10 bytes; the two single bytes after them, planes and bits per
    // pixel, complete the 12.
    const WORD header[5] = {WORD(p->hotX), WORD(p->hotY), WORD(p->width), WORD(p->height), WORD(rowBytes)};
    std::memcpy(bytes, header, sizeof header);
    bytes[10] = 1;
    bytes[11] = 1;
    BYTE* andMask = bytes + 12;
    BYTE* xorMask = andMask + maskBytes;
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x) {
            const std::size_t i = std::size_t(y) * p->width + x;
            const BYTE bit = BYTE(0x80 >> (x % 8));
            // The block starts zeroed, which already means opaque black, so only transparent and
            // light pixels set a bit.
            if (i < p->transparent.size() && p->transparent[i]) {
                andMask[y * rowBytes + x / 8] |= bit;
                continue;
            }
            const std::uint32_t c = i < p->pixels.size() ? p->pixels[i] : 0;
            // The weights add up to 100, so the limit is half brightness times 100. Yellow gives
            // 255 x 89 = 22695 and turns white, red gives 7650 and stays black.
            const int level = int((c >> 16) & 0xFF) * 30 + int((c >> 8) & 0xFF) * 59 + int(c & 0xFF) * 11;
            if (level >= 128 * 100)
                xorMask[y * rowBytes + x / 8] |= bit;
        }
    GlobalUnlock(block);
    return block;
}

int ShowCursor(BOOL show)
{
    return edge::Guarded(
        [&]() -> int {
            // Calls nest: two hides need two shows before the pointer returns. The current cursor
            // is sent to the host again because its hidden flag follows the count.
            showCount += show ? 1 : -1;
            ShowPointer(current);
            return showCount;
        },
        [] { return 0; });
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    return edge::Guarded(
        [&]() -> BOOL {
            Picture* p = FindPicture(icon.value());
            if (!p || !hdc)
                return FALSE;
            // The mask clears what the icon covers, then the colours go in with XOR.
            struct Info {
                BITMAPINFOHEADER header;
                RGBQUAD colors[2];
            } info{};
            info.header.biSize = sizeof(BITMAPINFOHEADER);
            info.header.biWidth = p->width;
            // The negative height marks the rows as top-down, matching the order in which Picture
            // stores them.
            info.header.biHeight = -p->height;
            info.header.biPlanes = 1;
            info.header.biBitCount = 24;
            // DIB rows are padded to 4 bytes: 32 pixels need 96 bytes as they are, 17 pixels need
            // 51 and get 52.
            std::size_t stride = ((static_cast<std::size_t>(p->width) * 3 + 3) / 4) * 4;
            std::vector<BYTE> mask(stride * static_cast<std::size_t>(p->height), 0);
            std::vector<BYTE> image(stride * static_cast<std::size_t>(p->height), 0);
            for (int yy = 0; yy < p->height; ++yy)
                for (int xx = 0; xx < p->width; ++xx) {
                    std::size_t i = static_cast<std::size_t>(yy) * p->width + xx;
                    BYTE* m = mask.data() + stride * static_cast<std::size_t>(yy) + static_cast<std::size_t>(xx) * 3;
                    BYTE* c = image.data() + stride * static_cast<std::size_t>(yy) + static_cast<std::size_t>(xx) * 3;
                    // A transparent pixel is white in the mask and black in the image, so AND and
                    // then XOR both keep the background. An opaque one is black in the mask, which
                    // clears the spot for its colour. Bytes go in as blue, green, red.
                    if (p->transparent[i]) {
                        m[0] = m[1] = m[2] = 0xFF;
                    } else {
                        std::uint32_t color = p->pixels[i];
                        c[0] = static_cast<BYTE>(color);
                        c[1] = static_cast<BYTE>(color >> 8);
                        c[2] = static_cast<BYTE>(color >> 16);
                    }
                }
            auto* bi = reinterpret_cast<BITMAPINFO*>(&info);
            StretchDIBits(hdc, x, y, p->width, p->height, 0, 0, p->width, p->height, mask.data(), bi, DIB_RGB_COLORS,
                          SRCAND);
            StretchDIBits(hdc, x, y, p->width, p->height, 0, 0, p->width, p->height, image.data(), bi, DIB_RGB_COLORS,
                          SRCINVERT);
            return TRUE;
        },
        [] { return FALSE; });
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    return edge::Guarded(
        [&]() -> HBITMAP {
            // There are no stock bitmaps here: a null instance gives a null handle.
            if (!instance || !name)
                return {};
            HRSRC res = FindResource(instance, name, RT_BITMAP);
            const win::ModulePicture* picture = res ? win::PictureRecord(res) : nullptr;
            // The resource has to be a whole .BMP file: the 14-byte file header starting with BM,
            // then at least 40 bytes more.
            if (!picture || picture->size < 14 + 40 || picture->bytes[0] != 'B' || picture->bytes[1] != 'M')
                return {};
            const BYTE* bytes = picture->bytes;
            std::uint32_t offBits = U32(bytes + 10);
            // The pixel offset must lie inside the file and leave room for the smallest bitmap
            // header, 12 bytes, after the file header. This also keeps offBits - 14 below from
            // wrapping.
            if (offBits >= picture->size || offBits < 14 + 12 || U32(bytes + 14) < 12)
                return {};
            // The header and colours are copied out, since the file places them at an odd offset.
            std::vector<std::uint32_t> header((offBits - 14 + 3) / 4 + 1, 0);
            // The vector of 32-bit words gives the header the alignment it needs. With pixels at
            // 62, 48 bytes are copied into 13 words, the last a zeroed spare.
            std::memcpy(header.data(), bytes + 14, offBits - 14);
            auto* info = reinterpret_cast<const BITMAPINFO*>(header.data());
            // The screen's DC decides the format of the new bitmap. It is needed just for the call
            // and must be given back.
            HDC screen = GetDC({});
            HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bytes + offBits, info, DIB_RGB_COLORS);
            ReleaseDC({}, screen);
            return bitmap;
        },
        [] { return HBITMAP{}; });
}
