// The banded print engine: it places an image on one page and sends it in bands of at most 32 KB, either as
// DIBs that the printer driver stretches itself, or resampled to the printer's resolution, calibrated and
// halftoned by a display driver into the printer's few colours and sent at 1:1.
#include "prt.h"

#include "docwindow.h"
#include "qivdsp.h"
#include "qivmisc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace prt {

namespace {

constexpr long kBandBytes = 32768;

// A halftone screen is an 8 x 8 matrix of thresholds 0 .. 63.
constexpr int kScreenSide = 8, kScreenCells = kScreenSide * kScreenSide;

// The error diffusion screen (an ordered 8 x 8 matrix of its own).
constexpr std::array<BYTE, kScreenCells> kErrDiffScreen = {
    55, 8,  57, 31, 9,  60, 36, 25, 22, 45, 20, 49, 18, 61, 38, 17, 11, 62, 26, 1,  46, 27,
    3,  43, 33, 63, 17, 39, 12, 35, 40, 16, 52, 7,  28, 58, 4,  37, 50, 2,  53, 21, 14, 59,
    19, 32, 51, 13, 10, 48, 34, 6,  47, 29, 5,  44, 54, 23, 56, 41, 30, 24, 42, 15,
};

// The printer colour tables hold the colours the display drivers halftone into: the library carries the same
// palette tables as they do, the 16 standard colours and the 6 x 6 x 6 colour cube.
constexpr int kStandardColours = 16, kCubeColours = 216;

void CopyPalTab(WORD id, int entries, RGBQUAD* table)
{
    const HINSTANCE self = Library().instance;
    const HRSRC found = FindResource(self, MAKEINTRESOURCE(id), DSP_RT_PALTAB);
    if (!found || SizeofResource(self, found) < static_cast<DWORD>(entries) * sizeof(RGBQUAD))
        return;
    const HGLOBAL loaded = LoadResource(self, found);
    if (const void* bytes = loaded ? LockResource(loaded) : nullptr)
        std::memcpy(table, bytes, static_cast<std::size_t>(entries) * sizeof(RGBQUAD));
    if (loaded)
        FreeResource(loaded);
}

// One print at a time (the busy flag), so the job lives in the library.
struct Job {
    HWND disabled{};
    HWND abortBox{};
    bool cancelled = false;
    bool failed = false;
    std::string title;
    std::string printerLine;
    // Resampling of a row: the source pixel of each printed pixel, and the widths.
    std::vector<int> columns;
    int srcWidth = 0;
    int dstWidth = 0;
    bool deep = false; // three bytes a pixel
};
Job g_job;

long RoundUp4(long n)
{
    return (n + 3) & ~3L;
}

void Progress(HWND status, WPARAM kind, LPARAM value)
{
    if (status)
        SendMessage(status, STB_PROGRESS, kind, value);
}

void StatusText(HWND status, WORD id)
{
    if (!status)
        return;
    const std::string text = LoadText(id);
    SendMessage(status, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text.c_str()));
}

// Printed row r of D rows samples source line (r (S - 1) + (D - 1) / 2) / (D - 1): the first and the last
// printed rows show the first and last lines. A single printed row shows the first line.
int SampleOf(long long r, long long source, long long printed)
{
    if (printed <= 1 || source <= 1)
        return 0;
    return static_cast<int>((r * (source - 1) * 2 + (printed - 1)) / (2 * (printed - 1)));
}

// A movable block, locked for the life of the object.
class Block {
public:
    explicit Block(DWORD bytes) : handle_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes))
    {
        if (handle_)
            data_ = static_cast<BYTE*>(GlobalLock(handle_));
    }
    ~Block()
    {
        if (handle_) {
            GlobalUnlock(handle_);
            GlobalFree(handle_);
        }
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    BYTE* data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    HGLOBAL handle_;
    BYTE* data_ = nullptr;
};

