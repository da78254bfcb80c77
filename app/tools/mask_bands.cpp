// The band bitmaps of the drawing tools and the steps that cut, show and write them.
#include "mask_bands.h"

#include "render.h"
#include "selection_masks.h"
#include "tools.h"

#include "docwindow.h"
#include "qivmms_guards.h"
#include "qivsel.h"

#include <cstring>

namespace {

// Target lines locked at once when a band is written.
constexpr int kWriteLines = 36;

// Asks the image itself for its bits a pixel; PaintColour uses this to pick a colour value that
// fits the target.
WORD StoreBits(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    return h.wStoreBits;
}

// Bytes in one row of a 1-bit DIB, rounded up to whole 32-bit words: width 32 gives 4, width 33
// gives (33 + 31) / 32 * 4 = 8.
std::size_t MonoPitch(int width)
{
    return (static_cast<std::size_t>(width) + 31) / 32 * 4;
}

} // namespace

// Only an unreadable document image makes this fail. Selection, floating piece and scroll are
// optional, and without a view t.scroll keeps the value it came in with.
bool GetPaintTarget(HWND doc, PaintTarget& t)
{
    t.docImage = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(t.docImage, &t.doc)))
        return false;
    t.selection = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    // Both a handle and a readable rectangle are needed, because clip() intersects with selRect
    // whenever hasSelection is set.
    t.hasSelection = t.selection && QIV_SEL_GETSELECTIONRECT(t.selection, &t.selRect);
    t.floating = GetFloatRecord(doc, &t.piece) && mms::IsHandle(t.piece.hImage);
    if (const HGLOBAL view{GetWindowWord(doc, DOCWW_VIEW)}) {
        if (const auto* v = static_cast<const DOCVIEWINFO*>(GlobalLock(view))) {
            t.scroll = POINT{v->xScroll, v->yScroll};
            GlobalUnlock(view);
        }
    }
    return true;
}

// The colour value written for the palette window's foreground (or background) at the target's depth.
DWORD PaintColour(const PaintTarget& t, bool background)
{
    // image() is the floating piece while one floats, so the colour follows the piece's depth and
    // not the document's.
    const WORD bits = StoreBits(t.image());
    return background ? BackColorValue(bits) : ForeColorValue(bits);
}

Band::Band(const RECT& rect) : rect_(rect)
{
    dc_ = CreateCompatibleDC(HDC{});
    bitmap_ = CreateBitmap(width(), height(), 1, 1, nullptr);
    if (dc_ && bitmap_) {
        old_ = SelectObject(dc_, bitmap_);
        // The clearing comes before the window origin moves. After SetWindowOrg, (0, 0) would mean
        // an image point and the blit could miss the bitmap.
        PatBlt(dc_, 0, 0, width(), height(), BLACKNESS);
        SetWindowOrg(dc_, rect.left, rect.top);
    }
}

