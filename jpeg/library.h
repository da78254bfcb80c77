// The library's one state and its small services: start-up, the private message box, the free-memory probe,
// centring of its dialogs and the status texts of the request that runs.
#pragma once

#include "frame.h"
#include "services.h"
#include "tables.h"

#include <windows.h>

#include <qivjpeg.h>

#include <array>
#include <string>

namespace jpeg {

static_assert(kSequential == JPEGMETHOD_SEQUENTIAL && kProgressive == JPEGMETHOD_PROGRESSIVE &&
              kLossless == JPEGMETHOD_LOSSLESS);

// The option dialogs' choices, kept for the life of the library and shared by every caller.
struct tagJpegDlgState {
    int nLevel = 50;    // 1..100
    int nHSampling = 1; // luminance factors minus 1, 0..3
    int nVSampling = 1;
    bool bUserTables = false;           // the user's own quantisation tables
    std::array<BYTE, 64> abLumaTable{}; // natural order
    std::array<BYTE, 64> abChromaTable{};
    BandTable abBandTable = kDefaultBands;
    int nSaveType = 0;  // 0 ".jpg", 1 ".jif"
    int nOpenType = 0;  // 0 "*.jpg", 1 "*.jif", 2 both
    int nGroupType = 0; // index of the group dialog's filter
    std::string szName; // the file named in and read from a dialog
    std::string szInitialDir;
};

struct Library {
    HINSTANCE instance{};
    std::string directory; // the module's folder, with its last backslash
    HWND status{};         // status window of the request that runs, or none
    Frame frame;           // the frame being written or read
    tagJpegDlgState dialog;
    DWORD bytesWritten = 0;              // bytes of the file last written (the result dialogs)
    DWORD bytesWaiting = 0;              // bytes still in the file buffer (the band dialog)
    int method = 1;                      // method chosen in an option dialog
    int imageDepth = 24;                 // stored depth of the image being encoded (the option dialogs)
    BandTable lastBands = kDefaultBands; // the band table last used to encode
};

Library& Lib();

struct Frame;

// The entries, exported in C form by entries.cpp and group.cpp.
WORD Encode(JPEGENCPARAM* p);
WORD Decode(JPEGDECPARAM* p);
WORD Info(JPEGINFOPARAM* p);
WORD IsFileSupported(LPCSTR path);
BYTE CheckEncParamForGroup(const JPEGENCPARAM& p);
void FillJpegFileInfo(const Frame& f, JPEGFILEINFO& info);

// A string of the library's table ("" when missing).
std::string LoadText(WORD id);
// Shows message `id` of the table with `arg` (and `arg2`) for its "%s", under the library's caption; the
// MessageBox result.
int JpegMessage(WORD id, const char* arg = nullptr, const char* arg2 = nullptr);
// True when a moveable block of `bytes` (one of the kRoom sizes) can be had (after one compaction); otherwise
// shows "Out of memory space" when asked and gives false.
bool CheckFreeMemory(DWORD bytes, bool show);
// Centres a window on the screen, keeping its size.
void CenterOnScreen(HWND hwnd);
// The method's compressing text, or an empty text, in the request's status window.
void ShowStatusText(WORD id);
void ShowCodingText(int method);
void ClearStatusText();
// Ends the status bar's progress display and empties its text: done before a message that ends the coding, so
// that the box does not stand over a text that still offers Escape.
void EndCodingDisplay();

} // namespace jpeg