bool StartBandInfo(MHANDLE image, BITMAPINFOHEADER*& header, Block& info)
{
    if (!info) {
        Message(MSG_NOMEMORY);
        return false;
    }
    header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    if (IsFailure(QIV_MMS_GETBMPHEADER(image, header)))
        return false;
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biCompression = BI_RGB;
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
    if (header->biBitCount <= 8) {
        QIV_MMS_GETCOLTAB(image, 0, 256, table);
        // The table holds 256 entries; a header that claims more is cut to what the block holds.
        if (header->biClrUsed > 256)
            header->biClrUsed = 256;
    }
    return true;
}

// Bands as the image stores them, stretched by the printer driver. Calibration and gamma do not apply.
void DefaultBands(HDC dc, HWND status, const PRTPARAM& record, MHANDLE image)
{
    Block info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFOHEADER* bi = nullptr;
    if (!StartBandInfo(image, bi, info)) {
        g_job.failed = true;
        return;
    }
    const int bits = bi->biBitCount;
    const int width = record.rcSource.right - record.rcSource.left;
    const int total = record.rcSource.bottom - record.rcSource.top;
    const long rowBytes = bits == 1 ? (static_cast<long>(width) + 31) / 32 * 4 : RoundUp4(long(width) * (bits / 8));
    // A band holds at least one row, however wide the row is.
    const int bandRows = static_cast<int>(std::max<long>(1, kBandBytes / rowBytes));
    const int destW = record.rcDest.right - record.rcDest.left;
    const int destH = record.rcDest.bottom - record.rcDest.top;
    Block pixels(static_cast<DWORD>(rowBytes * std::min(bandRows, total)));
    Block line(static_cast<DWORD>(rowBytes * std::min(bandRows, total)));
    if (!pixels || !line) {
        Message(MSG_NOMEMORY);
        g_job.failed = true;
        return;
    }
    Progress(status, METER_RANGE, MAKELONG(0, total));
    int done = 0;
    while (done < total && !g_job.cancelled) {
        const int rows = std::min(bandRows, total - done);
        const RECT rc{record.rcSource.left, record.rcSource.top + done, record.rcSource.right,
                      record.rcSource.top + done + rows};
        // Rows come top first in the stored form; the DIB wants them bottom-up and 24-bit pixels as B, G, R.
        if (IsFailure(QIV_MMS_READRECT1(image, &rc, line.data(), MMS_FMT_STORED, static_cast<WORD>(rowBytes)))) {
            g_job.failed = true;
            break;
        }
        for (int r = 0; r < rows; ++r) {
            const BYTE* in = line.data() + static_cast<long>(r) * rowBytes;
            BYTE* out = pixels.data() + static_cast<long>(rows - 1 - r) * rowBytes;
            std::memcpy(out, in, static_cast<size_t>(rowBytes));
            if (bits == 24) {
                for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
                    std::swap(out[3 * x], out[3 * x + 2]);
                std::memset(out + 3L * width, 0, static_cast<size_t>(rowBytes - 3L * width));
            }
        }
        bi->biWidth = width;
        bi->biHeight = rows;
        bi->biSizeImage = static_cast<DWORD>(rowBytes * rows);
        Progress(status, METER_POS, done);
        ABORTPROC1(dc, 0);
        if (g_job.cancelled)
            break;
        // Each direction scales by its own ratio; band edges are rounded from the whole page so they add up.
        const int top = record.rcDest.top + static_cast<int>((2LL * done * destH + total) / (2LL * total));
        const int bottom = record.rcDest.top + static_cast<int>((2LL * (done + rows) * destH + total) / (2LL * total));
        if (bottom > top &&
            StretchDIBits(dc, record.rcDest.left, top, destW, bottom - top, 0, 0, width, rows, pixels.data(),
                          reinterpret_cast<BITMAPINFO*>(bi), DIB_RGB_COLORS, SRCCOPY) <= 0) {
            g_job.failed = true;
            break;
        }
        done += rows;
    }
    Progress(status, METER_POS, total + 1);
}

