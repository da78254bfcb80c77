// Capturing an area of the screen into an image: the rectangle by mode, the screen's pixels with the cursor drawn
// in, a packed DIB through the system palette (or 24 bits on a deeper screen), and the DIB's rows into the image.
#include "capture.h"
#include "qivcap.h"
#include "qivmms_guards.h"

#include <algorithm>
#include <cstring>

namespace cap {

namespace {

HCURSOR CursorOf(WORD code)
{
    switch (code) {
    case CAPCUR_CURRENT: return GetCursor();
    case CAPCUR_ARROW: return LoadCursor({}, IDC_ARROW);
    case CAPCUR_UPARROW: return LoadCursor({}, IDC_UPARROW);
    case CAPCUR_CROSS: return LoadCursor({}, IDC_CROSS);
    case CAPCUR_WAIT: return LoadCursor({}, IDC_WAIT);
    case CAPCUR_IBEAM: return LoadCursor({}, IDC_IBEAM);
    default: return {};
    }
}

// One mask of the cursor's shape block drawn into the copy with rop. The mask's rows are even in length, as a
// bitmap's rows are.
void DrawMask(HDC target, const BYTE* mask, int cx, int cy, int x, int y, DWORD rop)
{
    const HBITMAP bits = CreateBitmap(cx, cy, 1, 1, mask);
    if (!bits)
        return;
    const HDC source = CreateCompatibleDC(target);
    const HGDIOBJ old = SelectObject(source, bits);
    BitBlt(target, x, y, cx, cy, source, 0, 0, rop);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bits);
}

void DrawCursor(HDC target, HCURSOR cursor, POINT at)
{
    const HGLOBAL shape = GetCursorShape(cursor);
    if (!shape)
        return;
    if (const auto* bytes = static_cast<const BYTE*>(GlobalLock(shape))) {
        WORD head[5];
        std::memcpy(head, bytes, sizeof head);
        const int cx = head[2], cy = head[3], rowBytes = head[4];
        // Five words, then the planes and bits-per-pixel bytes.
        constexpr std::size_t kShapeHeader = sizeof head + 2;
        const BYTE* andMask = bytes + kShapeHeader;
        const BYTE* xorMask = andMask + static_cast<std::size_t>(rowBytes) * cy;
        const int x = at.x - head[0], y = at.y - head[1];
        DrawMask(target, andMask, cx, cy, x, y, SRCAND);
        DrawMask(target, xorMask, cx, cy, x, y, SRCINVERT);
        GlobalUnlock(shape);
    }
    GlobalFree(shape);
}

// A bitmap of the screen's pixels inside rc, cut to the screen, with the cursor drawn in when the mouse lies in
// rc; 0 for an empty rectangle or one wholly off the screen.
HBITMAP CopyScreen(const RECT& rc, HCURSOR cursor)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return {};
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!screen)
        return {};
    const int left = std::max(0, rc.left), top = std::max(0, rc.top);
    const int width = std::min(GetDeviceCaps(screen, HORZRES), rc.right) - left;
    const int height = std::min(GetDeviceCaps(screen, VERTRES), rc.bottom) - top;
    HBITMAP bitmap{};
    if (width > 0 && height > 0) {
        const HDC memory = CreateCompatibleDC(screen);
        bitmap = memory ? CreateCompatibleBitmap(screen, width, height) : HBITMAP();
        if (bitmap) {
            const HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
            POINT mouse{};
            GetCursorPos(&mouse);
            if (cursor && PtInRect(&rc, mouse))
                DrawCursor(memory, cursor, {mouse.x - left, mouse.y - top});
            SelectObject(memory, old);
        }
        if (memory)
            DeleteDC(memory);
    }
    DeleteDC(screen);
    return bitmap;
}

