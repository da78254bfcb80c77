// The data source's state, one instance per loaded library: the TWAIN side (identities, state, status), the scan
// attributes and settings, the scan store that a scan fills and a transfer empties, the prescan, and the dialog's
// state. The source serves one application at a time on the application's thread.
#pragma once

#include <windows.h>

#include "capabilities.h"
#include "scan_attr.h"
#include "scanner_io.h"
#include "settings_file.h"
#include "trace_log.h"

#include <twain.h>

#include <array>
#include <cstdint>
#include <vector>

extern "C" {
BOOL LibMain(HINSTANCE instance, WORD, LPSTR);
int WEP(int);
TW_UINT16 DS_ENTRY(pTW_IDENTITY pOrigin, TW_UINT32 DG, TW_UINT16 DAT, TW_UINT16 MSG, TW_MEMREF pData);
BOOL OPEN_UIDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL METERPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PR_UIDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL HT_UIDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GAMMAPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
void GLOBALMOVEWINDOW(HWND hwnd, int placement);
}

namespace k3500t {

// TWAIN states 3 to 7.
enum DsState : int16_t { kLoaded = 300, kOpen = 400, kEnabled = 500, kXferReady = 600, kTransferring = 700 };

// The channels a gamma table is sent for.
enum GammaChannels : uint8_t { kGammaRed = 1, kGammaGreen = 2, kGammaBlue = 4, kGammaAll = 15 };

inline constexpr int16_t kScanFailed = int16_t(0x8000);

// The scan store: what one scan holds, buffer by buffer, in memory and in a temporary file.
struct tagImageBuffer {
    DWORD dwImageSize = 0;
    WORD wTotalLineNo = 0, wOnePlaneLineNo = 0, wOneLinePixel = 0, wOneLineByte = 0, wOneLineWidth = 0;
    DWORD dwBufferSize = 0;
    WORD wRetLineNo = 0, wFinalLineNo = 0, wXferTimes = 0, wPlaneNo = 1;
    std::vector<HGLOBAL> hBuffer; // the buffers held in memory, in scan order
    int nBufNeeded = 0, nMaxBufferNo = 0, nCurBufFilled = 0, nCurInRAM = 0;
    WORD wChunkyLineNo = 0, wChunkyLineByte = 0, wChunkyLineWidth = 0;
    int nWriteFileTimes = 0;
    char szTempFileName[144] = {};
    int32_t lTempFileByte = 0;
    DWORD dwRAMSize = 0;
    DWORD dwRGBBufferSize = 0, dwRGBDIBBufferSize = 0;
    WORD wRGBOneLineNo = 0, wRGBOneLineByte = 0, wRGBOneLineWidth = 0, wLastChunkyXferTimes = 0;
    bool valid = false; // a complete scan is held (set by a successful scan, cleared when freed)
};

// The prescan store: a "buffer" here is one strip of the prescan.
struct tagPreBuffer {
    DWORD dwImageSize = 0;
    WORD wTotalLineNo = 0, wOnePlaneLineNo = 0, wOneLinePixel = 0, wOneLineByte = 0, wOneLineWidth = 0;
    DWORD dwBufferSize = 0;
    WORD wRetLineNo = 0, wFinalLineNo = 0, wXferTimes = 0, wPlaneNo = 1;
    DWORD dwRAMSize = 0;
    int32_t lTempFileByte = 0;
    DWORD dwRGBBufferSize = 0, dwRGBDIBBufferSize = 0;
    WORD wRGBOneLineByte = 0;
    bool valid = false; // the cache file holds a prescan of this geometry
};

// Where a transfer stands (memory transfers; the native transfer uses the store directly).
struct TransferState {
    WORD wOneLineByte = 0, wOneLineWidth = 0, wOneLinePixel = 0, wOnePlaneLineNo = 0, wPlaneNo = 1, wTotalLineNo = 0;
    WORD wChunkyLineByte = 0, wChunkyLineWidth = 0;
    int nResolution = 0;
    float ratio = 1.0f;
    bool interpolating = false;
    bool planar = false;
    bool started = false;      // image information was answered or the first strip was prepared
    bool finished = false;     // every row was delivered
    WORD wTotalXferLineNo = 0; // rows of the current plane delivered
    WORD wXferTimes = 0;       // strips delivered
    int nBufIndex = 0;
    int32_t lCurFileIndex = 0;
    int plane = 0;
    // Interpolating rows: the current scan buffer and how far it was read.
    const BYTE* lpBufAddress = nullptr;
    HGLOBAL lockedBuffer{};
    WORD ScanLineNoIndex = 0;
    uint32_t CountLine = 0;
    std::vector<BYTE> fileBlock; // a scan buffer read from the temporary file
    // Chunky rows: each plane's current buffer.
    int nPlaneBufIndex[3] = {};
    int32_t lPlaneFileIndex[3] = {};
    std::vector<BYTE> planeBuffer[3];
    const BYTE* lpPlane[3] = {};
    WORD ChunkyLineNoIndex = 0;
    // Interpolation.
    int InterpolationOrder = 0, InterpolationOrder1 = 0;
    int32_t InterpolationByte = 0, InterpolationLine = 0, InterpolationLine1 = 0;
    int InterpolationFlag = 0;
    std::array<int16_t, 600> Flag{};
    std::vector<BYTE> prevRow;
    bool havePrev = false;
};

// The scan dialog's state.
struct DialogState {
    int gnCurFunc = 0; // 0 frame, 1 zoom
    int gnAdfFunc = 0; // 0 no feeder ready, 1 feeder present, 2 feeder enabled
    bool bZoom = false;
    int nZoomratio = -2;
    RECT VRectLegal{}, VRect{}, VRectCurrent{}, VRectCur{};
    RECT rulerX{}, rulerY{}, info{}, func0{}, func1{}, adf{}, gammaButton{}, logo{}, unitBox{};
    RECT groups[6]{};
    RECT arrows[6]{};
    RECT zoomLimit{};
    bool bSetLampOff = false;
    int mouseMode = 0; // 0 none, 1 drag, 2 resize, 3 new frame
    int resizeHandle = -1;
    POINT last{};
    bool adfPressed = false;
    HPALETTE hPalette{};
};

struct Source {
    HINSTANCE hDSInst{};
    TW_IDENTITY dsIdentity{};
    TW_IDENTITY appIdentity{};
    int16_t DSState = kLoaded;
    TW_STATUS DSStatus{};
    HWND hAppWnd{};
    HWND hImageDlg{};
    bool bShowUI = false;
    int16_t XferCount = 0;
    bool traceStarted = false;