void Calibrate(BYTE* band, long rowBytes, int rows, int width, bool gray, bool deep, const PRTCALIB& calib)
{
    if (calib.wChannel >= CALIB_NONE || (!gray && !deep))
        return;
    auto level = [](WORD v) { return static_cast<BYTE>(v & 0xFF); };
    for (int r = 0; r < rows; ++r) {
        BYTE* p = band + r * rowBytes;
        if (gray) {
            for (int x = 0; x < width; ++x)
                p[x] = level(calib.curves[0][p[x]]);
            continue;
        }
        // Band pixels are blue, green, red.
        const bool all = calib.wChannel == CALIB_ALL;
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = level(calib.curves[all ? 0 : 3][p[0]]);
            p[1] = level(calib.curves[all ? 0 : 2][p[1]]);
            p[2] = level(calib.curves[all ? 0 : 1][p[2]]);
        }
    }
}

struct DisplayDriver {
    HINSTANCE module{};
    DSP_GETDSPMSSTATUS getStatus = nullptr;
    DSP_SETDSPMSSTATUS setStatus = nullptr;
    DSP_DIBTODEVICE toDevice = nullptr;
    std::array<int, 4> saved{}; // gamma red, green, blue, dither
    ~DisplayDriver()
    {
        // The screen may share the driver: its gamma and dither are put back.
        if (setStatus) {
            setStatus(DSP_STATUS_GAMMARED, saved[0]);
            setStatus(DSP_STATUS_GAMMAGREEN, saved[1]);
            setStatus(DSP_STATUS_GAMMABLUE, saved[2]);
            setStatus(DSP_STATUS_DITHER, saved[3]);
        }
        if (module.value() >= HINSTANCE_ERROR)
            FreeLibrary(module);
    }
};

bool LoadDriver(HINSTANCE program, int printerBits, DisplayDriver& d)
{
    char path[260] = {};
    GetModuleFileName(program, path, sizeof path);
    std::string folder = path;
    folder = folder.substr(0, folder.find_last_of('\\') + 1);
    const char* file = printerBits == 1 ? "QIVDMONO.DLL" : printerBits == 8 ? "QIVD256.DLL" : "QIVD16.DLL";
    const std::string full = folder + file;
    d.module = LoadLibrary(full.c_str());
    if (d.module.value() < HINSTANCE_ERROR) {
        Message(MSG_LOADLIBRARY, full.c_str());
        return false;
    }
    d.getStatus =
        reinterpret_cast<DSP_GETDSPMSSTATUS>(GetProcAddress(d.module, MAKEINTRESOURCE(DSP_ORD_GETDSPMSSTATUS)));
    d.setStatus =
        reinterpret_cast<DSP_SETDSPMSSTATUS>(GetProcAddress(d.module, MAKEINTRESOURCE(DSP_ORD_SETDSPMSSTATUS)));
    d.toDevice = reinterpret_cast<DSP_DIBTODEVICE>(GetProcAddress(d.module, MAKEINTRESOURCE(DSP_ORD_DIBTODEVICE)));
    if (!d.getStatus || !d.setStatus || !d.toDevice) {
        d.setStatus = nullptr;
        Message(MSG_INTERNAL);
        return false;
    }
    d.saved = {d.getStatus(DSP_STATUS_GAMMARED), d.getStatus(DSP_STATUS_GAMMAGREEN), d.getStatus(DSP_STATUS_GAMMABLUE),
               d.getStatus(DSP_STATUS_DITHER)};
    return true;
}

