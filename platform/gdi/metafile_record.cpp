// Recording metafiles: the calls made on a metafile context kept as records, with the objects they use.
#include "metafile.h"

#include "dib.h"
#include "export_guard.h"
#include "kernel_link.h"
#include "metafile_store.h"
#include "palette.h"

#include "win/kernel.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace gdi;

namespace gdi {

namespace {

// Holds the handle of each metafile context still open: CreateMetaFile adds it, CloseMetaFile
// takes it out. ForgetObjectInRecorders walks the list to reach recordings that may name a dying
// object.
std::vector<HDC>& Recorders()
{
    static std::vector<HDC> list;
    return list;
}

// Rounds up to whole words, since records are counted in words: 5 bytes take 3 words, and the
// spare last byte stays zero from the resize. The data must not lie inside out, which may move
// when it grows.
void PushBytes(std::vector<WORD>& out, const void* data, size_t bytes)
{
    const size_t start = out.size();
    out.resize(start + (bytes + 1) / 2, 0);
    std::memcpy(out.data() + start, data, bytes);
}

// A packed 24-bit DIB of a rectangle of a context's target.
std::vector<BYTE> PackedDibOf(DeviceContext& dc, int x, int y, int w, int h)
{
    std::vector<BYTE> out;
    Pixmap* p = Target(dc);
    // An empty result is the failure signal that RecordBlit tests for.
    if (!p || w <= 0 || h <= 0)
        return out;
    const int stride = DibStride(w, 24);
    out.resize(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
    BITMAPINFOHEADER head{};
    head.biSize = sizeof head;
    head.biWidth = w;
    head.biHeight = h;
    head.biPlanes = 1;
    head.biBitCount = 24;
    head.biSizeImage = static_cast<DWORD>(stride * h);
    std::memcpy(out.data(), &head, sizeof head);
    for (int row = 0; row < h; ++row) {
        // A positive biHeight means the rows are stored bottom up, so row 0 of the rectangle goes
        // to the last stride of the buffer.
        BYTE* d = out.data() + sizeof head + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(stride);
        for (int col = 0; col < w; ++col) {
            const int sx = x + col, sy = y + row;
            // The rectangle may reach past the target; pixels out there are stored as black
            // instead of being read.
            const COLORREF c =
                sx >= 0 && sy >= 0 && sx < p->width && sy < p->height ? ColorOfPixel(p->depth, p->get(sx, sy)) : 0;
            BYTE* pixel = d + 3 * static_cast<size_t>(col);
            pixel[0] = GetBValue(c);
            pixel[1] = GetGValue(c);
            pixel[2] = GetRValue(c);
        }
    }
    return out;
}

// Region records: the layout of a region object as stored in metafiles.
void PushRegion(std::vector<WORD>& out, const Region& r)
{
    // Scans are gathered first because the head, which precedes them, needs their total size and
    // the longest one.
    std::vector<WORD> scans;
    int maxScan = 0;
    for (const Band& b : r.bands()) {
        // Counts edges, two to a span. A band of two spans gives 4, and takes 3 + 4 + 1 = 8 words;
        // a region of just that band has a size of (11 + 8) * 2 = 38 bytes.
        const WORD count = Word(static_cast<int>(b.spans.size() * 2));
        scans.push_back(count);
        scans.push_back(Word(b.top));
        scans.push_back(Word(b.bottom));
        for (const Span& s : b.spans) {
            scans.push_back(Word(s.left));
            scans.push_back(Word(s.right));
        }
        scans.push_back(count);
        maxScan = std::max(maxScan, static_cast<int>(count));
    }
    const RECT box = r.bounds();
    const WORD size = Word(static_cast<int>((kRegionHeadWords + scans.size()) * sizeof(WORD)));
    // The order is fixed by the layout in metafile_store.h: the number of bands must land at index
    // kRegionScanCountAt.
    const std::array<WORD, kRegionHeadWords> head = {0,
                                                     kRegionObjectType,
                                                     0,
                                                     0,
                                                     size,
                                                     Word(static_cast<int>(r.bands().size())),
                                                     Word(maxScan),
                                                     Word(box.left),
                                                     Word(box.top),
                                                     Word(box.right),
                                                     Word(box.bottom)};
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), scans.begin(), scans.end());
}

// The index found here is the number by which records name the object; -1 means the recording does
// not hold it yet.
int SlotOf(MetafileRecorder& rec, WORD handle)
{
    for (size_t i = 0; i < rec.slots.size(); ++i)
        if (rec.slots[i] == handle)
            return static_cast<int>(i);
    return -1;
}

// Takes the lowest free slot, because playback puts each created object into the first free entry
// of its handle table. Any other choice would make later select and delete records name the wrong
// object. The list never shrinks, so its length is the greatest number of slots in use at once,
// which Finish stores as mtNoObjects.
int NewSlot(MetafileRecorder& rec, WORD handle)
{
    for (size_t i = 0; i < rec.slots.size(); ++i)
        if (rec.slots[i] == 0) {
            rec.slots[i] = handle;
            return static_cast<int>(i);
        }
    rec.slots.push_back(handle);
    return static_cast<int>(rec.slots.size() - 1);
}

void Emit(MetafileRecorder& rec, WORD function, std::span<const WORD> params)
{
    // The size is in words and includes the record's own head, two words of size and one of
    // function: a select with its single parameter has size 4.
    const DWORD size = static_cast<DWORD>(3 + params.size());
    rec.words.push_back(LOWORD(size));
    rec.words.push_back(HIWORD(size));
    rec.words.push_back(function);
    rec.words.insert(rec.words.end(), params.begin(), params.end());
    rec.maxRecord = std::max(rec.maxRecord, size);
}

// The creation record of an object, or false for kinds a metafile cannot hold.
bool CreationRecord(HGDIOBJ object, WORD& function, std::vector<WORD>& params)
{
    Object* o = LookupObject(object.value());
    if (!o)
        return false;
    if (auto* p = std::get_if<PenObject>(o)) {
        function = META_CREATEPENINDIRECT;
        // The width is stored as a point of which only x counts, hence the 0 after it.
        params = {Word(p->style), Word(p->width), 0, LOWORD(p->color), HIWORD(p->color)};
        return true;
    }
    if (auto* b = std::get_if<BrushObject>(o)) {
        if (b->style == BS_PATTERN || b->style == BS_DIBPATTERN) {
            // Patterns travel as an 8 x 8 24-bit DIB.
            function = META_DIBCREATEPATTERNBRUSH;
            params = {Word(BS_DIBPATTERN), Word(DIB_RGB_COLORS)};
            BITMAPINFOHEADER head{};
            head.biSize = sizeof head;
            head.biWidth = 8;
            head.biHeight = 8;
            head.biPlanes = 1;
            head.biBitCount = 24;
            head.biSizeImage = 8 * 24;
            std::vector<BYTE> bytes(sizeof head + std::size_t{8} * 24, 0);
            std::memcpy(bytes.data(), &head, sizeof head);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // The brush keeps its pixels row by row from the top, while the DIB written
                    // below runs bottom up.
                    const size_t i = static_cast<size_t>(y) * 8 + static_cast<size_t>(x);
                    // A monochrome pattern is frozen as white for set bits and black for clear
                    // ones; the colours of the context play no part in the record.
                    COLORREF c = b->monoPattern ? (b->bits[i] ? RGB(255, 255, 255) : 0) : b->colors[i];
                    // A high byte of 0x10 marks a system palette index in the low byte, which a
                    // 24-bit DIB cannot express. 0x10FF0007 becomes the RGB that entry 7 has at
                    // this moment.
                    if ((c >> 24) == 0x10)
                        c = RgbOf(SystemEntries()[c & 0xFF]);
                    // Eight pixels of 3 bytes make 24, already a multiple of four, so rows need no
                    // padding. Pixel x = 2 of row 0 lands at 7 * 24 + 6 = 174 bytes past the
                    // header.
                    BYTE* d = bytes.data() + sizeof head + static_cast<size_t>(7 - y) * 24 + 3 * static_cast<size_t>(x);
                    d[0] = GetBValue(c);
                    d[1] = GetGValue(c);
                    d[2] = GetRValue(c);
                }
            PushBytes(params, bytes.data(), bytes.size());
            return true;
        }
        function = META_CREATEBRUSHINDIRECT;
        params = {Word(b->style), LOWORD(b->color), HIWORD(b->color), Word(b->hatch)};
        return true;
    }
    if (auto* f = std::get_if<FontObject>(o)) {
        function = META_CREATEFONTINDIRECT;
        params.clear();
        PushBytes(params, &f->log, sizeof f->log);
        return true;
    }
    if (auto* p = std::get_if<PaletteObject>(o)) {
        function = META_CREATEPALETTE;
        // The words follow LOGPALETTE: version, number of entries, then the entries themselves.
        params = {0x300, Word(static_cast<int>(p->entries.size()))};
        PushBytes(params, p->entries.data(), p->entries.size() * sizeof(PALETTEENTRY));
        return true;
    }
    if (auto* r = std::get_if<RegionObject>(o)) {
        function = META_CREATEREGION;
        params.clear();
        PushRegion(params, r->region);
        return true;
    }
    // Bitmaps, contexts and metafiles end here; the callers then write nothing and report false.
    return false;
}

