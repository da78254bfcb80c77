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

// One state for the whole module, so one adjustment dialog can be at work at a time. StartAdjust
// resets and fills it.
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
    return static_cast<MHANDLE>(GetWindowLong(g_state.hwndDoc, DOCWL_IMAGE));
}

// The view record of the document, locked for the length of the guard.
class ViewRecord {
public:
    // view_ stays null when there is no block or the lock fails, so the guard has to be tested
    // before -> is used. The destructor unlocks only what was locked.
    ViewRecord() : block_(HGLOBAL{GetWindowWord(g_state.hwndDoc, DOCWW_VIEW)})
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
    // LOGPALETTE already contains one entry, hence entries - 1: for 128 entries the buffer holds
    // the structure and 127 more. entries must be at least 1, and the caller owns the palette.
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
    // Needs infoTarget, rgbSaved and bPaletteDisplay from StartAdjust. For a 24-bit image the
    // first 216 saved colours are overwritten with a 6 x 6 x 6 cube, the first field running
    // quickest: entry 100 takes levels 4, 4 and 2, that is 220, 220 and 128.
    AdjustState& s = g_state;
    const bool gray = IsGray(s.infoTarget);
    s.nPreviewEntries = gray ? 128 : s.infoTarget.header.wStoreBits == 24 ? 216 : 236;
    if (!gray && s.infoTarget.header.wStoreBits == 24)
        for (int k = 0; k < 216; ++k)
            s.rgbSaved[k] = RGBQUAD{kCubeLevels[k % 6], kCubeLevels[(k / 6) % 6], kCubeLevels[k / 36], 0};
    // Gray has 256 levels but 128 entries, so entry k shows saved colour 2k + 1: entry 0 shows
    // colour 1, entry 127 colour 255.
    s.hPreviewPal = MakePalette(s.nPreviewEntries, [&](int k) { return Reserved(s.rgbSaved[gray ? 2 * k + 1 : k]); });
    if (gray)
        s.hGrayMapPal = MakePalette(256, [](int k) {
            // A PC_EXPLICIT entry names a hardware palette slot. Levels 2k and 2k + 1 share slot
            // 10 + k, so levels 254 and 255 use slot 137. This relies on entry k of the preview
            // palette being realized in that slot; animating the entry then recolours the document
            // without redrawing it.
            const int index = 10 + k / 2;
            return PALETTEENTRY{static_cast<BYTE>(index & 0xFF), static_cast<BYTE>(index >> 8), 0, PC_EXPLICIT};
        });
    {
        ViewRecord view;
        if (view) {
            s.hSavedViewPal = HPALETTE{view->hPalette};
            if (s.hSavedViewPal)
                UnrealizeObject(s.hSavedViewPal);
            if (s.bPaletteDisplay)
                view->hPalette = (gray ? s.hGrayMapPal : s.hPreviewPal).value();
        }
    }
    const HDC dc = GetDC(s.hwndDoc);
    SelectPalette(dc, s.hPreviewPal, FALSE);
    RealizePalette(dc);
    ReleaseDC(s.hwndDoc, dc);
}

void DeletePalettes()
{
    AdjustState& s = g_state;
    if (s.hPreviewPal)
        DeleteObject(s.hPreviewPal);
    if (s.hGrayMapPal)
        DeleteObject(s.hGrayMapPal);
    s.hPreviewPal = s.hGrayMapPal = HPALETTE{};
}

// The palette that stands in for the view's own while the preview runs; none once the view has its own back.
HPALETTE StandingIn()
{
    const AdjustState& s = g_state;
    const HPALETTE standIn = IsGray(s.infoTarget) ? s.hGrayMapPal : s.hPreviewPal;
    if (!s.bPaletteDisplay || !standIn)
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
        view->hPalette = s.hSavedViewPal.value();
    }
    SendMessage(s.hwndDoc, message, wParam, lParam);
    if (standIn) {
        // Locked anew, as the message may have changed the record. The palette found there is the
        // document's current one and replaces the saved handle, which the document may have
        // deleted.
        const ViewRecord view;
        if (view) {
            s.hSavedViewPal = HPALETTE{view->hPalette};
            if (s.hSavedViewPal)
                UnrealizeObject(s.hSavedViewPal);
            view->hPalette = standIn.value();
        }
    }
}

// A new image like the document's, of the given size; the state keeps it until the document takes it.
mms::OwnedImage AllocLike(int width, int height)
{
    IMGINFOEXT info = g_state.infoTarget;
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    return mms::OwnedImage::Create(info);
}