// Packs the driver's 8-bit indices for the printer, in place, and attaches its colour table.
void PackOutput(BITMAPINFOHEADER* out, BYTE* bits, int printerBits, const RGBQUAD* table)
{
    const int width = out->biWidth;
    const int rows = out->biHeight;
    const long inStride = RoundUp4(width);
    int outBits = printerBits == 1 ? 1 : printerBits == 8 ? 8 : 4;
    const long outStride = outBits == 8   ? inStride
                           : outBits == 4 ? RoundUp4((width + 1) / 2)
                                          : RoundUp4((width + 7) / 8);
    if (outBits != 8) {
        for (int r = 0; r < rows; ++r) {
            const BYTE* in = bits + r * inStride;
            std::vector<BYTE> packed(static_cast<size_t>(outStride), 0);
            for (int x = 0; x < width; ++x) {
                if (outBits == 1) {
                    if (in[x])
                        packed[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
                } else {
                    packed[x >> 1] |= static_cast<BYTE>((in[x] & 0x0F) << ((x & 1) ? 0 : 4));
                }
            }
            std::memcpy(bits + r * outStride, packed.data(), packed.size());
        }
    }
    // The 16-colour driver can give all sixteen standard colours, on 3-bit printers too.
    const int colours = outBits == 1 ? 2 : outBits == 4 ? 16 : 256;
    out->biBitCount = static_cast<WORD>(outBits);
    out->biSizeImage = 0;
    out->biClrUsed = static_cast<DWORD>(colours);
    out->biClrImportant = 0;
    std::memcpy(reinterpret_cast<BYTE*>(out) + sizeof(BITMAPINFOHEADER), table,
                static_cast<size_t>(colours) * sizeof(RGBQUAD));
}

// Bands resampled to the printed size, calibrated and halftoned by a display driver.
void HalftoneBands(HINSTANCE program, HDC dc, HWND status, const PRTPARAM& record, MHANDLE image,
                   const IMGHEADEREXT& header, int printerBits)
{
    DisplayDriver driver;
    if (!LoadDriver(program, printerBits, driver)) {
        g_job.failed = true;
        return;
    }
    std::array<BYTE, kScreenCells> lineArt{};
    const BYTE* screen = nullptr;
    if (record.wHalftone == PRT_HT_LINEART) {
        // Line art is a flat screen: every cell holds the threshold percentage on the screen's 64 levels.
        lineArt.fill(static_cast<BYTE>(std::min<int>(record.wThreshold, 100) * kScreenCells / 100));
        screen = lineArt.data();
    } else if (record.wHalftone == PRT_HT_ERRDIFF) {
        screen = kErrDiffScreen.data();
    } else {
        const int n = record.wHalftone == PRT_HT_ORDERED    ? HT_ORDERED
                      : record.wHalftone == PRT_HT_DOTDIFF2 ? HT_DOTDIFF2
                      : record.wHalftone == PRT_HT_ERRBOUND ? HT_ERRBOUNDS
                                                            : HT_DOTDIFF1;
        driver.setStatus(DSP_STATUS_DITHER, n);
    }
    const float recorded = record.fGamma; // the record is packed: read by value
    const int gamma = static_cast<int>(std::max(recorded, 0.01f) * 100.0f);
    for (int s : {DSP_STATUS_GAMMARED, DSP_STATUS_GAMMAGREEN, DSP_STATUS_GAMMABLUE})
        driver.setStatus(s, gamma);

    const bool deep = header.wStoreBits == 24;
    const bool gray = (header.wFlags & IMGF_GRAY) != 0;
    const int srcW = record.rcSource.right - record.rcSource.left;
    const int srcH = record.rcSource.bottom - record.rcSource.top;
    const int dstW = record.rcDest.right - record.rcDest.left;
    const int dstH = record.rcDest.bottom - record.rcDest.top;
    g_job.srcWidth = srcW;
    g_job.dstWidth = dstW;
    g_job.deep = deep;
    g_job.columns.resize(static_cast<size_t>(dstW));
    for (int k = 0; k < dstW; ++k)
        g_job.columns[static_cast<size_t>(k)] = SampleOf(k, srcW, dstW);

    std::array<RGBQUAD, 256> printerTable{};
    if (printerBits == 1)
        CREATE_DIB_RGBQUAD_2(printerTable.data(), gray);
    else if (printerBits == 8)
        CREATE_DIB_RGBQUAD_256(printerTable.data(), gray);
    else
        CREATE_DIB_RGBQUAD_16(printerTable.data(), gray);

    Block info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFOHEADER* bi = nullptr;
    if (!StartBandInfo(image, bi, info)) {
        g_job.failed = true;
        return;
    }
    const int pixelBytes = deep ? 3 : 1;
    const long rowBytes = RoundUp4(long(dstW) * pixelBytes);
    // Bands are whole multiples of 8 rows so that the 8 x 8 screen keeps its phase from band to band.
    const int bandRows =
        std::max<int>(kScreenSide, static_cast<int>(kBandBytes / rowBytes) / kScreenSide * kScreenSide);
    Block band(static_cast<DWORD>(rowBytes * (bandRows + kScreenSide)));
    if (!band) {
        Message(MSG_NOMEMORY);
        g_job.failed = true;
        return;
    }
    PRTCALIB identity{};
    identity.wChannel = CALIB_NONE;
    const HGLOBAL calibBlock{record.hCalibration};
    const auto* calib = calibBlock ? static_cast<const PRTCALIB*>(GlobalLock(calibBlock)) : nullptr;
    const PRTCALIB& curves = calib ? *calib : identity;

    Progress(status, METER_RANGE, MAKELONG(0, dstH));
    int done = 0;
    const int top0 = record.rcDest.top;
    while (done < dstH && !g_job.cancelled) {
        const int rows = std::min(bandRows, dstH - done);
        const bool last = done + rows == dstH;
        const int pad = last ? (kScreenSide - rows % kScreenSide) % kScreenSide : 0;
        // Real rows lie above the padding; the bottom row of the DIB comes first in memory.
        BYTE* real = band.data() + static_cast<long>(pad) * rowBytes;
        bool ok = true;
        for (int r = 0; r < rows && ok; ++r) {
            // The source line is resampled where it lies in the image, locked for the row alone.
            const int line = record.rcSource.top + SampleOf(done + r, srcH, dstH);
            LOCKLINESINFO lock{};
            ok = !IsFailure(QIV_MMS_LOCKLINES(image, static_cast<std::int16_t>(line), 1, &lock)) && lock.wSetId >= 0 &&
                 lock.wLines == 1;
            if (!ok) {
                if (lock.wSetId >= 0)
                    QIV_MMS_UNLOCKLINES(static_cast<WORD>(lock.wSetId), MMS_UNCHANGED);
                break;
            }
            const BYTE* src = lock.lpLines[0] + static_cast<long>(record.rcSource.left) * pixelBytes;
            BYTE* out = real + static_cast<long>(rows - 1 - r) * rowBytes;
            if (srcW == dstW)
                NO_ZOOM(out, src);
            else if (deep)
                ZOOM_3PLAN(out, src);
            else
                ZOOM_PALETTE(out, src);
            QIV_MMS_UNLOCKLINES(static_cast<WORD>(lock.wSetId), MMS_UNCHANGED);
        }
        if (!ok) {
            g_job.failed = true;
            break;
        }
        Calibrate(real, rowBytes, rows, dstW, gray && !deep, deep, curves);
        bi->biWidth = dstW;
        bi->biHeight = rows + pad;
        bi->biBitCount = static_cast<WORD>(deep ? 24 : 8);
        bi->biClrUsed = deep ? 0 : std::min<DWORD>(256, header.wBitsPixel <= 8 ? 1u << header.wBitsPixel : 256);
        bi->biSizeImage = static_cast<DWORD>(rowBytes * (rows + pad));
        const DWORD result = driver.toDevice(bi, reinterpret_cast<char*>(band.data()), 0, pad, dstW, rows, 1,
                                             DSP_PAL_STANDARD, reinterpret_cast<char*>(const_cast<BYTE*>(screen)));
        if (!result) {
            Message(MSG_INTERNAL);
            g_job.failed = true;
            break;
        }
        const HGLOBAL outHeader{LOWORD(result)}, outBits{HIWORD(result)};
        auto* oh = static_cast<BITMAPINFOHEADER*>(GlobalLock(outHeader));
        auto* ob = static_cast<BYTE*>(GlobalLock(outBits));
        bool drawn = false;
        if (oh && ob) {
            PackOutput(oh, ob, printerBits, printerTable.data());
            Progress(status, METER_POS, done);
            ABORTPROC1(dc, 0);
            drawn = g_job.cancelled ||
                    StretchDIBits(dc, record.rcDest.left, top0 + done, oh->biWidth, oh->biHeight, 0, 0, oh->biWidth,
                                  oh->biHeight, ob, reinterpret_cast<BITMAPINFO*>(oh), DIB_RGB_COLORS, SRCCOPY) > 0;
        }
        GlobalUnlock(outBits);
        GlobalUnlock(outHeader);
        GlobalFree(outBits);
        GlobalFree(outHeader);
        if (!drawn) {
            g_job.failed = true;
            break;
        }
        done += rows;
    }
    if (calib)
        GlobalUnlock(calibBlock);
    Progress(status, METER_POS, dstH + 1);
}

std::string JobName(const std::string& title)
{
    char active[90] = {};
    if (const HWND w = GetActiveWindow())
        GetWindowText(w, active, sizeof active);
    std::string name = active;
    name = name.substr(0, name.find('-'));
    const std::size_t slash = title.find_last_of('\\');
    return name + " " + (slash == std::string::npos ? title : title.substr(slash + 1));
}

} // namespace

