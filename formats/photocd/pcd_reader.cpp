// The Photo CD reader: loads an image pack through the Photo CD access library at one of five resolutions, the two
// largest read in parts and put together into one image.
#include <algorithm>
#include <cctype>
#include <new>
#include <string>
#include <vector>

#include <windows.h>

#include "pcdlib.h"
#include "qivmisc.h"
#include "qivmms_guards.h"
#include "qivpcd.h"

namespace photocd {
namespace {

// The state of the one load that runs at a time.
struct Load {
    HWND progress{};
    WORD resolution = 0;
    // Zero-based index of the part being read. It counts only at the two largest resolutions,
    // where the progress callback turns it into a row offset.
    WORD part = 0;
    bool portrait = false;
};
// The library's callbacks receive no pointer to the load, so they find the window and the part
// here. LoadPack resets it on entry, so loads must not overlap.
Load g_load;

constexpr char kCaption[] = "Qivaro Photo CD Module";

// A DIB of the access library, freed by it.
class PcdDib {
public:
    PcdDib() = default;
    PcdDib(const PcdDib&) = delete;
    PcdDib& operator=(const PcdDib&) = delete;
    // Runs after the return value has been worked out, so in ReadPart the DIB outlives its
    // conversion and is freed on every path out.
    ~PcdDib()
    {
        if (handle)
            PhotoCdFreeDIB(handle);
    }
    WORD handle = 0;
};

// Reads a rectangle of the image pack into a new image; 0 when it fails or is aborted.
MHANDLE ReadPart(WORD image, const RECT16* rect)
{
    PcdDib dib;
    if (PhotoCdReadDIB(image, rect, &dib.handle) != 0 || !dib.handle)
        return 0;
    const MHANDLE part = QIV_MMS_DIBTOMHANDLE(HGLOBAL(dib.handle));
    return mms::IsHandle(part) ? part : 0;
}

// Copies the source image into the target at row `top`, with the source's colour table.
bool CopyInto(MHANDLE target, int top, MHANDLE source)
{
    IMGHEADEREXT t{}, s{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(target, &t)) || IsFailure(QIV_MMS_GETIMGHEADEREXT(source, &s)))
        return false;
    // The smaller of the two sizes limits the copy, so a source reaching past the target's last
    // row is cut: at top 512 in a 1024-row target, at most 512 rows go over.
    const int width = std::min<int>(t.wWidth, s.wWidth);
    const int rows = std::min<int>(t.wHeight - top, s.wHeight);
    if (width <= 0 || rows <= 0)
        return false;
    std::vector<RGBQUAD> table(256);
    QIV_MMS_GETCOLTAB(source, 0, 256, table.data());
    QIV_MMS_SETCOLTAB(target, 0, 256, table.data());
    // Bytes per row, rounded up to a multiple of 4: 1021 pixels at 8 bits are 8168 bits and take
    // 1024 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * t.wStoreBits + 31) / 32 * 4;
    // As many rows as fit in 32000 bytes move at once, 6 for rows of 4608 bytes. The lower limit
    // of 1 keeps the loop advancing when a single row is longer than that.
    const int band = std::max<int>(1, static_cast<int>(32000 / rowBytes));
    std::vector<BYTE> buffer(rowBytes * band);
    for (int y = 0; y < rows; y += band) {
        const int n = std::min(band, rows - y);
        const RECT from{0, y, width, y + n};
        const RECT to{0, top + y, width, top + y + n};
        if (IsFailure(QIV_MMS_READRECT(source, &from, buffer.data(), MMS_FMT_STORED)) ||
            IsFailure(QIV_MMS_WRITERECT(target, &to, buffer.data(), MMS_FMT_STORED, 0, 0)))
            return false;
    }
    return true;
}

// Resolutions 4 and 5 in 2 or 8 parts of rows. Any part that fails fails the load, and frees the image.
MHANDLE ReadInParts(WORD image)
{
    PCDSIZE size{};
    if (PhotoCdGetSize(image, &size) != 0)
        return 0;
    const bool four = g_load.resolution == PCDRES_4BASE;
    const int parts = four ? 2 : 8;
    // The full image's sides: 1536 x 1024 at resolution 4, 3072 x 2048 at 5, upright in a portrait image.
    const int longSide = four ? 1536 : 3072, shortSide = longSide / 3 * 2;
    // A width below the long side means an upright image, for example 1024 against 1536. The test
    // needs the size at the chosen resolution, which LoadPack sets before it calls here.
    g_load.portrait = size.width < longSide;
    // Gives 512 or 768 rows at resolution 4 and 256 or 384 at 5. All are multiples of 8, so
    // rounding the bottom edge below leaves no gap between parts.
    const int partRows = (g_load.portrait ? longSide : shortSide) / parts;
    const int width = (g_load.portrait ? shortSide : longSide) & ~7;
    mms::OwnedImage full;
    for (int k = 0; k < parts; ++k) {
        // Set before the read, because the progress callback uses it while the read runs.
        g_load.part = static_cast<WORD>(k);
        const RECT16 rect{0, static_cast<std::int16_t>(partRows * k), static_cast<std::int16_t>(width),
                          static_cast<std::int16_t>((partRows * (k + 1)) & ~7)};
        mms::OwnedImage part(ReadPart(image, &rect));
        if (!part)
            return 0;
        // The first part is the pattern for the full image: its header is taken over and only the
        // height multiplied, such as 512 * 2 = 1024. Nothing is allocated for the full image if
        // the first read fails.
        if (k == 0) {
            IMGINFOEXT info{};
            if (IsFailure(QIV_MMS_GETIMGINFOEXT(part.get(), &info)))
                return 0;
            info.header.wHeight = static_cast<WORD>(info.header.wHeight * parts);
            QIV_MMS_SETDEFAULTEXT(&info.header);
            full = mms::OwnedImage::Create(info);
            if (!full)
                return 0;
        }
        if (!CopyInto(full.get(), partRows * k, part.get()))
            return 0;
    }
    // Passes ownership to the caller; the early returns leave the image with `full`.
    return full.release();
}

// The part behind the last backslash in lower case, or the whole path if it has none:
// "C:\PHOTOS\IMG1.PCD" gives "img1.pcd".
std::string FileName(const char* path)
{
    std::string name = path;
    if (const auto cut = name.find_last_of('\\'); cut != std::string::npos)
        name = name.substr(cut + 1);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

DWORD LoadPack(LPSTR path, HWND hwndProgress, WORD format, WORD resolution)
{
    if (resolution < 1 || resolution > 5 || (format != 0 && format != 2 && format != 3))
        return 0xFFFFFFFF;
    g_load = {};
    g_load.resolution = resolution;
    const std::string waiting = "Wait for loading : " + FileName(path);
    // Either the caller's window or a meter box opened here. Both kinds go through g_load, so the
    // callbacks and the failure paths treat them alike.
    g_load.progress = hwndProgress ? hwndProgress
                                   : QIV_MISC_DLGMETERBOX(GetActiveWindow(), "Load Photo CD File", waiting.c_str(), 100,
                                                          0, METERF_AUTOCLOSE | METERF_ESCPARENT);
    WORD palette = 0;
    // Created for every format, though only the 256-colour one attaches it, which is why it is
    // freed below without a test of the format.
    if (PhotoCdCreatePalette(0, 0, 0, 0, 0, 256, 0, 3, 3, 2, 1, 1, 1, &palette) != 0) {
        MessageBox(GetActiveWindow(), "PCD Create Palette for 256 color Error !", kCaption, MB_OK);
        if (g_load.progress)
            SendMessage(g_load.progress, STB_PROGRESS, METER_POS, MAKELPARAM(METER_BEYOND, METER_BEYOND));
        return 0xFFFFFFFF;
    }
    const HCURSOR cursor = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    MHANDLE result = 0;
    WORD image = 0;
    if (PhotoCdOpenImage(path, &image) == 0) {
        if (hwndProgress)
            SendMessage(hwndProgress, STB_SETTEXT, METER_TEXTPTR,
                        reinterpret_cast<LPARAM>("Loading image, ESC to abort"));
        // The chain stops at the first failure and leaves the result 0. Both callbacks must be in
        // place before the read, since that is when they are called.
        const bool set = (format != PCDFMT_INDEX256 || PhotoCdSetPalette(image, palette) == 0) &&
                         PhotoCdSetFormat(image, format) == 0 && PhotoCdSetResolution(image, resolution) == 0 &&
                         PhotoCdSetProgressProc(image, CHECKPROGRESSCALLBACK, 0, 0) == 0 &&
                         PhotoCdSetAbortProc(image, ABORTCALLBACK, 0, 0) == 0;
        if (set)
            result = resolution <= PCDRES_BASE ? ReadPart(image, nullptr) : ReadInParts(image);
        // Reached after a failed setting or read too, so an opened image is closed in each case,
        // and before the palette it may use is freed.
        PhotoCdCloseImage(image);
    }
    PhotoCdFreePalette(palette);
    SetCursor(cursor);
    if (!result) {
        if (g_load.progress)
            SendMessage(g_load.progress, STB_PROGRESS, METER_POS, MAKELPARAM(METER_BEYOND, METER_BEYOND));
        return 0xFFFFFFFF;
    }
    // The flags are replaced, not combined. If the information cannot be read, the image is still
    // returned, just without the gray mark.
    if (format == PCDFMT_GRAY) {
        IMGINFOEXT info{};
        if (!IsFailure(QIV_MMS_GETIMGINFOEXT(result, &info))) {
            info.header.wFlags = IMGF_GRAY;
            QIV_MMS_SETIMGINFOEXT(result, &info);
        }
    }
    return result;
}

} // namespace
} // namespace photocd