    tagScanAttr ScanAttr, PrescanAttr;
    tagPrescanOption PreOption;
    tagGAMMASTRU Gammastru;
    FrameRect RRect;
    CapabilityState caps;
    ScannerLink link;
    TraceLog log;

    // The scan engine.
    tagImageBuffer store;
    tagPreBuffer pre;
    WORD wResobase = 600;
    bool bOutOfMemory = false;
    HFILE hCurFile = HFILE_ERROR;
    HWND hMeterDlg{};
    WORD wDivider = 1;
    int nRedBufIndex = 0, nGreenBufIndex = 0, nBlueBufIndex = 0;
    int32_t lRedCurFileIndex = 0, lGreenCurFileIndex = 0, lBlueCurFileIndex = 0;
    bool scanning = false; // a scan or prescan runs: no second one starts
    bool stopScan = false; // the source is being disabled or closed: the running scan stops
    bool bPrescanImage = false;
    HBITMAP ghPrescanBitmap{};
    int gnPrescanWidth = 0, gnPrescanHeight = 0;
    TransferState xfer;

    // The dialogs.
    DialogState dlg;
    int htPattern = 1, htSize = 8;
    int16_t userHT[9][64] = {}; // user matrices by size (2 to 8)
    uint8_t GammaRTab[256] = {}, GammaGTab[256] = {}, GammaBTab[256] = {};
    uint8_t DLGMArray[256] = {};
    uint8_t gnGMFltrType = kGammaAll; // the channels DLGMArray is for
};

extern Source g_ds;

// The source manager's entry, ordinal 1 of the loaded TWAIN.DLL; null when it is not loaded.
DSMENTRYPROC DsmEntry();

// The trace log entry of a handler.
void Log(const char* name);

// Handlers of the control group (ds_entry.cpp) and the notifications.
void NotifyXferReady();
void NotifyCloseDSReq();
void DS_Error(int wID, TW_UINT16 condition);

// The image group (image_transfer.cpp).
TW_UINT16 ImageInfoMsg(TW_UINT16 msg, void* data);
TW_UINT16 ImageLayoutMsg(TW_UINT16 msg, void* data);
TW_UINT16 ImageMemXferMsg(TW_UINT16 msg, void* data);
TW_UINT16 ImageNativeXferMsg(TW_UINT16 msg, void* data);
TW_UINT16 ImageFileXferMsg(TW_UINT16 msg, void* data);
// A scan buffer of the store: locked from memory (lockOut receives the handle to unlock) or read from the
// temporary file into block. Null when it cannot be had.
const BYTE* GetLongPointer(int buffer, BYTE* block, HGLOBAL& lockOut);
// Ends a transfer's reading: unlocks and frees what it kept.
void EndTransferState();

// The scan engine (scan_engine.cpp, prescan.cpp).
int16_t ScanImage(HWND owner);
int16_t PreviewScan(HWND dlg);
int ShowPrevImage(HWND dlg, HDC hdc);
void FreeImageBuffer();
bool CheckRAMDisk(HWND owner);
bool WriteDataIntoFile(HWND owner, DWORD bytes, const BYTE* buffer);
void MirrorLineart(BYTE* destination, const BYTE* source, WORD lines, WORD width, WORD stride);
// The window attributes the link sends, from the source's attributes.
void PrepareLink(bool prescan, int previewWidth);

// The meter (meter.cpp).
HWND CreateMeterDlg(WORD stringId, WORD range);
void FreeMeterDlg(HWND meter);
void SetMeter(HWND meter, WORD position);
bool MeterCancelled(HWND meter);
// The pen the meters share while the user interface is up; freed when the interface goes.
void FreeMeterPen();

// The scan dialog (scan_dialog*.cpp) and its option dialogs (option_dialogs.cpp).
void ClickFeederButton(HWND dlg);
void WriteImageInfo(HWND dlg, HDC hdc);
void CreateGammaTable(uint8_t* table, int gamma100);
// The user halftone matrices' start values.
void InitHalftoneMatrices();
int SourceMessage(HWND owner, const char* text, const char* caption, UINT style);
// Places a dialog of the source as they all stand: across the middle of the screen and a third of the way down,
// kept on the screen (library.cpp).
void PlaceDialog(HWND dlg);

// The display manager, bound by name when the scan dialog opens; each call does nothing without it.
bool BindDisplayManager();
void ReleaseDisplayManager();
HPALETTE DspGetDibPalette(BITMAPINFOHEADER* header, WORD type);
int DspDibToDisplay(HDC hdc, BITMAPINFOHEADER* header, void* bits, int xSrc, int ySrc, int x, int y, int cx, int cy,
                    int zoom);

// Interpolation above the optical base (interpolation.cpp).
void InterpolationInit(TransferState& t, int resolution, int base);
void FillTable(TransferState& t, int32_t start, int32_t end, int32_t count);
int32_t GCD(int32_t x, int32_t y);
void Interpolation(const TransferState& t, BYTE* out, const BYTE* in, WORD inBytes, int32_t budget, int base);
void InterpolationBW(const TransferState& t, BYTE* out, const BYTE* in, WORD inBytes, int32_t budget, int base);

} // namespace k3500t
