// Icon files of 1 or 4 bits and cursor files of 1 bit: the image that suits the screen is read, its transparent
// pixels given the last colour; icons are written at the system's icon size with an opaque mask.
#include <cstdlib>
#include <vector>

#include "../common/pixels.h"
#include "codecs1.h"
#include "qivmisc.h"

namespace formats {
namespace {

// The file: a 6-byte head (reserved, type, count), 16-byte directory entries, then each image as a DIB with a
// BITMAPINFOHEADER of twice the image's height (the colour rows, then the mask).
constexpr std::uint64_t kHeadBytes = 6, kEntryBytes = 16;
constexpr DWORD kInfoBytes = sizeof(BITMAPINFOHEADER);

// Directory bytes are widened to int so that subtracting the screen's sizes can go negative. These
// values serve the choice of entry; the image's real size comes from its DIB header.
struct DirEntry {
    int width, height, colors;
    DWORD bytes, offset;
};

constexpr Outcome1 kReadFailure{Fail1(ERR_READ), text1::kReadFailure};

// Ranks entries by distance from the system's icon width, then by height, and then by colour
// count. The list must not be empty, because the result is used as an index; LoadIconFile rejects
// a count of 0 first.
std::size_t ChooseIcon(const std::vector<DirEntry>& entries, const ScreenTraits& screen)
{
    int bestWidth = 0x7FFF, bestHeight = 0x7FFF;
    int upper = -1, lower = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DirEntry& e = entries[i];
        // The directory's byte cannot hold 256 colours, so 0 stands for that number.
        const int colors = e.colors == 0 ? 256 : e.colors;
        const int dw = std::abs(e.width - screen.iconWidth), dh = std::abs(e.height - screen.iconHeight);
        if (dw > bestWidth)
            continue;
        // A nearer width restarts the height comparison, even if the new height is farther off
        // than the old one.
        if (dw < bestWidth) {
            bestWidth = dw;
            bestHeight = dh;
        } else if (dh > bestHeight) {
            continue;
        } else if (dh < bestHeight) {
            bestHeight = dh;
        }
        // An exact colour match among the entries that reach this point ends the search, without
        // looking at later entries.
        if (colors == screen.colors)
            return i;
        const int upperColors = upper < 0 ? 0 : (entries[upper].colors == 0 ? 256 : entries[upper].colors);
        const int lowerColors = lower < 0 ? 0 : (entries[lower].colors == 0 ? 256 : entries[lower].colors);
        // With a 16-colour screen, a 256-colour entry goes to upper and a 2-colour one to lower.
        // Setting one clears the other, so at most one is in force at the end.
        if (colors >= screen.colors) {
            if (upper < 0 || colors < upperColors)
                upper = static_cast<int>(i);
            lower = -1;
        } else {
            if (lower < 0 || colors > lowerColors)
                lower = static_cast<int>(i);
            upper = -1;
        }
    }
    return lower >= 0 ? lower : upper >= 0 ? upper : 0;
}

// Takes the entry nearest in width, then in height, ignoring colours. Because of <=, the later of
// two equally near entries wins. As with icons, the list must hold at least one entry.
std::size_t ChooseCursor(const std::vector<DirEntry>& entries, const ScreenTraits& screen)
{
    std::size_t best = 0;
    int bestWidth = 0x7FFF, bestHeight = 0x7FFF;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int dw = std::abs(entries[i].width - screen.cursorWidth);
        const int dh = std::abs(entries[i].height - screen.cursorHeight);
        if (dw < bestWidth || (dw == bestWidth && dh <= bestHeight)) {
            best = i;
            bestWidth = dw;
            bestHeight = dh;
        }
    }
    return best;
}

} // namespace

