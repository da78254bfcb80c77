// The image group: the image information that starts a transfer, the layout (the scan window in inches), the
// memory transfer that hands the scan store over strip by strip into the application's buffer (planar as
// scanned, or chunky, enlarged above the optical base), the native transfer of one packed DIB, and the refused
// file transfer.
#include "source.h"

#include "native_image.h"

#include <win/dos.h>

#include <algorithm>
#include <cstring>
#include <deque>

namespace k3500t {

namespace {

constexpr TW_UINT16 kAfterLastRow = 17; // the source's own code: the whole image was delivered already

TW_IMAGELAYOUT g_layout{};

// One plane's position in the store while rows are read from it, and the block that buffers of the plane
// read back from the temporary file are read into (held, locked, for the whole transfer).
struct PlaneCursor {
    int buffer = -1;
    const BYTE* data = nullptr;
    HGLOBAL locked{};
    HGLOBAL temp{};
    BYTE* tempData = nullptr;
};
PlaneCursor g_cursor[3];
bool g_blocksReserved = false; // the planes' file blocks were taken when the transfer began
bool g_readFailed = false;

// Interpolated rows waiting to be delivered, and the state of the vertical spreading.
struct Spreading {
    std::deque<std::vector<BYTE>> pending;
    std::vector<BYTE> last; // the row delivered last, repeated for rows owed after the last source row
    uint32_t sourceRow = 0; // source rows of the plane consumed
};
Spreading g_spread;

void Release(PlaneCursor& c)
{
    if (c.locked) {
        GlobalUnlock(c.locked);
        // A memory buffer is freed as soon as its rows were read.
        for (HGLOBAL& h : g_ds.store.hBuffer)
            if (h == c.locked) {
                GlobalFree(h);
                h = {};
            }
    }
    c.locked = {};
    c.data = nullptr;
    c.buffer = -1;
}

// A zeroed block of one scan buffer for the plane's file buffers; false when memory is short.
bool AllocateFileBlock(PlaneCursor& c)
{
    if (c.tempData)
        return true;
    c.temp = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, g_ds.store.dwBufferSize);
    c.tempData = c.temp ? static_cast<BYTE*>(GlobalLock(c.temp)) : nullptr;
    if (!c.tempData && c.temp) {
        GlobalFree(c.temp);
        c.temp = {};
    }
    return c.tempData != nullptr;
}

void FreeFileBlock(PlaneCursor& c)
{
    if (c.temp) {
        GlobalUnlock(c.temp);
        GlobalFree(c.temp);
    }
    c.temp = {};
    c.tempData = nullptr;
}

// Row `row` of plane `plane` as scanned; null when it is not in the store or cannot be read.
const BYTE* SourceRow(int plane, uint32_t row)
{
    const tagImageBuffer& s = g_ds.store;
    if (!s.valid || s.wRetLineNo == 0 || plane >= s.wPlaneNo)
        return nullptr;
    const uint32_t k = row / s.wRetLineNo, within = row % s.wRetLineNo;
    if (k > s.wXferTimes || within >= (k == s.wXferTimes ? s.wFinalLineNo : s.wRetLineNo))
        return nullptr;
    const int buffer = plane * (s.wXferTimes + 1) + int(k);
    PlaneCursor& c = g_cursor[plane];
    if (c.buffer != buffer) {
        Release(c);
        // Interleaved colour by memory reserved its blocks when the transfer began; the other deliveries
        // take one when their first file buffer is needed.
        if (buffer >= s.nCurInRAM && !g_blocksReserved)
            AllocateFileBlock(c);
        c.data = GetLongPointer(buffer, c.tempData, c.locked);
        c.buffer = buffer;
        if (!c.data)
            g_readFailed = true;
    }
    return c.data ? c.data + size_t(within) * s.wOneLineByte : nullptr;
}

void DeleteTempFile()
{
    if (g_ds.store.szTempFileName[0])
        DosDelete(g_ds.store.szTempFileName);
}

bool Chunky()
{
    return g_ds.ScanAttr.nType == kColour && !g_ds.xfer.planar;
}

// Interleaved colour reads the three planes side by side, so each plane with buffers in the temporary file
// gets its own block before the first row. Short memory is said and the transfer goes on: the rows of that
// plane then cannot be read and the transfer fails there.
void ReserveChunkyBlocks()
{
    const tagImageBuffer& s = g_ds.store;
    const int perPlane = s.wXferTimes + 1;
    static constexpr const char* kShort[3] = {"Low Memory failure(Red)!", "Low Memory failure!(Green)",
                                              "Low Memory failure!(Blue)"};
    const bool inFile[3] = {s.nCurInRAM < perPlane, s.nCurInRAM<2 * perPlane, s.nCurBufFilled> s.nCurInRAM};
    g_blocksReserved = true;
    for (int plane = 0; plane < 3; ++plane)
        if (inFile[plane] && !AllocateFileBlock(g_cursor[plane]))
            MessageBox({}, kShort[plane], "QUARN SCANNER", MB_OK | MB_ICONEXCLAMATION);
}

// The delivered geometry from the scan store; false when the store holds no image or it cannot be delivered.
bool SetupTransfer()
{
    TransferState& t = g_ds.xfer;
    const tagImageBuffer& s = g_ds.store;
    const int type = g_ds.ScanAttr.nType;
    t = {};
    if (!s.valid)
        return false;
    t.wOneLineByte = s.wOneLineByte;
    t.wOneLineWidth = s.wOneLineWidth;
    t.wOneLinePixel = s.wOneLinePixel;
    t.wOnePlaneLineNo = s.wOnePlaneLineNo;
    t.wPlaneNo = s.wPlaneNo;
    t.nResolution = g_ds.ScanAttr.nXResolution;
    t.planar = g_ds.caps.capn.RGBType == TWPC_PLANAR;
    const int base = g_ds.wResobase;
    if (t.nResolution > base) {
        t.interpolating = true;
        t.ratio = float(t.nResolution) / float(base);
        const uint64_t rows = uint64_t(double(s.wOnePlaneLineNo) * t.ratio);
        uint64_t pixels, width;
        if (type <= kHalftone) {
            pixels = uint64_t(double(s.wOneLinePixel) * t.ratio);
            width = pixels / 8;
            pixels = width * 8;
        } else {
            width = uint64_t(double(s.wOneLineWidth) * t.ratio);
            pixels = uint64_t(double(s.wOneLinePixel) * t.ratio);
        }
        const uint64_t lineByte = (width + 3) & ~uint64_t(3);
        if (rows > 0xFFFF || pixels > 0xFFFF || 3 * lineByte > 0xFFFF || width < s.wOneLineWidth)
            return false;
        t.wOnePlaneLineNo = WORD(rows);
        t.wOneLinePixel = WORD(pixels);
        t.wOneLineWidth = WORD(width);
        t.wOneLineByte = WORD(lineByte);
        InterpolationInit(t, t.nResolution, base);
        t.InterpolationFlag = 1;
        t.InterpolationByte = int32_t(t.wOneLineWidth) - s.wOneLineWidth;
        t.InterpolationLine = t.InterpolationLine1 = int32_t(t.wOnePlaneLineNo) - s.wOnePlaneLineNo;
        t.InterpolationOrder1 = t.InterpolationOrder;
        t.prevRow.assign(size_t(3) * t.wOneLineByte, 0);
    }
    t.wTotalLineNo = WORD(std::min<uint32_t>(uint32_t(t.wOnePlaneLineNo) * t.wPlaneNo, 0xFFFF));
    t.wChunkyLineByte = WORD(std::min<uint32_t>(3u * t.wOneLineByte, 0xFFFF));
    t.wChunkyLineWidth = WORD(std::min<uint32_t>(3u * t.wOneLinePixel, 0xFFFF));
    g_ds.store.wChunkyLineByte = t.wChunkyLineByte;
    g_ds.store.wChunkyLineWidth = t.wChunkyLineWidth;
    if (Chunky())
        ReserveChunkyBlocks();
    g_spread = {};
    g_readFailed = false;
    t.started = true;
    return true;
}

// One source row of a plane widened to the delivered width (zero-filled), or false when it cannot be read.
bool WidenedRow(int plane, uint32_t row, BYTE* out)
{
    const TransferState& t = g_ds.xfer;
    const BYTE* src = SourceRow(plane, row);
    if (!src)
        return false;
    std::memset(out, 0, t.wOneLineByte);
    if (g_ds.ScanAttr.nType <= kHalftone)
        InterpolationBW(t, out, src, g_ds.store.wOneLineWidth, t.InterpolationByte * 8, g_ds.wResobase);
    else
        Interpolation(t, out, src, g_ds.store.wOneLineWidth, t.InterpolationByte, g_ds.wResobase);
    return true;
}

// The rows that source row `i` of the plane gives (extra rows first, then the row itself), for planar rows
// (`chunky` false, plane `plane`) or interleaved colour rows.
bool SpreadSourceRow(int plane, bool chunky)
{
    TransferState& t = g_ds.xfer;
    Log("InterpoLine");
    const uint32_t i = g_spread.sourceRow;
    const size_t bytes = chunky ? t.wChunkyLineByte : t.wOneLineByte;
    std::vector<BYTE> w(bytes, 0);
    if (chunky) {
        std::vector<BYTE> one(t.wOneLineByte);
        for (int p = 0; p < 3; ++p) {
            if (!WidenedRow(p, i, one.data()))
                return false;
            for (WORD x = 0; x < t.wOneLinePixel; ++x)
                w[3 * size_t(x) + size_t(p)] = one[x];
        }
    } else if (!WidenedRow(plane, i, w.data())) {
        return false;
    }
    const bool blend = g_ds.ScanAttr.nType >= kGray && i > 0;
    auto extra = [&] {
        std::vector<BYTE> row(w);
        if (blend)
            for (size_t b = 0; b < bytes; ++b)
                row[b] = BYTE(t.prevRow[b] / 2 + w[b] / 2);
        return row;
    };
    const int base = g_ds.wResobase;
    for (int k = 0; k < t.InterpolationOrder && t.InterpolationLine1 > 0; ++k, --t.InterpolationLine1) {
        std::vector<BYTE> row = extra();
        std::memcpy(t.prevRow.data(), row.data(), bytes);
        g_spread.pending.push_back(std::move(row));
    }
    if (t.Flag[i % uint32_t(base)] && t.InterpolationLine1 > 0) {
        g_spread.pending.push_back(extra());
        --t.InterpolationLine1;
    }
    if (t.Flag[(i + 1) % uint32_t(base)])
        std::memcpy(t.prevRow.data(), w.data(), bytes);
    g_spread.pending.push_back(std::move(w));
    ++g_spread.sourceRow;
    ++t.CountLine;
    return true;
}

// The next delivered row of an enlarged image; false when it cannot be read.
bool NextSpreadRow(int plane, bool chunky, BYTE* out)
{
    const TransferState& t = g_ds.xfer;
    const size_t bytes = chunky ? t.wChunkyLineByte : t.wOneLineByte;
    if (g_spread.pending.empty()) {
        if (g_spread.sourceRow < g_ds.store.wOnePlaneLineNo) {
            if (!SpreadSourceRow(plane, chunky))
                return false;
        } else {
            // Rows still owed after the last source row repeat the last one delivered.
            g_spread.last.resize(bytes);
            g_spread.pending.push_back(g_spread.last);
        }
    }
    // The row that extra rows blend with is kept by the spreading alone; delivering a row does not change it.
    g_spread.last = std::move(g_spread.pending.front());
    g_spread.pending.pop_front();
    std::memcpy(out, g_spread.last.data(), bytes);
    return true;
}

void NextPlane()
{
    TransferState& t = g_ds.xfer;
    ++t.plane;
    t.wTotalXferLineNo = 0;
    t.wXferTimes = 0;
    t.InterpolationLine1 = t.InterpolationLine;
    t.CountLine = 0;
    g_spread = {};
    std::fill(t.prevRow.begin(), t.prevRow.end(), BYTE(0));
}

} // namespace