Band::~Band()
{
    if (dc_) {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        if (old_)
            SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    if (bitmap_)
        DeleteObject(bitmap_);
}

std::vector<BYTE> Band::packed() const
{
    const int w = width(), h = height();
    std::vector<BYTE> bits(MonoPitch(w) * h);
    MonoInfo info(w, h);
    GetDIBits(dc_, bitmap_, 0, h, bits.data(), info.get(), DIB_RGB_COLORS);
    return bits;
}

std::vector<BYTE> Band::bytes() const
{
    const int w = width(), h = height();
    const std::size_t pitch = MonoPitch(w);
    const std::vector<BYTE> packed = this->packed();
    std::vector<BYTE> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // Row 0 of the result is the last row in the packed bits: with h = 10, y = 0 reads packed
        // row 9.
        const BYTE* row = packed.data() + (h - 1 - y) * pitch; // bottom-up
        for (int x = 0; x < w; ++x)
            out[static_cast<std::size_t>(y) * w + x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
    }
    return out;
}

// Only clears bytes and never sets them, so a band already cut stays within its shape. The rows in
// bytes must lie w apart, with the first one at rect.top.
bool CutToSelection(const PaintTarget& t, const RECT& rect, std::vector<BYTE>& bytes)
{
    const int w = rect.right - rect.left;
    const SelectionRows selection(t.selection);
    for (int y = rect.top; y < rect.bottom; ++y) {
        BYTE* row = bytes.data() + static_cast<std::size_t>(y - rect.top) * w;
        SELROW sel{};
        const SelectionRows::Row got = selection.Get(y, sel);
        if (got == SelectionRows::Row::Unreadable) {
            // Clears this row and all below it in one go, while the rows above keep their finished
            // cut.
            std::memset(row, 0, static_cast<std::size_t>(rect.bottom - y) * w);
            return false;
        }
        if (got == SelectionRows::Row::None) {
            std::memset(row, 0, w);
            continue;
        }
        for (int x = rect.left; x < rect.right; ++x) {
            // sel.x is the document column of the mask's first byte. Columns outside the mask, or
            // with the top bit of their mask byte clear, count as unselected.
            const int m = x - sel.x;
            if (m < 0 || m >= sel.cx || !(sel.lpMask[m] & 0x80))
                row[x - rect.left] = 0;
        }
    }
    return true;
}

// Drawing the same band twice at the same zoom and scroll restores the pane, since set pixels are
// white and invert while black ones change nothing.
void XorOntoPane(HDC pane, int zoom, POINT scroll, const RECT& rect, const std::vector<BYTE>& bytes)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const std::size_t pitch = MonoPitch(w);
    std::vector<BYTE> packed(pitch * h, 0);
    for (int y = 0; y < h; ++y) {
        BYTE* row = packed.data() + (h - 1 - y) * pitch;
        for (int x = 0; x < w; ++x)
            if (bytes[static_cast<std::size_t>(y) * w + x])
                row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
    MonoInfo info(w, h);
    // Positive factors magnify and negative ones shrink. With left 12 and scroll 10, a factor of 3
    // puts x at 6; at -4 a band 10 wide becomes 2.
    const int z = ZoomFactor(zoom);
    int x, y, cx, cy;
    if (z > 0) {
        x = (rect.left - scroll.x) * z;
        y = (rect.top - scroll.y) * z;
        cx = w * z;
        cy = h * z;
    } else {
        // Keeps white pixels when rows and columns are merged, so that thin lines survive the
        // shrinking.
        SetStretchBltMode(pane, WHITEONBLACK);
        x = (rect.left - scroll.x) / -z;
        y = (rect.top - scroll.y) / -z;
        // A band smaller than one pane pixel still shows as one.
        cx = std::max(1, w / -z);
        cy = std::max(1, h / -z);
    }
    StretchDIBits(pane, x, y, cx, cy, 0, 0, w, h, packed.data(), info.get(), DIB_RGB_COLORS, SRCINVERT);
}

DWORD WriteMaskBand(const PaintTarget& t, const RECT& rect, const std::vector<BYTE>& bytes, DWORD colour)
{
    const MHANDLE image = t.image();
    IMGHEADER h{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(image, &h)))
        return FailureResult(MMS_ERR_MHANDLE);
    const POINT o = t.origin();
    const int w = rect.right - rect.left;
    const BYTE rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    // A band of 100 rows is written in locks of 36, 36 and 28.
    for (int top = rect.top; top < rect.bottom; top += kWriteLines) {
        const int n = std::min<int>(kWriteLines, rect.bottom - top);
        // Locking works in target rows, so the origin is taken off here and added back for each
        // document row below.
        mms::LockedLines lines(image, h, top - o.y, n, mms::Access::Write);
        if (!lines)
            return lines.failure();
        for (int i = 0; i < lines.size(); ++i) {
            const int y = lines.first() + i + o.y; // document row
            // Rows outside this step are skipped, which also keeps the index into bytes within the
            // band.
            if (y < top || y >= top + n)
                continue;
            const BYTE* m = bytes.data() + static_cast<std::size_t>(y - rect.top) * w;
            BYTE* row = lines[i].data();
            for (int dx = 0; dx < w; ++dx) {
                if (!m[dx])
                    continue;
                const int x = rect.left + dx - o.x;
                // The band may reach past the sides of the target: left 10, dx 2 and an origin of
                // 20 give -8, which is skipped.
                if (x < 0 || x >= h.wWidth)
                    continue;
                if (h.wStoreBits == 24)
                    std::memcpy(row + 3 * static_cast<std::size_t>(x), rgb, 3);
                else if (h.wStoreBits == 8)
                    row[x] = static_cast<BYTE>(colour);
                else if (colour)
                    row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
                else
                    row[x >> 3] &= static_cast<BYTE>(~(0x80 >> (x & 7)));
            }
        }
        // Unlocking can fail too. The steps before it stay written, so a failure may leave the
        // band partly drawn.
        if (const DWORD u = lines.unlock(); IsFailure(u))
            return u;
    }
    return 0;
}

bool SaveToolUndo(HWND doc, const RECT& box)
{
    RECT r = box;
    // The message takes a pointer to a writable rectangle, hence the local copy of box.
    const LRESULT saved = SendMessage(doc, DCM_SAVEUNDO, static_cast<WPARAM>(UL_TOOL_BASE + toolState.wTool),
                                      reinterpret_cast<LPARAM>(&r));
    // Zero and a failure code both count as a refusal.
    return saved != 0 && !IsFailure(static_cast<DWORD>(saved));
}

void Invalidate(HWND doc, const RECT& box)
{
    RECT r = box;
    SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&r));
}
