// Pixel kinds, line windows, progress, the Escape poll, mask images and span lists of the geometry workers.
#include "geometry_support.h"

#include "selection_masks.h"

#include <algorithm>
#include <cstring>

namespace imageops {

// Red is stored first, the reverse of the order in a Windows bitmap. Only rgb matters for 24 bits
// and only index for the other kinds.
void FillPixel(WORD kind, BYTE* row, int x, const FillColor& fill)
{
    if (kind == PIXKIND_24) {
        BYTE* d = row + 3 * static_cast<std::ptrdiff_t>(x);
        d[0] = GetRValue(fill.rgb);
        d[1] = GetGValue(fill.rgb);
        d[2] = GetBValue(fill.rgb);
    } else if (kind == PIXKIND_8) {
        row[x] = fill.index;
    } else {
        SetBit(row, x, fill.index != 0);
    }
}

void Progress::Report(long long done, long long total) const
{
    if (!status || total <= 0)
        return;
    // The product is formed in 64 bits before dividing: start = 0, span = 100 and 32 of 128 rows
    // give position 25.
    const WORD position = static_cast<WORD>(start + static_cast<unsigned long long>(span) * done / total);
    SendMessage(status, STB_PROGRESS, METER_POS, MAKELPARAM(position, 0));
}

// Reporting comes first, so the last step is shown even when Escape ends the work there.
bool Progress::Stop(long long done, long long total) const
{
    Report(done, total);
    return CheckEscKey() != FALSE;
}

BOOL CheckEscKey()
{
    MSG msg;
    const HWND focus = GetFocus();
    // Other keys pressed meanwhile are taken out of the queue and lost. Without a focus window the
    // handle is null, and PeekMessage then looks at the messages of all windows of this thread.
    while (PeekMessage(&msg, focus, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD))
        if (msg.wParam == VK_ESCAPE)
            return TRUE;
    return FALSE;
}

// A header that cannot be read is remembered in failure_, which makes every later Cover and Row
// fail at once. At least one line is locked at a time.
LineWindow::LineWindow(MHANDLE image, mms::Access access, int lines)
    : image_(image), access_(access), batch_(std::max(lines, 1))
{
    const DWORD read = QIV_MMS_GETIMGHEADER(image, &header_);
    if (IsFailure(read))
        failure_ = read;
}

bool LineWindow::Cover(int first, int count)
{
    if (failure_)
        return false;
    first = std::max(first, 0);
    // Clips at the bottom: 64 rows from row 90 of a 100-row image become 10.
    count = std::min(count, static_cast<int>(header_.wHeight) - first);
    // An empty range is a success and leaves the present window as it is.
    if (count <= 0)
        return true;
    // Rows already held are not relocked, so pointers into the window stay valid.
    if (!lines_.empty() && first >= lines_.first() && first + count <= lines_.first() + lines_.size())
        return true;
    // The old rows are let go before the new ones are locked, so pointers from earlier Row calls
    // end here. A failed lock is final for this window.
    lines_.unlock();
    lines_ = mms::LockedLines(image_, header_, first, count, access_);
    if (!lines_) {
        failure_ = lines_.failure();
        return false;
    }
    return true;
}

std::span<BYTE> LineWindow::Row(int y)
{
    // A row outside the image gives an empty span too, but does not mark the window as failed.
    if (failure_ || y < 0 || y >= header_.wHeight)
        return {};
    if (lines_.empty() || y < lines_.first() || y >= lines_.first() + lines_.size()) {
        // The new window begins at y and reaches batch_ rows down, which suits callers that walk
        // from top to bottom.
        if (!Cover(y, batch_))
            return {};
    }
    return lines_[y - lines_.first()];
}

void MaskImageHeader(IMGINFOEXT& info, WORD cx, WORD cy)
{
    info = IMGINFOEXT{};
    info.header.wBitsPixel = 8;
    info.header.wWidth = cx;
    info.header.wHeight = cy;
    info.header.wColorsUsed = 2;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
}

// The result is either a mask owned by the caller or a failure value in the handle's place, so it
// must be tested before use.
MHANDLE AllocMaskImage(WORD cx, WORD cy)
{
    IMGINFOEXT info;
    MaskImageHeader(info, cx, cy);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    mms::OwnedImage mask = mms::OwnedImage::Create(info);
    if (!mask)
        return mask.failure() ? mask.failure() : MMS_NOIMAGE;
    // Escape is not polled, so a waiting key cannot leave the mask half cleared.
    const DWORD cleared = mms::ForEachRow(mask.get(), mms::Access::Write, {.pollEscape = false},
                                          [](std::span<BYTE> row, int) { std::fill(row.begin(), row.end(), 0); });
    if (IsFailure(cleared))
        return cleared;
    return mask.release();
}

DWORD SelectionToMask(MHANDLE hSel, MHANDLE mhMask, const RECT& rc)
{
    const int width = rc.right - rc.left;
    const SelectionRows selection(hSel);
    return mms::ForEachRow(mhMask, mms::Access::Write, {.pollEscape = false, .batchLines = 64},
                           [&](std::span<BYTE> row, int j) -> DWORD {
                               std::fill(row.begin(), row.end(), 0);
                               SELROW span{};
                               const SelectionRows::Row got = selection.Get(rc.top + j, span);
                               // A row without selection keeps the zeros just written and counts
                               // as success; any other miss is reported as a failure.
                               if (got != SelectionRows::Row::Found)
                                   return got == SelectionRows::Row::None ? 0 : SELROWS_UNREADABLE;
                               for (int i = 0; i < span.cx; ++i) {
                                   // Selection columns are shifted to the mask's origin: span.x =
                                   // 15 with rc.left = 10 starts at byte 5. Bytes left or right of
                                   // rc, or beyond the stored row, are dropped.
                                   const int x = span.x + i - rc.left;
                                   if (x >= 0 && x < width && x < static_cast<int>(row.size()))
                                       row[x] = span.lpMask[i];
                               }
                               return 0;
                           });
}

mms::OwnedImage SelectionMaskImage(MHANDLE hSel, const RECT& rc)
{
    mms::OwnedImage mask(AllocMaskImage(static_cast<WORD>(rc.right - rc.left), static_cast<WORD>(rc.bottom - rc.top)));
    // A mask that was only partly filled is released rather than returned.
    if (mask && IsFailure(SelectionToMask(hSel, mask.get(), rc)))
        mask.reset();
    return mask;
}

SpanListBuilder::~SpanListBuilder() = default;

bool SpanListBuilder::Add(int x, int y, bool extend)
{
    // The caller's extend is not enough: the pixel must also adjoin the last span on the same row.
    // A span at x = 10 with cx = 3 grows to 4 for x = 13. Left, top and bottom then cannot change.
    if (extend && !blocks_.empty() && !blocks_.back().empty()) {
        SELSPAN& last = blocks_.back().back();
        if (last.y == y && last.x + last.cx == x) {
            ++last.cx;
            bounds_.right = std::max<int>(bounds_.right, x + 1);
            return true;
        }
    }
    if (blocks_.empty() || blocks_.back().size() >= static_cast<std::size_t>(SEL_MAXSPANSPERBLOCK)) {
        blocks_.emplace_back();
        blocks_.back().reserve(SEL_MAXSPANSPERBLOCK);
    }
    blocks_.back().push_back(SELSPAN{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1});
    // The first pixel sets the bounds outright, since merging with the initial zeros would pull
    // them to the origin. Right and bottom are exclusive.
    if (count_ == 0) {
        bounds_ = RECT{x, y, x + 1, y + 1};
    } else {
        bounds_.left = std::min<int>(bounds_.left, x);
        bounds_.top = std::min<int>(bounds_.top, y);
        bounds_.right = std::max<int>(bounds_.right, x + 1);
        bounds_.bottom = std::max<int>(bounds_.bottom, y + 1);
    }
    ++count_;
    return true;
}

// The list is a head followed by one entry per block, each naming a separately allocated array of
// spans. The builder's own vectors are only copied from.
HGLOBAL SpanListBuilder::Finish()
{
    if (count_ == 0)
        return {};
    const std::size_t headBytes = sizeof(SELSPANLIST) + blocks_.size() * sizeof(SELSPANBLOCK);
    // Zeroed memory matters for the failure path: entries not reached yet hold a null handle,
    // which FreeSpanList skips although nBlocks already counts them.
    HGLOBAL head = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(headBytes));
    if (!head)
        return {};
    auto* list = static_cast<BYTE*>(GlobalLock(head));
    SELSPANLIST top{};
    top.rcBounds = RECT16{static_cast<std::int16_t>(bounds_.left), static_cast<std::int16_t>(bounds_.top),
                          static_cast<std::int16_t>(bounds_.right), static_cast<std::int16_t>(bounds_.bottom)};
    top.nBlocks = static_cast<WORD>(blocks_.size());
    std::memcpy(list, &top, sizeof top);
    bool ok = true;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const std::size_t bytes = blocks_[b].size() * sizeof(SELSPAN);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes));
        if (!block) {
            ok = false;
            break;
        }
        std::memcpy(GlobalLock(block), blocks_[b].data(), bytes);
        GlobalUnlock(block);
        const SELSPANBLOCK entry{block, static_cast<WORD>(blocks_[b].size())};
        std::memcpy(list + sizeof(SELSPANLIST) + b * sizeof(SELSPANBLOCK), &entry, sizeof entry);
    }
    // The head is unlocked before FreeSpanList, which locks and frees it itself.
    GlobalUnlock(head);
    if (!ok) {
        FreeSpanList(head);
        return {};
    }
    return head;
}

// A null list is accepted. The span blocks go first, because their handles are found only in the
// head.
void FreeSpanList(HGLOBAL list)
{
    if (!list)
        return;
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(list));
    SELSPANLIST head;
    std::memcpy(&head, bytes, sizeof head);
    for (WORD b = 0; b < head.nBlocks; ++b) {
        SELSPANBLOCK entry;
        std::memcpy(&entry, bytes + sizeof(SELSPANLIST) + b * sizeof(SELSPANBLOCK), sizeof entry);
        if (entry.hBlock)
            GlobalFree(entry.hBlock);
    }
    GlobalUnlock(list);
    GlobalFree(list);
}

} // namespace imageops