// Closes a copy of the recorded words with the end record, three words long with function 0, and
// puts the header in front; the recorder itself is unchanged. The type is 1 for a metafile in
// memory and 2 for one on disk.
std::vector<BYTE> Finish(MetafileRecorder& rec, WORD type)
{
    const WORD end[3] = {3, 0, 0};
    std::vector<WORD> words = rec.words;
    words.insert(words.end(), end, end + 3);
    METAHEADER head{};
    head.mtType = type;
    head.mtHeaderSize = 9;
    head.mtVersion = 0x300;
    // Counted in words, with the 9 of the header and the 3 of the end record: an empty recording
    // gives 12.
    head.mtSize = static_cast<DWORD>(9 + words.size());
    head.mtNoObjects = Word(static_cast<int>(rec.slots.size()));
    // The end record counts too, so the maximum is at least 3 even when nothing was recorded.
    head.mtMaxRecord = std::max<DWORD>(rec.maxRecord, 3);
    head.mtNoParameters = 0;
    std::vector<BYTE> out(sizeof head + words.size() * 2);
    std::memcpy(out.data(), &head, sizeof head);
    std::memcpy(out.data() + sizeof head, words.data(), words.size() * 2);
    return out;
}

} // namespace

bool Recording(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc && dc->recorder;
}