const BYTE* GetLongPointer(int buffer, BYTE* block, HGLOBAL& lockOut)
{
    Log("GetLongPointer");
    const tagImageBuffer& s = g_ds.store;
    lockOut = {};
    if (buffer < 0 || buffer >= s.nCurBufFilled)
        return nullptr;
    if (buffer < s.nCurInRAM) {
        const HGLOBAL h = size_t(buffer) < s.hBuffer.size() ? s.hBuffer[size_t(buffer)] : HGLOBAL{};
        auto* p = h ? static_cast<const BYTE*>(GlobalLock(h)) : nullptr;
        if (p)
            lockOut = h;
        return p;
    }
    if (!block)
        return nullptr;
    const HFILE file = _lopen(s.szTempFileName, READ);
    if (file == HFILE_ERROR)
        return nullptr;
    const LONG offset = LONG(buffer - s.nCurInRAM) * LONG(s.dwBufferSize);
    const bool ok =
        _llseek(file, offset, 0) == offset && _lread(file, block, UINT(s.dwBufferSize)) == UINT(s.dwBufferSize);
    _lclose(file);
    return ok ? block : nullptr;
}

void EndTransferState()
{
    for (PlaneCursor& c : g_cursor) {
        Release(c);
        FreeFileBlock(c);
    }
    g_blocksReserved = false;
    g_spread = {};
    g_ds.xfer = {};
}

