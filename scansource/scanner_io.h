// The transport to the scanner's device driver and the command routines built on it: each command opens the device,
// hands it the real-mode address of its frame in DOS memory, copies the answer back and closes the device again.
#pragma once

#include "device_frames.h"

#include <windows.h>

namespace k3500t {

// The window's answers: what the scanner will deliver.
struct WindowAnswer {
    uint16_t totalLines = 0; // all planes
    uint16_t pixels = 0;
    uint16_t stride = 0;
    uint16_t dataBytes = 0;
};

// Failure answers of the command routines.
inline constexpr int16_t kNoDevice = int16_t(0x8000);

class ScannerLink {
public:
    ScannerLink() = default;
    ~ScannerLink();
    ScannerLink(const ScannerLink&) = delete;
    ScannerLink& operator=(const ScannerLink&) = delete;

    // 1 opened (also when already open), -1 failed.
    int SCNOPEN();
    // Sends the frame at a real-mode address; false when the device refused the IOCTL.
    bool SCNCALL(DWORD realModeAddress);
    void SCNCLOSE();

    // The command block, one DOS block as large as the largest frame, kept for a scan or a query.
    bool AllocCommandBlock();
    void FreeCommandBlock();
    bool hasCommandBlock() const { return blockPtr_ != nullptr; }

    // What the next set-parameter command sends.
    bool bWINChange = false, bHTChange = false, bGMChange = false, bADFChange = false, bLCDChange = false,
         bLampChange = false;
    bool bGetADF = false;
    bool bADFLoad = false;    // scan from the feeder
    bool bSetLampOff = false; // the lamp is to go off
    uint16_t wADFInhibit = 1, wADFStatus = 2;

    // The inputs of the set-parameter blocks.
    tagScanAttr scan, prescan;
    WindowContext window;
    int htSize = 8;
    int16_t htMatrix[64] = {};
    uint8_t gmMask = 15;
    uint8_t gmTable[256] = {};
    uint16_t lcdLanguage = 0;
    char lcdText[16] = {};
    HWND owner{}; // owner of the allocation failure message

    // The answers of the last set-parameter command that sent a window.
    WindowAnswer answer;
    // The last read command's frame: lines delivered and bytes (0: a feeder page ended).
    Read_Image_Data_df lastRead{};

    int16_t SCN_RSTSCR(bool selftest);
    int16_t SCN_GETPAR();
    int16_t SCN_SETPAR();
    int16_t SCN_STSCAN();
    int16_t SCN_ATSCAN();
    int16_t SCN_RDIMGD(DWORD bytes, WORD lines, DWORD realModeBuffer);

    // Feeder checks: codes 1 and 3 ask for paper, 10 for an allowed feeder; with `query` the status is read first.
    int CheckADF(int code, bool query);
    int LoadADF(bool load);

private:
    int16_t Run(void* frame, size_t size);

    HFILE handle_ = HFILE_ERROR;
    bool open_ = false;
    DWORD ioctlCmd_ = 0;
    DWORD block_ = 0; // GlobalDosAlloc result
    uint8_t* blockPtr_ = nullptr;
};

// The command block for the time of one exchange: allocated when missing, and freed again at the end only when
// this allocated it, so a block kept for a scan outlives it.
class CommandBlockHold {
public:
    explicit CommandBlockHold(ScannerLink& link)
        : link_(link), had_(link.hasCommandBlock()), held_(link.AllocCommandBlock())
    {
    }
    ~CommandBlockHold()
    {
        if (held_ && !had_)
            link_.FreeCommandBlock();
    }
    CommandBlockHold(const CommandBlockHold&) = delete;
    CommandBlockHold& operator=(const CommandBlockHold&) = delete;
    explicit operator bool() const { return held_; }

private:
    ScannerLink& link_;
    bool had_, held_;
};

// A DOS block with its protected-mode and real-mode addresses; false when it cannot be allocated.
bool AllocDosSpace(DWORD size, void** protectedMode, DWORD* realMode, WORD* selector);
// Free bytes of a drive (1 = A:), all bits set for an invalid drive.
DWORD GET_DISK_FREE_SPACE(BYTE drive);

} // namespace k3500t