// Null both for a bad handle and for a context that is not a metafile. The recorder belongs to the
// context, so the pointer is good only until CloseMetaFile frees it.
MetafileRecorder* RecorderOf(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->recorder.get() : nullptr;
}

void Record(HDC hdc, WORD function, std::span<const WORD> params)
{
    if (MetafileRecorder* rec = RecorderOf(hdc))
        Emit(*rec, function, params);
}

// The first selection of an object writes its creation record and then the select; later ones
// write the select alone. False means that nothing was recorded.
bool RecordSelect(HDC hdc, HGDIOBJ object)
{
    MetafileRecorder* rec = RecorderOf(hdc);
    if (!rec)
        return false;
    int slot = SlotOf(*rec, object.value());
    // A region is created anew at each selection, even if it has a slot already, so the record
    // holds the shape it has now and not the one it had earlier.
    if (slot < 0 || Lookup<RegionObject>(object.value())) {
        WORD function = 0;
        std::vector<WORD> params;
        if (!CreationRecord(object, function, params))
            return false;
        // Creation must come before the select that names its slot, and each creation record must
        // be matched by one NewSlot call, or the numbering drifts from that of playback.
        Emit(*rec, function, params);
        slot = NewSlot(*rec, object.value());
    }
    const WORD p[1] = {Word(slot)};
    Emit(*rec, Lookup<RegionObject>(object.value()) ? META_SELECTCLIPREGION : META_SELECTOBJECT, p);
    return true;
}

// Unlike a region, a palette is written once per slot: selecting it again does not send its
// entries a second time, even if they have changed.
bool RecordSelectPalette(HDC hdc, HPALETTE palette)
{
    MetafileRecorder* rec = RecorderOf(hdc);
    if (!rec)
        return false;
    int slot = SlotOf(*rec, palette.value());
    if (slot < 0) {
        WORD function = 0;
        std::vector<WORD> params;
        if (!CreationRecord(palette, function, params))
            return false;
        Emit(*rec, function, params);
        slot = NewSlot(*rec, palette.value());
    }
    const WORD p[1] = {Word(slot)};
    Emit(*rec, META_SELECTPALETTE, p);
    return true;
}

// Has to run before the handle value can be given to another object; otherwise SlotOf would take
// the newcomer for the old one and no creation record would be written for it.
void ForgetObjectInRecorders(HGDIOBJ object)
{
    for (HDC h : Recorders()) {
        MetafileRecorder* rec = RecorderOf(h);
        if (!rec)
            continue;
        const int slot = SlotOf(*rec, object.value());
        if (slot >= 0) {
            const WORD p[1] = {Word(slot)};
            Emit(*rec, META_DELETEOBJECT, p);
            // Zero marks the slot free for NewSlot, just as the delete record frees the same entry
            // during playback.
            rec->slots[static_cast<size_t>(slot)] = 0;
        }
    }
}

