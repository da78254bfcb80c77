// The steps of the editor's start-up, one function each, in the order in which WinMain runs them.
#pragma once

#include <windows.h>

#include <cstddef>

// A second start: brings the running frame (titled "Pictorix") to the top and hands it the file of the command
// line, if any.
void HandToRunningInstance(LPCSTR commandLine);
// A frame of class qivframe with any title: brought to the top and returned; 0 when there is none.
HWND FindRunningFrame();

// The name that the command line gives: a quoted name, the whole line when it names an existing file (a name
// with blanks), or else its first word. Empty when there is none or it is too long for `size`.
void CommandLineFile(LPCSTR commandLine, char* file, std::size_t size);

// version: major in the high word, minor in the low word. True for major above 1, or major 1 with a minor
// above minorAbove (55 for "at least 1.56", 10 for "at least 1.11").
bool VersionAtLeast(DWORD version, WORD minorAbove);
// Every library that the editor needs is loaded and recent enough.
bool CheckLibraryVersions();

// The display driver of a screen depth, and the band constant of its screen class.
const char* DriverForDepth(int depth);
DWORD PixelsPer64K(int depth);
enum class BindResult { Bound, NotLoaded, TooOld };
BindResult BindDisplayDriver();

// Registers the program's window classes; false when one fails.
bool RegisterWindowClasses();
void UnregisterWindowClasses();
// Makes and shows the frame with its children and accelerators, then reads the settings; false when the frame,
// the MDI client or the accelerators cannot be made.
bool CreateFrame();
// The default printer and the ruler fonts.
void StartServices();
// Sends the command line's file to the frame, or shows the start-up picture when there is none.
void OpenFileOrSplash(LPCSTR file);
// Drag and drop through the shell library, when it is there with its three entries.
void BindDragAndDrop();
void RunMessageLoop();
// Frees the shell library and the display driver.
void ReleaseLibraries();
// The start-up and About picture in the program's folder, so that it is found from any current directory.
inline constexpr char STARTUP_PICTURE[] = "PICTORIX.TIF";
LPCSTR StartupPicture();
// The help file in the program's folder.
inline constexpr char HELP_FILE[] = "PICTORIX.HLP";
