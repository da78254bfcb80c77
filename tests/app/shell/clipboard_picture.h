// A picture put on the clipboard as another program would put it, for the tests that paste.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>

namespace clipboard {

// A packed 24-bit DIB of pw x ph pixels on the clipboard, each pixel 0x00RRGGBB = PasteValue(x, y).
inline unsigned PasteValue(int x, int y)
{
    return (unsigned(x * 9 % 256) << 16) | (unsigned(y * 20 % 256) << 8) | 77u;
}

inline void PutDibOnClipboard(int pw, int ph)
{
    const int pitch = (pw * 3 + 3) / 4 * 4;
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, 40 + static_cast<DWORD>(pitch * ph));
    auto* p = static_cast<BYTE*>(GlobalLock(dib));
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = pw;
    h.biHeight = ph;
    h.biPlanes = 1;
    h.biBitCount = 24;
    std::memcpy(p, &h, 40);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            BYTE* q = p + sizeof h + static_cast<std::size_t>(ph - 1 - y) * pitch + 3 * static_cast<std::size_t>(x);
            const unsigned v = PasteValue(x, y);
            q[0] = BYTE(v);
            q[1] = BYTE(v >> 8);
            q[2] = BYTE(v >> 16);
        }
    GlobalUnlock(dib);
    OpenClipboard(HWND{});
    EmptyClipboard();
    SetClipboardData(CF_DIB, dib);
    CloseClipboard();
}

} // namespace clipboard