void RecordPoints(HDC hdc, WORD function, std::span<const POINT> points)
{
    // The count comes first, then x before y for each point. Two points make 5 parameter words, a
    // record of size 8.
    std::vector<WORD> p{Word(static_cast<int>(points.size()))};
    for (const POINT& pt : points) {
        p.push_back(Word(pt.x));
        p.push_back(Word(pt.y));
    }
    Record(hdc, function, p);
}

void RecordPolyPolygon(HDC hdc, std::span<const POINT> points, std::span<const int> counts)
{
    // All the counts precede all the points: two triangles take 1 + 2 + 12 = 15 parameter words.
    std::vector<WORD> p{Word(static_cast<int>(counts.size()))};
    for (int c : counts)
        p.push_back(Word(c));
    for (const POINT& pt : points) {
        p.push_back(Word(pt.x));
        p.push_back(Word(pt.y));
    }
    Record(hdc, META_POLYPOLYGON, p);
}

void RecordText(HDC hdc, int x, int y, LPCSTR text, int count)
{
    // Position follows the string, y before x. The count must be the real length, not -1, since it
    // is also used as a byte count: "abc" gives 1 + 2 + 2 words.
    std::vector<WORD> p{Word(count)};
    PushBytes(p, text, static_cast<size_t>(count));
    p.push_back(Word(y));
    p.push_back(Word(x));
    Record(hdc, META_TEXTOUT, p);
}

void RecordExtText(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx)
{
    std::vector<WORD> p{Word(y), Word(x), Word(static_cast<int>(count)), Word(static_cast<int>(options))};
    // The four words of the rectangle are present only if one of these options is set, so a reader
    // can tell from the options word where the text begins.
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        p.push_back(Word(rect->left));
        p.push_back(Word(rect->top));
        p.push_back(Word(rect->right));
        p.push_back(Word(rect->bottom));
    }
    PushBytes(p, text, count);
    // One advance per byte of text. They start on a word boundary because PushBytes has padded an
    // odd string.
    if (dx)
        for (UINT i = 0; i < count; ++i)
            p.push_back(Word(dx[i]));
    Record(hdc, META_EXTTEXTOUT, p);
}

bool RecordBlit(HDC hdc, int x, int y, int w, int h, HDC source, int xs, int ys, int ws, int hs, DWORD rop,
                bool stretch)
{
    // This byte is the truth table of the raster operation, its bit number being 4 * pattern + 2 *
    // source + destination.
    const BYTE t = static_cast<BYTE>(rop >> 16);
    // Compares the half of the table where the source bit is 1 with the half where it is 0; if
    // they agree, the source has no effect. 0xF0 (PATCOPY) gives 0x30 on both sides, so no source;
    // 0xCC (SRCCOPY) gives 0x33 against 0.
    const bool usesSource = ((t >> 2) & 0x33) != (t & 0x33);
    if (!usesSource) {
        RecordSimple(hdc, META_PATBLT, {LOWORD(rop), HIWORD(rop), Word(h), Word(w), Word(y), Word(x)});
        return true;
    }
    DeviceContext* sdc = LookupDC(source);
    if (!sdc)
        return false;
    // The source pixels are copied now, in the coordinates of its target, so later drawing on the
    // source does not alter the record.
    const POINT a = ToTarget(*sdc, xs, ys);
    // Without stretching the source has the extent of the destination, but measured by the source
    // context's own scaling.
    const int sw = stretch ? ScaleWidth(*sdc, ws) : ScaleWidth(*sdc, w);
    const int sh = stretch ? ScaleHeight(*sdc, hs) : ScaleHeight(*sdc, h);
    const std::vector<BYTE> dib = PackedDibOf(*sdc, a.x, a.y, sw, sh);
    if (dib.empty())
        return false;
    // The source origin is 0, 0 because the DIB holds just the rectangle that was cut out. Source
    // sizes are in its pixels, destination values stay as the caller gave them. A plain blit uses
    // this stretching record too.
    std::vector<WORD> p{LOWORD(rop), HIWORD(rop), Word(sh), Word(sw), 0, 0, Word(h), Word(w), Word(y), Word(x)};
    PushBytes(p, dib.data(), dib.size());
    Record(hdc, META_DIBSTRETCHBLT, p);
    return true;
}

