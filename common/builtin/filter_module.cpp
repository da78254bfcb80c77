// Filter runs on a document: choosing the target, feeding the row kernels line by line, masking by the
// selection, progress, Escape, and handing the result and its undo to the document window.
#include "filter_module.h"

#include "docwindow.h"
#include "filter_kernels.h"
#include "qivmisc.h"
#include "qivmms_guards.h"
#include "qivsel.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace filters {
namespace {

using imageops::BytesPerPixel;
using imageops::Kernel;
using imageops::RowForm;

// What a run processes and where its result goes.
constexpr WORD FILTER_TARGET_WHOLE = 0;     // the whole image, into a new image
constexpr WORD FILTER_TARGET_SELECTION = 1; // the selection rectangle, in place
constexpr WORD FILTER_TARGET_FLOAT = 2;     // the floating piece, into a new image

// The command ids of the image menu's filters.
constexpr WORD ID_EQUALIZE = 5250, ID_INVERT = 5300, ID_AVERAGE2 = 5351, ID_AVERAGE8 = 5357;
constexpr WORD ID_SMOOTH = 5400, ID_SMOOTH_ALT = 5401, ID_BLUR6 = 5402, ID_BLUR9 = 5403;
constexpr WORD ID_SHARPEN1 = 5500, ID_SHARPEN1_ALT = 5501, ID_SHARPEN2 = 5502, ID_SHARPEN3 = 5503;
constexpr WORD ID_EDGE = 5700, ID_EDGE_ALT = 5701, ID_EDGE1 = 5702, ID_EDGE3 = 5704;

// The wait cursor for the length of a run.
struct WaitCursor {
    WaitCursor() { QIV_MISC_CURSORWAIT(); }
    ~WaitCursor() { QIV_MISC_CURSORENDWAIT(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// One run: its document, target, images and progress. Whatever it allocated is freed when it goes, unless the
// document took it.
class tagFilterRun {
public:
    tagFilterRun(HWND doc, HWND status, WORD label) : hwndDoc(doc), hwndStatus(status), wUndoLabel(label)
    {
        image_ = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
        mhSelection = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
        ok_ = mms::IsHandle(image_) && !IsFailure(QIV_MMS_GETIMGINFOEXT(image_, &infoDoc));
        const IMGHEADEREXT& h = infoDoc.header;
        bIndexed = h.wStoreBits == 8 && !(h.wFlags & IMGF_GRAY);
        form_ = h.wStoreBits == 1   ? RowForm::Bits1
                : bIndexed          ? RowForm::Indexed
                : h.wStoreBits == 8 ? RowForm::Gray
                                    : RowForm::Rgb;
    }

    bool ok() const { return ok_; }
    RowForm form() const { return form_; }
    bool indexed() const { return bIndexed; }
    WORD mode() const { return wTargetMode; }
    int width() const { return rcTarget.right - rcTarget.left; }
    int height() const { return rcTarget.bottom - rcTarget.top; }
    int bpp() const { return BytesPerPixel(form_); }
    // Bytes of a target row as the runs hold it: packed bits for 1-bit rows.
    std::size_t rowBytes() const
    {
        return form_ == RowForm::Bits1 ? (static_cast<std::size_t>(width()) + 7) / 8
                                       : static_cast<std::size_t>(width()) * bpp();
    }
    MHANDLE image() const { return image_; }
    IMGINFOEXT& info() { return infoDoc; }

    // Target choice of the 2x2, smoothing, sharpening, 9x9, edge, invert and equalisation runs.
    bool PrepareFilterTarget()
    {
        mhSource = mhTarget = image_;
        FLOATSEL piece{};
        if (SendMessage(hwndDoc, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)) != 0) {
            wTargetMode = FILTER_TARGET_FLOAT;
            mhSource = piece.hImage;
            rcTarget = RECT{0, 0, piece.cx, piece.cy};
            return NewTarget();
        }
        if (QIV_SEL_GETSELECTIONRECT(mhSelection, &rcTarget)) {
            wTargetMode = FILTER_TARGET_SELECTION;
            origin_ = POINT{rcTarget.left, rcTarget.top};
            return SaveUndo();
        }
        wTargetMode = FILTER_TARGET_WHOLE;
        rcTarget = RECT{0, 0, infoDoc.header.wWidth, infoDoc.header.wHeight};
        return bIndexed || NewTarget();
    }

    // Target choice of the square kernels, which may be given the source and the target.
    bool PrepareKernelFilter(MHANDLE givenSource, MHANDLE givenTarget)
    {
        mhSource = mhTarget = image_;
        FLOATSEL piece{};
        if (SendMessage(hwndDoc, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)) != 0) {
            wTargetMode = FILTER_TARGET_FLOAT;
            mhSource = givenSource ? givenSource : piece.hImage;
            rcTarget = RECT{0, 0, piece.cx, piece.cy};
            if (givenTarget) {
                mhTarget = givenTarget;
                return true;
            }
            return NewTarget();
        }
        if (QIV_SEL_GETSELECTIONRECT(mhSelection, &rcTarget)) {
            wTargetMode = FILTER_TARGET_SELECTION;
            if (givenSource) {
                mhSource = givenSource;
                return true;
            }
            // The rectangle is read from a copy, so that rows written in place are never read again.
            IMGINFOEXT copyInfo = infoDoc;
            copyInfo.header.wWidth = static_cast<WORD>(width());
            copyInfo.header.wHeight = static_cast<WORD>(height());
            QIV_MMS_SETDEFAULTEXT(&copyInfo.header);
            copy_ = mms::OwnedImage::Create(copyInfo);
            if (!copy_)
                return false;
            if (!CopySelectionLines())
                return false;
            mhSource = copy_.get();
            origin_ = POINT{0, 0};
            return SaveUndo();
        }
        wTargetMode = FILTER_TARGET_WHOLE;
        rcTarget = RECT{0, 0, infoDoc.header.wWidth, infoDoc.header.wHeight};
        mhSource = givenSource ? givenSource : image_;
        if (givenTarget) {
            mhTarget = givenTarget;
            return true;
        }
        return NewTarget();
    }

    // Copies the target rectangle of the document image into the work copy, at the copy's origin.
    bool CopySelectionLines()
    {
        origin_ = POINT{rcTarget.left, rcTarget.top};
        std::vector<BYTE> row(static_cast<std::size_t>(width()) * bpp());
        for (int r = 0; r < height(); ++r) {
            const mms::LockedLines out(copy_.get(), r, 1, mms::Access::Write);
            if (!ReadRow(r, row.data()) || !out)
                return false;
            std::copy(row.begin(), row.end(), out[0].begin());
        }
        return true;
    }

    // Copies the target row r (its width() pixels) from the source.
    bool ReadRow(int r, BYTE* into) const
    {
        const mms::LockedLines line(mhSource, origin_.y + r, 1, mms::Access::Read);
        if (!line || line.empty())
            return false;
        std::copy_n(line[0].data() + static_cast<std::size_t>(origin_.x) * bpp(), rowBytes(), into);
        return true;
    }

    // The part of target row r that a selection run writes: [from, to) in target columns and the mask byte of
    // column from. False when the row has no selected span. Every column is written in the other modes.
    bool Span(int r, int& from, int& to, const BYTE*& mask) const
    {
        if (wTargetMode != FILTER_TARGET_SELECTION) {
            from = 0;
            to = width();
            mask = nullptr;
            return true;
        }
        SELROW span{};
        if (!QIV_SEL_GETYSELECTION(mhSelection, rcTarget.top + r, &span) || !span.lpMask)
            return false;
        const int first = std::max<int>(span.x, rcTarget.left);
        const int last = std::min<int>(span.x + span.cx, rcTarget.right);
        if (first >= last)
            return false;
        mask = span.lpMask + (first - span.x);
        from = first - rcTarget.left;
        to = last - rcTarget.left;
        return true;
    }

    // Writes the computed row r into the target: every pixel in the new-image modes, the selected ones in
    // place. 1-bit rows are written whole.
    bool WriteRow(int r, const BYTE* computed)
    {
        const bool inPlace = wTargetMode == FILTER_TARGET_SELECTION;
        const mms::LockedLines line(mhTarget, (inPlace ? rcTarget.top : 0) + r, 1, mms::Access::Write);
        if (!line || line.empty())
            return false;
        BYTE* out = line[0].data() + (inPlace ? static_cast<std::size_t>(rcTarget.left) * bpp() : 0);
        if (form_ == RowForm::Bits1) {
            std::copy_n(computed, std::min(rowBytes(), line.rowBytes()), line[0].data());
            return true;
        }
        int from = 0, to = 0;
        const BYTE* mask = nullptr;
        if (!Span(r, from, to, mask))
            return true;
        const std::size_t b = static_cast<std::size_t>(bpp());
        if (!mask) {
            std::copy_n(computed + from * b, (to - from) * b, out + from * b);
            return true;
        }
        for (int x = from; x < to; ++x)
            if (mask[x - from] != 0)
                std::copy_n(computed + x * b, b, out + x * b);
        return true;
    }

    void BeginProgress()
    {
        if (!hwndStatus)
            return;
        SendMessage(hwndStatus, STB_ESCHINT, 0, 0);
        SendMessage(hwndStatus, STB_PROGRESS, METER_RANGE, MAKELPARAM(0, height()));
    }

    // Progress after row y, then the Escape poll: false when the run must stop (the rectangle of an in-place
    // run is then restored by the document).
    bool Step(int y)
    {
        if (hwndStatus)
            SendMessage(hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(y, 0));
        return !CheckEscAbort();
    }

    // The abort poll: true when Escape was pressed, after the progress display has ended and an in-place run's
    // rectangle has been restored.
    bool CheckEscAbort()
    {
        if (!TakeEscape())
            return false;
        EndProgress();
        if (wTargetMode == FILTER_TARGET_SELECTION)
            SendMessage(hwndDoc, DCM_CANCEL, 0, 0);
        return true;
    }

    void EndProgress()
    {
        if (hwndStatus)
            SendMessage(hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(rcTarget.bottom + 1, 0));
    }

    // Hands the result to the document.
    BOOL Finish(WORD applyCount = 1)
    {
        EndProgress();
        if (wTargetMode != FILTER_TARGET_SELECTION && mhTarget != image_) {
            SendMessage(hwndDoc, applyCount > 1 ? DCM_REPLACEIMAGE_KEEP : DCM_REPLACEIMAGE, wUndoLabel,
                        static_cast<LPARAM>(mhTarget));
            made_.release();
        }
        SendMessage(hwndDoc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&rcTarget));
        return TRUE;
    }

private:
    bool NewTarget()
    {
        IMGINFOEXT info = infoDoc;
        info.header.wWidth = static_cast<WORD>(width());
        info.header.wHeight = static_cast<WORD>(height());
        QIV_MMS_SETDEFAULTEXT(&info.header);
        made_ = mms::OwnedImage::Create(info);
        mhTarget = made_.get();
        return static_cast<bool>(made_);
    }

