// The View commands of the frame.
#include "view_commands.h"

#include "commands.h"
#include "document.h"
#include "frame.h"
#include "neighbours.h"
#include "program.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The zoom codes of the Zoom popup's items (IDM_ZOOM_BASE + code): n:1 is n, 1:n is -n.
constexpr int kZoomCodes[] = {16, -16, 1, 2, 3, 4, 5, 6, 7, 8, -8, -7, -6, -5, -4, -3, -2};

// Panes are found by their place among the document's children: the first child is pane 1, its
// next sibling pane 2. Changing the order of those windows would therefore swap the panes for the
// callers below.
HWND Pane(HWND doc, int which)
{
    HWND pane = GetWindow(doc, GW_CHILD);
    if (which == 2 && pane)
        pane = GetWindow(pane, GW_HWNDNEXT);
    return pane;
}

// The record is zeroed before the message goes out, so a document that does not fill it in reads
// as an image of width 0 and gives false.
bool ReadView(HWND doc, DOCVIEWINFO& view)
{
    view = {};
    SendMessage(doc, DCM_GETVIEW, 0, reinterpret_cast<LPARAM>(&view));
    return view.cxImage != 0;
}

void Relayout(HWND doc)
{
    RECT client;
    GetClientRect(doc, &client);
    SendMessage(doc, DCM_RELAYOUT, 0, MAKELONG(client.right, client.bottom));
}

// XOR flips the one bit and keeps the others; the check mark follows the new value, not the old
// one.
void ToggleFlag(WORD flag, WORD item)
{
    if (!hwndActiveDoc)
        return;
    const WORD flags = GetWindowWord(hwndActiveDoc, DOCWW_FLAGS) ^ flag;
    SetWindowWord(hwndActiveDoc, DOCWW_FLAGS, flags);
    CheckMenuItem(hMenuFrame, item, MF_BYCOMMAND | ((flags & flag) ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

// 9 to 15 become 16 and -9 to -15 become -16, while -8 to 8 pass unchanged, 0 and -1 included.
int ClampZoom(int z)
{
    if (z < -8)
        return -16;
    if (z > 8)
        return 16;
    return z;
}

bool IsZoomCommand(WORD id)
{
    const int z = static_cast<int>(id) - IDM_ZOOM_BASE;
    return std::find(std::begin(kZoomCodes), std::end(kZoomCodes), z) != std::end(kZoomCodes);
}

// The menu is updated before the document is looked at, so the check mark is right even with no
// document or when the zoom already matches. The code must not be 0, because it is used as a
// divisor below.
void SetZoomCommand(WORD id)
{
    const int z = static_cast<int>(id) - IDM_ZOOM_BASE;
    for (const int code : kZoomCodes)
        CheckMenuItem(hMenuFrame, IDM_ZOOM_BASE + code, MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(hMenuFrame, id, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(hMenuFrame, IDM_GRID, MF_BYCOMMAND | (z >= 3 ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenuFrame, IDM_DOUBLEVIEW, MF_BYCOMMAND | (z == 1 ? MF_GRAYED : MF_ENABLED));
    const HWND doc = hwndActiveDoc;
    DOCVIEWINFO view{};
    if (!doc || !ReadView(doc, view) || view.nZoom == z)
        return;
    const int old = view.nZoom;
    SetDocTitleZoom(doc, z);
    view.nZoom = static_cast<std::int16_t>(z);
    const int step = std::abs(z);
    // Scroll positions are rounded down to a multiple of the zoom step: at 1:8 a position of 37
    // becomes 37 / 8 * 8 = 32.
    const int x = view.xScroll / step * step;
    const int y = view.yScroll / step * step;
    const bool moved = x != view.xScroll || y != view.yScroll;
    view.xScroll = static_cast<std::int16_t>(x);
    view.yScroll = static_cast<std::int16_t>(y);
    // The new zoom has to be in the document before the relayout is requested, since the layout is
    // computed from the stored view.
    SendMessage(doc, DCM_SETVIEW, 0, reinterpret_cast<LPARAM>(&view));
    Relayout(doc);
    // Pane 1 carries reduced views and pane 2 the enlarged ones, so a pane is repainted when
    // either the old or the new zoom concerns it.
    if (z < 0 || old < 0)
        InvalidateRect(Pane(doc, 1), nullptr, FALSE);
    if (z >= 1 || old >= 1 || moved)
        InvalidateRect(Pane(doc, 2), nullptr, FALSE);
}

// Steps jump the gaps in the scale: 8 + 1 = 9 becomes 16, 16 - 1 = 15 becomes 8, 1 - 1 = 0 becomes
// -2, and -2 + 1 = -1 becomes 1.
int NextZoom(int zoom, int step)
{
    int z = std::clamp(zoom, -16, 16);
    if (z == 0 || z == -1)
        z = 1;
    const int n = z + step;
    switch (n) {
    case -1: return 1;
    case 0: return -2;
    case 9: return 16;
    case 15: return 8;
    case -9: return -16;
    case -15: return -8;
    default: return n;
    }
}

void ZoomStep(int step)
{
    DOCVIEWINFO view{};
    if (!hwndActiveDoc || !ReadView(hwndActiveDoc, view))
        return;
    SendMessage(hwndFrame, WM_COMMAND, static_cast<WPARAM>(IDM_ZOOM_BASE + NextZoom(view.nZoom, step)), 0);
}

void FitInWindow()
{
    const HWND doc = hwndActiveDoc;
    if (!doc)
        return;
    // A maximized document is restored first, so that the placement is computed and applied to a
    // normal window.
    if (IsZoomed(doc))
        SendMessage(hwndClient, WM_MDIRESTORE, doc.value(), 0);
    RECT rect{};
    const int z = ClampZoom(ComputeFitPlacement(doc, rect));
    MoveWindow(doc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    SendMessage(hwndFrame, WM_COMMAND, static_cast<WPARAM>(IDM_ZOOM_BASE + z), 0);
}

void ToggleDoubleView()
{
    ToggleFlag(DOCF_DOUBLEVIEW, IDM_DOUBLEVIEW);
    if (hwndActiveDoc)
        Relayout(hwndActiveDoc);
}

void ToggleGrid()
{
    ToggleFlag(DOCF_GRID, IDM_GRID);
    if (hwndActiveDoc)
        InvalidateRect(Pane(hwndActiveDoc, 2), nullptr, TRUE);
}

void SetRulerCommand(WORD id)
{
    for (WORD item = IDM_RULER_INCH; item <= IDM_RULER_NONE; ++item)
        CheckMenuItem(hMenuFrame, item, MF_BYCOMMAND | (item == id ? MF_CHECKED : MF_UNCHECKED));
    if (!hwndActiveDoc)
        return;
    // The table follows the order of the ruler ids, with 0 for no ruler. The id must lie between
    // IDM_RULER_INCH and IDM_RULER_NONE, or the index leaves the table.
    static constexpr WORD kUnits[] = {DOCF_RULER_INCH, DOCF_RULER_CM, DOCF_RULER_PIXEL, 0};
    SetRulerUnit(hwndActiveDoc, kUnits[id - IDM_RULER_INCH]);
}

void ViewPicture()
{
    const HWND doc = hwndActiveDoc;
    if (!doc)
        return;
    SetCapture(doc);
    SuspendHotKey(0);
    FullScreenView(DocumentImage(doc));
    SuspendHotKey(1);
    ReleaseCapture();
}
