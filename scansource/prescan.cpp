// The prescan that fills the scan dialog's preview: a low-resolution scan of the bed (or of the frame) drawn
// strip by strip as it is read, and kept in a cache file in the Windows directory from which the preview is
// redrawn at every repaint.
#include "source.h"

#include <win/dos.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace k3500t {

namespace {

constexpr DWORD kStripTry = 7935;

// The writer and the redraw both take the path from here. GetWindowsDirectory returns the size it
// needs when the buffer is too small, so the length is cut to 80.
std::string CacheFile()
{
    char dir[96] = {};
    const UINT n = GetWindowsDirectory(dir, 81);
    std::string path(dir, std::min<UINT>(n, 80));
    return path + "\\k3500t.bmp";
}

// A header with palette for drawing prescan strips of one type.
struct DibHeader {
    BITMAPINFOHEADER bi{};
    RGBQUAD colors[256]{};
};

// Clears the header first, so that no palette entry of another type stays. The positive height
// makes the DIB bottom-up, which is why callers pass strips with their last line first.
void FillHeader(DibHeader& h, int type, int width, int height)
{
    h = {};
    h.bi.biSize = sizeof h.bi;
    h.bi.biWidth = width;
    h.bi.biHeight = height;
    h.bi.biPlanes = 1;
    if (type == kColour) {
        h.bi.biBitCount = 24;
    } else if (type == kGray) {
        h.bi.biBitCount = 8;
        for (int i = 0; i < 256; ++i)
            h.colors[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
    } else {
        h.bi.biBitCount = 1;
        h.colors[1] = {255, 255, 255, 0};
    }
}

// The palette stays in g_ds.dlg after the drawing and is freed by the next call here or when the
// dialog is destroyed.
void SelectPreviewPalette(HDC hdc, DibHeader& h)
{
    if (g_ds.dlg.hPalette)
        DeleteObject(g_ds.dlg.hPalette);
    g_ds.dlg.hPalette = DspGetDibPalette(&h.bi, 0);
    if (g_ds.dlg.hPalette) {
        SelectPalette(hdc, g_ds.dlg.hPalette, FALSE);
        RealizePalette(hdc);
    }
}

// Lines and screen bottom of strip k of a plane, drawn from the top of the preview area.
struct Strip {
    WORD lines;
    int bottom;
};

// Strips count from 0 to wXferTimes. Halved, a bottom is worked out from the lines up to there and
// not from the strip before, so rounding does not add up: rows 10 to 209 with 400 lines in strips
// of 100 give bottoms 60, 110 and 160, and the last strip ends on area.bottom, 209.
Strip StripOf(const tagPreBuffer& p, WORD k, const RECT& area, bool halved)
{
    const WORD lines = k == p.wXferTimes ? p.wFinalLineNo : p.wRetLineNo;
    const uint32_t before = uint32_t(k) * p.wRetLineNo;
    if (!halved)
        return {lines, int(area.top + before + lines)};
    if (k == p.wXferTimes)
        return {lines, area.bottom};
    const int64_t span =
        int64_t(area.bottom - area.top + 1) * (before + p.wRetLineNo) / std::max<WORD>(1, p.wOnePlaneLineNo);
    return {lines, int(area.top + span)};
}

// The real-mode strip buffer of a prescan.
struct DosBlock {
    void* p = nullptr;
    DWORD real = 0;
    WORD selector = 0;
    ~DosBlock()
    {
        if (selector)
            GlobalDosFree(selector);
    }
};

// Needs an allocated command block. Works out the strip geometry from the answer to the second
// SCN_SETPAR and returns 0 only when each strip was read in full and the cache written. After a
// failure the caller has to abort the scan.
int16_t RunPrescan(HDC hdc)
{
    ScannerLink& link = g_ds.link;
    tagPreBuffer& p = g_ds.pre;
    const RECT area = g_ds.dlg.VRectCurrent;
    PrepareLink(true, g_ds.dlg.VRectLegal.right - g_ds.dlg.VRectLegal.left);
    link.bLampChange = true;
    if (link.SCN_SETPAR() < 0)
        return kScanFailed;
    link.bWINChange = true;
    if (link.SCN_SETPAR() != 0 || link.answer.totalLines == 0 || link.answer.stride == 0)
        return kScanFailed;
    p = {};
    p.wTotalLineNo = link.answer.totalLines;
    p.wOneLinePixel = link.answer.pixels;
    p.wOneLineByte = link.answer.stride;
    p.wOneLineWidth = link.answer.dataBytes;
    p.dwImageSize = DWORD(p.wTotalLineNo) * p.wOneLineByte;
    p.wPlaneNo = g_ds.PrescanAttr.nType == kColour ? 3 : 1;
    if (kStripTry >= p.dwImageSize) {
        p.wRetLineNo = p.wTotalLineNo;
        p.dwBufferSize = p.dwImageSize;
    } else {
        const DWORD fit = kStripTry / p.wOneLineByte;
        if (fit < 2)
            return kScanFailed; // not even one line below the limit
        p.wRetLineNo = WORD(fit - 1);
        p.dwBufferSize = DWORD(p.wOneLineByte) * p.wRetLineNo;
    }
    p.wOnePlaneLineNo = WORD(p.wTotalLineNo / p.wPlaneNo);
    // Without lines the remainder below would be 0 and the decrement would wrap wXferTimes to
    // 65535.
    if (p.wOnePlaneLineNo == 0)
        return kScanFailed;
    // wXferTimes counts the strips before the last, so loops run up to and including it. 100 lines
    // in strips of 8 give 12 and a last strip of 4; 96 lines give 12 with remainder 0, which
    // becomes 11 and a full last strip of 8.
    p.wXferTimes = WORD(p.wOnePlaneLineNo / p.wRetLineNo);
    p.wFinalLineNo = WORD(p.wOnePlaneLineNo % p.wRetLineNo);
    if (p.wFinalLineNo == 0) {
        p.wFinalLineNo = p.wRetLineNo;
        --p.wXferTimes;
    }
    g_ds.gnPrescanWidth = p.wOneLinePixel;
    g_ds.gnPrescanHeight = p.wOnePlaneLineNo;
    DosBlock transfer;
    if (!AllocDosSpace(p.dwBufferSize, &transfer.p, &transfer.real, &transfer.selector))
        return kScanFailed;
    const int type = g_ds.PrescanAttr.nType;
    DibHeader header;
    FillHeader(header, type, p.wOneLinePixel, p.wOnePlaneLineNo);
    SelectPreviewPalette(hdc, header);
    if (link.SCN_STSCAN() < 0)
        return kScanFailed;
    g_ds.dlg.nZoomratio = -2;
    g_ds.ghPrescanBitmap = CreateDIBitmap(hdc, &header.bi, 0, nullptr, nullptr, DIB_RGB_COLORS);
    const std::string cache = CacheFile();
    const HFILE file = _lcreat(cache.c_str(), 0);
    if (file == HFILE_ERROR)
        return kScanFailed;
    struct Closer {
        HFILE f;
        ~Closer() { _lclose(f); }
    } closer{file};
    // DIB rows are padded to 4 bytes: 425 pixels need 1275 bytes and take 1276.
    p.wRGBOneLineByte = WORD((3u * p.wOneLinePixel + 3) & ~3u);
    p.dwRGBDIBBufferSize = DWORD(p.wOnePlaneLineNo) * p.wRGBOneLineByte;
    p.dwRGBBufferSize = DWORD(p.wRGBOneLineByte) * p.wRetLineNo;
    // Colour arrives as three whole planes in turn, so the full image is held until the third
    // completes the pixels.
    std::vector<BYTE> chunky(type == kColour ? p.dwRGBDIBBufferSize : 0, 0);
    std::vector<BYTE> strip(type == kColour ? p.dwRGBBufferSize : p.dwBufferSize, 0);
    const WORD stripRowBytes = type == kColour ? p.wRGBOneLineByte : p.wOneLineByte;
    auto* data = static_cast<const BYTE*>(transfer.p);
    for (WORD plane = 0; plane < p.wPlaneNo; ++plane) {
        g_ds.dlg.VRectCur = area;
        int top = area.top;
        for (WORD k = 0; k <= p.wXferTimes; ++k) {
            const Strip s = StripOf(p, k, area, true);
            header.bi.biHeight = s.lines;
            if (link.SCN_RDIMGD(DWORD(s.lines) * p.wOneLineByte, s.lines, transfer.real) < 0 ||
                link.lastRead.buflineno != s.lines) {
                if (g_ds.ghPrescanBitmap)
                    DeleteObject(g_ds.ghPrescanBitmap);
                g_ds.ghPrescanBitmap = {};
                return kScanFailed;
            }
            const uint32_t first = uint32_t(k) * p.wRetLineNo;
            bool write = true;
            if (type == kColour) {
                // A DIB pixel is stored blue, green, red: plane 0 fills byte 2, plane 1 byte 1,
                // plane 2 byte 0.
                const int offset = 2 - plane;
                for (WORD y = 0; y < s.lines; ++y) {
                    BYTE* row = chunky.data() + size_t(p.wOnePlaneLineNo - 1 - (first + y)) * p.wRGBOneLineByte;
                    const BYTE* src = data + size_t(y) * p.wOneLineByte;
                    for (WORD x = 0; x < p.wOneLinePixel; ++x)
                        row[3 * x + offset] = src[x];
                }
                // In the bottom-up image the strip's last line comes first. With 100 lines, first
                // 8 and 8 lines in the strip, rows 91 down to 84 were filled, so the copy starts
                // at row 84.
                const size_t from = size_t(p.wOnePlaneLineNo - first - s.lines) * p.wRGBOneLineByte;
                std::memcpy(strip.data(), chunky.data() + from, size_t(s.lines) * p.wRGBOneLineByte);
                // The first two passes only draw, with the missing colours at 0; the file gets
                // finished rows.
                write = plane == 2;
            } else {
                for (WORD y = 0; y < s.lines; ++y)
                    std::memcpy(strip.data() + size_t(s.lines - 1 - y) * p.wOneLineByte,
                                data + size_t(y) * p.wOneLineByte, p.wOneLineByte);
            }
            if (write) {
                // The file is bare strips without a bitmap header, top strip first and bottom-up
                // within each, so it can be read only with the geometry in g_ds.pre.
                const UINT bytes = UINT(s.lines) * stripRowBytes;
                if (_lwrite(file, strip.data(), bytes) != bytes)
                    return kScanFailed;
            }
            DspDibToDisplay(hdc, &header.bi, strip.data(), 0, 0, area.left, top, area.right - area.left, s.bottom - top,
                            -2);
            top = s.bottom;
        }
    }
    // Kept apart from nType, so that a redraw uses the type the cache was written in.
    g_ds.PrescanAttr.nPrevType = int16_t(type);
    p.valid = true;
    return 0;
}

} // namespace

int16_t PreviewScan(HWND dlg)
{
    if (g_ds.scanning)
        return kScanFailed;
    g_ds.scanning = true;
    if (g_ds.ghPrescanBitmap)
        DeleteObject(g_ds.ghPrescanBitmap);
    g_ds.ghPrescanBitmap = {};
    // Cleared before the repaint forced below, so that ShowPrevImage finds no valid cache and
    // draws nothing old.
    g_ds.pre.valid = false;
    g_ds.bPrescanImage = true;
    InvalidateRect(dlg, &g_ds.dlg.VRectLegal, TRUE);
    UpdateWindow(dlg);
    int16_t rc = kScanFailed;
    ScannerLink& link = g_ds.link;
    link.owner = dlg;
    if (link.AllocCommandBlock()) {
        const HDC hdc = GetDC(dlg);
        rc = RunPrescan(hdc);
        ReleaseDC(dlg, hdc);
        // Any failure aborts the scan, and does so before the command block is freed.
        if (rc != 0)
            link.SCN_ATSCAN();
        link.FreeCommandBlock();
    }
    g_ds.bPrescanImage = false;
    g_ds.scanning = false;
    if (rc != 0)
        g_ds.pre.valid = false;
    return rc;
}

// Draws with the geometry the last prescan left in g_ds.pre. Returns 0 when nothing could be drawn
// from; a short read later on ends the drawing but still returns 1.
int ShowPrevImage(HWND, HDC hdc)
{
    const tagPreBuffer& p = g_ds.pre;
    if (!p.valid || p.wRetLineNo == 0)
        return 0; // a cache of unknown geometry is not drawn
    const std::string cache = CacheFile();
    const HFILE file = _lopen(cache.c_str(), READ);
    if (file == HFILE_ERROR)
        return 0;
    const int type = g_ds.PrescanAttr.nPrevType;
    DibHeader header;
    FillHeader(header, type, p.wOneLinePixel, p.wOnePlaneLineNo);
    SelectPreviewPalette(hdc, header);
    const WORD rowBytes = type == kColour ? p.wRGBOneLineByte : p.wOneLineByte;
    std::vector<BYTE> strip(size_t(rowBytes) * p.wRetLineNo, 0);
    const RECT area = g_ds.dlg.VRectCurrent;
    const bool halved = g_ds.dlg.nZoomratio == -2;
    int top = area.top;
    for (WORD k = 0; k <= p.wXferTimes && top < area.bottom; ++k) {
        Strip s = StripOf(p, k, area, halved);
        // Strips before the last are full, so strip k starts at k full strips: with 8 rows of 1276
        // bytes, strip 2 is at 20416. A single short strip starts at 0.
        const LONG offset = LONG(k) * LONG(strip.size());
        const UINT bytes = UINT(s.lines) * rowBytes;
        if (_llseek(file, offset, 0) != offset || _lread(file, strip.data(), bytes) != bytes)
            break;
        header.bi.biHeight = s.lines;
        // At one screen row per line a strip that passes the area's bottom is the last: its top rows are drawn.
        const int height = !halved && s.bottom > area.bottom ? area.bottom - top : s.bottom - top;
        DspDibToDisplay(hdc, &header.bi, strip.data(), 0, 0, area.left, top, area.right - area.left, height,
                        g_ds.dlg.nZoomratio);
        top = s.bottom;
    }
    _lclose(file);
    return 1;
}

} // namespace k3500t