TW_UINT16 ImageInfoMsg(TW_UINT16 msg, void* data)
{
    if (msg != MSG_GET || !data) {
        g_ds.DSStatus.ConditionCode = TWCC_BADPROTOCOL;
        DS_Error(28, TWCC_BADPROTOCOL);
        return TWRC_FAILURE;
    }
    if (g_ds.DSState != kXferReady) {
        g_ds.DSStatus.ConditionCode = TWCC_SEQERROR;
        DS_Error(28, TWCC_SEQERROR);
        return TWRC_FAILURE;
    }
    const HCURSOR old = SetCursor(LoadCursor({}, IDC_WAIT));
    EndTransferState();
    const bool ok = SetupTransfer();
    SetCursor(old);
    if (!ok) {
        g_ds.DSStatus.ConditionCode = TWCC_LOWMEMORY;
        DS_Error(28, TWCC_LOWMEMORY);
        return TWRC_FAILURE;
    }
    const TransferState& t = g_ds.xfer;
    TW_IMAGEINFO info{};
    info.XResolution = {TW_INT16(t.nResolution), 0};
    info.YResolution = info.XResolution;
    info.ImageWidth = t.wOneLinePixel;
    info.ImageLength = t.wOnePlaneLineNo;
    info.Compression = TWCP_NONE;
    info.Planar = t.planar ? 1 : 0;
    switch (g_ds.ScanAttr.nType) {
    case kLineArt:
    case kHalftone:
        info.BitsPerPixel = 1;
        info.SamplesPerPixel = 1;
        info.BitsPerSample[0] = 1;
        info.PixelType = TWPT_BW;
        break;
    case kGray:
        info.BitsPerPixel = 8;
        info.SamplesPerPixel = 1;
        info.BitsPerSample[0] = 8;
        info.PixelType = TWPT_GRAY;
        break;
    default:
        info.BitsPerPixel = 24;
        info.SamplesPerPixel = 3;
        info.BitsPerSample[0] = info.BitsPerSample[1] = info.BitsPerSample[2] = 8;
        info.PixelType = TWPT_RGB;
        break;
    }
    std::memcpy(data, &info, sizeof info);
    return TWRC_SUCCESS;
}