bool CopyRectToWork(MHANDLE copy)
{
    const AdjustState& s = g_state;
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
    // Row r of the copy is row top + r of the document, and column left moves to column 0: with
    // left 10 at three bytes a pixel, copying starts at byte 30. After a false the caller drops
    // the half-filled copy.
    for (int r = 0; r < s.rcWork.bottom - s.rcWork.top; ++r) {
        const mms::LockedLines from(DocImage(), s.rcWork.top + r, 1, mms::Access::Read);
        const mms::LockedLines to(copy, r, 1, mms::Access::Write);
        if (!from || !to || from.empty() || to.empty())
            return false;
        std::copy_n(from[0].data() + s.rcWork.left * bpp, (s.rcWork.right - s.rcWork.left) * bpp, to[0].data());
    }
    return true;
}

// Escape between rows: the display ends, an in-place change is taken back by the document.
bool EscapePressed()
{
    AdjustState& s = g_state;
    if (!filters::TakeEscape())
        return false;
    if (s.hwndStatus)
        SendMessage(s.hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(s.rcWork.bottom + 1, 0));
    // A rectangle is changed in the document's own image and has to be taken back there. Clearing
    // changed keeps CloseAdjust from sending DCM_CANCEL a second time. The other modes have
    // written to ownedTarget alone, so dropping it is enough.
    if (s.nMode == ADJ_MODE_RECT) {
        SendMessage(s.hwndDoc, DCM_CANCEL, 0, 0);
        s.changed = false;
    }
    s.ownedTarget.reset();
    // Posted, not sent: the dialog must not close while ApplyRows and its caller are still running
    // on the state.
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
    // The map carries the tables twice: as functions, which LivePreview and ApplyToColorTable call
    // for single colours, and as bytes, which MapPixels reads directly. Table 0 is for gray, 1 to
    // 3 are for red, green and blue. Copies of the map share the byte tables.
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

// work and target use the same x, counted from the left edge of the work area, whereas mask begins
// at from; hence mask[x - from]. A null mask takes all pixels of the range, and a zero in it
// leaves the target pixel as it is.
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
    return g_state.rcWork.right - g_state.rcWork.left;
}
int WorkHeight()
{
    return g_state.rcWork.bottom - g_state.rcWork.top;
}
int BytesPerPixel()
{
    return g_state.infoTarget.header.wStoreBits == 24 ? 3 : 1;
}

void StartAdjust(HWND dialog, HWND doc, HWND status, bool preview, bool histogram)
{
    QIV_MISC_CENTERDIALOG(dialog);
    AdjustState& s = g_state;
    s.ownedWork.reset();
    s.ownedTarget.reset();
    // Resets what the last dialog left, so a dialog has to set its own fields, such as wLabel,
    // after this call.
    s = AdjustState{};
    s.dialog = dialog;
    s.hwndDoc = doc;
    s.hwndStatus = status;
    s.mhTarget = s.mhWork = DocImage();
    s.hSel = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    QIV_MMS_GETIMGINFOEXT(s.mhTarget, &s.infoTarget);
    s.bPaletteOnly = s.infoTarget.header.wStoreBits == 8 && !IsGray(s.infoTarget);
    if (preview) {
        // The order matters: CreatePreviewPalette reads both the saved colours and
        // bPaletteDisplay. For a palette image rgbSaved also remains the starting point of
        // ApplyToColorTable and of the restoring in CloseAdjust.
        std::copy(std::begin(s.infoTarget.colors), std::end(s.infoTarget.colors), s.rgbSaved.begin());
        s.bPaletteDisplay = IsPaletteDisplay();
        CreatePreviewPalette();
    }
    if (histogram) {
        if (!QIV_SEL_GETSELECTIONRECT(s.hSel, &s.rcWork))
            s.rcWork = RECT{0, 0, s.infoTarget.header.wWidth, s.infoTarget.header.wHeight};
        ComputeHistogram(s.mhTarget, &s.rcWork, s.histogram);
    }
}

