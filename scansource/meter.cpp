// The progress meter of a scan: a small system-modal dialog with the percentage meter and a Cancel button, which
// is the user's one way to stop the running scan (the scan sees the disabled button after its next block).
#include "source.h"

#include "k3500t_ids.h"

#include <cstring>

namespace k3500t {

namespace {

// Made by the first meter and shared by later ones until FreeMeterPen deletes it.
HPEN g_shadowPen{};
// A stock brush, so nobody has to delete it.
HBRUSH g_faceBrush{};

void PaintFrame(HWND dlg)
{
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(dlg, &ps);
    RECT rc;
    GetClientRect(dlg, &rc);
    InflateRect(&rc, -5, -5);
    // One pen position runs through all the lines: white up the left side and along the top, then
    // the shadow pen down the right side and back along the bottom.
    const HGDIOBJ old = SelectObject(hdc, GetStockObject(WHITE_PEN));
    MoveTo(hdc, rc.left, rc.bottom);
    LineTo(hdc, rc.left, rc.top);
    LineTo(hdc, rc.right, rc.top);
    SelectObject(hdc, g_shadowPen);
    LineTo(hdc, rc.right, rc.bottom);
    LineTo(hdc, rc.left, rc.bottom);
    // The shadow pen must be out of the device context before FreeMeterPen can delete it.
    SelectObject(hdc, old);
    EndPaint(dlg, &ps);
}

} // namespace

HWND CreateMeterDlg(WORD stringId, WORD range)
{
    const HWND meter = CreateDialog(g_ds.hDSInst, MAKEINTRESOURCE(IDD_METER), g_ds.hImageDlg, METERPROC);
    if (!meter)
        return {};
    // Showing comes before the range is sent: WM_SHOWWINDOW makes METERPROC send a range of 0,
    // which would undo an earlier one.
    ShowWindow(meter, SW_SHOW);
    UpdateWindow(meter);
    char text[256] = {};
    LoadString(g_ds.hDSInst, stringId, text, sizeof text);
    SetDlgItemText(meter, IDC_METERTEXT, text);
    SendDlgItemMessage(meter, IDC_METER, WM_USER, range, 0);
    return meter;
}

void FreeMeterDlg(HWND meter)
{
    if (!meter)
        return;
    // Hiding sends WM_SHOWWINDOW as well, which enables Cancel again, so MeterCancelled has to be
    // asked before this call.
    ShowWindow(meter, SW_HIDE);
    DestroyWindow(meter);
}

void SetMeter(HWND meter, WORD position)
{
    if (meter)
        SendDlgItemMessage(meter, IDC_METER, WM_USER + 2, position, 0);
}

bool MeterCancelled(HWND meter)
{
    return meter && !IsWindowEnabled(GetDlgItem(meter, IDCANCEL));
}

void FreeMeterPen()
{
    // The handle is kept when the deletion fails, so that a later call can try again.
    if (g_shadowPen && DeleteObject(g_shadowPen))
        g_shadowPen = {};
}

} // namespace k3500t

using namespace k3500t;

extern "C" BOOL METERPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        if (!g_shadowPen)
            g_shadowPen = CreatePen(PS_SOLID, 1, RGB(120, 120, 120));
        g_faceBrush = HBRUSH(GetStockObject(LTGRAY_BRUSH).value());
        char caption[64] = {};
        LoadString(g_ds.hDSInst, IDS_METERCAPTION, caption, sizeof caption);
        SetWindowText(dlg, caption);
        PlaceDialog(dlg);
        return TRUE;
    }
    case WM_SHOWWINDOW:
        EnableWindow(GetDlgItem(dlg, IDCANCEL), TRUE);
        SendDlgItemMessage(dlg, IDC_METER, WM_USER + 2, 0, 0);
        SendDlgItemMessage(dlg, IDC_METER, WM_USER, 0, 0);
        return FALSE;
    case WM_COMMAND:
        // Enter and Escape arrive as IDOK and IDCANCEL, and both count as a cancel. The window
        // itself stays until FreeMeterDlg.
        if (wParam == IDOK || wParam == IDCANCEL) {
            EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLOR:
        if (HIWORD(lParam) == CTLCOLOR_BTN || HIWORD(lParam) == CTLCOLOR_DLG || HIWORD(lParam) == CTLCOLOR_STATIC) {
            SetBkColor(HDC(WORD(wParam)), PALETTERGB(200, 200, 200));
            // For this message the dialog procedure returns the brush handle itself, not a truth
            // value.
            return BOOL(g_faceBrush.value());
        }
        return FALSE;
    case WM_PAINT: PaintFrame(dlg); return TRUE;
    case WM_DESTROY:
        // While bShowUI is set the pen outlives this meter and serves the next one.
        if (!g_ds.bShowUI)
            FreeMeterPen();
        return FALSE;
    default: return FALSE;
    }
}
