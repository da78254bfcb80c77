// Metafile objects: loaded, copied, handed over as bits, and played back record by record on a context.
#include "metafile_store.h"

#include "dib.h"
#include "export_guard.h"
#include "kernel_link.h"
#include "palette.h"

#include "win/kernel.h"

#include <algorithm>
#include <cstring>
#include <functional>

using namespace gdi;

namespace gdi {

// Takes over the bytes without checking them; GetMetaFile and SetMetaFileBits test the header
// before they call it.
HMETAFILE NewMetafile(std::vector<BYTE> bits)
{
    return Add<HMETAFILE>(MetafileObject{std::move(bits)});
}

bool WriteWholeFile(LPCSTR path, const std::vector<BYTE>& bits)
{
    const HFILE f = _lcreat(path, 0);
    if (f == HFILE_ERROR)
        return false;
    // A short write counts as failure. The file is closed either way, and what was written stays
    // on disk.
    const bool ok = _lwrite(f, bits.data(), static_cast<UINT>(bits.size())) == bits.size();
    _lclose(f);
    return ok;
}

} // namespace gdi

namespace {

// Gives null for a handle that doesn't name a metafile, which the callers test before they use it.
MetafileObject* LookupMetafile(HMETAFILE h)
{
    return Lookup<MetafileObject>(h.value());
}

// A region record (as the recorder lays it out) read back; false when it runs past the record.
bool ReadRegion(const WORD* p, size_t words, Region& r)
{
    // Each length is tested before the words it covers are read. The region is built in a local
    // and moved to r only at the end, so a failed read leaves r as it was.
    if (words < kRegionHeadWords)
        return false;
    const int scanCount = p[kRegionScanCountAt];
    size_t i = kRegionHeadWords;
    Region out;
    for (int k = 0; k < scanCount; ++k) {
        if (i + kScanHeadWords > words)
            return false;
        // A scan holds the number of edges, its top and bottom, the edges themselves and a tail.
        // Edges come in left and right pairs: count 4 with 10, 20, 30, 40 adds two rectangles, 10
        // to 20 and 30 to 40, between the same top and bottom. An odd last edge is ignored.
        const size_t count = p[i];
        const int top = static_cast<std::int16_t>(p[i + 1]), bottom = static_cast<std::int16_t>(p[i + 2]);
        const WORD* edges = p + i + kScanHeadWords;
        if (i + kScanHeadWords + count + kScanTailWords > words)
            return false;
        for (size_t s = 0; s + 1 < count; s += 2)
            out = out.unite(Region(
                RECT{static_cast<std::int16_t>(edges[s]), top, static_cast<std::int16_t>(edges[s + 1]), bottom}));
        i += kScanHeadWords + count + kScanTailWords;
    }
    r = std::move(out);
    return true;
}

// Reads a parameter as signed, so that negative coordinates survive the 16-bit record: 0xFFF6
// gives -10.
short S(const WORD* p, size_t i)
{
    return static_cast<short>(p[i]);
}
// Joins two words, low word first, as a record stores 32-bit values.
COLORREF C(const WORD* p, size_t i)
{
    return MAKELONG(p[i], p[i + 1]);
}
DWORD D(const WORD* p, size_t i)
{
    return MAKELONG(p[i], p[i + 1]);
}

// Carries out records on one context and holds the objects they create. Records name an object by
// its index in this table, so the index a new object gets matters as much as the object.
// PlayMetaFile deletes whatever is left in the table at the end.
struct Player {
    HDC hdc;
    std::vector<HGDIOBJ> objects;

    // Puts the handle in the lowest empty slot, or at the end when none is empty. If slots 0 to 2
    // are filled and 1 is deleted, the next object becomes 1, not 3.
    void keep(HGDIOBJ h)
    {
        for (HGDIOBJ& slot : objects)
            if (!slot) {
                slot = h;
                return;
            }
        objects.push_back(h);
    }