void LivePreview(const PixelMap& map)
{
    AdjustState& s = g_state;
    if (!s.hPreviewPal)
        return;
    const bool gray = IsGray(s.infoTarget);
    // Entries are mapped from the saved colours and not from the live ones, so moving a control
    // back and forth does not add up.
    for (int k = 0; k < s.nPreviewEntries; ++k) {
        const RGBQUAD& c = s.rgbSaved[gray ? 2 * k + 1 : k];
        if (gray) {
            const BYTE v = map.gray(c.rgbRed);
            s.peLive[k] = PALETTEENTRY{v, v, v, PC_RESERVED};
        } else {
            const RGBTRIPLE t = map.colour(c.rgbRed, c.rgbGreen, c.rgbBlue);
            s.peLive[k] = PALETTEENTRY{t.rgbtRed, t.rgbtGreen, t.rgbtBlue, PC_RESERVED};
        }
    }
    if (s.bPaletteDisplay)
        AnimatePalette(s.hPreviewPal, s.bApplied ? s.nPreviewEntries : 0, s.nPreviewEntries, s.peLive.data());
}

void ResetPreviewColors()
{
    AdjustState& s = g_state;
    if (!s.hPreviewPal)
        return;
    const bool gray = IsGray(s.infoTarget);
    for (int k = 0; k < s.nPreviewEntries; ++k)
        s.peLive[k] = Reserved(s.rgbSaved[gray ? 2 * k + 1 : k]);
    if (s.bPaletteDisplay)
        AnimatePalette(s.hPreviewPal, 0, s.nPreviewEntries, s.peLive.data());
}

// After this StandingIn finds nothing, so later messages through SendRebuildingView go straight to
// the document. hSavedViewPal is up to date here, since SendRebuildingView replaces it whenever
// the document makes a new palette.
void RestoreViewPalette()
{
    AdjustState& s = g_state;
    if (!s.bPaletteDisplay || !s.hPreviewPal)
        return;
    {
        ViewRecord view;
        if (view)
            view->hPalette = s.hSavedViewPal.value();
    }
    UnrealizeObject(s.hPreviewPal);
    const HDC dc = GetDC(s.hwndDoc);
    if (s.hSavedViewPal) {
        SelectPalette(dc, s.hSavedViewPal, TRUE);
        RealizePalette(dc);
    }
    ReleaseDC(s.hwndDoc, dc);
}

// Chooses the mode in a fixed order: a floating piece first, then a selection rectangle, then the
// whole image. mhWork is the image to read and mhTarget the one to write; nApplyCount rises only
// on success.
bool PrepareAdjustTarget()
{
    AdjustState& s = g_state;
    QIV_MMS_GETIMGINFOEXT(DocImage(), &s.infoTarget);
    // The row loops read and write a byte or three a pixel; packed black-and-white rows are not theirs.
    if (s.infoTarget.header.wStoreBits != 8 && s.infoTarget.header.wStoreBits != 24)
        return false;
    FLOATSEL piece{};
    if (SendMessage(s.hwndDoc, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)) != 0) {
        // The piece becomes the source at the first apply or when the mode changes. Later applies
        // go on reading that image and not the adjusted piece that replaced it.
        if (s.nApplyCount == 0 || s.nMode != ADJ_MODE_FLOAT)
            s.mhWork = piece.hImage;
        s.nMode = ADJ_MODE_FLOAT;
        s.rcWork = RECT{0, 0, piece.cx, piece.cy};
        mms::OwnedImage target = AllocLike(piece.cx, piece.cy);
        if (!target)
            return false;
        s.ownedTarget = std::move(target);
        s.mhTarget = s.ownedTarget.get();
    } else if (RECT rc{}; QIV_SEL_GETSELECTIONRECT(s.hSel, &rc)) {
        s.nMode = ADJ_MODE_RECT;
        s.rcWork = rc;
        s.mhTarget = DocImage();
        // Done once, at the first apply: the copy of the untouched pixels comes first, then the
        // undo, and only then may the document's image change. The state takes the copy when both
        // have worked, so after a failure the next attempt does both again.
        if (!s.ownedWork) {
            mms::OwnedImage work = AllocLike(rc.right - rc.left, rc.bottom - rc.top);
            if (!work || !CopyRectToWork(work.get()))
                return false;
            if (SendMessage(s.hwndDoc, DCM_SAVEUNDO, s.wLabel, reinterpret_cast<LPARAM>(&s.rcWork)) == 0)
                return false;
            s.ownedWork = std::move(work);
            s.changed = true;
        }
        s.mhWork = s.ownedWork.get();
    } else {
        s.nMode = ADJ_MODE_WHOLE;
        s.rcWork = RECT{0, 0, s.infoTarget.header.wWidth, s.infoTarget.header.wHeight};
        // A palette image needs no target here, because ApplyToColorTable changes its colour table
        // and leaves the pixels alone.
        if (!s.bPaletteOnly) {
            mms::OwnedImage target = AllocLike(s.infoTarget.header.wWidth, s.infoTarget.header.wHeight);
            if (!target)
                return false;
            s.ownedTarget = std::move(target);
            s.mhTarget = s.ownedTarget.get();
        }
    }
    ++s.nApplyCount;
    return true;
}

