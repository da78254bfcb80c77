// The PDF printer driver: its settings, what they make of the printer, and where its jobs go.
#pragma once

#include <windows.h>

#include <string>

namespace pdfdrv {

inline constexpr char kDriverName[] = "PDFPRINT";
inline constexpr char kSettingsFile[] = "PDFPRINT.INI";

// The driver's part of a DEVMODE, behind the common fields.
#pragma pack(push, 1)
struct DriverExtra {
    WORD bitsPixel; // 1, 3, 4, 8 or 24
};
#pragma pack(pop)
static_assert(sizeof(DriverExtra) == 2);

struct Settings {
    int paper = DMPAPER_A4; // DMPAPER_A4 or DMPAPER_LETTER
    int orientation = DMORIENT_PORTRAIT;
    int dpiX = 300;
    int dpiY = 300;
    int bitsPixel = 24;
};

bool IsValidBits(int bits);
bool IsValidResolution(int dpi);

// The settings kept for a device (its section of the driver's profile), defaults where none are stored.
Settings StoredSettings(const std::string& device);
void StoreSettings(const std::string& device, const Settings& settings);
// Settings from a DEVMODE (fields it does not carry come from `base`), and a DEVMODE made from settings.
Settings FromDevMode(const DEVMODE& mode, Settings base);
void ToDevMode(const Settings& settings, const std::string& device, DEVMODE& out);

// The folder that jobs are written to, as a DOS path ending in "\": PICTORIX_PRINT_DIR, else the user's
// documents folder, else the home folder.
std::string OutputFolder();

// The set-up dialog; true when the user confirmed, with the choice in `settings`.
bool RunSetupDialog(HWND owner, const std::string& device, Settings& settings);

extern HINSTANCE g_instance;

// Dialog and control ids of the set-up dialog.
inline constexpr WORD IDD_SETUP = 100;
inline constexpr WORD IDC_PAPER = 101;
inline constexpr WORD IDC_PORTRAIT = 102;
inline constexpr WORD IDC_LANDSCAPE = 103;
inline constexpr WORD IDC_RESOLUTION = 104;
inline constexpr WORD IDC_COLOURS = 105;
inline constexpr WORD IDC_FOLDER = 106;
inline constexpr WORD IDC_DEVICE = 107;

} // namespace pdfdrv

extern "C" {
int ExtDeviceMode(HWND owner, HMODULE driver, DEVMODE* out, LPCSTR device, LPCSTR port, DEVMODE* in, LPCSTR profile,
                  WORD mode);
void DeviceMode(HWND owner, HMODULE driver, LPCSTR device, LPCSTR port);
}