TW_UINT16 ImageLayoutMsg(TW_UINT16 msg, void* data)
{
    Log("ImageLayoutMsg");
    auto* layout = static_cast<TW_IMAGELAYOUT*>(data);
    const TW_FRAME bed{{0, 0}, {0, 0}, {8, 32768}, {14, 0}};
    if (!layout && msg != MSG_RESET) {
        g_ds.DSStatus.ConditionCode = TWCC_BADVALUE;
        return TWRC_FAILURE;
    }
    switch (msg) {
    case MSG_GET:
    case MSG_GETCURRENT: *layout = g_layout; return TWRC_SUCCESS;
    case MSG_GETDEFAULT: layout->Frame = bed; return TWRC_SUCCESS;
    case MSG_SET: {
        const TW_INT32 x = Fix32ToInt(layout->Frame.Left), y = Fix32ToInt(layout->Frame.Top);
        const TW_INT32 cx = Fix32ToInt(layout->Frame.Right) - x, cy = Fix32ToInt(layout->Frame.Bottom) - y;
        // A frame that no scan can have (negative, empty, beyond the bed's 8.5 by 14.4 inches) is refused.
        if (x < 0 || y < 0 || cx <= 0 || cy <= 0 || x + cx > 8500 || y + cy > 14400) {
            g_ds.DSStatus.ConditionCode = TWCC_BADVALUE;
            return TWRC_FAILURE;
        }
        g_layout = *layout;
        tagScanAttr& a = g_ds.ScanAttr;
        a.x = int16_t(x);
        a.y = int16_t(y);
        a.Cx = int16_t(cx);
        a.Cy = int16_t(cy);
        return TWRC_SUCCESS;
    }
    case MSG_RESET:
        g_layout.Frame = bed;
        g_ds.ScanAttr.x = g_ds.ScanAttr.y = 0;
        g_ds.ScanAttr.Cx = 8500;
        g_ds.ScanAttr.Cy = 14000;
        return TWRC_SUCCESS;
    default:
        g_ds.DSStatus.ConditionCode = TWCC_BADPROTOCOL;
        DS_Error(29, TWCC_BADPROTOCOL);
        return TWRC_FAILURE;
    }
}

