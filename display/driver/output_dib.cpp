// The output DIB and its transfer; see output_dib.h.
#include "output_dib.h"

#include "driver.h"

#include <cstdint>
#include <cstring>

namespace dsp {

OutputDib::~OutputDib()
{
    if (bitsBlock_) {
        GlobalUnlock(bitsBlock_);
        GlobalFree(bitsBlock_);
    }
    if (header_) {
        GlobalUnlock(header_);
        GlobalFree(header_);
    }
}

bool OutputDib::Allocate(int cx, int cy, int bytesPerPixel, bool everyPixelWritten)
{
    if (cx <= 0 || cy <= 0 || header_)
        return false;
    const std::int64_t stride = OutputStride(cx, bytesPerPixel);
    const std::int64_t size = stride * cy;
    if (size > 0x7FFFFFFF - 64)
        return false;
    header_ = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, kOutputHeaderBytes);
    bitsBlock_ =
        GlobalAlloc(everyPixelWritten ? GMEM_MOVEABLE : GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size + 32));
    info_ = header_ ? static_cast<BITMAPINFOHEADER*>(GlobalLock(header_)) : nullptr;
    bits_ = bitsBlock_ ? static_cast<BYTE*>(GlobalLock(bitsBlock_)) : nullptr;
    if (!info_ || !bits_)
        return false;
    info_->biSize = sizeof(BITMAPINFOHEADER);
    info_->biWidth = cx;
    info_->biHeight = cy;
    info_->biPlanes = 1;
    info_->biBitCount = static_cast<WORD>(bytesPerPixel * 8);
    info_->biCompression = BI_RGB;
    info_->biSizeImage = static_cast<DWORD>(size);
    auto* indices = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(info_) + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < 256; ++i)
        indices[i] = static_cast<WORD>(i);
    width_ = cx;
    height_ = cy;
    stride_ = static_cast<int>(stride);
    if (everyPixelWritten) {
        const std::size_t used = static_cast<std::size_t>(cx) * bytesPerPixel,
                          pad = static_cast<std::size_t>(stride) - used;
        for (int y = 0; y < cy && pad; ++y)
            std::memset(bits_ + static_cast<std::size_t>(y) * stride_ + used, 0, pad);
        std::memset(bits_ + size, 0, 32);
    }
    return true;
}

DWORD OutputDib::Release(bool locked)
{
    if (!locked) {
        GlobalUnlock(bitsBlock_);
        GlobalUnlock(header_);
    }
    const DWORD result = MAKELONG(header_.value(), bitsBlock_.value());
    header_ = bitsBlock_ = HGLOBAL{};
    info_ = nullptr;
    bits_ = nullptr;
    return result;
}

namespace {

// True for a context that holds a bitmap of its own (a memory context): one that a bitmap can be selected into.
bool HoldsBitmap(HDC hdc)
{
    const HBITMAP probe = CreateBitmap(1, 1, 1, 1, nullptr);
    const HGDIOBJ held = probe ? SelectObject(hdc, HGDIOBJ(probe)) : HGDIOBJ{};
    if (held)
        SelectObject(hdc, held);
    if (probe)
        DeleteObject(probe);
    return static_cast<bool>(held);
}

} // namespace

int BlitOutput(HDC hdc, int x, int y, const BITMAPINFOHEADER* info, const BYTE* bits)
{
    const auto* table = reinterpret_cast<const BITMAPINFO*>(info);
    const int cx = info->biWidth, cy = info->biHeight;
    // Indices into the context's palette, or blue, green, red on a true-colour screen.
    const UINT use = ThisScreen() == kClassTrueColour ? DIB_RGB_COLORS : DIB_PAL_COLORS;
    // A window or the screen takes the rows directly, in one pass; a memory context gets them through a bitmap
    // compatible with it.
    if (!HoldsBitmap(hdc))
        return SetDIBitsToDevice(hdc, x, y, cx, cy, 0, 0, 0, static_cast<UINT>(cy), bits, table, use) ? 1 : 0;
    const HDC memory = CreateCompatibleDC(hdc);
    const HBITMAP bitmap = memory ? CreateDIBitmap(hdc, info, CBM_INIT, bits, table, use) : HBITMAP{};
    if (!bitmap) {
        if (memory)
            DeleteDC(memory);
        return 0;
    }
    const HGDIOBJ old = SelectObject(memory, HGDIOBJ(bitmap));
    BitBlt(hdc, x, y, cx, cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return 1;
}

} // namespace dsp