int RecordSetDIBitsToDevice(HDC hdc, int x, int y, int w, int h, int xs, int ys, UINT start, UINT lines,
                            const void* bits, const BITMAPINFO* info, UINT colorUse)
{
    DibView dib;
    // A DIB for which ParseDib fills decoded is refused, because the copy below takes the caller's
    // bits as stride times rows. The result 0 means that no record was made.
    if (!bits || !ParseDib(info, bits, colorUse, dib) || !dib.decoded.empty())
        return 0;
    const size_t head = DibHeaderSize(info->bmiHeader, colorUse);
    std::vector<WORD> p{Word(static_cast<int>(colorUse)),
                        Word(static_cast<int>(lines)),
                        Word(static_cast<int>(start)),
                        Word(ys),
                        Word(xs),
                        Word(h),
                        Word(w),
                        Word(y),
                        Word(x)};
    // Header and bits may lie apart in the caller's memory; the record needs them joined. Only the
    // given number of lines is copied, and bits must hold that many.
    std::vector<BYTE> packed(head + static_cast<size_t>(dib.stride) * lines);
    std::memcpy(packed.data(), info, head);
    std::memcpy(packed.data() + head, bits, static_cast<size_t>(dib.stride) * lines);
    PushBytes(p, packed.data(), packed.size());
    Record(hdc, META_SETDIBTODEV, p);
    return static_cast<int>(lines);
}

int RecordStretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits,
                        const BITMAPINFO* info, UINT colorUse, DWORD rop)
{
    DibView dib;
    if (!bits || !ParseDib(info, bits, colorUse, dib) || !dib.decoded.empty())
        return 0;
    const size_t head = DibHeaderSize(info->bmiHeader, colorUse);
    std::vector<WORD> p{LOWORD(rop), HIWORD(rop), Word(static_cast<int>(colorUse)),
                        Word(hs),    Word(ws),    Word(ys),
                        Word(xs),    Word(h),     Word(w),
                        Word(y),     Word(x)};
    // All rows of the DIB go into the record, even if the source rectangle covers a part of them,
    // so ys and hs keep their meaning unchanged.
    std::vector<BYTE> packed(head + static_cast<size_t>(dib.stride) * static_cast<size_t>(dib.height));
    std::memcpy(packed.data(), info, head);
    std::memcpy(packed.data() + head, bits, static_cast<size_t>(dib.stride) * static_cast<size_t>(dib.height));
    PushBytes(p, packed.data(), packed.size());
    Record(hdc, META_STRETCHDIB, p);
    return dib.height;
}

} // namespace gdi

HDC CreateMetaFile(LPCSTR file)
{
    return edge::Guarded(
        [&]() -> HDC {
            DeviceContext* dc = NewContext(DeviceKind::Metafile);
            if (!dc)
                return HDC{};
            dc->recorder = std::make_unique<MetafileRecorder>();
            // Without a name the recording stays in memory; an empty name has the same effect, as
            // CloseMetaFile tests only whether the string is empty.
            if (file)
                dc->recorder->file = file;
            Recorders().push_back(dc->handle);
            return dc->handle;
        },
        [] { return HDC{}; });
}

HMETAFILE CloseMetaFile(HDC hdc)
{
    return edge::Guarded(
        [&]() -> HMETAFILE {
            DeviceContext* dc = LookupDC(hdc);
            // Any other kind of context is refused here and left as it is.
            if (!dc || !dc->recorder)
                return HMETAFILE{};
            MetafileRecorder& rec = *dc->recorder;
            // Must precede FreeContext, since rec lives inside the context.
            std::vector<BYTE> bits = Finish(rec, rec.file.empty() ? 1 : 2);
            // A failed write still ends the recording: the context is freed and hdc is no longer
            // usable, though no metafile is returned.
            if (!rec.file.empty() && !WriteWholeFile(rec.file.c_str(), bits)) {
                std::erase(Recorders(), hdc);
                FreeContext(dc);
                return HMETAFILE{};
            }
            std::erase(Recorders(), hdc);
            FreeContext(dc);
            // The handle holds the bits in memory for a disk metafile as well, in addition to the
            // file just written.
            return NewMetafile(std::move(bits));
        },
        [] { return HMETAFILE{}; });
}