    // An index past the table gives a null handle, so a bad index in a record reads nothing out of
    // bounds.
    HGDIOBJ at(size_t i) const { return i < objects.size() ? objects[i] : HGDIOBJ{}; }

    // The DIB at word i of a record of `words` words, when its header, colour table and the bits of `lines` rows
    // (all rows when negative) lie inside the record.
    const BITMAPINFO* dibAt(const WORD* p, size_t i, size_t words, const void*& bits, UINT colorUse,
                            int lines = -1) const
    {
        // Offsets are in words and sizes in bytes, hence the doubling. The header must fit before
        // biSize may be read, and the whole head must fit before the pixels are counted. In a
        // record of 100 words (200 bytes) with the DIB at word 8, a 48-byte head leaves room for
        // 200 - 16 - 48 = 136 bytes of pixels; more gives null.
        if (i * 2 + sizeof(BITMAPINFOHEADER) > words * 2)
            return nullptr;
        const auto* info = reinterpret_cast<const BITMAPINFO*>(p + i);
        if (info->bmiHeader.biSize != sizeof(BITMAPINFOHEADER) && info->bmiHeader.biSize != sizeof(BITMAPCOREHEADER))
            return nullptr;
        const size_t head = DibHeaderSize(info->bmiHeader, colorUse);
        if (i * 2 + head > words * 2)
            return nullptr;
        const size_t pixels = DibBitsSize(info, colorUse, lines < 0 ? 32767 : lines);
        if (pixels == 0 || i * 2 + head + pixels > words * 2)
            return nullptr;
        // Both this pointer and the returned one point into the record, so they last only as long
        // as the words that Walk holds.
        bits = reinterpret_cast<const BYTE*>(info) + head;
        return info;
    }

