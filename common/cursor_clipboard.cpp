// The nesting hourglass cursor and the clipboard test.
#include "qivmisc.h"

namespace {

int g_waitDepth = 0;
HCURSOR g_before{};

} // namespace

extern "C" HCURSOR QIV_MISC_CURSORWAIT()
{
    const HCURSOR replaced = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    if (g_waitDepth++ == 0)
        g_before = replaced;
    return replaced;
}

extern "C" void QIV_MISC_CURSORENDWAIT()
{
    // An end without a matching start changes nothing.
    if (g_waitDepth == 0)
        return;
    if (--g_waitDepth == 0)
        SetCursor(g_before);
}

extern "C" BOOL QIV_MISC_ISCLIPBOARDVALID(HWND hwnd, WORD format)
{
    if (!OpenClipboard(hwnd))
        return FALSE;
    const BOOL offered = IsClipboardFormatAvailable(format) ? TRUE : FALSE;
    CloseClipboard();
    return offered;
}
