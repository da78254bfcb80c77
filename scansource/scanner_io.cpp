/*
 * Builds request frames on the stack or in the link and passes them through one shared routine,
 * Run, which returns the status word the driver left in the frame. Larger inputs, such as the
 * window or gamma table, travel in DOS blocks of their own that the frame points to by real-mode
 * address. Callers raise change flags and fill the link's fields first; SCN_SETPAR turns them into
 * one command and lowers the flags. Results come back through the status, the feeder words, the
 * window answer and the last read frame.
 */
#include "scanner_io.h"

#include <win/dos.h>

#include <cstring>

namespace k3500t {

namespace {

constexpr char kDriverName[] = "QRNSCAN$";

// A data block of a command, freed when the command ends.
struct DosSpace {
    void* p = nullptr;
    DWORD real = 0;
    WORD selector = 0;
    // A failed allocation leaves the null defaults in place, so the block tests false and the
    // destructor has nothing to free.
    explicit DosSpace(DWORD size) { AllocDosSpace(size, &p, &real, &selector); }
    ~DosSpace()
    {
        if (selector)
            GlobalDosFree(selector);
    }
    explicit operator bool() const { return p != nullptr; }
    uint8_t* bytes() const { return static_cast<uint8_t*>(p); }
};

} // namespace

// GlobalDosAlloc packs two values in one DWORD: the real-mode segment in the high word, the
// selector in the low word. A result of 0x12340A5F gives real address 1234:0000 and selector
// 0x0A5F. On failure the outputs stay untouched.
bool AllocDosSpace(DWORD size, void** protectedMode, DWORD* realMode, WORD* selector)
{
    const DWORD r = GlobalDosAlloc(size);
    if (!r)
        return false;
    void* p = DosSelectorToPointer(WORD(r));
    if (!p) {
        GlobalDosFree(WORD(r));
        return false;
    }
    std::memset(p, 0, size);
    if (protectedMode)
        *protectedMode = p;
    if (realMode)
        *realMode = r & 0xffff0000u; // segment:0000
    if (selector)
        *selector = WORD(r);
    return true;
}

DWORD GET_DISK_FREE_SPACE(BYTE drive)
{
    return DosDiskFreeSpace(drive);
}

ScannerLink::~ScannerLink()
{
    SCNCLOSE();
    FreeCommandBlock();
}

int ScannerLink::SCNOPEN()
{
    if (open_)
        return 1;
    handle_ = DosOpen(kDriverName, 0);
    if (handle_ == HFILE_ERROR)
        return -1;
    open_ = true;
    return 1;
}

bool ScannerLink::SCNCALL(DWORD realModeAddress)
{
    // What is written to the driver is the 4-byte address itself, not the frame, so success means
    // that 4 bytes were taken.
    ioctlCmd_ = realModeAddress;
    return DosIoctlWrite(handle_, &ioctlCmd_, 4) == 4;
}

void ScannerLink::SCNCLOSE()
{
    if (!open_)
        return;
    // Cleared first, so a second close, as from the destructor, returns at once.
    open_ = false;
    if (handle_ != HFILE_ERROR && handle_ != 0)
        _lclose(handle_);
    handle_ = HFILE_ERROR;
}

bool ScannerLink::AllocCommandBlock()
{
    if (blockPtr_)
        return true;
    void* p = nullptr;
    DWORD real = 0;
    WORD selector = 0;
    if (!AllocDosSpace(kCommandBlockSize, &p, &real, &selector))
        return false;
    // Rejoins the two halves: Run masks out the low word for the driver, FreeCommandBlock takes it
    // as the selector.
    block_ = real | selector;
    blockPtr_ = static_cast<uint8_t*>(p);
    return true;
}

void ScannerLink::FreeCommandBlock()
{
    if (blockPtr_)
        GlobalDosFree(WORD(block_));
    blockPtr_ = nullptr;
    block_ = 0;
}

// Closes the device on every path after opening it, so a handle opened earlier by SCNOPEN does not
// outlast a command.
int16_t ScannerLink::Run(void* frame, size_t size)
{
    if (SCNOPEN() < 0)
        return kNoDevice;
    const bool temporary = !blockPtr_;
    if (temporary && !AllocCommandBlock()) {
        SCNCLOSE();
        return kNoDevice;
    }
    std::memset(blockPtr_, 0, kCommandBlockSize);
    std::memcpy(blockPtr_, frame, size);
    const bool sent = SCNCALL(block_ & 0xffff0000u); // the block's real-mode address, segment:0000
    // Must come before the temporary block is freed. After a refused IOCTL it also runs, but the
    // result is then kNoDevice.
    std::memcpy(frame, blockPtr_, size);
    SCNCLOSE();
    if (temporary)
        FreeCommandBlock();
    if (!sent)
        return kNoDevice; // a refused IOCTL fails the command
    int16_t status;
    std::memcpy(&status, static_cast<uint8_t*>(frame) + 4, 2);
    return status;
}

int16_t ScannerLink::SCN_RSTSCR(bool selftest)
{
    Reset_Scanner_df f{};
    f.fh.mainfuncode = kFnReset;
    f.fh.subfuncode1 = 1;
    f.selftest = selftest ? 1 : 0;
    return Run(&f, sizeof f);
}

int16_t ScannerLink::SCN_GETPAR()
{
    Get_Parameter_df f{};
    f.fh.mainfuncode = kFnGetParameter;
    if (bGetADF) {
        f.fh.subfuncode1 |= kGetFeederStatus;
        // These presets survive when the command fails before an exchange, so CheckADF then
        // reports no paper and no allowed feeder.
        f.adfinhibit = 1; // a driver that does not answer reads as inhibited and not ready
        f.adfstatus = 2;
    }
    const int16_t status = Run(&f, sizeof f);
    if (bGetADF) {
        wADFInhibit = f.adfinhibit;
        wADFStatus = f.adfstatus;
    }
    bGetADF = false;
    return status;
}

// Several changes can share one command, each adding its bit to subfuncode1. A halftone change is
// dropped unless the scan type is kHalftone.
int16_t ScannerLink::SCN_SETPAR()
{
    Set_Parameter_df f{};
    f.fh.mainfuncode = kFnSetParameter;
    // These blocks must live until Run returns, because the frame carries their real-mode
    // addresses.
    DosSpace win(bWINChange ? kWindowBlockSize : 0), ht(bHTChange && scan.nType == kHalftone ? kHalftoneBlockSize : 0),
        gm(bGMChange ? kGammaBlockSize : 0), lcd(bLCDChange ? kMessageBlockSize : 0);
    // The flags count for one call, even a failed one, so a caller that retries must raise them
    // again.
    auto clear = [this] { bWINChange = bHTChange = bGMChange = bADFChange = bLCDChange = bLampChange = false; };
    if (bWINChange) {
        if (!win) {
            MessageBox(owner, "Allocate DOS space failure!", "QUARN SCANNER", MB_OK | MB_ICONEXCLAMATION);
            clear();
            return kNoDevice;
        }
        SetWindowData(win.bytes(), scan, prescan, window);
        f.fh.subfuncode1 |= kSetWindow;
        f.winlist = win.real;
    }
    if (bHTChange && scan.nType == kHalftone) {
        if (!ht) {
            clear();
            return kNoDevice;
        }
        SetHTData(ht.bytes(), htSize, htMatrix);
        f.fh.subfuncode1 |= kSetHalftone;
        f.htplist = ht.real;
    }
    if (bGMChange) {
        if (!gm) {
            clear();
            return kNoDevice;
        }
        SetGMData(gm.bytes(), gmMask, gmTable);
        f.fh.subfuncode1 |= kSetGamma;
        f.gmplist = gm.real;
    }
    if (bADFChange) {
        f.fh.subfuncode1 |= kSetFeederLoad;
        f.adfload = bADFLoad ? 1 : 0;
    }
    if (bLCDChange) {
        if (!lcd) {
            clear();
            return kNoDevice;
        }
        SetLCDData(lcd.bytes(), lcdLanguage, lcdText);
        f.fh.subfuncode1 |= kSetPanelMessage;
        f.datalength = kMessageBlockSize;
        f.LCDmeslist = lcd.real;
    }
    if (bLampChange) {
        f.fh.subfuncode1 |= kSetLamp;
        f.lampoff = bSetLampOff ? 1 : 0;
    }
    const int16_t status = Run(&f, sizeof f);
    // The answers are read from the window block itself, whatever the status, so callers must
    // check the status before using them.
    if (bWINChange && win) {
        const uint8_t* w = win.bytes();
        answer = {ReadLE16(w + wblk::kTotalLines), ReadLE16(w + wblk::kPixels), ReadLE16(w + wblk::kStride),
                  ReadLE16(w + wblk::kDataBytes)};
    }
    clear();
    return status;
}

int16_t ScannerLink::SCN_STSCAN()
{
    Start_Scan_df f{};
    f.fh.mainfuncode = kFnStartScan;
    f.fh.subfuncode1 = 1;
    return Run(&f, sizeof f);
}

int16_t ScannerLink::SCN_ATSCAN()
{
    Abort_Scan_df f{};
    f.fh.mainfuncode = kFnAbortScan;
    f.fh.subfuncode1 = 1;
    f.fabort = AbortFlags(bADFLoad, bSetLampOff);
    return Run(&f, sizeof f);
}

int16_t ScannerLink::SCN_RDIMGD(DWORD bytes, WORD lines, DWORD realModeBuffer)
{
    // Request and answer share this frame: the line and byte counts asked for are replaced by
    // those the driver returns, which RunScan compares with its request.
    lastRead = {};
    lastRead.fh.mainfuncode = kFnReadImageData;
    lastRead.fh.subfuncode1 = 1;
    lastRead.buflineno = lines;
    lastRead.bufsize = bytes;
    lastRead.buflist = realModeBuffer;
    return Run(&lastRead, sizeof lastRead);
}

int ScannerLink::CheckADF(int code, bool query)
{
    if (query) {
        const bool own = !blockPtr_;
        if (own)
            AllocCommandBlock();
        bGetADF = true;
        SCN_GETPAR();
        if (own)
            FreeCommandBlock();
    }
    // Bit 1 of the status means not ready: status 2 gives 0, status 0 gives 1. Codes other than 1,
    // 3 and 10 always pass.
    if (code == 1 || code == 3)
        return (wADFStatus & 2) == 0 ? 1 : 0;
    if (code == 10)
        return wADFInhibit == 0 ? 1 : 0;
    return 1;
}

int ScannerLink::LoadADF(bool load)
{
    // Sends nothing: the choice reaches the scanner with the next SCN_SETPAR that has bADFChange
    // raised, and it also shapes the abort flags.
    bADFLoad = load;
    return 1;
}

} // namespace k3500t
