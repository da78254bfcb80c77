// Start and end of the dialog library, the binding of the display driver, and the library's message box.
#include "library.h"

#include "msgprefix.h"
#include "textformat.h"

#include "qivmisc.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

namespace dlg {

// Holds the library's instance handle and its one display driver binding, and supplies the helpers
// the dialogs build on: message box, gray background, window placement, text and number
// conversion, and DIB drawing. LibMain stores the instance that the string calls here depend on.
// BindDisplayDriver fills the shared driver record, DrawDib and CascadeWindow read it, and WEP
// releases it. While the record lacks the drawing entries, DrawDib goes through plain GDI instead.
HINSTANCE g_instance{};

namespace {

DisplayDriver g_driver{};

} // namespace

const DisplayDriver& Driver()
{
    return g_driver;
}

LPCSTR DriverFileFor(int bitsTimesPlanes)
{
    switch (bitsTimesPlanes) {
    case 1: return "qivdmono.dll";
    case 4: return "qivd16.dll";
    case 8: return "qivd256.dll";
    default: return "qivd16m.dll";
    }
}

BOOL BindDisplayDriver()
{
    // An information context is enough, since the device is only asked for its capabilities.
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    if (!ic)
        return FALSE;
    // Depth may be spread over planes: 1 bit on 4 planes gives 4 and selects qivd16.dll.
    const int bits = GetDeviceCaps(ic, BITSPIXEL) * GetDeviceCaps(ic, PLANES);
    // The screen measures are stored before the driver is loaded, so CascadeWindow has them even
    // when loading fails.
    g_driver.screen = RECT{0, 0, GetDeviceCaps(ic, HORZRES), GetDeviceCaps(ic, VERTRES)};
    g_driver.screenBits = bits;
    DeleteDC(ic);

    const HINSTANCE module = LoadLibrary(DriverFileFor(bits));
    // LoadLibrary reports failure as a small error code, not as null, so the handle is compared
    // with HINSTANCE_ERROR.
    if (module.value() < HINSTANCE_ERROR)
        return FALSE;
    const auto entry = [module](int ordinal) { return GetProcAddress(module, MAKEINTRESOURCE(ordinal)); };
    // The entries are gathered in a copy that already carries the new screen measures. An entry
    // that is not found stays null, and DrawDib tests the two it calls.
    DisplayDriver bound = g_driver;
    bound.module = module;
    bound.getDibPalette = reinterpret_cast<DSP_GETDIBPALETTE>(entry(DSP_ORD_GETDIBPALETTE));
    bound.dibToDisplay = reinterpret_cast<DSP_DIBTODISPLAY>(entry(DSP_ORD_DIBTODISPLAY));
    bound.getStatus = reinterpret_cast<DSP_GETDSPMSSTATUS>(entry(DSP_ORD_GETDSPMSSTATUS));
    bound.setStatus = reinterpret_cast<DSP_SETDSPMSSTATUS>(entry(DSP_ORD_SETDSPMSSTATUS));
    // The library holds one reference to the driver it draws with.
    if (g_driver.module)
        FreeLibrary(g_driver.module);
    // The new module was loaded before the old one was freed, so binding the same file again takes
    // its count from one to two and back without unloading it.
    g_driver = bound;
    return TRUE;
}

int DlgMsgBox(WORD id, ...)
{
    char stored[128] = {};
    LoadString(g_instance, id, stored, sizeof stored);
    char text[256] = {};
    std::va_list args;
    va_start(args, id);
    textformat::Format(text, sizeof text, msgprefix::Body(stored), args);
    va_end(args);
    // The box reads its style from the stored prefix and shows the formatted text after it.
    char shown[260] = {};
    for (int i = 0; i < 3 && stored[i]; ++i)
        shown[i] = stored[i];
    // The text goes in behind the three prefix characters. lstrcpyn counts the terminator, so 257
    // leaves room for 256 characters, more than text can hold.
    lstrcpyn(shown + 3, text, static_cast<int>(sizeof shown) - 3);
    char caption[64] = {};
    LoadString(g_instance, IDS_CAPTION, caption, sizeof caption);
    return msgprefix::Show(GetActiveWindow(), shown, caption, msgprefix::Modality::ApplUnlessNamed, true);
}

void ReportNoDialog(WORD nameId)
{
    char name[64] = {};
    LoadString(g_instance, nameId, name, sizeof name);
    DlgMsgBox(MSG_NODIALOG, static_cast<LPCSTR>(name));
}

namespace {
HBRUSH g_grayBrush{};
}

LRESULT GrayBackground(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    constexpr COLORREF kGray = 0x02C8C8C8;
    switch (message) {
    case WM_ERASEBKGND: {
        // The brush is created on first use and then shared by the windows that call this
        // function.
        if (!g_grayBrush)
            g_grayBrush = CreateSolidBrush(kGray);
        RECT client{};
        GetClientRect(window, &client);
        FillRect(HDC(static_cast<WORD>(wParam)), &client, g_grayBrush);
        // A nonzero answer tells Windows that the background is already erased.
        return 1;
    }
    case WM_CTLCOLOR: {
        // The high word of lParam carries the control type; types not listed below get 0 and so no
        // gray brush.
        const WORD type = HIWORD(lParam);
        if (type != CTLCOLOR_BTN && type != CTLCOLOR_DLG && type != CTLCOLOR_STATIC)
            return 0;
        if (!g_grayBrush)
            g_grayBrush = CreateSolidBrush(kGray);
        // Text is painted on the background colour of the DC, so without this call it would stand
        // on boxes of another colour than the brush.
        SetBkColor(HDC(static_cast<WORD>(wParam)), kGray);
        return static_cast<LRESULT>(g_grayBrush.value());
    }
    case WM_NCDESTROY:
        if (g_grayBrush)
            DeleteObject(g_grayBrush);
        // Clearing the handle lets a later message create a new brush instead of using the deleted
        // one.
        g_grayBrush = HBRUSH{};
        return 0;
    default: return 0;
    }
}

void CascadeWindow(HWND window, int n)
{
    constexpr int kSteps = 5, kColumns = 3, kStep = 24, kColumnStep = 32; // each place 24 pixels down and right
    n = std::max(n, 0);
    int column = 0;
    // Place 7 becomes column 1, step 2: 2 * 24 + 32 = 80 pixels right and 48 down. Place 5 is not
    // above kSteps and stays in the first column as step 5.
    if (n > kSteps) {
        column = (n / kSteps) % kColumns;
        n %= kSteps;
    }
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int screenWidth = g_driver.screen.right, screenHeight = g_driver.screen.bottom;
    SetWindowPos(window, HWND{}, (screenWidth - width) / 2 + kStep * n + kColumnStep * column,
                 (screenHeight - height) / 2 + kStep * n, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

long RoundToLong(double value, bool round)
{
    // With rounding 2.5 gives 3 and 2.4 gives 2; without it 2.9 gives 2.
    return static_cast<long>(round ? value + 0.5 : value);
}

std::string LoadText(WORD id, int maxLength)
{
    // The extra character is for the terminator that LoadString writes; the text is then cut to
    // the returned length, which is 0 for a missing string.
    std::string text(static_cast<std::size_t>(maxLength) + 1, '\0');
    const int length = LoadString(g_instance, id, text.data(), maxLength + 1);
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

std::string ItemText(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void AddStrings(HWND dialog, int id, WORD first, int count, bool listBox)
{
    const UINT add = listBox ? LB_ADDSTRING : CB_ADDSTRING;
    for (int i = 0; i < count; ++i) {
        const std::string text = LoadText(static_cast<WORD>(first + i));
        SendDlgItemMessage(dialog, id, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

long ReadInteger(const char* text)
{
    return text ? std::strtol(text, nullptr, 10) : 0;
}

bool ParseInteger(const char* text, long* value)
{
    if (!text || !*text || !QIV_MISC_CHECKINT(text))
        return false;
    const char* digits = *text == '-' ? text + 1 : text;
    if (!*digits)
        return false;
    // Long runs of digits are held at a bound well outside every field's range.
    long result = 0;
    // Once the value passes 100000000 further digits are dropped, so it never exceeds 1000000009
    // and fits a 32-bit long. "99999999999" is held at 999999999.
    for (const char* c = digits; *c; ++c)
        result = result > 100000000 ? result : result * 10 + (*c - '0');
    *value = *text == '-' ? -result : result;
    return true;
}

void DrawDib(HDC dc, BITMAPINFOHEADER* header, char* bits, int x, int y)
{
    if (!header || !bits)
        return;
    if (!g_driver.getDibPalette || !g_driver.dibToDisplay) {
        // Without a driver the picture is drawn by the system, unmapped.
        const int rows = header->biHeight < 0 ? -header->biHeight : header->biHeight;
        SetDIBitsToDevice(dc, x, y, header->biWidth, rows, 0, 0, 0, rows, bits,
                          reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
        return;
    }
    const HPALETTE palette = g_driver.getDibPalette(header, DSP_PAL_DEFAULT);
    const HPALETTE previous = palette ? SelectPalette(dc, palette, TRUE) : HPALETTE{};
    if (palette)
        RealizePalette(dc);
    // A negative height marks a top-down DIB; the driver is given the plain number of rows.
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    g_driver.dibToDisplay(dc, header, bits, 0, 0, x, y, header->biWidth, height, 1, DSP_PAL_DEFAULT, nullptr);
    if (palette) {
        // The old palette goes back first, because a palette must not be deleted while it is
        // selected into a DC.
        SelectPalette(dc, previous, TRUE);
        DeleteObject(palette);
    }
}

} // namespace dlg

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    dlg::g_instance = instance;
    return TRUE;
}

extern "C" int WEP(int)
{
    if (dlg::g_driver.module)
        FreeLibrary(dlg::g_driver.module);
    // Resetting the record leaves no entry pointing into the driver that was just released.
    dlg::g_driver = dlg::DisplayDriver{};
    return 1;
}