    // Turns one record into the matching call; p is the first word after the function number and n
    // counts the parameter words. Most records hold the arguments last first, so x is found after
    // y. A record too short for its call is passed over and playback goes on with the next.
    void play(WORD function, const WORD* p, size_t n)
    {
        // Each case must ask this before it reads p, since the word count comes from the
        // metafile's own data.
        auto need = [&](size_t k) { return n >= k; };
        switch (function) {
        case META_SETBKCOLOR:
            if (need(2))
                SetBkColor(hdc, C(p, 0));
            break;
        case META_SETBKMODE:
            if (need(1))
                SetBkMode(hdc, S(p, 0));
            break;
        case META_SETMAPMODE:
            if (need(1))
                SetMapMode(hdc, S(p, 0));
            break;
        case META_SETROP2:
            if (need(1))
                SetROP2(hdc, S(p, 0));
            break;
        case META_SETPOLYFILLMODE:
            if (need(1))
                SetPolyFillMode(hdc, S(p, 0));
            break;
        case META_SETSTRETCHBLTMODE:
            if (need(1))
                SetStretchBltMode(hdc, S(p, 0));
            break;
        case META_SETTEXTCHAREXTRA:
            if (need(1))
                SetTextCharacterExtra(hdc, S(p, 0));
            break;
        case META_SETTEXTCOLOR:
            if (need(2))
                SetTextColor(hdc, C(p, 0));
            break;
        case META_SETTEXTJUSTIFICATION:
            if (need(2))
                SetTextJustification(hdc, S(p, 1), S(p, 0));
            break;
        case META_SETWINDOWORG:
            // Word 0 is y and word 1 is x, the order in which SetPointField records them.
            if (need(2))
                SetWindowOrgEx(hdc, S(p, 1), S(p, 0), nullptr);
            break;
        case META_SETWINDOWEXT:
            if (need(2))
                SetWindowExtEx(hdc, S(p, 1), S(p, 0), nullptr);
            break;
        case META_SETVIEWPORTORG:
            if (need(2))
                SetViewportOrgEx(hdc, S(p, 1), S(p, 0), nullptr);
            break;
        case META_SETVIEWPORTEXT:
            if (need(2))
                SetViewportExtEx(hdc, S(p, 1), S(p, 0), nullptr);
            break;
        case META_OFFSETWINDOWORG:
            if (need(2))
                OffsetWindowOrgEx(hdc, S(p, 1), S(p, 0), nullptr);
            break;
        case META_OFFSETVIEWPORTORG:
            if (need(2))
                OffsetViewportOrgEx(hdc, S(p, 1), S(p, 0), nullptr);
            break;
        case META_SCALEWINDOWEXT:
            // Matches ScaleExtentField, which records yd, yn, xd, xn; read backwards this gives
            // each numerator before its denominator.
            if (need(4))
                ScaleWindowExtEx(hdc, S(p, 3), S(p, 2), S(p, 1), S(p, 0), nullptr);
            break;
        case META_SCALEVIEWPORTEXT:
            if (need(4))
                ScaleViewportExtEx(hdc, S(p, 3), S(p, 2), S(p, 1), S(p, 0), nullptr);
            break;
        case META_LINETO:
            if (need(2))
                LineTo(hdc, S(p, 1), S(p, 0));
            break;
        case META_MOVETO:
            if (need(2))
                MoveToEx(hdc, S(p, 1), S(p, 0), nullptr);
            break;
        case META_EXCLUDECLIPRECT:
            if (need(4))
                ExcludeClipRect(hdc, S(p, 3), S(p, 2), S(p, 1), S(p, 0));
            break;
        case META_INTERSECTCLIPRECT:
            if (need(4))
                IntersectClipRect(hdc, S(p, 3), S(p, 2), S(p, 1), S(p, 0));
            break;
        case META_OFFSETCLIPRGN:
            if (need(2))
                OffsetClipRgn(hdc, S(p, 1), S(p, 0));
            break;
        case META_ARC:
            // The eight coordinates run backwards: the end point of the arc is in words 0 and 1,
            // and the left edge of the bounding box is in word 7.
            if (need(8))
                Arc(hdc, S(p, 7), S(p, 6), S(p, 5), S(p, 4), S(p, 3), S(p, 2), S(p, 1), S(p, 0));
            break;
        case META_CHORD:
            if (need(8))
                Chord(hdc, S(p, 7), S(p, 6), S(p, 5), S(p, 4), S(p, 3), S(p, 2), S(p, 1), S(p, 0));
            break;
        case META_PIE:
            if (need(8))
                Pie(hdc, S(p, 7), S(p, 6), S(p, 5), S(p, 4), S(p, 3), S(p, 2), S(p, 1), S(p, 0));
            break;
        case META_ELLIPSE:
            if (need(4))
                Ellipse(hdc, S(p, 3), S(p, 2), S(p, 1), S(p, 0));
            break;
        case META_RECTANGLE:
            if (need(4))
                Rectangle(hdc, S(p, 3), S(p, 2), S(p, 1), S(p, 0));
            break;
        case META_ROUNDRECT:
            if (need(6))
                RoundRect(hdc, S(p, 5), S(p, 4), S(p, 3), S(p, 2), S(p, 1), S(p, 0));
            break;
        case META_FLOODFILL:
            // The colour fills words 0 and 1, so the coordinates begin at word 2. META_SETPIXEL is
            // laid out alike, and META_PATBLT has its raster operation in the same place.
            if (need(4))
                FloodFill(hdc, S(p, 3), S(p, 2), C(p, 0));
            break;
        case META_PATBLT:
            if (need(6))
                PatBlt(hdc, S(p, 5), S(p, 4), S(p, 3), S(p, 2), D(p, 0));
            break;
        case META_SETPIXEL:
            if (need(4))
                SetPixel(hdc, S(p, 3), S(p, 2), C(p, 0));
            break;
        case META_SAVEDC: SaveDC(hdc); break;
        case META_RESTOREDC:
            // Read as signed because a negative value counts levels back from the current one,
            // while a positive one names a level.
            if (need(1))
                RestoreDC(hdc, S(p, 0));
            break;
        case META_SETTEXTALIGN:
            if (need(1))
                SetTextAlign(hdc, p[0]);
            break;
        case META_SETMAPPERFLAGS:
            if (need(2))
                SetMapperFlags(hdc, D(p, 0));
            break;
        case META_POLYGON:
        case META_POLYLINE: {
            // Here the points follow the count in natural order, x before y. Three points need 1 +
            // 2 * 3 = 7 words. The count is read only once need(1) has passed, which the order of
            // the two tests ensures.
            if (!need(1) || n < 1 + 2 * static_cast<size_t>(p[0]))
                break;
            std::vector<POINT> pts(p[0]);
            for (size_t i = 0; i < pts.size(); ++i)
                pts[i] = {S(p, 1 + 2 * i), S(p, 2 + 2 * i)};
            if (function == META_POLYGON)
                Polygon(hdc, pts.data(), static_cast<int>(pts.size()));
            else
                Polyline(hdc, pts.data(), static_cast<int>(pts.size()));
            break;
        }
        case META_POLYPOLYGON: {
            // The record holds the number of polygons, then the point count of each, then all
            // points in one run. Two checks are needed, as the total is known only after the
            // counts are read: counts 3 and 4 put the points at word 3 and call for 3 + 2 * 7 = 17
            // words.
            if (!need(1) || n < 1 + static_cast<size_t>(p[0]))
                break;
            std::vector<int> counts(p[0]);
            size_t total = 0;
            for (size_t i = 0; i < counts.size(); ++i) {
                counts[i] = p[1 + i];
                total += p[1 + i];
            }
            const size_t base = 1 + counts.size();
            if (n < base + 2 * total)
                break;
            std::vector<POINT> pts(total);
            for (size_t i = 0; i < total; ++i)
                pts[i] = {S(p, base + 2 * i), S(p, base + 2 * i + 1)};
            PolyPolygon(hdc, pts.data(), counts.data(), static_cast<int>(counts.size()));
            break;
        }
        case META_TEXTOUT: {
            if (!need(1))
                break;
            // The text is padded to a whole word, and y and x come after it. Five characters take
            // 3 words, so y is word 4, x is word 5 and the record needs 6.
            const size_t count = p[0], strWords = (count + 1) / 2;
            if (n < 1 + strWords + 2)
                break;
            TextOut(hdc, S(p, 1 + strWords + 1), S(p, 1 + strWords), reinterpret_cast<const char*>(p + 1),
                    static_cast<int>(count));
            break;
        }
        case META_EXTTEXTOUT: {
            if (!need(4))
                break;
            // Unlike META_TEXTOUT, this record begins with y and x, and the text comes after the
            // count and the options.
            const int y = S(p, 0), x = S(p, 1);
            const size_t count = p[2];
            const UINT options = p[3];
            size_t i = 4;
            RECT r{};
            // The rectangle is in the record only when one of these options is set, so they decide
            // where the text starts: word 8 with it, word 4 without. Its sides are stored left,
            // top, right, bottom.
            const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
            if (hasRect) {
                if (!need(8))
                    break;
                r = {S(p, 4), S(p, 5), S(p, 6), S(p, 7)};
                i = 8;
            }
            const size_t strWords = (count + 1) / 2;
            if (n < i + strWords)
                break;
            const char* text = reinterpret_cast<const char*>(p + i);
            std::vector<int> dx;
            // Character spacing is optional and recognised by length alone. With a rectangle and 3
            // characters the text takes words 8 and 9, and the spacing is read only if the record
            // has at least 13 words. Otherwise a null array is passed.
            if (n >= i + strWords + count && count > 0) {
                for (size_t k = 0; k < count; ++k)
                    dx.push_back(S(p, i + strWords + k));
            }
            ExtTextOut(hdc, x, y, options, hasRect ? &r : nullptr, text, static_cast<UINT>(count),
                       dx.empty() ? nullptr : dx.data());
            break;
        }
        case META_SELECTOBJECT:
            if (need(1)) {
                // A region can come through this record too; it goes to SelectClipRgn, as the clip
                // region of the context. An empty slot is ignored.
                const HGDIOBJ h = at(p[0]);
                if (Lookup<RegionObject>(h.value()))
                    SelectClipRgn(hdc, HRGN(h.value()));
                else if (h)
                    SelectObject(hdc, h);
            }
            break;
        case META_SELECTCLIPREGION:
            // An empty slot isn't skipped here, as it is for META_SELECTOBJECT: SelectClipRgn then
            // gets a null handle.
            if (need(1))
                SelectClipRgn(hdc, HRGN(at(p[0]).value()));
            break;
        case META_SELECTPALETTE:
            if (need(1))
                SelectPalette(hdc, HPALETTE(at(p[0]).value()), FALSE);
            break;
        case META_REALIZEPALETTE: RealizePalette(hdc); break;
        case META_DELETEOBJECT:
            // Clearing the slot lets keep use it again, and stops PlayMetaFile from deleting the
            // same handle a second time.
            if (need(1) && p[0] < objects.size() && objects[p[0]]) {
                DeleteObject(objects[p[0]]);
                objects[p[0]] = HGDIOBJ{};
            }
            break;
        case META_CREATEPENINDIRECT:
            // The width is stored as a point whose y has no use, so word 2 is passed over and the
            // colour starts at word 3.
            if (need(5))
                keep(CreatePen(S(p, 0), S(p, 1), C(p, 3)));
            else
                keep(HGDIOBJ{});
            break;
        case META_CREATEBRUSHINDIRECT: {
            if (!need(4)) {
                keep(HGDIOBJ{});
                break;
            }
            LOGBRUSH lb{p[0], C(p, 1), S(p, 3)};
            // For the pattern styles the hatch field would have to be a handle, and a word stored
            // in a metafile can't name a bitmap of this process. They get a null handle rather
            // than a brush.
            keep(lb.lbStyle == BS_PATTERN || lb.lbStyle == BS_DIBPATTERN ? HGDIOBJ{}
                                                                         : HGDIOBJ(CreateBrushIndirect(&lb)));
            break;
        }
        case META_DIBCREATEPATTERNBRUSH: {
            // Two words come before the DIB, of which the second tells how its colour table is
            // read. The length passed on is the rest of the record in bytes, (n - 2) * 2, so that
            // it covers the DIB alone.
            if (!need(2 + sizeof(BITMAPINFOHEADER) / 2)) {
                keep(HGDIOBJ{});
                break;
            }
            keep(BrushFromPackedDib(reinterpret_cast<const BYTE*>(p + 2), (n - 2) * 2, p[1]));
            break;
        }
        case META_CREATEFONTINDIRECT: {
            LOGFONT lf{};
            // Copies no more than the record has and no more than the structure takes. A record
            // that ends early, say within the face name, leaves the remaining fields at zero.
            std::memcpy(&lf, p, std::min(n * 2, sizeof lf));
            // A name that fills the whole field has no terminator of its own.
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
            keep(CreateFontIndirect(&lf));
            break;
        }
        case META_CREATEPALETTE: {
            // After a version and a count come entries of 4 bytes, two words each: 16 entries need
            // 2 + 32 = 34 words. An empty palette isn't created.
            if (!need(2) || n < 2 + 2 * static_cast<size_t>(p[1]) || p[1] == 0) {
                keep(HGDIOBJ{});
                break;
            }
            // LOGPALETTE already includes one entry, so the buffer is one entry larger than the 4
            // + 4 * count bytes copied into it.
            std::vector<BYTE> buf(sizeof(LOGPALETTE) + p[1] * sizeof(PALETTEENTRY));
            std::memcpy(buf.data(), p, 4 + p[1] * sizeof(PALETTEENTRY));
            keep(CreatePalette(reinterpret_cast<const LOGPALETTE*>(buf.data())));
            break;
        }
        case META_CREATEREGION: {
            Region r;
            // The region is stored as an object directly, so a later select record can find it by
            // its index like the others.
            if (ReadRegion(p, n, r))
                keep(Add<HRGN>(RegionObject{std::move(r)}));
            else
                keep(HGDIOBJ{});
            break;
        }
        case META_CREATEPATTERNBRUSH: keep(HGDIOBJ{}); break;
        case META_SETPALENTRIES:
        case META_ANIMATEPALETTE: {
            if (!need(2) || n < 2 + 2 * static_cast<size_t>(p[1]))
                break;
            // The record names no palette: the change goes to the one selected in the context at
            // this moment, so an earlier META_SELECTPALETTE decides which it is. The first index
            // and the count come before the entries.
            HPALETTE pal = HPALETTE(GetCurrentPaletteOf(hdc));
            const auto* entries = reinterpret_cast<const PALETTEENTRY*>(p + 2);
            if (function == META_SETPALENTRIES)
                SetPaletteEntries(pal, p[0], p[1], entries);
            else
                AnimatePalette(pal, p[0], p[1], entries);
            break;
        }
        case META_RESIZEPALETTE:
            if (need(1))
                ResizePalette(HPALETTE(GetCurrentPaletteOf(hdc)), p[0]);
            break;
        case META_DIBBITBLT: {
            // With a source: rop, ySrc, xSrc, height, width, yDest, xDest, DIB; without: rop, a reserved word,
            // height, width, yDest, xDest.
            if (n == 7) {
                // The reserved word moves the sizes and positions up by one against META_PATBLT.
                PatBlt(hdc, S(p, 6), S(p, 5), S(p, 4), S(p, 3), D(p, 0));
                break;
            }
            if (!need(8))
                break;
            const void* bits = nullptr;
            if (const BITMAPINFO* info = dibAt(p, 8, n, bits, DIB_RGB_COLORS)) {
                const int h = S(p, 4), w = S(p, 5);
                // The record counts source rows from the top, while StretchDIBits is given a y
                // counted from the bottom, so the start is turned round: with 100 rows, a source y
                // of 10 and a height of 20 the call gets 100 - 10 - 20 = 70. The height loses its
                // sign first because a top-down DIB stores it negative.
                const int height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
                StretchDIBits(hdc, S(p, 7), S(p, 6), w, h, S(p, 3), height - S(p, 2) - h, w, h, bits, info,
                              DIB_RGB_COLORS, D(p, 0));
            }
            break;
        }
        case META_DIBSTRETCHBLT: {
            if (!need(10))
                break;
            const void* bits = nullptr;
            if (const BITMAPINFO* info = dibAt(p, 10, n, bits, DIB_RGB_COLORS)) {
                // Source and destination have sizes of their own here, so it is the source height
                // that turns the start row round.
                const int sh = S(p, 2), sw = S(p, 3), sy = S(p, 4), sx = S(p, 5);
                const int height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
                StretchDIBits(hdc, S(p, 9), S(p, 8), S(p, 7), S(p, 6), sx, height - sy - sh, sw, sh, bits, info,
                              DIB_RGB_COLORS, D(p, 0));
            }
            break;
        }
        case META_STRETCHDIB: {
            if (!need(11))
                break;
            const void* bits = nullptr;
            const UINT use = p[2];
            // The source y is passed on as stored, without the conversion the two cases above
            // make, since this record comes from a StretchDIBits call and already counts as that
            // does.
            if (const BITMAPINFO* info = dibAt(p, 11, n, bits, use))
                StretchDIBits(hdc, S(p, 10), S(p, 9), S(p, 8), S(p, 7), S(p, 6), S(p, 5), S(p, 4), S(p, 3), bits, info,
                              use, D(p, 0));
            break;
        }
        case META_SETDIBTODEV: {
            if (!need(9))
                break;
            const void* bits = nullptr;
            const UINT use = p[0];
            // The record may hold only a band of the image: word 1 is the number of rows and word
            // 2 the first one. Passing the row count makes dibAt ask for the bits of those rows,
            // not of the whole height.
            if (const BITMAPINFO* info = dibAt(p, 9, n, bits, use, p[1]))
                SetDIBitsToDevice(hdc, S(p, 8), S(p, 7), S(p, 6), S(p, 5), S(p, 4), S(p, 3), p[2], p[1], bits, info,
                                  use);
            break;
        }
        default: break; // escapes, comments and records of no effect here
        }
    }
};

// The bits of a metafile as records: the words after the header, checked against their own sizes.
bool Walk(const std::vector<BYTE>& bits, const std::function<bool(WORD, const WORD*, size_t)>& f)
{
    if (bits.size() < sizeof(METAHEADER))
        return false;
    METAHEADER head;
    // Copied out rather than read in place, so the byte buffer needs no particular alignment. The
    // records are copied to a vector of words below for the same reason.
    std::memcpy(&head, bits.data(), sizeof head);
    const size_t headerBytes = static_cast<size_t>(head.mtHeaderSize) * 2;
    if (headerBytes < sizeof head || headerBytes > bits.size())
        return false;
    // An odd byte at the end is dropped.
    const size_t words = (bits.size() - headerBytes) / 2;
    std::vector<WORD> w(words);
    std::memcpy(w.data(), bits.data() + headerBytes, words * 2);
    size_t i = 0;
    while (i + 3 <= words) {
        const DWORD size = MAKELONG(w[i], w[i + 1]);
        const WORD function = w[i + 2];
        // Function 0 marks the end. A size under 3 couldn't cover the record's own head, would
        // make size - 3 wrap round and, at 0, would never move on. A size beyond the words left
        // would run past the buffer.
        if (function == 0 || size < 3 || size > words - i)
            break;
        // The size counts the three words of the head, so a record of size 5 hands over 2
        // parameters.
        if (!f(function, w.data() + i + 3, size - 3))
            return false;
        i += size;
    }
    return true;
}

// Returns the bytes with the metafile header first. A file that can't be opened gives an empty
// vector, which GetMetaFile refuses as too short.
std::vector<BYTE> ReadWholeFile(LPCSTR path)
{
    std::vector<BYTE> out;
    const HFILE f = _lopen(path, static_cast<int>(OF_READ));
    if (f == HFILE_ERROR)
        return out;
    BYTE buffer[16384];
    for (;;) {
        const UINT n = _lread(f, buffer, sizeof buffer);
        // A read error ends the loop just as the end of the file does, and the bytes read until
        // then are kept.
        if (n == 0 || n == static_cast<UINT>(-1))
            break;
        out.insert(out.end(), buffer, buffer + n);
    }
    _lclose(f);
    // A placeable header (a key, a bounding box and a checksum) may come first.
    if (out.size() >= 22 && out[0] == 0xD7 && out[1] == 0xCD && out[2] == 0xC6 && out[3] == 0x9A)
        out.erase(out.begin(), out.begin() + 22);
    return out;
}

} // namespace