using namespace photocd;

// The test is a trial opening: whatever the access library opens counts as an image pack, and the
// image is closed again at once.
extern "C" WORD QIV_PCD_ISPCDFORMAT(LPSTR path)
{
    WORD image = 0;
    if (PhotoCdOpenImage(path, &image) != 0)
        return 0;
    PhotoCdCloseImage(image);
    return 1;
}

extern "C" WORD ISPCDFILEFORMAT(LPSTR path)
{
    return QIV_PCD_ISPCDFORMAT(path);
}

extern "C" DWORD QIV_PCD_LOADPCDFILE(LPSTR path, HWND hwndProgress, WORD format, WORD resolution)
{
    try {
        // Running out of memory becomes the same value as the other failures, so no bad_alloc
        // reaches callers of the C interface.
        return LoadPack(path, hwndProgress, format, resolution);
    } catch (const std::bad_alloc&) {
        return 0xFFFFFFFF;
    }
}

extern "C" DWORD GETPCDFILEDIBMHANDLE(LPSTR path, HWND hwndProgress, WORD format, WORD resolution)
{
    return QIV_PCD_LOADPCDFILE(path, hwndProgress, format, resolution);
}

extern "C" WORD CHECKPROGRESSCALLBACK(WORD rowsDone, WORD rowsTotal, DWORD)
{
    DWORD done = rowsDone, total = rowsTotal;
    // The library counts rows within one part, so they are converted to rows of the whole image:
    // row 100 of 512 in the second of two parts becomes 612 of 1024.
    if (g_load.resolution >= PCDRES_4BASE) {
        const DWORD parts = g_load.resolution == PCDRES_4BASE ? 2 : 8;
        done = g_load.part * total + done;
        total *= parts;
    }
    if (g_load.progress) {
        // Only the first part's start sets the range and only the last part's end closes the
        // meter. The end of part one of two, 512 of 1024, is a plain position.
        const WPARAM what = done == 0 ? METER_RANGE : done >= total ? METER_CLOSE : METER_POS;
        SendMessage(g_load.progress, STB_PROGRESS, what, MAKELPARAM(static_cast<WORD>(done), static_cast<WORD>(total)));
    }
    return 1;
}

// Returns 1 once Escape is pressed, after closing the meter. The read then gives no image, and
// LoadPack returns its failure value.
extern "C" WORD ABORTCALLBACK(DWORD)
{
    if (!QIV_MISC_PEEKESC())
        return 0;
    if (g_load.progress)
        SendMessage(g_load.progress, STB_PROGRESS, METER_CLOSE, 0);
    return 1;
}
