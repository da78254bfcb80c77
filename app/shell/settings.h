// The settings file PICTORIX.INI beside the program (the dialog library's settings record, then five recent
// file names) and the recent-file items at the end of the File popup.
#pragma once

#include <windows.h>

#include <cstddef>

inline constexpr char SETTINGS_FILE[] = "PICTORIX.INI";
inline constexpr std::size_t kSettingsRecordSize = 178;
inline constexpr int kRecentSlots = 5;
inline constexpr std::size_t kRecentNameSize = 128;
inline constexpr std::size_t kSettingsFileSize = kSettingsRecordSize + kRecentSlots * kRecentNameSize; // 818

extern char szRecent[kRecentSlots][kRecentNameSize];
extern int nRecent;

// Reads the file (defaults when it is missing or damaged), sets the program's options from it and adds the
// recent items to the menu. Returns the airbrush pattern bitmap.
HBITMAP ReadSettings(HWND frame);
// Writes the file; message 15 when it cannot be written.
void WriteSettings(HWND frame);
// Lower-cases name in place, then puts it at the top of the recent list (remove 0) or takes it out (remove 1),
// and rebuilds the menu items.
void UpdateRecentFiles(LPSTR name, BOOL remove);
