// What the document windows call in the painting tools and the dialog library that is linked in on its own
// schedule: each is bound when the module that holds it is part of the program, and the document windows test
// for it. Without the tool router, the selection engine still hears of the document's life and paints its
// outline, and the other messages end where the router would end them, in the default procedure.
#pragma once

#include "qivdlg.h"
#include "qivsel.h"

#include <windows.h>

[[gnu::weak]] DWORD RouteToolMessage(HWND hwndDoc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
extern "C" [[gnu::weak]] int DLG_SELECTION_FILL(HWND hwndDoc, FILLPARAM* lpFill);

// The tool router when it is linked, else DefMDIChildProc for the document and DefWindowProc for its panes.
inline LRESULT RouteDocMessage(HWND doc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (RouteToolMessage)
        return static_cast<LRESULT>(RouteToolMessage(doc, hwnd, msg, wParam, lParam));
    if (msg == WM_DESTROY || msg == WM_MDIACTIVATE || msg == WM_VIEWPAINTED)
        QIV_SEL_QIVSELECTIONPROC(doc, hwnd, static_cast<WORD>(msg), wParam, lParam);
    return hwnd == doc ? DefMDIChildProc(hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}