    bool SaveUndo() { return SendMessage(hwndDoc, DCM_SAVEUNDO, wUndoLabel, reinterpret_cast<LPARAM>(&rcTarget)) != 0; }

    HWND hwndDoc;
    HWND hwndStatus;
    WORD wUndoLabel;
    MHANDLE image_ = 0;
    MHANDLE mhSelection = 0;
    IMGINFOEXT infoDoc{};
    bool ok_ = false;
    bool bIndexed = false;
    RowForm form_ = RowForm::Gray;
    WORD wTargetMode = FILTER_TARGET_SELECTION;
    RECT rcTarget{};
    POINT origin_{};
    MHANDLE mhSource = 0;
    MHANDLE mhTarget = 0;
    mms::OwnedImage made_;
    mms::OwnedImage copy_;
};

BOOL NoMemory()
{
    _QIV_MISC_MSGERROR(ERR_NOMEMORY);
    return FALSE;
}

// A kernel of size N over the target, N rows of the window at a time.
BOOL Convolve(tagFilterRun& run, const Kernel& kernel)
{
    const int width = run.width(), height = run.height(), bpp = run.bpp();
    try {
        imageops::KernelWindow window(kernel.size, width, bpp);
        std::vector<BYTE> row(static_cast<std::size_t>(width) * bpp + 1);
        std::vector<BYTE> out(static_cast<std::size_t>(width) * bpp + 1);
        run.BeginProgress();
        for (int k = 0; k < kernel.size; ++k) {
            if (!run.ReadRow(window.PrimeRow(k, height), row.data()))
                return FALSE;
            window.Load(k, row);
        }
        for (int y = 0; y < height; ++y) {
            window.Apply(kernel, out);
            if (!run.WriteRow(y, out.data()))
                return FALSE;
            if (y + 1 < height) {
                if (!run.ReadRow(window.NextRow(y, height), row.data()))
                    return FALSE;
                window.Advance(row);
            }
            if (!run.Step(y))
                return FALSE;
        }
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
    return TRUE;
}

BOOL KernelRun(HWND doc, HWND status, WORD label, const Kernel& kernel)
{
    tagFilterRun run(doc, status, label);
    if (!run.ok() || !imageops::IsFilterable(run.form()))
        return FALSE;
    const WaitCursor wait;
    if (!run.PrepareFilterTarget() || !Convolve(run, kernel))
        return FALSE;
    return run.Finish();
}

// Applies a per-row change of the pixels to every written pixel of the target.
template <class Change>
BOOL MapRun(tagFilterRun& run, Change&& change)
{
    const int height = run.height();
    std::vector<BYTE> row(run.rowBytes() + 1);
    run.BeginProgress();
    for (int y = 0; y < height; ++y) {
        if (!run.ReadRow(y, row.data()))
            return FALSE;
        change(std::span<BYTE>(row.data(), run.rowBytes()));
        if (!run.WriteRow(y, row.data()) || !run.Step(y))
            return FALSE;
    }
    return TRUE;
}

} // namespace

bool TakeEscape()
{
    MSG msg;
    if (!PeekMessage(&msg, GetFocus(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        return false;
    return msg.wParam == VK_ESCAPE;
}

namespace {

// One square kernel of the size's table: set 0 the average, 1 and 2 the emboss corners, -1 the average with the
// smoothing label.
BOOL SquareKernelRun(HWND doc, WORD size, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status)
{
    const WORD label = set == -1 ? UL_SHARPEN : set == 0 ? UL_AVERAGE : UL_EMBOSS;
    if (set == -1)
        set = 0;
    if (size < 3 || size > 8 || set < 0 || set > 2)
        return FALSE;
    tagFilterRun run(doc, status, label);
    if (!run.ok() || !imageops::IsFilterable(run.form()))
        return FALSE;
    const WaitCursor wait;
    if (!run.PrepareKernelFilter(source, target))
        return FALSE;
    if (!Convolve(run, imageops::SquareKernel(size, set, imageops::SquareKernelBias(set))))
        return FALSE;
    return run.Finish(applyCount);
}

} // namespace

BOOL KernelFilter3x3(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status)
{
    return SquareKernelRun(doc, 3, set, source, target, applyCount, status);
}
BOOL KernelFilter4x4(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status)
{
    return SquareKernelRun(doc, 4, set, source, target, applyCount, status);
}
BOOL KernelFilter5x5(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status)
{
    return SquareKernelRun(doc, 5, set, source, target, applyCount, status);
}
BOOL KernelFilter6x6(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status)
{
    return SquareKernelRun(doc, 6, set, source, target, applyCount, status);
}
BOOL KernelFilter7x7(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status)
{
    return SquareKernelRun(doc, 7, set, source, target, applyCount, status);
}
BOOL KernelFilter8x8(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status)
{
    return SquareKernelRun(doc, 8, set, source, target, applyCount, status);
}

BOOL SquareKernelFilter(HWND doc, WORD size, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status)
{
    using Entry = BOOL (*)(HWND, int, MHANDLE, MHANDLE, WORD, HWND);
    static constexpr Entry kBySize[] = {KernelFilter3x3, KernelFilter4x4, KernelFilter5x5,
                                        KernelFilter6x6, KernelFilter7x7, KernelFilter8x8};
    if (size == 2)
        return KernelFilter2x2(doc, status);
    if (size < 3 || size > 8)
        return FALSE;
    return kBySize[size - 3](doc, set, source, target, applyCount, status);
}

BOOL KernelFilter2x2(HWND doc, HWND status)
{
    tagFilterRun run(doc, status, UL_AVERAGE);
    if (!run.ok() || !imageops::IsFilterable(run.form()))
        return FALSE;
    const WaitCursor wait;
    if (!run.PrepareFilterTarget())
        return FALSE;
    const int width = run.width(), height = run.height(), bpp = run.bpp();
    const std::size_t bytes = static_cast<std::size_t>(width) * bpp + 1;
    std::vector<BYTE> row(bytes), below(bytes), out(bytes);
    run.BeginProgress();
    for (int y = 0; y < height; ++y) {
        if (!run.ReadRow(y, row.data()) || !run.ReadRow(std::min(y + 1, height - 1), below.data()))
            return FALSE;
        if (run.mode() == FILTER_TARGET_SELECTION) {
            // The span's last column averages with the pixel below it alone; nothing right of it is read.
            int from = 0, to = 0;
            const BYTE* mask = nullptr;
            if (run.Span(y, from, to, mask))
                imageops::Average2x2SpanRow(row, below, to, bpp, out);
        } else {
            imageops::Average2x2Row(row, below, width, bpp, out);
        }
        if (!run.WriteRow(y, out.data()) || !run.Step(y))
            return FALSE;
    }
    return run.Finish();
}

BOOL SmoothSharpenFilter(HWND doc, WORD kernel, HWND status)
{
    if (kernel > 3)
        return FALSE;
    return KernelRun(doc, status, kernel == 0 ? UL_SHARPEN : UL_SHARPENMORE, imageops::Kernel3x3(kernel + 3));
}

BOOL KernelFilter9x9(HWND doc, WORD choice, HWND status)
{
    return KernelRun(doc, status, UL_SHARPEN, imageops::Kernel9x9(choice == 0 ? 0 : 1));
}

BOOL EdgeFilter(HWND doc, WORD kernel, HWND status)
{
    if (kernel > 3)
        return FALSE;
    return KernelRun(doc, status, UL_EDGE, imageops::EdgeKernel(kernel));
}

BOOL InvertImage(HWND doc, HWND status)
{
    tagFilterRun run(doc, status, UL_INVERT);
    if (!run.ok())
        return FALSE;
    const WaitCursor wait;
    if (run.indexed()) {
        // An indexed image is inverted through its colour table, and only as a whole.
        FLOATSEL piece{};
        RECT rc{};
        if (SendMessage(doc, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)) != 0 ||
            QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION)), &rc))
            return TRUE;
        IMGINFOEXT& info = run.info();
        imageops::InvertColorTable(info.colors);
        SendMessage(doc, DCM_SAVECOLORTABLE, UL_INVERT, 0);
        if (IsFailure(QIV_MMS_SETIMGINFOEXT(run.image(), &info)))
            return FALSE;
        SendMessage(doc, DCM_NEWPALETTE, 0, 0);
        return TRUE;
    }
    if (run.form() == RowForm::Bits1) {
        RECT rc{};
        FLOATSEL piece{};
        if (SendMessage(doc, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)) == 0 &&
            QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION)), &rc))
            return FALSE;
    }
    if (!run.PrepareFilterTarget())
        return FALSE;
    const int width = run.width();
    if (run.form() == RowForm::Bits1) {
        if (!MapRun(run, [&](std::span<BYTE> bits) { imageops::InvertBitRow(bits, width); }))
            return FALSE;
    } else if (!MapRun(run, [](std::span<BYTE> row) { imageops::InvertRow(row); })) {
        return FALSE;
    }
    return run.Finish();
}