// The image of a packed DIB with dpi as both resolutions; 0 on failure. A line lock that fails is a failure too:
// a half-filled picture is never handed out.
MHANDLE DibToImage(HGLOBAL dib, WORD dpi)
{
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    if (!bytes)
        return 0;
    BITMAPINFOHEADER bi;
    std::memcpy(&bi, bytes, sizeof bi);
    const int colours = DibColours(bi);
    IMGINFOEXT rec{};
    QIV_MMS_SETDEFAULTEXT(&rec.header);
    rec.header.wXResolution = rec.header.wYResolution = dpi;
    rec.header.wBitsPixel = bi.biBitCount;
    rec.header.wWidth = WORD(bi.biWidth);
    rec.header.wHeight = WORD(bi.biHeight);
    rec.header.wColorsUsed = rec.header.wColorsImportant = WORD(colours);
    if (bi.biBitCount <= 8)
        std::memcpy(rec.colors, bytes + bi.biSize, std::min(size_t(colours), std::size(rec.colors)) * sizeof(RGBQUAD));
    mms::OwnedImage image(QIV_MMS_ALLOCIMGEXT(&rec));
    bool ok = bool(image);
    const int width = bi.biWidth, height = bi.biHeight, bits = bi.biBitCount;
    const size_t pitch = (size_t(width) * bits + 31) / 32 * 4;
    const BYTE* rows = bytes + bi.biSize + size_t(colours) * sizeof(RGBQUAD);
    for (int left = height; ok && left > 0;) {
        const int batch = std::min(50, left);
        mms::LockedLines lines(image.get(), left - batch, batch, mms::Access::Write);
        ok = lines && lines.size() == batch;
        for (int i = batch - 1; ok && i >= 0; --i) {
            const BYTE* src = rows + pitch * size_t(height - (left - batch + i) - 1);
            BYTE* dst = lines[i].data();
            if (bits == 24) {
                for (size_t x = 0; x < size_t(width); ++x) {
                    dst[3 * x] = src[3 * x + 2];
                    dst[3 * x + 1] = src[3 * x + 1];
                    dst[3 * x + 2] = src[3 * x];
                }
            } else if (bits == 4) {
                for (int x = 0; x < width; ++x)
                    dst[x] = BYTE(x & 1 ? src[x / 2] & 0x0F : src[x / 2] >> 4);
            } else {
                std::memcpy(dst, src, (size_t(width) * bits + 7) / 8);
            }
        }
        ok = ok && !lines.unlock();
        left -= batch;
    }
    GlobalUnlock(dib);
    return ok ? image.release() : 0;
}

// The rectangle a mode captures; false when there is none.
bool AreaOf(WORD mode, const RECT* given, RECT& rc)
{
    switch (mode) {
    case CAPMODE_WINDOW:
    case CAPMODE_CLIENT: {
        const HWND active = GetActiveWindow();
        if (!active)
            return false;
        if (mode == CAPMODE_WINDOW) {
            GetWindowRect(active, &rc);
            return true;
        }
        GetClientRect(active, &rc);
        POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
        ClientToScreen(active, &a);
        ClientToScreen(active, &b);
        rc = {a.x, a.y, b.x, b.y};
        return true;
    }
    case CAPMODE_UNDERCURSOR: {
        POINT mouse{};
        GetCursorPos(&mouse);
        const HWND under = WindowFromPoint(mouse);
        if (!under)
            return false;
        GetWindowRect(under, &rc);
        return true;
    }
    case CAPMODE_SCREEN: {
        const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        if (!screen)
            return false;
        rc = {0, 0, GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
        DeleteDC(screen);
        return true;
    }
    case CAPMODE_RECT:
        if (!given)
            return false;
        rc = *given;
        return true;
    default: return false;
    }
}

MHANDLE Capture(WORD mode, HCURSOR cursor, WORD dpi, const RECT* given)
{
    RECT rc{};
    if (!AreaOf(mode, given, rc))
        return 0;
    const HBITMAP bitmap = CopyScreen(rc, cursor);
    if (!bitmap)
        return 0;
    HGLOBAL dib{};
    if (const HPALETTE system = QIV_CAP_GETSYSTEMPALETTE()) {
        dib = QIV_CAP_BITMAPTODIB(bitmap, system);
        DeleteObject(system);
    } else {
        dib = QIV_CAP_HIBITMAPTODIB(bitmap);
    }
    DeleteObject(bitmap);
    if (!dib)
        return 0;
    const MHANDLE image = DibToImage(dib, dpi);
    GlobalFree(dib);
    return image;
}

} // namespace

} // namespace cap

extern "C" MHANDLE QIV_CAP_DOCAPTURE(WORD mode, WORD cursorCode, WORD dpi, RECT* rect)
{
    const HCURSOR cursor = cap::CursorOf(cursorCode);
    const HCURSOR previous = SetCursor(LoadCursor({}, IDC_WAIT));
    const MHANDLE image = cap::Capture(mode, cursor, dpi, rect);
    SetCursor(previous);
    if (!image) {
        _QIV_MISC_MSGERROR(ERR_NOMEMORY);
        return MMS_NOIMAGE;
    }
    return image;
}