TW_UINT16 ImageMemXferMsg(TW_UINT16 msg, void* data)
{
    Log("ImageMemXferMsg");
    if (msg != MSG_GET || !data) {
        g_ds.DSStatus.ConditionCode = TWCC_BADPROTOCOL;
        DS_Error(29, TWCC_BADPROTOCOL);
        return TWRC_FAILURE;
    }
    if (g_ds.DSState != kXferReady && g_ds.DSState != kTransferring)
        return TWRC_FAILURE;
    TransferState& t = g_ds.xfer;
    // A transfer without the image information prepares its geometry here.
    if (!t.started && !SetupTransfer()) {
        g_ds.DSStatus.ConditionCode = TWCC_LOWMEMORY;
        return TWRC_FAILURE;
    }
    if (t.finished) {
        g_ds.DSStatus.ConditionCode = kAfterLastRow;
        return TWRC_FAILURE;
    }
    g_ds.DSState = kTransferring;
    auto* x = static_cast<TW_IMAGEMEMXFER*>(data);
    BYTE* buffer = static_cast<BYTE*>(x->Memory.TheMem);
    HGLOBAL handle{};
    if (x->Memory.Flags & TWMF_HANDLE) {
        handle = HGLOBAL(WORD(reinterpret_cast<uintptr_t>(x->Memory.TheMem)));
        buffer = static_cast<BYTE*>(GlobalLock(handle));
    }
    const DWORD length = x->Memory.Length;
    const bool chunky = Chunky();
    const WORD rowBytes = chunky ? t.wChunkyLineByte : t.wOneLineByte;
    const WORD left = WORD(t.wOnePlaneLineNo - t.wTotalXferLineNo);
    // No more rows than the buffer holds; a buffer too small for one row fails.
    uint32_t rows = rowBytes ? std::min<uint32_t>(length / rowBytes, left) : 0;
    if (!t.interpolating && !chunky) {
        const uint32_t inBuffer = g_ds.store.wRetLineNo - t.wTotalXferLineNo % g_ds.store.wRetLineNo;
        rows = std::min(rows, inBuffer);
    }
    bool ok = buffer && rows > 0;
    for (uint32_t r = 0; ok && r < rows; ++r) {
        BYTE* out = buffer + size_t(r) * rowBytes;
        const uint32_t row = t.wTotalXferLineNo + r;
        if (t.interpolating) {
            ok = NextSpreadRow(chunky ? 0 : t.plane, chunky, out);
        } else if (chunky) {
            const BYTE* red = SourceRow(0, row);
            const BYTE* green = red ? SourceRow(1, row) : nullptr;
            const BYTE* blue = green ? SourceRow(2, row) : nullptr;
            ok = blue != nullptr;
            std::memset(out, 0, rowBytes);
            for (size_t p = 0; ok && p < t.wOneLinePixel; ++p) {
                out[3 * p] = red[p];
                out[3 * p + 1] = green[p];
                out[3 * p + 2] = blue[p];
            }
        } else {
            const BYTE* src = SourceRow(t.plane, row);
            ok = src != nullptr;
            if (ok)
                std::memcpy(out, src, rowBytes);
        }
    }
    if (handle)
        GlobalUnlock(handle);
    if (!ok || g_readFailed) {
        g_ds.DSStatus.ConditionCode = TWCC_LOWMEMORY;
        return TWRC_FAILURE;
    }
    x->Compression = TWCP_NONE;
    x->BytesPerRow = rowBytes;
    x->Columns = t.wOneLinePixel;
    x->Rows = rows;
    x->XOffset = 0;
    x->YOffset = t.wTotalXferLineNo;
    x->BytesWritten = rows * rowBytes;
    t.wTotalXferLineNo = WORD(t.wTotalXferLineNo + rows);
    ++t.wXferTimes;
    if (t.wTotalXferLineNo < t.wOnePlaneLineNo)
        return TWRC_SUCCESS;
    const int planes = chunky ? 1 : t.wPlaneNo;
    if (t.plane + 1 < planes) {
        NextPlane();
        return TWRC_SUCCESS;
    }
    t.finished = true;
    DeleteTempFile();
    SetCursor(LoadCursor({}, IDC_ARROW));
    return TWRC_XFERDONE;
}