HMETAFILE GetMetaFile(LPCSTR file)
{
    return edge::Guarded(
        [&]() -> HMETAFILE {
            if (!file)
                return HMETAFILE{};
            std::vector<BYTE> bits = ReadWholeFile(file);
            if (bits.size() < sizeof(METAHEADER))
                return HMETAFILE{};
            METAHEADER head;
            std::memcpy(&head, bits.data(), sizeof head);
            // The type is 1 for memory and 2 for disk, and the standard header is 9 words long.
            // The records aren't examined until the metafile is played.
            if ((head.mtType != 1 && head.mtType != 2) || head.mtHeaderSize != 9)
                return HMETAFILE{};
            return NewMetafile(std::move(bits));
        },
        [] { return HMETAFILE{}; });
}

BOOL DeleteMetaFile(HMETAFILE metafile)
{
    // The type is tested before removal, so a handle to some other kind of object is refused and
    // stays alive.
    if (!LookupMetafile(metafile))
        return FALSE;
    RemoveObject(metafile.value());
    return TRUE;
}

// Plays the records on the context, then puts back its pen, brush, font and palette. Other
// settings the metafile changes, such as the mapping mode, origins and text colour, aren't put
// back here, so a caller who needs them must save the context first.
BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile)
{
    return edge::Guarded(
        [&]() -> BOOL {
            MetafileObject* m = LookupMetafile(metafile);
            if (!m || !LookupDC(hdc))
                return FALSE;
            const std::vector<BYTE> bits = m->bits; // the metafile may be deleted by nothing here, but stay safe
            DeviceContext* dc = LookupDC(hdc);
            const HPEN pen = dc->state.pen;
            const HBRUSH brush = dc->state.brush;
            const HFONT font = dc->state.font;
            const HPALETTE palette = dc->state.palette;
            Player player{hdc, {}};
            // The callback never stops the walk, so ok is false only when the header is refused.
            // Even then the code below runs.
            const bool ok = Walk(bits, [&](WORD f, const WORD* p, size_t n) {
                player.play(f, p, n);
                return true;
            });
            // What the metafile selected goes back before its objects are deleted.
            if (DeviceContext* d = LookupDC(hdc)) {
                SelectObject(hdc, pen);
                SelectObject(hdc, brush);
                SelectObject(hdc, font);
                SelectPalette(hdc, palette, d->state.paletteBackground);
            }
            // Deletes the objects the metafile created and didn't delete itself; slots emptied by
            // META_DELETEOBJECT are skipped.
            for (HGDIOBJ h : player.objects)
                if (h)
                    DeleteObject(h);
            return ok ? TRUE : FALSE;
        },
        [] { return FALSE; });
}