BOOL EqualizeImage(HWND doc, HWND status)
{
    const WaitCursor wait;
    tagFilterRun run(doc, status, UL_EQUALIZE);
    if (!run.ok() || !imageops::IsFilterable(run.form()))
        return FALSE;
    if (!run.PrepareFilterTarget())
        return FALSE;
    const int width = run.width(), height = run.height(), bpp = run.bpp();
    imageops::Histograms histograms;
    std::vector<BYTE> row(static_cast<std::size_t>(width) * bpp + 1);
    std::vector<BYTE> mask(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        if (!run.ReadRow(y, row.data()))
            return FALSE;
        int from = 0, to = 0;
        const BYTE* spanMask = nullptr;
        if (!run.Span(y, from, to, spanMask))
            continue;
        std::fill(mask.begin(), mask.end(), 0);
        for (int x = from; x < to; ++x)
            mask[x] = spanMask ? spanMask[x - from] : 1;
        histograms.Add(row, width, bpp, mask);
    }
    std::array<imageops::LevelMap, 3> maps;
    for (int c = 0; c < 3; ++c)
        maps[c] = imageops::EqualizationMap(histograms.count[c], histograms.pixels);
    if (!MapRun(run, [&](std::span<BYTE> r) { imageops::MapRow(r, width, bpp, maps); }))
        return FALSE;
    return run.Finish();
}

