// Hooks for tests: faults injected on purpose, counts of what is still held, and message boxes answered
// without a user. Each hook holds until it is reset; ResetTestHooks() restores normal working.
#pragma once

#include <win/types.h>

#include <functional>
#include <string>
#include <vector>

namespace win::testing {

// The Nth allocation from now (1 = the next one) of global memory fails; 0 turns it off.
void FailAllocation(unsigned n);
// The Nth file write from now (_lwrite, _hwrite, _lcreat's first write, profile and replacement writes)
// fails as a full disk would; 0 turns it off.
void FailWrite(unsigned n);
// Drive (1 = A:) reports this many free bytes from now on; ~0 goes back to the real figure.
void SetFreeDiskSpace(BYTE drive, unsigned long long bytes);
// Drive (1 = A:) reports this type to GetDriveType from now on (DRIVE_REMOTE: a network drive); 0 goes back
// to the drive's own type.
void SetDriveType(BYTE drive, UINT type);
// Sets the size of the global heap, as PICTORIX_MEMORY would (blocks already held count against it);
// 0 goes back to the setting. ResetTestHooks does so too.
void SetMemoryBudget(unsigned long long bytes);
// Sets the size of the global heap to what is held now and `bytes` more.
void LeaveMemoryRoom(unsigned long long bytes);
void ResetTestHooks();

// Puts a host folder in the CD-ROM drive D: as its disc, as PICTORIX_CDROM does at start; an empty name takes
// it out (D: is then the folder D of the home). False, with nothing changed, when the folder does not exist.
bool InsertCdRom(const std::string& hostFolder);

// Adds a host folder searched for modules loaded by bare name (after the Windows folders). Added before
// StartPlatform, its outside stand-ins are also placed on C: as the build's are.
void AddModuleFolder(const std::string& hostFolder);

// Whether modules loaded by bare name (and the modules they import) are also looked for in the build's
// folder. Without it only what lies on the drives is found, as on a system that has just what was
// installed and placed there. ResetTestHooks searches the build's folder again.
void SearchBuildFolder(bool searched);

// Whether `window` is a dialog that a DialogBox call runs now and waits in (message boxes and the common
// dialogs are such dialogs). Its owner may be enabled: a dialog of no owner disables nothing.
bool IsModalDialog(HWND window);

// What is still held: global blocks, open files, loaded libraries beyond the start-up ones.
struct KernelCounts {
    unsigned globalBlocks = 0;
    unsigned openFiles = 0;
    unsigned libraries = 0;
};
KernelCounts CountKernelObjects();

// Windows and drawing objects are counted by USER and GDI; they register their counters here so that one
// call reports everything.
struct ObjectCounts {
    KernelCounts kernel;
    unsigned windows = 0;
    unsigned gdiObjects = 0;
    unsigned deviceContexts = 0;
};
void RegisterWindowCounter(std::function<unsigned()> count);
void RegisterGdiCounter(std::function<unsigned()> objects, std::function<unsigned()> deviceContexts);
ObjectCounts CountObjects();

// Message boxes: a test installs an answerer that sees the text, caption and style of each box and returns
// the button id (IDOK, IDYES, ...). USER calls AnswerMessageBox before it would show a box; with no
// answerer installed it records the box and answers the default button.
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT style = 0;
    int answer = 0;
};
using MessageBoxAnswerer = std::function<int(const MessageBoxRecord&)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
// Returns true and sets `answer` when an answerer or the recording default decides; false when a real box
// must be shown (a display host without tests).
bool AnswerMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style, int* answer);
// The boxes shown since the last call (and forgets them).
std::vector<MessageBoxRecord> TakeMessageBoxes();

} // namespace win::testing