void PrintPage(HINSTANCE program, HWND owner, HWND status, PRTPARAM& record, MHANDLE image, LPCSTR title,
               bool computePlacement)
{
    const HDC dc = PrinterDC(record, false);
    if (!dc)
        return;
    struct DcOwner {
        HDC dc;
        ~DcOwner() { DeleteDC(dc); }
    } dcOwner{dc};
    if (GetDeviceCaps(dc, TECHNOLOGY) != DT_RASPRINTER) {
        Message(MSG_NOTRASTER);
        return;
    }
    IMGHEADEREXT header{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &header)))
        return;
    if (computePlacement) {
        PrinterMetrics m{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, LOGPIXELSX),
                         GetDeviceCaps(dc, LOGPIXELSY), 0};
        const ImageSize im = SizeOf(header);
        const Sizes s = ComputeSizes(m, im);
        const bool fit = record.wSizeMode == PRT_SIZE_FIT;
        if (!Place(record, m, im, record.wSizeMode, fit ? s.fitW : s.actualW, fit ? s.fitH : s.actualH,
                   record.bCenter != 0))
            record.rcDest = record.rcSource = RECT16{};
    }
    const auto empty = [](const RECT16& r) { return r.right <= r.left || r.bottom <= r.top; };
    if (empty(record.rcDest) || empty(record.rcSource) || record.rcSource.left < 0 || record.rcSource.top < 0 ||
        record.rcSource.right > header.wWidth || record.rcSource.bottom > header.wHeight) {
        Message(MSG_INTERNAL);
        return;
    }
    Escape(dc, SET_BOUNDS, sizeof(RECT16), &record.rcDest, nullptr);
    const int printerBits = GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL);

    g_job = Job{};
    g_job.title = title ? title : "";
    {
        char line[160] = {};
        const std::string port(record.szPort, prt::FieldLength(record.szPort, sizeof record.szPort));
        wsprintf(line, LoadText(IDS_TO_ON).c_str(), DeviceName(record).c_str(), port.c_str());
        g_job.printerLine = line;
    }
    g_job.disabled = GetActiveWindow();
    // The name comes from the window that was active when the print began, not from the box about to open.
    const std::string jobName = JobName(g_job.title);
    g_job.abortBox = CreateDialog(Library().instance, IDD_ABORT, owner, PRINTABORTDLGPROC);
    if (!g_job.abortBox)
        return;
    if (g_job.disabled)
        EnableWindow(g_job.disabled, FALSE);
    const auto finish = [&] {
        if (g_job.disabled)
            EnableWindow(g_job.disabled, TRUE);
        if (g_job.abortBox)
            DestroyWindow(g_job.abortBox);
        g_job.abortBox = HWND{};
    };
    if (Escape(dc, SETABORTPROC, 0, reinterpret_cast<const void*>(&ABORTPROC1), nullptr) <= 0 ||
        Escape(dc, STARTDOC, static_cast<int>(jobName.size()), jobName.c_str(), nullptr) <= 0) {
        Message(MSG_STARTDOC);
        finish();
        return;
    }
    const bool halftone = record.wHalftone != PRT_HT_DEFAULT && printerBits < header.wBitsPixel &&
                          (printerBits == 1 || printerBits == 3 || printerBits == 4 || printerBits == 8);
    StatusText(status, IDS_PREPROCESSING);
    if (halftone)
        HalftoneBands(program, dc, status, record, image, header, printerBits);
    else
        DefaultBands(dc, status, record, image);
    if (!g_job.cancelled && !g_job.failed)
        StatusText(status, IDS_SENDING);
    // A cancelled or failed job is abandoned, so that no partial page is printed.
    if (g_job.cancelled || g_job.failed) {
        Escape(dc, ABORTDOC, 0, nullptr, nullptr);
    } else if (Escape(dc, NEWFRAME, 0, nullptr, nullptr) <= 0 || Escape(dc, ENDDOC, 0, nullptr, nullptr) <= 0) {
        Escape(dc, ABORTDOC, 0, nullptr, nullptr);
        Message(MSG_CANNOTPRINT);
    }
    finish();
}

} // namespace prt