// Reads the directory, lets the chooser pick one entry, checks that entry's DIB header and data
// size, and merges colour bits and mask into stored rows. The reader must stand at the start of
// the file. found may be null; IconInfo passes one to learn the kind and planes.
Outcome1 LoadIconFile(Reader& in, ImageSink& sink, Progress& progress, const ScreenTraits& screen, bool cursor,
                      Found1* found)
{
    const WORD reserved = in.U16();
    const WORD type = in.U16();
    const WORD count = in.U16();
    if (!in)
        return kReadFailure;
    if (reserved != 0 || type != (cursor ? 2 : 1))
        return {Fail1(ERR_READ), cursor ? text1::kBadCursorId : text1::kBadIconId};
    // The whole directory must lie within the file before memory is taken for it: 2 entries need 6
    // + 2 * 16 = 38 bytes.
    if (count == 0 || kHeadBytes + std::uint64_t{count} * kEntryBytes > in.Size())
        return kReadFailure;
    std::vector<DirEntry> entries(count);
    for (DirEntry& e : entries) {
        e.width = in.U8();
        e.height = in.U8();
        e.colors = in.U8();
        // Passes over the entry's reserved byte and two words, which are planes and bit count for
        // icons and the hot spot for cursors.
        in.Skip(5);
        e.bytes = in.U32();
        e.offset = in.U32();
    }
    const DirEntry& chosen = entries[cursor ? ChooseCursor(entries, screen) : ChooseIcon(entries, screen)];
    progress.Range(100);
    in.Seek(chosen.offset);
    const DWORD headerSize = in.U32();
    const LONG width = static_cast<LONG>(in.U32());
    const LONG doubleHeight = static_cast<LONG>(in.U32());
    const WORD planes = in.U16();
    const WORD bits = in.U16();
    // A doubled height of 1 would halve to an image without rows. Cursors must have 1 bit, icons 1
    // or 4.
    if (!in || headerSize != kInfoBytes || width <= 0 || doubleHeight <= 1 || (bits != 1 && (cursor || bits != 4)))
        return kReadFailure;
    // Just 16 of the header's 40 bytes have been read, so this moves on to the colour table.
    in.Seek(std::uint64_t{chosen.offset} + kInfoBytes);
    ImageShape shape;
    shape.bitsPixel = bits;
    shape.width = static_cast<DWORD>(width);
    // The header counts colour rows and mask together: 64 there means an image of 32 rows.
    shape.height = static_cast<DWORD>(doubleHeight / 2);
    shape.fileType = cursor ? FMT_CUR : FMT_ICO;
    const int entriesInTable = 1 << bits;
    shape.colorsUsed = shape.colorsImportant = static_cast<WORD>(entriesInTable);
    for (int i = 0; i < entriesInTable; ++i) {
        const BYTE b = in.U8(), g = in.U8(), r = in.U8();
        in.U8();
        shape.colors[i] = Rgb(r, g, b);
    }
    if (!IsStorable(shape.width, shape.height, shape.bitsPixel))
        return kReadFailure;
    // Rows of both the colour bits and the mask are padded to 4 bytes.
    const std::size_t xorRow = (std::size_t{bits} * shape.width + 31) / 32 * 4;
    // The mask has 1 bit per pixel. A 32 x 32 icon of 4 bits has rows of 16 and 4 bytes, which
    // makes 640 bytes for both bitmaps.
    const std::size_t andRow = (std::size_t{shape.width} + 31) / 32 * 4;
    // A file too short for both bitmaps fails before they are given memory.
    if (!in || in.Remaining() < (xorRow + andRow) * shape.height)
        return kReadFailure;
    std::vector<BYTE> colorBits(xorRow * shape.height), mask(andRow * shape.height);
    in.Read(colorBits);
    in.Read(mask);
    if (!in)
        return kReadFailure;
    if (found) {
        found->kind = bits == 1 ? 0 : 2;
        found->planes = static_cast<BYTE>(planes);
    }
    // The whole progress range runs before Create, so a user who cancels leaves the sink without
    // an image.
    for (int step = 0; step < 100; ++step)
        if (!progress.Step(static_cast<DWORD>(step)))
            return {Fail1(ERR_USERABORT)};
    if (const Result r = sink.Create(shape); r != kOk)
        return {r, IsFailure(r) ? text1::kOutOfMemory : WORD{0}};
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> stored(pitch);
    // The highest index, 1 or 15, which has all of a pixel's bits set and so serves as the XOR
    // value.
    const BYTE all = static_cast<BYTE>((1 << bits) - 1);
    for (DWORD y = 0; y < shape.height; ++y) {
        const std::size_t fileY = shape.height - 1 - y;
        const BYTE* xr = colorBits.data() + fileY * xorRow;
        const BYTE* ar = mask.data() + fileY * andRow;
        // Needed on each row, since 1-bit pixels are ORed into their bytes.
        std::fill(stored.begin(), stored.end(), BYTE{0});
        for (DWORD x = 0; x < shape.width; ++x) {
            // At 4 bits the even pixel is in the high half: a byte 0x3A holds index 3, then 10.
            BYTE v = bits == 1 ? (xr[x / 8] >> (7 - x % 8)) & 1 : (xr[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15;
            if ((ar[x / 8] >> (7 - x % 8)) & 1)
                v ^= all; // transparent pixels take the last colour, inverting ones colour 0
            if (bits == 1)
                stored[x / 8] |= static_cast<BYTE>(v << (7 - x % 8));
            else
                stored[x] = v;
        }
        if (const Result r = sink.WriteRows(y, 1, stored.data(), pitch); r != kOk)
            return {r};
    }
    return {};
}

bool IconCanWrite(const ImageShape& shape)
{
    return shape.bitsPixel == 1 || shape.bitsPixel == 2 || shape.bitsPixel == 4;
}

Outcome1 SaveIconFile(ImageSource& image, Writer& out, Progress& progress, const ScreenTraits& screen)
{
    progress.Range(100);
    // Progress runs out before the first byte is written, so cancelling leaves the writer
    // untouched; the 0 for the message marks this apart from failures.
    for (int step = 0; step < 100; ++step)
        if (!progress.Step(static_cast<DWORD>(step)))
            return {0, 0};
    const ImageShape& shape = image.Shape();
    if (!IconCanWrite(shape))
        return {0, text1::kInvalidColors};
    // Icons have no 2-bit form here, so such images are written with 4 bits and a 16-entry table.
    const int bits = shape.bitsPixel == 1 ? 1 : 4;
    const int iw = screen.iconWidth, ih = screen.iconHeight;
    const std::size_t xorRow = (static_cast<std::size_t>(bits) * iw + 31) / 32 * 4;
    const std::size_t andRow = (static_cast<std::size_t>(iw) + 31) / 32 * 4;
    const int entries = 1 << bits;
    // Header, table and both bitmaps: at 32 x 32 and 4 bits, 40 + 64 + 640 = 744.
    const DWORD imageBytes = static_cast<DWORD>(kInfoBytes + 4 * entries + (xorRow + andRow) * ih);
    out.U16(0);
    out.U16(1);
    out.U16(1);
    out.U8(static_cast<BYTE>(iw));
    out.U8(static_cast<BYTE>(ih));
    out.U8(static_cast<BYTE>(entries));
    out.U8(0);
    out.U16(0);
    out.U16(0);
    out.U32(imageBytes);
    out.U32(static_cast<DWORD>(kHeadBytes + kEntryBytes)); // the one image's offset
    out.U32(kInfoBytes);
    out.U32(static_cast<DWORD>(iw));
    out.U32(static_cast<DWORD>(2 * ih));
    out.U16(1);
    out.U16(static_cast<WORD>(bits));
    // The remaining 24 bytes complete the 40-byte header. Zeros mean no compression and a full
    // colour table.
    out.Zeros(24);
    const ColorTable table = NominalColors(shape);
    for (int i = 0; i < entries; ++i) {
        out.U8(table[i].blue);
        out.U8(table[i].green);
        out.U8(table[i].red);
        out.U8(0);
    }
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch), row(xorRow);
    // Icon row y (from the bottom) takes image row y x height / icon height, also counted from the bottom.
    for (int y = 0; y < ih; ++y) {
        // With 100 image rows and 32 icon rows, y = 31 gives 31 * 100 / 32 = 96, so row 99 - 96 =
        // 3 is read. The product is 64-bit so that large images do not overflow it.
        const DWORD fromBottom = static_cast<DWORD>(std::uint64_t{static_cast<DWORD>(y)} * shape.height / ih);
        if (image.ReadRows(shape.height - 1 - fromBottom, 1, line.data(), pitch) != kOk)
            return {0, text1::kCannotReadImage};
        std::fill(row.begin(), row.end(), BYTE{0});
        for (int x = 0; x < iw; ++x) {
            // Nearest-column sampling without averaging; x stays below iw, so sx stays below the
            // image's width.
            const DWORD sx = static_cast<DWORD>(std::uint64_t{static_cast<DWORD>(x)} * shape.width / iw);
            if (bits == 1)
                row[x / 8] |= static_cast<BYTE>(((line[sx / 8] >> (7 - sx % 8)) & 1) << (7 - x % 8));
            else
                row[x / 2] |= static_cast<BYTE>((NominalIndex(shape, line[sx]) & 15) << (x % 2 == 0 ? 4 : 0));
        }
        out.Bytes(row);
    }
    // A mask of zeros makes every pixel opaque.
    out.Zeros(andRow * ih);
    return {out.Flush() ? 1u : 0u, out ? WORD{0} : text1::kWriteFailed};
}

} // namespace formats
