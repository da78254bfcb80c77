// Photo CD image packs by handle: opened from files, read into packed DIBs at one of five resolutions, with progress
// and abort procedures.
#include "export_guard.h"
#include <map>

#include <win/dos.h>

#include "pack_picture.h"
#include "pcdlib.h"

namespace pcd {
namespace {

// Keeps each open image pack with its settings under a numeric handle. Opening only reads the
// pack's facts and leaves the file open; the setters store the format, resolution and procedures,
// and the picture is decoded when PhotoCdReadDIB is called, with whatever is set by then. Each
// entry owns its file until PhotoCdCloseImage. Palettes are bare handles in a second table, and a
// finished DIB belongs to the caller.
struct Pack {
    HFILE file = HFILE_ERROR;
    PackFacts facts;
    WORD format = kFormatRgb;
    WORD resolution = 3;
    WORD palette = 0;
    PcdProgressProc progress = nullptr;
    PcdAbortProc abort = nullptr;
};

std::map<WORD, Pack> g_packs;
WORD g_nextPack = 1;
std::map<WORD, bool> g_palettes;
WORD g_nextPalette = 1;

Pack* Find(WORD image)
{
    const auto it = g_packs.find(image);
    return it == g_packs.end() ? nullptr : &it->second;
}

// Gives the decoder a way to read at any offset. Each call seeks first, so reads may come in any
// order, and a short read counts as a failure. The function holds only the handle, so it works
// just as long as the file is open.
PackBytes FileBytes(HFILE file)
{
    return [file](DWORD offset, void* out, UINT bytes) {
        return _llseek(file, static_cast<LONG>(offset), 0) == static_cast<LONG>(offset) &&
               _lread(file, out, bytes) == bytes;
    };
}

} // namespace
} // namespace pcd

using namespace pcd;

extern "C" WORD PhotoCdOpenImage(LPCSTR path, WORD* image)
{
    if (!image)
        return PCD_ERR_ARGUMENT;
    // Other programs may not write to the file while it is open, as the facts read now are used
    // for later decoding.
    const HFILE file = _lopen(path, READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR)
        return PCD_ERR_OPEN;
    // Seeking to the end returns the file size, or a negative value on failure.
    const LONG size = _llseek(file, 0, 2);
    Pack pack;
    if (size < 0 || !ReadPackFacts(static_cast<DWORD>(size), FileBytes(file), pack.facts)) {
        _lclose(file);
        return PCD_ERR_NOTPCD;
    }
    // Stored only after the facts are read; the failure path above closes the file itself.
    pack.file = file;
    *image = g_nextPack++;
    g_packs[*image] = pack;
    return 0;
}

extern "C" WORD PhotoCdCloseImage(WORD image)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    _lclose(pack->file);
    g_packs.erase(image);
    return 0;
}

extern "C" WORD PhotoCdCreatePalette(WORD, WORD, WORD, WORD, WORD, WORD entries, WORD, WORD redBits, WORD greenBits,
                                     WORD blueBits, WORD, WORD, WORD, WORD* palette)
{
    // Accepts a single layout: 3, 3 and 2 bits give 8 x 8 x 4 = 256 colours, which matches the
    // entry count.
    if (!palette || entries != 256 || redBits != 3 || greenBits != 3 || blueBits != 2)
        return PCD_ERR_ARGUMENT;
    *palette = g_nextPalette++;
    g_palettes[*palette] = true;
    return 0;
}

extern "C" WORD PhotoCdFreePalette(WORD palette)
{
    return g_palettes.erase(palette) ? 0 : PCD_ERR_HANDLE;
}

extern "C" WORD PhotoCdSetPalette(WORD image, WORD palette)
{
    Pack* pack = Find(image);
    // Both handles must be open at the time of the call.
    if (!pack || !g_palettes.count(palette))
        return PCD_ERR_HANDLE;
    pack->palette = palette;
    return 0;
}

extern "C" WORD PhotoCdSetFormat(WORD image, WORD format)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    if (format != kFormatGray && format != kFormatRgb && format != kFormatCube)
        return PCD_ERR_ARGUMENT;
    pack->format = format;
    return 0;
}

extern "C" WORD PhotoCdSetResolution(WORD image, WORD resolution)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    // PhotoCdGetSize and PhotoCdReadDIB pass the stored value on without testing it, so the range
    // is kept here. A refused value leaves the earlier one in force.
    if (resolution < 1 || resolution > 5)
        return PCD_ERR_ARGUMENT;
    pack->resolution = resolution;
    return 0;
}