using namespace prt;

// Row steps: one printed row from one source row.
void ZOOM_PALETTE(BYTE* lpDst, const BYTE* lpSrc)
{
    const int n = g_job.dstWidth;
    for (int k = 0; k < n; ++k)
        lpDst[k] = lpSrc[g_job.columns[static_cast<size_t>(k)]];
    for (long k = n; k < RoundUp4(n); ++k)
        lpDst[k] = 0;
}

void ZOOM_3PLAN(BYTE* lpDst, const BYTE* lpSrc)
{
    // Image pixels are red, green, blue; the DIB's are blue, green, red.
    const int n = g_job.dstWidth;
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        const BYTE* p = lpSrc + 3L * g_job.columns[k];
        lpDst[3 * k] = p[2];
        lpDst[3 * k + 1] = p[1];
        lpDst[3 * k + 2] = p[0];
    }
    for (long k = 3L * n; k < RoundUp4(3L * n); ++k)
        lpDst[k] = 0;
}

void NO_ZOOM(BYTE* lpDst, const BYTE* lpSrc)
{
    const int n = g_job.dstWidth;
    if (!g_job.deep) {
        std::memcpy(lpDst, lpSrc, static_cast<size_t>(n));
        for (long k = n; k < RoundUp4(n); ++k)
            lpDst[k] = 0;
        return;
    }
    // Deep rows still turn from red, green, blue into blue, green, red.
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        lpDst[3 * k] = lpSrc[3 * k + 2];
        lpDst[3 * k + 1] = lpSrc[3 * k + 1];
        lpDst[3 * k + 2] = lpSrc[3 * k];
    }
    for (long k = 3L * n; k < RoundUp4(3L * n); ++k)
        lpDst[k] = 0;
}

