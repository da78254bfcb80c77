// What a module's generated code tells the kernel about it, and how the platform is started. A module
// announces its descriptor when it is loaded (by the dynamic loader, for a program's imports, or by
// LoadLibrary) and withdraws it when it is unloaded; the kernel gives it an instance handle, calls its entry
// and its exit routine, and answers GetProcAddress and FindResource from the descriptor alone.
#pragma once

#include <win/resource.h>
#include <win/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace win {

enum class ModuleKind : WORD { Library, Program };

// One line of the ordinals table. A null `name` ends the table.
struct ModuleExport {
    WORD ordinal;
    const char* name;
    FARPROC proc;
};

// A picture embedded from a file (BITMAP, ICON and CURSOR are types 2, 3 and 1; other types are named).
// The bytes are the whole file: a .bmp with its file header, an .ico or .cur with its directory.
struct ModulePicture {
    ResourceKey type;
    ResourceKey name;
    const BYTE* bytes;
    std::size_t size;
};

using LibMainProc = BOOL (*)(HINSTANCE instance, WORD heapSize, LPSTR commandLine);
using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
using WepProc = int (*)(int exitType);

struct ModuleDescriptor {
    const char* name;     // module name, as GetModuleHandle takes it: "QIVMMS"
    const char* fileName; // file name: "QIVMMS.DLL"
    ModuleKind kind;
    const ModuleExport* exports;
    std::size_t exportCount;
    LibMainProc libMain; // libraries: may be null
    WinMainProc winMain; // programs
    WepProc wep;         // libraries: may be null
    const BYTE* version; // the version resource in the 16-bit layout (type 16, id 1)
    std::size_t versionSize;
    const ResourceList* const* resourcesBegin; // the module's PICTORIX_RESOURCES lists
    const ResourceList* const* resourcesEnd;
    const ModulePicture* pictures;
    std::size_t pictureCount;
    const char* const* imports; // names of the modules it links against, ending with null
};

// The data of a found resource, for the parts of the platform that build menus, dialogs and pictures.
// Null when `resource` is not a live resource handle.
const ResourceEntry* ResourceRecord(HRSRC resource);
// The embedded picture behind a found BITMAP, ICON, CURSOR or custom-typed picture resource, or null.
const ModulePicture* PictureRecord(HRSRC resource);

// Starting the platform (the launcher and the tests' main).
enum class HostKind { Headless, Display };

struct PlatformOptions {
    HostKind host = HostKind::Headless;
    // A folder on C: (such as "PICTORIX") that is to hold links to every module built, so that programs
    // run from there and keep their settings beside them; null for none.
    const char* programFolder = nullptr;
};

// The screen PICTORIX_SCREEN asks for, read by StartPlatform.
struct ScreenSetting {
    int width = 0, height = 0, depth = 0; // all 0 when PICTORIX_SCREEN is not set
};
ScreenSetting RequestedScreen();

// Reads the settings (PICTORIX_HOME, PICTORIX_SCREEN, PICTORIX_MEMORY), prepares drive C: and the system
// modules, starts the host and the entries of the modules already loaded. On failure it writes one line
// on stderr and returns false.
bool StartPlatform(const PlatformOptions& options);
// Starts the host of that kind (StartPlatform does it for its options); starting the display host after
// the headless one switches to it. False with a line on stderr.
bool StartHost(HostKind host);
// Calls the exit routines of the loaded libraries and stops the host.
void StopPlatform();

// One desktop per PICTORIX_HOME. Ours: this process is the desktop and, from now on, `onRequest` runs on
// the desktop's task with the absolute host path (or nothing) that each later start hands over.
// HandedOver: a running desktop took `hostFile`. Failed: a line went to stderr.
enum class DesktopClaim { Ours, HandedOver, Failed };
DesktopClaim ClaimDesktop(const std::string& hostFile, std::function<void(const std::string& hostFile)> onRequest);
// Runs the desktop's tasks until every program has ended.
void RunDesktop();

} // namespace win

extern "C" void PictorixAnnounceModule(const win::ModuleDescriptor* module);
extern "C" void PictorixWithdrawModule(const win::ModuleDescriptor* module);