extern "C" WORD PhotoCdSetProgressProc(WORD image, PcdProgressProc procedure, WORD, WORD)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    // A null procedure turns the reports off, since PhotoCdReadDIB tests for it.
    pack->progress = procedure;
    return 0;
}

extern "C" WORD PhotoCdSetAbortProc(WORD image, PcdAbortProc procedure, WORD, WORD)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    pack->abort = procedure;
    return 0;
}

extern "C" WORD PhotoCdGetSize(WORD image, PCDSIZE* size)
{
    Pack* pack = Find(image);
    if (!pack || !size)
        return PCD_ERR_HANDLE;
    int width = 0, height = 0;
    ShownSize(pack->facts, pack->resolution, width, height);
    *size = {};
    size->width = static_cast<WORD>(width);
    size->height = static_cast<WORD>(height);
    return 0;
}

extern "C" WORD PhotoCdGetImageInfo(WORD image, PCDIMAGEINFO* info)
{
    Pack* pack = Find(image);
    if (!pack || !info)
        return PCD_ERR_HANDLE;
    // An odd rotation is a quarter turn, which swaps the sides: rotation 1 gives 512 x 768,
    // rotation 2 gives 768 x 512.
    const bool turned = pack->facts.rotation % 2 == 1;
    info->rotation = static_cast<WORD>(pack->facts.rotation);
    info->baseWidth = static_cast<WORD>(turned ? 512 : 768);
    info->baseHeight = static_cast<WORD>(turned ? 768 : 512);
    info->fileSize = pack->facts.size;
    return 0;
}

// Decodes the plane for the chosen resolution, lays out the DIB, then fills a global memory block
// row by row. `dibOut` is cleared early and set only at the end, so a failure past the argument
// check leaves it 0.
extern "C" WORD PhotoCdReadDIB(WORD image, const RECT16* rect, WORD* dibOut)
{
    return edge::Guarded(
        [&]() -> WORD {
            Pack* pack = Find(image);
            if (!pack || !dibOut)
                return PCD_ERR_HANDLE;
            *dibOut = 0;
            Picture picture;
            if (!DecodePlane(pack->facts, PlaneOf(pack->resolution), FileBytes(pack->file), picture))
                return PCD_ERR_READ;
            DibLayout layout;
            // The layout depends on the decoded picture, so an unfit rectangle is reported only
            // after the decoding.
            if (!LayoutDib(picture, Scale(pack->resolution), pack->format, rect, layout))
                return PCD_ERR_ARGUMENT;
            const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, layout.size);
            if (!block)
                return PCD_ERR_MEMORY;
            auto* dib = static_cast<BYTE*>(GlobalLock(block));
            WriteDibHead(layout, dib);
            // The pixels follow the 40-byte header and four bytes per colour entry: with 256
            // entries they start at 40 + 1024 = 1064.
            BYTE* bits = dib + 40 + 4 * static_cast<std::size_t>(layout.entries);
            const int h = layout.height;
            if (pack->progress)
                pack->progress(0, static_cast<WORD>(h), 0);
            for (int y = 0; y < h; ++y) {
                // Asked before every sixteenth row, starting with row 0, so a caller can stop
                // before anything is written. Only the answer 1 aborts, and the unfinished block
                // is freed here because the caller never gets its handle.
                if (pack->abort && y % 16 == 0 && pack->abort(0) == 1) {
                    GlobalUnlock(block);
                    GlobalFree(block);
                    return PCD_ERR_ABORTED;
                }
                // Rows are stored bottom-up, as usual in a DIB: row 0 goes to the last place, h -
                // 1, and the last row to the first.
                WriteDibRow(picture, layout, y, bits + static_cast<std::size_t>(h - 1 - y) * layout.rowBytes);
                // Reports after each sixteenth row and after the last: 40 rows give 16, 32 and 40.
                // The second test makes the count always end at the full height.
                if (pack->progress && (y % 16 == 15 || y == h - 1))
                    pack->progress(static_cast<WORD>(y + 1), static_cast<WORD>(h), 0);
            }
            // Unlocked before the handle is passed on, so the caller receives the block without a
            // lock held on it.
            GlobalUnlock(block);
            *dibOut = block.value();
            return 0;
        },
        [] { return PCD_ERR_MEMORY; });
}

// Releases a block from PhotoCdReadDIB or PhotoCdReadThumbnail. It needs no image handle, so the
// pack may be closed already; 0, the value left by a failed read, gives an error.
extern "C" WORD PhotoCdFreeDIB(WORD dib)
{
    if (!dib)
        return PCD_ERR_HANDLE;
    GlobalFree(HGLOBAL(dib));
    return 0;
}
