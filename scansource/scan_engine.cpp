// One scan from start to end: the settings sent to the scanner, the transfer buffer sized, the blocks read plane
// by plane and kept in the scan store, in memory while the budget lasts and then in a temporary file of whole
// buffers, so that a transfer can seek any buffer by its number.
#include "source.h"

#include "k3500t_ids.h"

#include <win/dos.h>

#include <algorithm>
#include <cstring>

namespace k3500t {

namespace {

constexpr DWORD kFirstTry = 61440, kTryStep = 4096;
constexpr char kCaption[] = "QUARN SCANNER";

void Warn(HWND owner, const char* text)
{
    SourceMessage(owner, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The real-mode transfer buffer of one scan.
struct TransferBuffer {
    void* p = nullptr;
    DWORD real = 0;
    WORD selector = 0;
    bool Alloc(DWORD size) { return AllocDosSpace(size, &p, &real, &selector); }
    void Free()
    {
        if (selector)
            GlobalDosFree(selector);
        *this = {};
    }
};

TransferBuffer g_transfer;
std::vector<BYTE> g_mirrorBlock; // a mirrored block on its way to the file

void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE)) {
        // The meter's keys (Enter and Esc for Cancel) go through its dialog manager.
        if (g_ds.hMeterDlg && IsDialogMessage(g_ds.hMeterDlg, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void CloseTempFile()
{
    if (g_ds.hCurFile != HFILE_ERROR)
        _lclose(g_ds.hCurFile);
    g_ds.hCurFile = HFILE_ERROR;
}

bool StartTempFile()
{
    tagImageBuffer& s = g_ds.store;
    g_ds.bOutOfMemory = true;
    s.nWriteFileTimes = 0;
    s.lTempFileByte = 0;
    CloseTempFile();
    DosDelete(s.szTempFileName);
    g_ds.hCurFile = _lcreat(s.szTempFileName, 0);
    return g_ds.hCurFile != HFILE_ERROR;
}

// The store's copy of a block: unchanged, or mirrored line by line.
void CopyBlock(BYTE* to, const BYTE* from, bool mirror, WORD lines)
{
    const tagImageBuffer& s = g_ds.store;
    if (!mirror) {
        std::memcpy(to, from, s.dwBufferSize);
        return;
    }
    if (g_ds.ScanAttr.nType <= kHalftone) {
        MirrorLineart(to, from, lines, s.wOneLineWidth, s.wOneLineByte);
        return;
    }
    for (WORD line = 0; line < lines; ++line) {
        const BYTE* src = from + size_t(line) * s.wOneLineByte;
        BYTE* dst = to + size_t(line) * s.wOneLineByte;
        for (WORD i = 0; i < s.wOneLineWidth; ++i)
            dst[i] = src[s.wOneLineWidth - 1 - i];
    }
}

// Keeps one block of `lines` lines; false when it could not be kept (the scan then fails).
bool StoreBlock(HWND owner, bool mirror, WORD lines)
{
    tagImageBuffer& s = g_ds.store;
    const auto* from = static_cast<const BYTE*>(g_transfer.p);
    if (!g_ds.bOutOfMemory) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, s.dwBufferSize);
        BYTE* to = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
        if (to) {
            CopyBlock(to, from, mirror, lines);
            GlobalUnlock(block);
            s.hBuffer.push_back(block);
            ++s.nCurInRAM;
            ++s.nCurBufFilled;
            if (s.nCurBufFilled >= s.nMaxBufferNo && s.nCurBufFilled < s.nBufNeeded - 1 && !StartTempFile())
                return false;
            return true;
        }
        if (block)
            GlobalFree(block);
        // Memory ran out before the budget did: the rest goes to the file.
        if (!s.szTempFileName[0] || !StartTempFile())
            return false;
    }
    ++s.nCurBufFilled;
    const BYTE* data = from;
    if (mirror) {
        g_mirrorBlock.assign(s.dwBufferSize, 0);
        CopyBlock(g_mirrorBlock.data(), from, true, lines);
        data = g_mirrorBlock.data();
    }
    if (!WriteDataIntoFile(owner, s.dwBufferSize, data)) {
        Warn(owner, "Disk Space Not Enough!");
        return false;
    }
    return true;
}

// The transfer buffer's size: the largest try from 61440 bytes down that holds a line and can be had.
bool SizeBuffer(HWND owner)
{
    tagImageBuffer& s = g_ds.store;
    for (DWORD tryBytes = kFirstTry; tryBytes >= kTryStep; tryBytes -= kTryStep) {
        s.wRetLineNo = WORD(std::min<DWORD>(tryBytes / s.wOneLineByte, 0xFFFF));
        if (s.wRetLineNo == 0)
            continue;
        s.dwBufferSize = DWORD(s.wOneLineByte) * s.wRetLineNo;
        s.wPlaneNo = g_ds.ScanAttr.nType == kColour ? 3 : 1;
        s.wOnePlaneLineNo = WORD(s.wTotalLineNo / s.wPlaneNo);
        s.wXferTimes = WORD(s.wOnePlaneLineNo / s.wRetLineNo);
        s.nBufNeeded = (s.wOnePlaneLineNo / s.wRetLineNo + 1) * s.wPlaneNo;
        s.wFinalLineNo = WORD(s.wOnePlaneLineNo % s.wRetLineNo);
        if (s.wFinalLineNo == 0) {
            s.wFinalLineNo = s.wRetLineNo;
            --s.wXferTimes;
        }
        if (!CheckRAMDisk(owner)) {
            Warn(owner, "CheckRAMDisk failure!");
            return false;
        }
        if (g_transfer.Alloc(s.dwBufferSize))
            return true;
    }
    Warn(owner, "DOS space < 16k failure!");
    return false;
}

// Ends a failed scan: meter closed, scan aborted, store freed.
int16_t Abort(HWND meter)
{
    FreeMeterDlg(meter);
    g_ds.hMeterDlg = {};
    g_ds.link.SCN_ATSCAN();
    CloseTempFile();
    g_transfer.Free();
    FreeImageBuffer();
    return kScanFailed;
}

// The colour planes' first buffers in the store and in the file.
void PlaneIndexes()
{
    const tagImageBuffer& s = g_ds.store;
    g_ds.nRedBufIndex = 0;
    g_ds.nGreenBufIndex = s.wXferTimes + 1;
    g_ds.nBlueBufIndex = 2 * (s.wXferTimes + 1);
    g_ds.lRedCurFileIndex = g_ds.lGreenCurFileIndex = g_ds.lBlueCurFileIndex = 0;
    if (s.nCurInRAM >= s.nCurBufFilled)
        return;
    if (s.nCurInRAM < g_ds.nGreenBufIndex) {
        g_ds.lRedCurFileIndex = 0;
        g_ds.lGreenCurFileIndex = g_ds.nGreenBufIndex - s.nCurInRAM;
        g_ds.lBlueCurFileIndex = g_ds.lGreenCurFileIndex + s.wXferTimes + 1;
    } else if (s.nCurInRAM < g_ds.nBlueBufIndex) {
        g_ds.lGreenCurFileIndex = 0;
        g_ds.lBlueCurFileIndex = g_ds.nBlueBufIndex - s.nCurInRAM;
    }
}

// With the dialog: the user's Mirror option mirrors, and on the feeder the lines are mirrored unless it is on.
bool Mirrored()
{
    if (!g_ds.hImageDlg)
        return g_ds.link.bADFLoad;
    const int f = g_ds.dlg.gnAdfFunc;
    const int m = g_ds.ScanAttr.nMirror;
    return !(((f == 0 || f == 1) && m == 0) || (f == 2 && m == 8));
}

int16_t RunScan(HWND owner)
{
    tagImageBuffer& s = g_ds.store;
    ScannerLink& link = g_ds.link;
    const bool withDialog = g_ds.hImageDlg != HWND{};
    if (g_ds.caps.adf.bAct) {
        // The application touched the feeder: its status decides whether this page comes from it.
        link.bGetADF = true;
        if (link.SCN_GETPAR() < 0)
            return kScanFailed;
        link.LoadADF(link.CheckADF(1, false) == 1);
    }
    g_ds.wResobase = link.bADFLoad ? 300 : 600;
    PrepareLink(false, 0);
    link.bADFChange = true;
    if (link.SCN_SETPAR() < 0)
        return kScanFailed;
    if (withDialog && g_ds.dlg.gnAdfFunc == 0) {
        link.bLampChange = true;
        if (link.SCN_SETPAR() < 0)
            return kScanFailed;
    }
    // Gamma and halftone go with the window whenever they were changed.
    link.bWINChange = true;
    if (link.SCN_SETPAR() != 0 || link.answer.totalLines == 0 || link.answer.stride == 0) {
        Warn(owner, "SCN_SETPAR failure!");
        return kScanFailed;
    }
    s.wTotalLineNo = link.answer.totalLines;
    s.wOneLinePixel = link.answer.pixels;
    s.wOneLineByte = link.answer.stride;
    s.wOneLineWidth = link.answer.dataBytes;
    s.dwImageSize = DWORD(s.wTotalLineNo) * s.wOneLineByte;
    if (!SizeBuffer(owner))
        return kScanFailed;
    if (link.SCN_STSCAN() < 0) {
        g_transfer.Free();
        return kScanFailed;
    }
    s.nCurInRAM = s.nCurBufFilled = 0;
    g_ds.bOutOfMemory = false;
    const bool mirror = Mirrored();
    g_ds.wDivider = WORD(std::max(1, s.wXferTimes / 100));
    const HWND meter = CreateMeterDlg(IDS_SCANNING, WORD(s.wXferTimes / g_ds.wDivider));
    g_ds.hMeterDlg = meter;
    const bool feeder = g_ds.dlg.gnAdfFunc == 2 || link.bADFLoad;
    bool ended = false;
    for (WORD plane = 0; plane < s.wPlaneNo && !ended; ++plane) {
        for (WORD j = 0; j <= s.wXferTimes; ++j) {
            const WORD lines = j == s.wXferTimes ? s.wFinalLineNo : s.wRetLineNo;
            SetMeter(meter, WORD(j / g_ds.wDivider));
            Pump();
            if (g_ds.stopScan)
                return Abort(meter);
            const int16_t rc = link.SCN_RDIMGD(DWORD(lines) * s.wOneLineByte, lines, g_transfer.real);
            const Read_Image_Data_df& answer = link.lastRead;
            const bool pageEnd = feeder && rc >= 0 && answer.bufsize == 0;
            const bool shortRead = rc >= 0 && !pageEnd && answer.buflineno != lines;
            if (rc < 0 || shortRead || MeterCancelled(meter)) {
                if (withDialog || plane > 0 || j == 0) {
                    if (withDialog && link.bADFLoad)
                        ClickFeederButton(g_ds.hImageDlg);
                    return Abort(meter);
                }
                // Without the dialog the image ends with the blocks read.
                link.SCN_ATSCAN();
                s.wXferTimes = WORD(j - 1);
                s.wTotalLineNo = s.wOnePlaneLineNo = WORD(j * s.wRetLineNo);
                s.wFinalLineNo = s.wRetLineNo;
                s.dwImageSize = DWORD(s.wTotalLineNo) * s.wOneLineByte;
                ended = true;
                break;
            }
            if (pageEnd) {
                const WORD got = std::min<WORD>(answer.buflineno, lines);
                if (got == 0 && j == 0)
                    return Abort(meter);
                // A page ending on a block boundary leaves that block empty: the previous one is the last.
                s.wXferTimes = got ? j : WORD(j - 1);
                s.wFinalLineNo = got ? got : s.wRetLineNo;
                s.wTotalLineNo = s.wOnePlaneLineNo = WORD(s.wXferTimes * s.wRetLineNo + s.wFinalLineNo);
                s.dwImageSize = DWORD(s.wTotalLineNo) * s.wOneLineByte;
                if (got && !StoreBlock(owner, mirror, got))
                    return Abort(meter);
                ended = true;
                break;
            }
            if (!StoreBlock(owner, mirror, lines))
                return Abort(meter);
        }
    }
    g_mirrorBlock.clear();
    g_ds.bOutOfMemory = false;
    CloseTempFile();
    SetMeter(meter, 100);
    FreeMeterDlg(meter);
    g_ds.hMeterDlg = {};
    g_transfer.Free();
    if (s.wPlaneNo == 3)
        PlaneIndexes();
    s.valid = true;
    return 0;
}

} // namespace

void PrepareLink(bool prescan, int previewWidth)
{
    ScannerLink& link = g_ds.link;
    link.scan = g_ds.ScanAttr;
    link.prescan = g_ds.PrescanAttr;
    link.window.prescan = prescan;
    link.window.previewWidth = previewWidth;
    link.window.resolutionBase = g_ds.wResobase;
    link.window.feeder = link.bADFLoad;
    link.bSetLampOff = g_ds.dlg.bSetLampOff;
    link.gmMask = g_ds.gnGMFltrType;
    std::memcpy(link.gmTable, g_ds.DLGMArray, sizeof link.gmTable);
    link.htSize = g_ds.ScanAttr.nHTStruct;
    std::memcpy(link.htMatrix, g_ds.userHT[std::clamp<int>(link.htSize, 2, 8)], sizeof link.htMatrix);
}

int16_t ScanImage(HWND owner)
{
    if (g_ds.scanning)
        return kScanFailed; // one scan at a time
    g_ds.scanning = true;
    g_ds.stopScan = false;
    EndTransferState();
    FreeImageBuffer();
    ScannerLink& link = g_ds.link;
    link.owner = owner;
    int16_t rc = kScanFailed;
    if (link.AllocCommandBlock()) {
        rc = RunScan(owner);
        link.FreeCommandBlock();
    }
    g_ds.scanning = false;
    if (g_ds.stopScan) {
        // The source was disabled or closed while the scan ran.
        g_ds.stopScan = false;
        FreeImageBuffer();
        rc = kScanFailed;
    }
    return rc;
}

bool CheckRAMDisk(HWND owner)
{
    tagImageBuffer& s = g_ds.store;
    const DWORD free = GetFreeSpace(0);
    const DWORD freeKB = free / 1024;
    s.nMaxBufferNo = int((free / 65536) / 3);
    s.dwRAMSize = freeKB / 3;
    uint64_t image = uint64_t(s.wTotalLineNo) * s.wOneLineByte;
    const int resolution = g_ds.ScanAttr.nXResolution;
    if (resolution > g_ds.wResobase) {
        const double ratio = double(resolution) / g_ds.wResobase;
        image = uint64_t(double(image) * ratio * ratio);
    }
    s.szTempFileName[0] = 0;
    const BYTE drive = GetTempDrive(0);
    if (s.nBufNeeded > s.nMaxBufferNo) {
        const uint64_t need = uint64_t(s.nBufNeeded - s.nMaxBufferNo) * s.dwBufferSize;
        const uint64_t disk = GET_DISK_FREE_SPACE(BYTE(drive - 'A' + 1));
        if (need > disk || need + 2 * image > disk) {
            Warn(owner, "Temp Disk Space Not Enough!\nSelect A Smaller Image");
            return false;
        }
    } else if (uint64_t(freeKB - s.dwRAMSize) * 1024 < image) {
        // The scan fits the budget, but what a transfer makes of it (enlarged) must fit the rest of memory.
        Warn(owner, "Temp Disk Space Not Enough!\nSelect A Smaller Image");
        return false;
    }
    // Named also when the image fits, so that a buffer that memory refuses can still go to the file.
    GetTempFileName(BYTE(drive | TF_FORCEDRIVE), "QRN", 1, s.szTempFileName);
    return true;
}

bool WriteDataIntoFile(HWND, DWORD bytes, const BYTE* buffer)
{
    if (g_ds.hCurFile == HFILE_ERROR)
        return false;
    const UINT written = _lwrite(g_ds.hCurFile, buffer, UINT(bytes));
    if (written != bytes)
        return false;
    g_ds.store.lTempFileByte += int32_t(bytes);
    ++g_ds.store.nWriteFileTimes;
    return true;
}

void MirrorLineart(BYTE* destination, const BYTE* source, WORD lines, WORD width, WORD stride)
{
    for (WORD line = 0; line < lines; ++line) {
        const BYTE* src = source + size_t(line) * stride;
        BYTE* dst = destination + size_t(line) * stride;
        std::memset(dst, 0, width);
        for (WORD i = 0; i < width; ++i) {
            BYTE b = src[i], r = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (b & (1 << bit))
                    r |= BYTE(0x80 >> bit);
            dst[width - 1 - i] = r;
        }
    }
}

void FreeImageBuffer()
{
    tagImageBuffer& s = g_ds.store;
    CloseTempFile();
    if (s.szTempFileName[0])
        DosDelete(s.szTempFileName);
    for (HGLOBAL& h : s.hBuffer)
        if (h)
            GlobalFree(h);
    s.hBuffer.clear();
    s.nCurInRAM = s.nCurBufFilled = 0;
    s.valid = false;
    g_transfer.Free();
    g_ds.link.FreeCommandBlock();
}

} // namespace k3500t