bool ReadWorkRow(int r, BYTE* into)
{
    const AdjustState& s = g_state;
    // The rectangle's work copy starts at row 0, whereas the other modes read an image through
    // rcWork.
    const int row = s.nMode == ADJ_MODE_RECT ? r : s.rcWork.top + r;
    const mms::LockedLines line(s.mhWork, row, 1, mms::Access::Read);
    if (!line || line.empty())
        return false;
    std::copy_n(line[0].data(), static_cast<std::size_t>(WorkWidth()) * BytesPerPixel(), into);
    return true;
}

// Calls write with a span that starts at the left edge of the work area, and with from and to
// relative to that edge. After each batch of progressStep rows the meter moves and Escape is
// checked: ten rows with a step of 4 make batches of 4, 4 and 2. HandBack runs only after the last
// row.
bool ApplyRows(const RowWriter& write, int progressStep)
{
    AdjustState& s = g_state;
    const WaitCursor wait;
    const int rows = WorkHeight();
    if (s.hwndStatus) {
        SendMessage(s.hwndStatus, STB_ESCHINT, 0, 0);
        SendMessage(s.hwndStatus, STB_PROGRESS, METER_RANGE,
                    MAKELPARAM(0, s.nMode == ADJ_MODE_RECT ? rows : s.rcWork.bottom));
    }
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
    for (int r = 0; r < rows; r += std::max(progressStep, 1)) {
        const int last = std::min(rows, r + std::max(progressStep, 1));
        for (int i = r; i < last; ++i) {
            const int row = s.rcWork.top + i;
            const mms::LockedLines line(s.mhTarget, s.nMode == ADJ_MODE_RECT ? row : i, 1, mms::Access::Write);
            if (!line || line.empty())
                return false;
            const std::span<BYTE> target =
                line[0].subspan(s.nMode == ADJ_MODE_RECT ? static_cast<std::size_t>(s.rcWork.left) * bpp : 0,
                                static_cast<std::size_t>(WorkWidth()) * bpp);
            int from = 0, to = WorkWidth();
            const BYTE* mask = nullptr;
            if (s.nMode == ADJ_MODE_RECT) {
                SELROW span{};
                if (!QIV_SEL_GETYSELECTION(s.hSel, row, &span) || !span.lpMask)
                    continue;
                // Clips the selection's run to the work area and counts it from the area's left
                // edge. A run at x 20 of width 50 in a rectangle from 30 to 60 gives first 30 and
                // end 60, so mask skips 10 bytes, from is 0 and to is 30.
                const int first = std::max<int>(span.x, s.rcWork.left);
                const int end = std::min<int>(span.x + span.cx, s.rcWork.right);
                if (first >= end)
                    continue;
                mask = span.lpMask + (first - span.x);
                from = first - s.rcWork.left;
                to = end - s.rcWork.left;
            }
            if (!write(i, target, from, to, mask))
                return false;
        }
        if (s.hwndStatus)
            SendMessage(s.hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(r, 0));
        if (EscapePressed())
            return false;
    }
    if (s.hwndStatus)
        SendMessage(s.hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(s.rcWork.bottom + 1, 0));
    HandBack();
    return true;
}

bool ApplyMapping(const PixelMap& map)
{
    const bool gray = IsGray(g_state.infoTarget);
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
    if (s.nMode != ADJ_MODE_WHOLE)
        return;
    // Starts from the saved colours and not from the table now in the image, so a second apply
    // replaces the first one instead of adding to it.
    for (int k = 0; k < 256; ++k) {
        const RGBTRIPLE t = map.colour(s.rgbSaved[k].rgbRed, s.rgbSaved[k].rgbGreen, s.rgbSaved[k].rgbBlue);
        s.infoTarget.colors[k] = RGBQUAD{t.rgbtBlue, t.rgbtGreen, t.rgbtRed, 0};
    }
    // The document keeps the table from before the dialog: later applies replace the table only.
    if (!s.changed)
        SendMessage(s.hwndDoc, DCM_SAVECOLORTABLE, s.wLabel, 0);
    s.changed = true;
    QIV_MMS_SETIMGINFOEXT(DocImage(), &s.infoTarget);
    SendRebuildingView(DCM_NEWPALETTE, 0, 0);
    // The standing-in palette shows the table the document now has.
    if (StandingIn()) {
        for (int k = 0; k < s.nPreviewEntries; ++k)
            s.peLive[k] = Reserved(s.infoTarget.colors[k]);
        AnimatePalette(s.hPreviewPal, 0, s.nPreviewEntries, s.peLive.data());
    }
}

