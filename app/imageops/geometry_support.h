// What every geometry worker shares: pixel kinds, pixel copies in stored rows, a moving window of locked lines,
// progress and the Escape poll, mask images, the selection's mask over a rectangle, and the span-list builder
// whose lists the selection engine takes over.
#pragma once

#include "qivmms_guards.h"
#include "qivsel.h"

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

namespace imageops {

// How a worker moves pixels, from the stored depth of the image.
inline constexpr WORD PIXKIND_1 = 0;  // 1 bit, packed, most significant bit first
inline constexpr WORD PIXKIND_8 = 1;  // a byte a pixel: gray or indexed
inline constexpr WORD PIXKIND_24 = 2; // three bytes R, G, B

constexpr WORD PixKindOf(WORD storeBits)
{
    return storeBits == 8 ? PIXKIND_8 : storeBits == 24 ? PIXKIND_24 : PIXKIND_1;
}

inline bool GetBit(const BYTE* row, int x)
{
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}
inline void SetBit(BYTE* row, int x, bool on)
{
    const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
    row[x >> 3] = on ? static_cast<BYTE>(row[x >> 3] | bit) : static_cast<BYTE>(row[x >> 3] & ~bit);
}

// Copies pixel sx of a stored source row to pixel dx of a stored destination row.
inline void CopyPixel(WORD kind, const BYTE* src, int sx, BYTE* dst, int dx)
{
    if (kind == PIXKIND_24) {
        const BYTE* s = src + 3 * static_cast<std::ptrdiff_t>(sx);
        BYTE* d = dst + 3 * static_cast<std::ptrdiff_t>(dx);
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    } else if (kind == PIXKIND_8) {
        dst[dx] = src[sx];
    } else {
        SetBit(dst, dx, GetBit(src, sx));
    }
}

// The fill colour of a kind: for 1 bit a pixel is set when index is nonzero, for 8 bits the byte is the index,
// for 24 bits the red, green and blue of the colour.
struct FillColor {
    BYTE index = 0;
    COLORREF rgb = 0;
};
void FillPixel(WORD kind, BYTE* row, int x, const FillColor& fill);

// Progress of one worker: positions start .. start + span of a range the caller set up, on a status window.
struct Progress {
    HWND status{};
    WORD start = 0;
    WORD span = 100;
    void Report(long long done, long long total) const;
    // Reports and polls Escape: true when the worker must stop.
    bool Stop(long long done, long long total) const;
};

// Removes the waiting key-down messages of the focus window until one holds Escape (1) or none is left (0).
BOOL CheckEscKey();

// A window of locked lines of one image that moves to the rows asked for: Row(y) relocks when y lies outside
// it. Lines are released unchanged for Read and changed for Write.
inline constexpr int kWindowLines = 32; // lines a window keeps locked unless its user asks for other
class LineWindow {
public:
    LineWindow(MHANDLE image, mms::Access access, int lines = kWindowLines);

    explicit operator bool() const { return failure_ == 0; }
    DWORD failure() const { return failure_; }
    const IMGHEADER& header() const { return header_; }

    // Row y (its stored pixel bytes), or an empty span when the lock failed.
    std::span<BYTE> Row(int y);
    // Locks rows [first, first + count) together (clipped to the image); false on failure.
    bool Cover(int first, int count);
    void Release() { lines_.unlock(); }

private:
    MHANDLE image_;
    mms::Access access_;
    int batch_;
    IMGHEADER header_{};
    mms::LockedLines lines_;
    DWORD failure_ = 0;
};

// A mask image: 8 bits a pixel, two colours (black, white), all bytes 0. Bytes with bit 7 set are selected.
void MaskImageHeader(IMGINFOEXT& info, WORD cx, WORD cy);
MHANDLE AllocMaskImage(WORD cx, WORD cy);

// Writes the selection's mask bytes inside rc into the mask image, rc's top-left at the mask's origin; bytes
// outside the selection become 0. Returns 0 or a failure result (SELROWS_UNREADABLE when a selected row's mask
// could not be read).
DWORD SelectionToMask(MHANDLE hSel, MHANDLE mhMask, const RECT& rc);
// The same into a new mask image of rc's size, owned by the caller (empty on failure).
mms::OwnedImage SelectionMaskImage(MHANDLE hSel, const RECT& rc);

// Builds the span list of a SELSPANSHAPE: blocks of at most SEL_MAXSPANSPERBLOCK spans, as many as are needed.
// Spans extend the last one when they continue it on the same row.
class SpanListBuilder {
public:
    SpanListBuilder() = default;
    SpanListBuilder(const SpanListBuilder&) = delete;
    SpanListBuilder& operator=(const SpanListBuilder&) = delete;
    ~SpanListBuilder();

    // Records pixel (x, y); extend says that it continues the span recorded last.
    bool Add(int x, int y, bool extend);
    bool empty() const { return count_ == 0; }
    const RECT& bounds() const { return bounds_; }
    // The global block of the list (the caller, or the selection engine it is handed to, owns it and its span
    // blocks), or 0 when no span was recorded or memory ran out.
    HGLOBAL Finish();

private:
    std::vector<std::vector<SELSPAN>> blocks_;
    long long count_ = 0;
    RECT bounds_{};
};

// Frees a span list that was not handed to the selection engine: its span blocks and its head.
void FreeSpanList(HGLOBAL list);

} // namespace imageops
