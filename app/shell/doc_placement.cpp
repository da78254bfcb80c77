// Where a document window goes and what its title says: the reduction at which a new image fits the MDI client,
// the zoom suffix of the title, and the full-screen view of an image.
#include "commands.h"
#include "document.h"
#include "frame.h"
#include "menu_state.h"
#include "program.h"

#include "qivmisc.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool Inside(const RECT& r, const RECT& area)
{
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// The title's zoom suffix " [a:b]" at its end, or null. A file name may hold " [" itself.
char* ZoomSuffix(char* text)
{
    char* open = nullptr;
    for (char* p = std::strstr(text, " ["); p; p = std::strstr(p + 1, " ["))
        open = p;
    if (!open)
        return nullptr;
    const char* q = open + 2;
    auto digits = [&q] {
        const char* start = q;
        while (std::isdigit(static_cast<unsigned char>(*q)))
            ++q;
        return q > start;
    };
    if (!digits() || *q++ != ':' || !digits() || std::strcmp(q, "]") != 0)
        return nullptr;
    return open;
}

} // namespace

void SetDocTitleZoom(HWND doc, int zoom)
{
    char text[300];
    GetWindowText(doc, text, 256);
    if (char* cut = ZoomSuffix(text))
        *cut = 0;
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    char title[320];
    if (zoom > 0)
        wsprintf(title, "%s [%d:%d]", text, zoom, 1);
    else
        wsprintf(title, "%s [%d:%d]", text, 1, -zoom);
    SetWindowText(doc, title);
}

int ComputeFitPlacement(HWND doc, RECT& rect)
{
    RECT start;
    GetWindowRect(doc, &start);
    MapWindowPoints(HWND{}, hwndClient, reinterpret_cast<POINT*>(&start), 2);
    OffsetRect(&start, std::max(0, -int(start.left)), std::max(0, -int(start.top)));
    RECT area;
    if (IsIconic(hwndFrame))
        area = rcClientIconic;
    else
        GetClientRect(hwndClient, &area);
    DOCVIEWINFO view{};
    GetDocView(doc, view);
    const int margin = (GetDocFlags(doc) & DOCF_RULERS) ? RULER_BAND : 0;
    const DWORD style = static_cast<DWORD>(GetWindowLong(doc, GWL_STYLE));
    const int cx = std::max<int>(1, view.cxImage), cy = std::max<int>(1, view.cyImage);
    // Past the point where the image is one pixel, no further reduction makes the window smaller.
    const int last = std::max({cx, cy, 1});
    for (int k = 1;; ++k) {
        RECT r{0, 0, (cx + k - 1) / k + margin, (cy + k - 1) / k + margin};
        AdjustWindowRect(&r, style, FALSE);
        // A tiny image still gets a window whose caption holds its buttons, hatched beyond the image.
        r.right = std::max(r.right, r.left + GetSystemMetrics(SM_CXMIN));
        r.bottom = std::max(r.bottom, r.top + GetSystemMetrics(SM_CYMIN));
        OffsetRect(&r, start.left - r.left, start.top - r.top);
        if (!Inside(r, area)) {
            if (r.right > area.right)
                OffsetRect(&r, area.right - r.right, 0);
            if (r.bottom > area.bottom)
                OffsetRect(&r, 0, area.bottom - r.bottom);
        }
        constexpr int kMostReduction = 16; // 1:16 is the smallest view
        if (Inside(r, area) || k >= last || k >= kMostReduction) {
            rect = r;
            return k == 1 ? 1 : -k;
        }
    }
}

void FullScreenView(MHANDLE image)
{
    ShowCursor(FALSE);
    const HDC dc = GetDC(HWND{});
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT screen{0, 0, sw, sh};
    FillRect(dc, &screen, HBRUSH(GetStockObject(WHITE_BRUSH)));
    DOCVIEWINFO view{};
    InitDocView(image, view);
    if (view.hPalette) {
        SelectPalette(dc, HPALETTE(view.hPalette), FALSE);
        RealizePalette(dc);
    }
    RECT r{0, 0, std::min<int>(view.cxImage, sw), std::min<int>(view.cyImage, sh)};
    OffsetRect(&r, (sw - r.right) / 2, (sh - r.bottom) / 2);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    const HGLOBAL piece = hwndActiveDoc ? HGLOBAL(GetWindowWord(hwndActiveDoc, DOCWW_FLOAT)) : HGLOBAL(0);
    const int height = r.bottom - r.top;
    constexpr int kBandLines = 20; // drawn a band at a time
    for (int done = 0; done < height && QIV_DSP_FHANDLETODISPLAY; done += kBandLines) {
        const int rows = std::min(kBandLines, height - done);
        QIV_DSP_FHANDLETODISPLAY(dc, image, 0, done, r.left, r.top + done, r.right - r.left, rows, 1, 0, nullptr,
                                 piece);
    }
    ReleaseDC(HWND{}, dc);
    QIV_MISC_WAITESCPRESS(1);
    if (view.hPalette)
        DeleteObject(HPALETTE(view.hPalette));
    ShowCursor(TRUE);
    InvalidateRect(HWND{}, nullptr, TRUE);
}
