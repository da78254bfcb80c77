// The adjustment dialogs' work on a document: target choice, preview palette, applies and their undo.
#include "adjust_framework.h"

#include "docwindow.h"
#include "filter_module.h"
#include "qivmisc.h"
#include "qivsel.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace adj {
namespace {

AdjustState g_state;

// The six levels of the display driver's colour cube, in the order of its standard palette.
constexpr BYTE kCubeLevels[6] = {0, 70, 128, 178, 220, 255};

struct WaitCursor {
    WaitCursor() { QIV_MISC_CURSORWAIT(); }
    ~WaitCursor() { QIV_MISC_CURSORENDWAIT(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

MHANDLE DocImage()
{
    return static_cast<MHANDLE>(GetWindowLong(g_state.doc, DOCWL_IMAGE));
}

// The view record of the document, locked for the length of the guard.
class ViewRecord {
public:
    ViewRecord() : block_(HGLOBAL{GetWindowWord(g_state.doc, DOCWW_VIEW)})
    {
        if (block_)
            view_ = static_cast<DOCVIEWINFO*>(GlobalLock(block_));
    }
    ~ViewRecord()
    {
        if (view_)
            GlobalUnlock(block_);
    }
    ViewRecord(const ViewRecord&) = delete;
    ViewRecord& operator=(const ViewRecord&) = delete;
    DOCVIEWINFO* operator->() const { return view_; }
    explicit operator bool() const { return view_ != nullptr; }

private:
    HGLOBAL block_;
    DOCVIEWINFO* view_ = nullptr;
};

HPALETTE MakePalette(int entries, const std::function<PALETTEENTRY(int)>& entry)
{
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + (entries - 1) * sizeof(PALETTEENTRY));
    auto* pal = reinterpret_cast<LOGPALETTE*>(bytes.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = static_cast<WORD>(entries);
    for (int k = 0; k < entries; ++k)
        pal->palPalEntry[k] = entry(k);
    return CreatePalette(pal);
}

PALETTEENTRY Reserved(const RGBQUAD& c)
{
    return PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, PC_RESERVED};
}

void CreatePreviewPalette()
{
    AdjustState& s = g_state;
    const bool gray = IsGray(s.info);
    s.previewEntries = gray ? 128 : s.info.header.wStoreBits == 24 ? 216 : 236;
    if (!gray && s.info.header.wStoreBits == 24)
        for (int k = 0; k < 216; ++k)
            s.saved[k] = RGBQUAD{kCubeLevels[k % 6], kCubeLevels[(k / 6) % 6], kCubeLevels[k / 36], 0};
    s.previewPal = MakePalette(s.previewEntries, [&](int k) { return Reserved(s.saved[gray ? 2 * k + 1 : k]); });
    if (gray)
        s.grayMapPal = MakePalette(256, [](int k) {
            const int index = 10 + k / 2;
            return PALETTEENTRY{static_cast<BYTE>(index & 0xFF), static_cast<BYTE>(index >> 8), 0, PC_EXPLICIT};
        });
    {
        ViewRecord view;
        if (view) {
            s.savedViewPal = HPALETTE{view->hPalette};
            if (s.savedViewPal)
                UnrealizeObject(s.savedViewPal);
            if (s.paletteDisplay)
                view->hPalette = (gray ? s.grayMapPal : s.previewPal).value();
        }
    }
    const HDC dc = GetDC(s.doc);
    SelectPalette(dc, s.previewPal, FALSE);
    RealizePalette(dc);
    ReleaseDC(s.doc, dc);
}

void DeletePalettes()
{
    AdjustState& s = g_state;
    if (s.previewPal)
        DeleteObject(s.previewPal);
    if (s.grayMapPal)
        DeleteObject(s.grayMapPal);
    s.previewPal = s.grayMapPal = HPALETTE{};
}

// The palette that stands in for the view's own while the preview runs; none once the view has its own back.
HPALETTE StandingIn()
{
    const AdjustState& s = g_state;
    const HPALETTE standIn = IsGray(s.info) ? s.grayMapPal : s.previewPal;
    if (!s.paletteDisplay || !standIn)
        return {};
    const ViewRecord view;
    return view && view->hPalette == standIn.value() ? standIn : HPALETTE{};
}

// The document makes a new view palette whenever its image or colour table changes, and deletes the one in its
// view record. While the preview palette stands in there, the document's own palette is put back for the
// message and the one it makes is kept for the end of the dialog, so that the stand-in stays alive and goes on
// showing the document.
void SendRebuildingView(UINT message, WPARAM wParam, LPARAM lParam)
{
    AdjustState& s = g_state;
    const HPALETTE standIn = StandingIn();
    if (standIn) {
        const ViewRecord view;
        view->hPalette = s.savedViewPal.value();
    }
    SendMessage(s.doc, message, wParam, lParam);
    if (standIn) {
        const ViewRecord view;
        if (view) {
            s.savedViewPal = HPALETTE{view->hPalette};
            if (s.savedViewPal)
                UnrealizeObject(s.savedViewPal);
            view->hPalette = standIn.value();
        }
    }
}

// A new image like the document's, of the given size; the state keeps it until the document takes it.
mms::OwnedImage AllocLike(int width, int height)
{
    IMGINFOEXT info = g_state.info;
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    return mms::OwnedImage::Create(info);
}

bool CopyRectToWork(MHANDLE copy)
{
    const AdjustState& s = g_state;
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
    for (int r = 0; r < s.rc.bottom - s.rc.top; ++r) {
        const mms::LockedLines from(DocImage(), s.rc.top + r, 1, mms::Access::Read);
        const mms::LockedLines to(copy, r, 1, mms::Access::Write);
        if (!from || !to || from.empty() || to.empty())
            return false;
        std::copy_n(from[0].data() + s.rc.left * bpp, (s.rc.right - s.rc.left) * bpp, to[0].data());
    }
    return true;
}

// Escape between rows: the display ends, an in-place change is taken back by the document.
bool EscapePressed()
{
    AdjustState& s = g_state;
    if (!filters::TakeEscape())
        return false;
    if (s.status)
        SendMessage(s.status, STB_PROGRESS, METER_POS, MAKELPARAM(s.rc.bottom + 1, 0));
    if (s.mode == Mode::Rect) {
        SendMessage(s.doc, DCM_CANCEL, 0, 0);
        s.changed = false;
    }
    s.ownedTarget.reset();
    PostMessage(s.dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
}

} // namespace

AdjustState& State()
{
    return g_state;
}

bool IsGray(const IMGINFOEXT& info)
{
    return (info.header.wFlags & IMGF_GRAY) != 0;
}

bool IsPaletteDisplay()
{
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    if (!ic)
        return false;
    const int bits = GetDeviceCaps(ic, PLANES) * GetDeviceCaps(ic, BITSPIXEL);
    DeleteDC(ic);
    return bits == 8;
}

PixelMap TableMap(const std::array<adjust::LevelTable, adjust::kChannels>& tables)
{
    auto bytes = std::make_shared<std::array<std::array<BYTE, 256>, adjust::kChannels>>();
    for (int c = 0; c < adjust::kChannels; ++c)
        for (int i = 0; i < 256; ++i)
            (*bytes)[c][i] = static_cast<BYTE>(std::clamp<int>(tables[c][i], 0, 255));
    return PixelMap{[tables](BYTE v) { return static_cast<BYTE>(tables[0][v]); },
                    [tables](BYTE r, BYTE g, BYTE b) {
                        RGBTRIPLE t{};
                        t.rgbtRed = static_cast<BYTE>(tables[1][r]);
                        t.rgbtGreen = static_cast<BYTE>(tables[2][g]);
                        t.rgbtBlue = static_cast<BYTE>(tables[3][b]);
                        return t;
                    },
                    bytes};
}

void MapPixels(const PixelMap& map, bool gray, const BYTE* work, std::span<BYTE> target, int from, int to,
               const BYTE* mask)
{
    if (map.tables) {
        const auto& t = *map.tables;
        if (gray) {
            for (int x = from; x < to; ++x)
                if (!mask || mask[x - from] != 0)
                    target[x] = t[0][work[x]];
            return;
        }
        BYTE* out = target.data();
        for (int x = from; x < to; ++x) {
            if (mask && mask[x - from] == 0)
                continue;
            const std::size_t i = 3 * static_cast<std::size_t>(x);
            out[i] = t[1][work[i]];
            out[i + 1] = t[2][work[i + 1]];
            out[i + 2] = t[3][work[i + 2]];
        }
        return;
    }
    for (int x = from; x < to; ++x) {
        if (mask && mask[x - from] == 0)
            continue;
        if (gray) {
            target[x] = map.gray(work[x]);
        } else {
            const std::size_t i = 3 * static_cast<std::size_t>(x);
            const RGBTRIPLE t = map.colour(work[i], work[i + 1], work[i + 2]);
            target[i] = t.rgbtRed;
            target[i + 1] = t.rgbtGreen;
            target[i + 2] = t.rgbtBlue;
        }
    }
}

int WorkWidth()
{
    return g_state.rc.right - g_state.rc.left;
}
int WorkHeight()
{
    return g_state.rc.bottom - g_state.rc.top;
}
int BytesPerPixel()
{
    return g_state.info.header.wStoreBits == 24 ? 3 : 1;
}

void StartAdjust(HWND dialog, HWND doc, HWND status, bool preview, bool histogram)
{
    QIV_MISC_CENTERDIALOG(dialog);
    AdjustState& s = g_state;
    s.ownedWork.reset();
    s.ownedTarget.reset();
    s = AdjustState{};
    s.dialog = dialog;
    s.doc = doc;
    s.status = status;
    s.target = s.work = DocImage();
    s.selection = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    QIV_MMS_GETIMGINFOEXT(s.target, &s.info);
    s.indexed = s.info.header.wStoreBits == 8 && !IsGray(s.info);
    if (preview) {
        std::copy(std::begin(s.info.colors), std::end(s.info.colors), s.saved.begin());
        s.paletteDisplay = IsPaletteDisplay();
        CreatePreviewPalette();
    }
    if (histogram) {
        if (!QIV_SEL_GETSELECTIONRECT(s.selection, &s.rc))
            s.rc = RECT{0, 0, s.info.header.wWidth, s.info.header.wHeight};
        ComputeHistogram(s.target, &s.rc, s.histogram);
    }
}

void LivePreview(const PixelMap& map)
{
    AdjustState& s = g_state;
    if (!s.previewPal)
        return;
    const bool gray = IsGray(s.info);
    for (int k = 0; k < s.previewEntries; ++k) {
        const RGBQUAD& c = s.saved[gray ? 2 * k + 1 : k];
        if (gray) {
            const BYTE v = map.gray(c.rgbRed);
            s.live[k] = PALETTEENTRY{v, v, v, PC_RESERVED};
        } else {
            const RGBTRIPLE t = map.colour(c.rgbRed, c.rgbGreen, c.rgbBlue);
            s.live[k] = PALETTEENTRY{t.rgbtRed, t.rgbtGreen, t.rgbtBlue, PC_RESERVED};
        }
    }
    if (s.paletteDisplay)
        AnimatePalette(s.previewPal, s.applied ? s.previewEntries : 0, s.previewEntries, s.live.data());
}

void ResetPreviewColors()
{
    AdjustState& s = g_state;
    if (!s.previewPal)
        return;
    const bool gray = IsGray(s.info);
    for (int k = 0; k < s.previewEntries; ++k)
        s.live[k] = Reserved(s.saved[gray ? 2 * k + 1 : k]);
    if (s.paletteDisplay)
        AnimatePalette(s.previewPal, 0, s.previewEntries, s.live.data());
}

void RestoreViewPalette()
{
    AdjustState& s = g_state;
    if (!s.paletteDisplay || !s.previewPal)
        return;
    {
        ViewRecord view;
        if (view)
            view->hPalette = s.savedViewPal.value();
    }
    UnrealizeObject(s.previewPal);
    const HDC dc = GetDC(s.doc);
    if (s.savedViewPal) {
        SelectPalette(dc, s.savedViewPal, TRUE);
        RealizePalette(dc);
    }
    ReleaseDC(s.doc, dc);
}

bool PrepareAdjustTarget()
{
    AdjustState& s = g_state;
    QIV_MMS_GETIMGINFOEXT(DocImage(), &s.info);
    // The row loops read and write a byte or three a pixel; packed black-and-white rows are not theirs.
    if (s.info.header.wStoreBits != 8 && s.info.header.wStoreBits != 24)
        return false;
    FLOATSEL piece{};
    if (SendMessage(s.doc, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)) != 0) {
        if (s.applyCount == 0 || s.mode != Mode::Float)
            s.work = piece.hImage;
        s.mode = Mode::Float;
        s.rc = RECT{0, 0, piece.cx, piece.cy};
        mms::OwnedImage target = AllocLike(piece.cx, piece.cy);
        if (!target)
            return false;
        s.ownedTarget = std::move(target);
        s.target = s.ownedTarget.get();
    } else if (RECT rc{}; QIV_SEL_GETSELECTIONRECT(s.selection, &rc)) {
        s.mode = Mode::Rect;
        s.rc = rc;
        s.target = DocImage();
        if (!s.ownedWork) {
            mms::OwnedImage work = AllocLike(rc.right - rc.left, rc.bottom - rc.top);
            if (!work || !CopyRectToWork(work.get()))
                return false;
            if (SendMessage(s.doc, DCM_SAVEUNDO, s.label, reinterpret_cast<LPARAM>(&s.rc)) == 0)
                return false;
            s.ownedWork = std::move(work);
            s.changed = true;
        }
        s.work = s.ownedWork.get();
    } else {
        s.mode = Mode::Whole;
        s.rc = RECT{0, 0, s.info.header.wWidth, s.info.header.wHeight};
        if (!s.indexed) {
            mms::OwnedImage target = AllocLike(s.info.header.wWidth, s.info.header.wHeight);
            if (!target)
                return false;
            s.ownedTarget = std::move(target);
            s.target = s.ownedTarget.get();
        }
    }
    ++s.applyCount;
    return true;
}

bool ReadWorkRow(int r, BYTE* into)
{
    const AdjustState& s = g_state;
    const int row = s.mode == Mode::Rect ? r : s.rc.top + r;
    const mms::LockedLines line(s.work, row, 1, mms::Access::Read);
    if (!line || line.empty())
        return false;
    std::copy_n(line[0].data(), static_cast<std::size_t>(WorkWidth()) * BytesPerPixel(), into);
    return true;
}

bool ApplyRows(const RowWriter& write, int progressStep)
{
    AdjustState& s = g_state;
    const WaitCursor wait;
    const int rows = WorkHeight();
    if (s.status) {
        SendMessage(s.status, STB_ESCHINT, 0, 0);
        SendMessage(s.status, STB_PROGRESS, METER_RANGE, MAKELPARAM(0, s.mode == Mode::Rect ? rows : s.rc.bottom));
    }
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
    for (int r = 0; r < rows; r += std::max(progressStep, 1)) {
        const int last = std::min(rows, r + std::max(progressStep, 1));
        for (int i = r; i < last; ++i) {
            const int row = s.rc.top + i;
            const mms::LockedLines line(s.target, s.mode == Mode::Rect ? row : i, 1, mms::Access::Write);
            if (!line || line.empty())
                return false;
            const std::span<BYTE> target =
                line[0].subspan(s.mode == Mode::Rect ? static_cast<std::size_t>(s.rc.left) * bpp : 0,
                                static_cast<std::size_t>(WorkWidth()) * bpp);
            int from = 0, to = WorkWidth();
            const BYTE* mask = nullptr;
            if (s.mode == Mode::Rect) {
                SELROW span{};
                if (!QIV_SEL_GETYSELECTION(s.selection, row, &span) || !span.lpMask)
                    continue;
                const int first = std::max<int>(span.x, s.rc.left);
                const int end = std::min<int>(span.x + span.cx, s.rc.right);
                if (first >= end)
                    continue;
                mask = span.lpMask + (first - span.x);
                from = first - s.rc.left;
                to = end - s.rc.left;
            }
            if (!write(i, target, from, to, mask))
                return false;
        }
        if (s.status)
            SendMessage(s.status, STB_PROGRESS, METER_POS, MAKELPARAM(r, 0));
        if (EscapePressed())
            return false;
    }
    if (s.status)
        SendMessage(s.status, STB_PROGRESS, METER_POS, MAKELPARAM(s.rc.bottom + 1, 0));
    HandBack();
    return true;
}

bool ApplyMapping(const PixelMap& map)
{
    const bool gray = IsGray(g_state.info);
    std::vector<BYTE> work(static_cast<std::size_t>(WorkWidth()) * BytesPerPixel() + 1);
    return ApplyRows([&](int r, std::span<BYTE> target, int from, int to, const BYTE* mask) {
        if (!ReadWorkRow(r, work.data()))
            return false;
        MapPixels(map, gray, work.data(), target, from, to, mask);
        return true;
    });
}

void ApplyToColorTable(const PixelMap& map)
{
    AdjustState& s = g_state;
    if (s.mode != Mode::Whole)
        return;
    for (int k = 0; k < 256; ++k) {
        const RGBTRIPLE t = map.colour(s.saved[k].rgbRed, s.saved[k].rgbGreen, s.saved[k].rgbBlue);
        s.info.colors[k] = RGBQUAD{t.rgbtBlue, t.rgbtGreen, t.rgbtRed, 0};
    }
    // The document keeps the table from before the dialog: later applies replace the table only.
    if (!s.changed)
        SendMessage(s.doc, DCM_SAVECOLORTABLE, s.label, 0);
    s.changed = true;
    QIV_MMS_SETIMGINFOEXT(DocImage(), &s.info);
    SendRebuildingView(DCM_NEWPALETTE, 0, 0);
    // The standing-in palette shows the table the document now has.
    if (StandingIn()) {
        for (int k = 0; k < s.previewEntries; ++k)
            s.live[k] = Reserved(s.info.colors[k]);
        AnimatePalette(s.previewPal, 0, s.previewEntries, s.live.data());
    }
}

void HandBack()
{
    AdjustState& s = g_state;
    if (s.mode != Mode::Rect) {
        const MHANDLE result = s.ownedTarget.release();
        SendRebuildingView(s.changed ? DCM_REPLACEIMAGE_KEEP : DCM_REPLACEIMAGE, s.label, static_cast<LPARAM>(result));
        s.target = result;
        s.changed = true;
    }
    SendMessage(s.doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&s.rc));
}

void CloseAdjust(bool ok, bool preview)
{
    AdjustState& s = g_state;
    if (!ok) {
        if (s.changed)
            SendRebuildingView(DCM_CANCEL, 0, 0);
        if (s.applied && s.indexed && s.mode == Mode::Whole) {
            std::copy(s.saved.begin(), s.saved.end(), s.info.colors);
            QIV_MMS_SETIMGINFOEXT(DocImage(), &s.info);
            SendRebuildingView(DCM_NEWPALETTE, 0, 0);
        }
        s.changed = false;
        s.applyCount = 0;
        if (preview)
            RestoreViewPalette();
    }
    s.ownedWork.reset();
    s.ownedTarget.reset();
    if (preview) {
        SendMessage(s.doc, DCM_NEWPALETTE, 0, 0);
        DeletePalettes();
    }
}

BOOL PreviewOrOk(HWND dialog, bool ok, bool preview, bool differs, WORD statusText, const std::function<bool()>& apply,
                 const std::function<void()>& applied, const std::function<void()>& kept, int okResult)
{
    if (differs) {
        if (!apply())
            return TRUE;
        applied();
        if (!ok)
            ShowStatusText(statusText);
    } else if (ok && preview) {
        RestoreViewPalette();
    }
    if (ok) {
        if (kept)
            kept();
        CloseAdjust(true, preview);
        EndDialog(dialog, okResult);
    }
    return TRUE;
}

BOOL CancelAdjust(HWND dialog, bool preview)
{
    CloseAdjust(false, preview);
    EndDialog(dialog, 0);
    return TRUE;
}

void ShowStatusText(WORD id)
{
    if (g_state.status)
        SendMessage(g_state.status, STB_SETTEXT, METER_TEXTID, MAKELPARAM(id, 0));
}

bool ComputeHistogram(MHANDLE image, const RECT* rc, Histogram& counts)
{
    for (auto& set : counts)
        set.fill(0);
    IMGINFOEXT info{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(image, &info)))
        return false;
    RECT r = rc ? *rc : RECT{0, 0, info.header.wWidth, info.header.wHeight};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min<int>(r.right, info.header.wWidth);
    r.bottom = std::min<int>(r.bottom, info.header.wHeight);
    if (r.left >= r.right || r.top >= r.bottom)
        return true;
    const int bpp = info.header.wStoreBits == 24 ? 3 : 1;
    if (info.header.wStoreBits != 8 && info.header.wStoreBits != 24)
        return true;
    const std::size_t pitch = (static_cast<std::size_t>(r.right - r.left) * bpp + 3) / 4 * 4;
    // Batches of rows in a buffer of 32,000 bytes, at least one row however wide.
    const int batch = static_cast<int>(std::max<std::size_t>(32000 / pitch, 1));
    std::vector<BYTE> buffer(pitch * batch);
    for (int top = r.top; top < r.bottom; top += batch) {
        const RECT part{r.left, top, r.right, std::min(r.bottom, top + batch)};
        if (IsFailure(QIV_MMS_READRECT1(image, &part, buffer.data(), MMS_FMT_STORED, static_cast<WORD>(pitch))))
            return false;
        for (int y = 0; y < part.bottom - part.top; ++y) {
            const BYTE* row = buffer.data() + y * pitch;
            for (int x = 0; x < r.right - r.left; ++x) {
                if (bpp == 1) {
                    ++counts[0][row[x]];
                } else {
                    const BYTE* p = row + 3 * static_cast<std::size_t>(x);
                    ++counts[0][(3 * p[0] + 6 * p[1] + p[2] + 5) / 10];
                    ++counts[1][p[0]];
                    ++counts[2][p[1]];
                    ++counts[3][p[2]];
                }
            }
        }
    }
    if (bpp == 1)
        for (int k = 0; k < 256; ++k) {
            counts[1][info.colors[k].rgbRed] += counts[0][k];
            counts[2][info.colors[k].rgbGreen] += counts[0][k];
            counts[3][info.colors[k].rgbBlue] += counts[0][k];
        }
    return true;
}

} // namespace adj