BOOL FilterCommand(HWND doc, WORD id, HWND status)
{
    switch (id) {
    case ID_EQUALIZE: return EqualizeImage(doc, status);
    case ID_INVERT: return InvertImage(doc, status);
    case ID_SMOOTH:
    case ID_SMOOTH_ALT: return SmoothSharpenFilter(doc, 0, status);
    case ID_BLUR6: return SquareKernelFilter(doc, 6, -1, 0, 0, 1, status);
    case ID_BLUR9: return KernelFilter9x9(doc, 0, status);
    case ID_SHARPEN1:
    case ID_SHARPEN1_ALT: return SmoothSharpenFilter(doc, 1, status);
    case ID_SHARPEN2: return SmoothSharpenFilter(doc, 2, status);
    case ID_SHARPEN3: return SmoothSharpenFilter(doc, 3, status);
    case ID_EDGE:
    case ID_EDGE_ALT: return EdgeFilter(doc, 0, status);
    default: break;
    }
    if (id >= ID_AVERAGE2 && id <= ID_AVERAGE8)
        return SquareKernelFilter(doc, static_cast<WORD>(id - ID_AVERAGE2 + 2), 0, 0, 0, 1, status);
    if (id > ID_EDGE_ALT && id <= ID_EDGE3)
        return EdgeFilter(doc, static_cast<WORD>(id - ID_EDGE1 + 1), status);
    return FALSE;
}

} // namespace filters