TW_UINT16 ImageNativeXferMsg(TW_UINT16 msg, void* data)
{
    Log("ImageNativeMsg");
    if (g_ds.DSState != kXferReady && g_ds.DSState != kTransferring) {
        g_ds.DSStatus.ConditionCode = TWCC_SEQERROR;
        DS_Error(32, TWCC_SEQERROR);
        return TWRC_FAILURE;
    }
    if (msg != MSG_GET || !data) {
        g_ds.DSStatus.ConditionCode = TWCC_BADPROTOCOL;
        DS_Error(32, TWCC_BADPROTOCOL);
        return TWRC_FAILURE;
    }
    if (g_ds.xfer.finished) {
        g_ds.DSStatus.ConditionCode = kAfterLastRow;
        return TWRC_FAILURE;
    }
    Log("NativeDIB");
    tagScanAttr& a = g_ds.ScanAttr;
    if (a.Cx == 0)
        a.Cx = 8500;
    if (a.Cy == 0)
        a.Cy = 14000;
    EndTransferState();
    const tagImageBuffer& s = g_ds.store;
    NativeScan scan;
    scan.type = a.nType;
    scan.pixels = s.wOneLinePixel;
    scan.rowsPerPlane = s.wOnePlaneLineNo;
    scan.lineBytes = s.wOneLineByte;
    scan.xResolution = a.nXResolution;
    scan.yResolution = a.nYResolution;
    scan.resolutionBase = g_ds.wResobase;
    scan.row = [](int plane, uint32_t row) { return SourceRow(plane, row); };
    g_readFailed = false;
    HGLOBAL dib = s.valid ? BuildNativeDIB(scan) : HGLOBAL{};
    EndTransferState();
    if (dib && g_readFailed) {
        GlobalFree(dib);
        dib = {};
    }
    auto* handle = static_cast<TW_UINT32*>(data);
    if (!dib) {
        *handle = 0;
        FreeImageBuffer();
        g_ds.DSStatus.ConditionCode = TWCC_LOWMEMORY;
        DS_Error(32, TWCC_LOWMEMORY);
        return TWRC_FAILURE;
    }
    *handle = dib.value();
    g_ds.DSState = kTransferring;
    g_ds.xfer.started = g_ds.xfer.finished = true;
    DeleteTempFile();
    return TWRC_XFERDONE;
}

TW_UINT16 ImageFileXferMsg(TW_UINT16, void*)
{
    Log("ImageFileXferMsg");
    g_ds.DSStatus.ConditionCode = TWCC_BADPROTOCOL;
    DS_Error(29, TWCC_BADPROTOCOL);
    return TWRC_FAILURE;
}

} // namespace k3500t