// Takes over the global block on success only: it is copied and freed, and the caller must not use
// it again. When the size, type or header size is refused, the block still belongs to the caller.
HMETAFILE SetMetaFileBits(HGLOBAL bits)
{
    return edge::Guarded(
        [&]() -> HMETAFILE {
            const DWORD size = SizeOfGlobal(bits);
            const BYTE* p = static_cast<const BYTE*>(LockGlobal(bits));
            if (!p || size < sizeof(METAHEADER)) {
                UnlockGlobal(bits);
                return HMETAFILE{};
            }
            // The pointer holds only while the block is locked, so the copy is made before the
            // unlock.
            std::vector<BYTE> copy(p, p + size);
            UnlockGlobal(bits);
            METAHEADER head;
            std::memcpy(&head, copy.data(), sizeof head);
            if (head.mtHeaderSize != 9 || (head.mtType != 1 && head.mtType != 2))
                return HMETAFILE{};
            // The header gives the metafile's length in words, and a block may be larger than what
            // was put in it. With mtSize 50 and a block of 128 bytes, the last 28 are cut off. A
            // length beyond the block changes nothing.
            if (static_cast<size_t>(head.mtSize) * 2 < copy.size())
                copy.resize(static_cast<size_t>(head.mtSize) * 2);
            GlobalFree(bits);
            return NewMetafile(std::move(copy));
        },
        [] { return HMETAFILE{}; });
}

// Turns the metafile into a global block that the caller then owns, and the metafile's handle
// stops being valid. If no block can be had the result is null and the metafile stays as it was.
HGLOBAL GetMetaFileBits(HMETAFILE metafile)
{
    MetafileObject* m = LookupMetafile(metafile);
    if (!m)
        return HGLOBAL{};
    const HGLOBAL h = AllocGlobal(static_cast<DWORD>(m->bits.size()));
    BYTE* p = static_cast<BYTE*>(LockGlobal(h));
    // Covers a failed allocation as well as a failed lock, since LockGlobal gives null for a null
    // block.
    if (!p)
        return HGLOBAL{};
    std::memcpy(p, m->bits.data(), m->bits.size());
    UnlockGlobal(h);
    // Comes last because m points into the object being removed, and its bits are needed for the
    // copy above.
    RemoveObject(metafile.value());
    return h;
}