void CREATE_DIB_RGBQUAD_2(RGBQUAD* lpTable, BOOL)
{
    std::memset(lpTable, 0, 256 * sizeof(RGBQUAD));
    lpTable[1] = RGBQUAD{255, 255, 255, 0};
}

void CREATE_DIB_RGBQUAD_16(RGBQUAD* lpTable, BOOL)
{
    // The 16-colour driver renders gray images in its standard colours as well, so one table serves both.
    std::memset(lpTable, 0, 256 * sizeof(RGBQUAD));
    CopyPalTab(IDP_PAL222, kStandardColours, lpTable);
}

void CREATE_DIB_RGBQUAD_256(RGBQUAD* lpTable, BOOL bGray)
{
    // Colour images: the cube, then black entries.
    std::memset(lpTable, 0, 256 * sizeof(RGBQUAD));
    if (!bGray) {
        CopyPalTab(IDP_PAL666, kCubeColours, lpTable);
        return;
    }
    for (int i = 0; i < 256; ++i)
        lpTable[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
}

BOOL ABORTPROC1(HDC, int)
{
    MSG msg;
    while (!g_job.cancelled && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        if (!g_job.abortBox || !IsDialogMessage(g_job.abortBox, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return g_job.cancelled ? FALSE : TRUE;
}

namespace {

// The title as it fits on the one line of its label: a title too long keeps its end behind "...", so that a
// path still shows the file's name.
std::string FittedTitle(HWND label, const std::string& title)
{
    static constexpr char kEllipsis[] = "...";
    RECT room{};
    GetClientRect(label, &room);
    const HDC dc = GetDC(label);
    const HFONT font = HFONT(static_cast<WORD>(SendMessage(label, WM_GETFONT, 0, 0)));
    const HGDIOBJ old = font ? HGDIOBJ(SelectObject(dc, font)) : HGDIOBJ{};
    const auto fits = [&](const std::string& text) {
        const DWORD extent = GetTextExtent(dc, text.c_str(), static_cast<int>(text.size()));
        return static_cast<int>(LOWORD(extent)) <= room.right;
    };
    std::string shown = title;
    for (std::size_t dropped = 1; !fits(shown) && dropped < title.size(); ++dropped)
        shown = kEllipsis + title.substr(dropped);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(label, dc);
    return shown;
}

} // namespace

BOOL PRINTABORTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        SetFocus(GetDlgItem(hDlg, IDCANCEL));
        SetDlgItemText(hDlg, IDC_ABORT_TITLE, FittedTitle(GetDlgItem(hDlg, IDC_ABORT_TITLE), g_job.title).c_str());
        SetDlgItemText(hDlg, IDC_ABORT_PRINTER, g_job.printerLine.c_str());
        return FALSE;
    case WM_COMMAND:
        g_job.cancelled = true;
        if (g_job.disabled)
            EnableWindow(g_job.disabled, TRUE);
        DestroyWindow(hDlg);
        g_job.abortBox = HWND{};
        return TRUE;
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

namespace {

void PrintWithDialog(HINSTANCE program, HWND owner, HWND status, HGLOBAL hPrt, MHANDLE image, const std::string& title)
{
    auto* record = static_cast<PRTPARAM*>(GlobalLock(hPrt));
    if (!record)
        return;
    record->fGamma = 1.0f;
    if (const HGLOBAL calibBlock{record->hCalibration}) {
        if (auto* calib = static_cast<PRTCALIB*>(GlobalLock(calibBlock))) {
            calib->wChannel = CALIB_NONE;
            IdentityCurves(*calib);
            GlobalUnlock(calibBlock);
        }
    }
    if (RunPrintControl(owner, *record, image) > 0)
        PrintPage(program, owner, status, *record, image, title.c_str(), false);
    GlobalUnlock(hPrt);
}

bool RecordCheck(HGLOBAL hPrt)
{
    if (!EntryCheck())
        return false;
    if (!hPrt) {
        Message(MSG_NODEFAULT);
        return false;
    }
    return true;
}

// A job's title is at most 80 characters.
constexpr std::size_t kTitleLength = 80;

std::string Bounded(LPCSTR text)
{
    std::string s = text ? text : "";
    if (s.size() > kTitleLength)
        s.resize(kTitleLength);
    return s;
}

} // namespace

void QIV_PRT_PRINT(HINSTANCE program, HWND hwndDoc, HWND hwndStatus, HGLOBAL hPrt)
{
    if (!RecordCheck(hPrt))
        return;
    BusyScope busy;
    if (!busy)
        return;
    const auto image = static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_IMAGE));
    char title[kTitleLength + 1] = {};
    GetWindowText(hwndDoc, title, sizeof title);
    PrintWithDialog(program, hwndDoc, hwndStatus, hPrt, image, title);
}

void QIV_PRT_PRINTIMG(HINSTANCE program, HWND owner, HWND hwndStatus, HGLOBAL hPrt, MHANDLE image, LPCSTR title)
{
    if (!RecordCheck(hPrt))
        return;
    BusyScope busy;
    if (!busy)
        return;
    PrintWithDialog(program, owner, hwndStatus, hPrt, image, Bounded(title));
}

void QIV_PRT_PRINTMH(HINSTANCE program, HWND owner, HWND hwndStatus, HGLOBAL hPrt, MHANDLE image, LPCSTR title)
{
    if (!RecordCheck(hPrt))
        return;
    BusyScope busy;
    if (!busy)
        return;
    auto* record = static_cast<PRTPARAM*>(GlobalLock(hPrt));
    if (!record)
        return;
    PrintPage(program, owner, hwndStatus, *record, image, Bounded(title).c_str(), true);
    GlobalUnlock(hPrt);
}