void HandBack()
{
    AdjustState& s = g_state;
    // Outside rectangle mode the result still belongs to ownedTarget; release gives it up to the
    // document. changed tells the first hand-over from later ones, which send
    // DCM_REPLACEIMAGE_KEEP. A rectangle was changed in place and needs just the repaint.
    if (s.nMode != ADJ_MODE_RECT) {
        const MHANDLE result = s.ownedTarget.release();
        SendRebuildingView(s.changed ? DCM_REPLACEIMAGE_KEEP : DCM_REPLACEIMAGE, s.wLabel, static_cast<LPARAM>(result));
        s.mhTarget = result;
        s.changed = true;
    }
    SendMessage(s.hwndDoc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&s.rcWork));
}

void CloseAdjust(bool ok, bool preview)
{
    AdjustState& s = g_state;
    if (!ok) {
        // Taken back while the preview palette may still stand in, so that SendRebuildingView can
        // record the palette the document makes; RestoreViewPalette then puts that one into the
        // view.
        if (s.changed)
            SendRebuildingView(DCM_CANCEL, 0, 0);
        if (s.bApplied && s.bPaletteOnly && s.nMode == ADJ_MODE_WHOLE) {
            std::copy(s.rgbSaved.begin(), s.rgbSaved.end(), s.infoTarget.colors);
            QIV_MMS_SETIMGINFOEXT(DocImage(), &s.infoTarget);
            SendRebuildingView(DCM_NEWPALETTE, 0, 0);
        }
        s.changed = false;
        s.nApplyCount = 0;
        if (preview)
            RestoreViewPalette();
    }
    s.ownedWork.reset();
    s.ownedTarget.reset();
    if (preview) {
        SendMessage(s.hwndDoc, DCM_NEWPALETTE, 0, 0);
        DeletePalettes();
    }
}

BOOL PreviewOrOk(HWND dialog, bool ok, bool preview, bool differs, WORD statusText, const std::function<bool()>& apply,
                 const std::function<void()>& applied, const std::function<void()>& kept, int okResult)
{
    // A failed apply leaves the dialog open; after Escape the posted IDCANCEL follows. apply and
    // applied must be callable whenever differs is true, while kept may be empty. kept runs before
    // CloseAdjust, while the state still holds its images.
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
    if (g_state.hwndStatus)
        SendMessage(g_state.hwndStatus, STB_SETTEXT, METER_TEXTID, MAKELPARAM(id, 0));
}

bool ComputeHistogram(MHANDLE image, const RECT* rc, Histogram& counts)
{
    // Cleared before the first possible failure, so the counts do not mix with those of an earlier
    // image. An empty rectangle or a depth other than 8 or 24 gives true with zero counts.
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
    // Rows are padded to a multiple of 4 bytes: 101 pixels of three bytes make 303, padded to 304,
    // and 105 such rows fit into one batch.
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
                    // Set 0 counts brightness with weights of 3, 6 and 1 tenths, the 5 rounding to
                    // the nearest. 200, 100 and 50 give 1255 / 10 = 125, and three times 255 gives
                    // 255, so the index stays within the set.
                    ++counts[0][(3 * p[0] + 6 * p[1] + p[2] + 5) / 10];
                    ++counts[1][p[0]];
                    ++counts[2][p[1]];
                    ++counts[3][p[2]];
                }
            }
        }
    }
    // For an 8-bit image set 0 has counted stored pixel values. The colour sets follow from the
    // table, adding up because entries may share a level: with red 200 in two entries of 40 and 2
    // pixels, counts[1][200] becomes 42.
    if (bpp == 1)
        for (int k = 0; k < 256; ++k) {
            counts[1][info.colors[k].rgbRed] += counts[0][k];
            counts[2][info.colors[k].rgbGreen] += counts[0][k];
            counts[3][info.colors[k].rgbBlue] += counts[0][k];
        }
    return true;
}

} // namespace adj
