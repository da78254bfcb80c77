// Rotate By Angle, flips, Shift, Resize and Resample on the active document, whole or through its floating
// piece, with progress on the status bar, Escape, one undo step, and the lifted piece put back on failure.
#include "geometry_commands.h"

#include "document.h"
#include "docwindow.h"
#include "floatsel.h"
#include "geometry_workers.h"
#include "program.h"
#include "qivmisc.h"
#include "qivmms_guards.h"
#include "qivsel.h"
#include "tools.h"
#include "transforms.h"

#include <algorithm>
#include <cstdlib>

namespace geometry {

// GeometryCommand clears this before each command other than Resample and sets it once it has sent
// DCM_FLOATLIFT itself; PutBackLift reads it on the failure paths. A piece that was already
// floating when the command began leaves it FALSE.
BOOL bGeometryLifted = FALSE;
// Written just before the switch in GeometryCommand, so the interactive transforms started from
// there already find their own id in it.
WORD wGeometryCommand = 0;

namespace {

using namespace imageops;

// Refuses a result size that no image can take; the user is told.
bool SizeFits(long long width, long long height)
{
    // The sides come in wide so that an oversized result is caught before LikeDocument narrows
    // them to WORD; a width of 70000 would otherwise turn into 4464. Zero and negative sides are
    // refused too.
    if (width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide)
        return true;
    // The message takes longs, which are 32 bits on Windows, so larger values are capped for
    // display.
    _QIV_MISC_MPERROR(IDS_GEOMETRY_TOOLARGE, static_cast<long>(std::min<long long>(width, 0x7FFFFFFF)),
                      static_cast<long>(std::min<long long>(height, 0x7FFFFFFF)));
    return false;
}

// The wait cursor and the status bar's progress of one command.
class CommandProgress {
public:
    // Lives as long as the work it reports: the constructor starts the wait cursor and the meter,
    // the destructor ends both on every way out of the scope, early returns included. Without a
    // status bar only the cursor is handled.
    explicit CommandProgress(WORD range = 100) : range_(range)
    {
        QIV_MISC_CURSORWAIT();
        if (hwndStatus) {
            SendMessage(hwndStatus, STB_ESCHINT, 0, 0);
            SendMessage(hwndStatus, STB_PROGRESS, METER_RANGE, MAKELPARAM(0, range));
        }
    }
    ~CommandProgress()
    {
        // The closing position is one past the range, 101 for the default of 100, and is sent
        // whether the work finished or stopped. A range must therefore stay below 0xFFFF, or the
        // sum would not fit the 16 bits that MAKELPARAM keeps.
        if (hwndStatus)
            SendMessage(hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(range_ + 1, 0));
        QIV_MISC_CURSORENDWAIT();
    }
    // A copy would run the destructor twice and end the wait cursor once too often.
    CommandProgress(const CommandProgress&) = delete;
    CommandProgress& operator=(const CommandProgress&) = delete;

    // Gives a worker its slice of the meter. Part(0, 50) followed by Part(50, 50) lets two workers
    // in a row share one range of 100.
    Progress Part(WORD start, WORD span) const { return Progress{hwndStatus, start, span}; }

private:
    WORD range_;
};

// The handle is only borrowed from the window's data; the commands read from it and never wrap it
// in an OwnedImage, which would free the document's picture.
MHANDLE DocImage(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
}
MHANDLE DocSelection(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
}

// A new image with the document image's header and colour table and the given size.
mms::OwnedImage LikeDocument(HWND doc, long long width, long long height)
{
    IMGINFOEXT info{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(DocImage(doc), &info)))
        return mms::OwnedImage{};
    // The casts rely on the callers: a size is either checked by SizeFits first or taken from the
    // sides of an existing image or piece. An empty result means failure, and each caller tests
    // for it.
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    return mms::OwnedImage::Create(info);
}

// Asks the image itself for its pixel kind, used for floating pieces and for the source of a
// shift.
WORD KindOf(MHANDLE image)
{
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(image, &h);
    return PixKindOf(h.wStoreBits);
}

// Does nothing when the piece was floating before the command, so a failed command does not cancel
// a float that the user already had.
void PutBackLift(HWND doc)
{
    if (bGeometryLifted)
        SendMessage(doc, DCM_CANCEL, 0, 0);
}

// Replaces the whole document image with a result of the same command.
void ReplaceWhole(HWND doc, WORD label, mms::OwnedImage& result)
{
    // release() hands the handle over, leaving result empty so that its destructor does not free
    // what the document now holds. The repaint is asked for only after the new image is in place.
    SendMessage(doc, DCM_REPLACEIMAGE, label, static_cast<LPARAM>(result.release()));
    SendMessage(doc, DCM_INVALIDATE, 0, 0);
}

// A piece's new image and mask image installed together, the mask going to the selection engine.
void InstallMasked(HWND doc, int x, int y, mms::OwnedImage& image, mms::OwnedImage& mask, WORD label)
{
    // Both handles are released here, so the caller's owners are empty afterwards. The shape is a
    // local whose address is valid only during the call, and its position is narrowed to signed 16
    // bits, which leaves room for a piece that begins left of or above the image.
    SELMASKSHAPE shape{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), mask.release()};
    InstallTransformedPiece(doc, &shape, FALSE, image.release(), label);
}

FillColor Fill(WORD storeBits, bool background)
{
    // One colour value serves all pixel kinds: the low byte goes into the first member, the low 24
    // bits into the second. A value of 0x00C08040 gives 0x40 and 0xC08040.
    const DWORD value = background ? BackColorValue(storeBits) : ForeColorValue(storeBits);
    return FillColor{static_cast<BYTE>(value & 0xFF), value & 0x00FFFFFF};
}

} // namespace

// The selection engine gets the new shape before the document gets the new image. The shape is
// sent quietly and the image with UNDOF_NOSELNOTIFY. pShape is untyped, so bSpans must match what
// it points to: SELSPANSHAPE when TRUE, SELMASKSHAPE when FALSE; nothing here checks it.
void InstallTransformedPiece(HWND hwndDoc, void* pShape, BOOL bSpans, MHANDLE mhImage, WORD wLabel)
{
    const HWND pane = GetWindow(hwndDoc, GW_CHILD);
    QIV_SEL_QIVSELECTIONPROC(hwndDoc, pane, SELM_COMBINE,
                             static_cast<WORD>(SEL_SHAPE_QUIET | (bSpans ? SEL_SHAPE_SPANS : SEL_SHAPE_MASK)),
                             reinterpret_cast<LPARAM>(pShape));
    SendMessage(hwndDoc, DCM_REPLACEIMAGE, static_cast<WPARAM>(wLabel | UNDOF_NOSELNOTIFY),
                static_cast<LPARAM>(mhImage));
}

// Same order and same rule for pShape as InstallTransformedPiece, but the shape goes with
// SEL_SHAPE_REPLACE and the image with DCM_REPLACEIMAGE_KEEP. It fits a piece that has been
// installed before and is now adjusted.
void UpdateTransformedPiece(HWND hwndDoc, void* pShape, BOOL bSpans, MHANDLE mhImage, WORD wLabel)
{
    const HWND pane = GetWindow(hwndDoc, GW_CHILD);
    QIV_SEL_QIVSELECTIONPROC(hwndDoc, pane, SELM_COMBINE,
                             static_cast<WORD>(SEL_SHAPE_REPLACE | (bSpans ? SEL_SHAPE_SPANS : SEL_SHAPE_MASK)),
                             reinterpret_cast<LPARAM>(pShape));
    SendMessage(hwndDoc, DCM_REPLACEIMAGE_KEEP, static_cast<WPARAM>(wLabel | UNDOF_NOSELNOTIFY),
                static_cast<LPARAM>(mhImage));
}

// Without a selection the whole image is turned into a new one of a suitable size; with one, the
// floating piece and its selection are turned together. Right angles have their own workers, other
// angles go through the any-angle ones. TRUE does not prove that the picture changed, since a turn
// that was stopped returns it as well.
BOOL RotateImage(WORD wAngle)
{
    const HWND doc = hwndActiveDoc;
    IMGHEADER h{};
    if (!doc || IsFailure(QIV_MMS_GETIMGHEADER(DocImage(doc), &h)))
        return FALSE;
    const WORD kind = PixKindOf(h.wStoreBits);
    RECT rc{};
    if (!QIV_SEL_GETSELECTIONRECT(DocSelection(doc), &rc)) {
        const bool quarter = wAngle == 90 || wAngle == 270;
        // A quarter turn swaps the sides, so 640 x 480 becomes 480 x 640, and a half turn keeps
        // them. For other angles the size depends on the angle and is worked out by
        // AnyAngleImageSize.
        const SIZE size = quarter         ? SIZE{h.wHeight, h.wWidth}
                          : wAngle == 180 ? SIZE{h.wWidth, h.wHeight}
                                          : AnyAngleImageSize(h.wWidth, h.wHeight, wAngle);
        if (!SizeFits(size.cx, size.cy))
            return FALSE;
        mms::OwnedImage turned = LikeDocument(doc, size.cx, size.cy);
        if (!turned)
            return FALSE;
        bool done;
        {
            // The inner block ends the meter and the wait cursor before the document is given its
            // new image.
            const CommandProgress progress;
            const Progress all = progress.Part(0, 100);
            if (quarter)
                done = RotateQuarterImage(DocImage(doc), h.wWidth, h.wHeight, turned.get(), kind, wAngle == 90, all);
            else if (wAngle == 180)
                done = RotateHalfImage(DocImage(doc), h.wWidth, h.wHeight, turned.get(), kind, all);
            else
                done = RotateImageAnyAngle(DocImage(doc), h.wWidth, h.wHeight, turned.get(), size.cx, size.cy, kind,
                                           wAngle, Fill(h.wStoreBits, true), all);
        }
        // When the turn did not finish, turned frees the partial image on return and the document
        // keeps its old one.
        if (done)
            ReplaceWhole(doc, UL_ROTATE, turned);
        return TRUE;
    }
    FLOATSEL piece{};
    // The piece must be floating by now; GeometryCommand lifts it before calling, and a direct
    // caller has to do the same.
    if (!GetFloatRecord(doc, &piece) || !mms::IsHandle(piece.hImage))
        return FALSE;
    const RECT at{piece.x, piece.y, piece.x + piece.cx, piece.y + piece.cy};
    const WORD pieceKind = KindOf(piece.hImage);
    const CommandProgress progress;
    if (wAngle == 90 || wAngle == 180 || wAngle == 270) {
        const bool half = wAngle == 180;
        // The turned piece keeps its centre. A piece of 100 x 40 at (10, 20) turned by 90 degrees
        // becomes 40 x 100 with x = 10 + 50 - 20 = 40 and y = 20 + 20 - 50 = -10, so the centre
        // stays at (60, 40). The position may be negative.
        const int w = half ? piece.cx : piece.cy, hgt = half ? piece.cy : piece.cx;
        const int x = piece.x + piece.cx / 2 - w / 2, y = piece.y + piece.cy / 2 - hgt / 2;
        mms::OwnedImage turned = LikeDocument(doc, w, hgt);
        // The mask is only allocated once the image exists, so one test below covers both
        // failures.
        mms::OwnedImage mask(turned ? AllocMaskImage(static_cast<WORD>(w), static_cast<WORD>(hgt)) : MMS_NOIMAGE);
        if (!turned || !mask) {
            PutBackLift(doc);
            return TRUE;
        }
        // The selection is turned in the first half of the meter and the pixels in the second. The
        // && skips the pixels when the mask stopped, and nothing is installed unless both are
        // complete.
        const bool done =
            half ? RotateHalfMask(DocSelection(doc), mask.get(), at, progress.Part(0, 50)) &&
                       RotateHalfImage(piece.hImage, piece.cx, piece.cy, turned.get(), pieceKind, progress.Part(50, 50))
                 : RotateQuarterMask(DocSelection(doc), mask.get(), at, wAngle == 90, progress.Part(0, 50)) &&
                       RotateQuarterImage(piece.hImage, piece.cx, piece.cy, turned.get(), pieceKind, wAngle == 90,
                                          progress.Part(50, 50));
        if (!done) {
            PutBackLift(doc);
            return TRUE;
        }
        InstallMasked(doc, x, y, turned, mask, UL_ROTATE);
        return TRUE;
    }
    // Other angles describe the new selection as spans instead of a mask image, and the worker
    // returns the bounds where the piece now lies. The image comes back as a plain handle, not an
    // owner.
    TurnedPiece turned =
        RotatePieceAnyAngle(piece.hImage, at, DocSelection(doc), wAngle, pieceKind, progress.Part(0, 100));
    if (!mms::IsHandle(turned.image)) {
        PutBackLift(doc);
        return TRUE;
    }
    SELSPANSHAPE shape{static_cast<std::int16_t>(turned.bounds.left), static_cast<std::int16_t>(turned.bounds.top),
                       turned.spans};
    InstallTransformedPiece(doc, &shape, TRUE, turned.image, UL_ROTATE);
    return TRUE;
}

// Any id other than IDM_FLIP_HORZ flips vertically. wKind describes the document's image and is
// used only for the whole-image flip; a piece is asked for its own kind.
BOOL FlipCommand(WORD wId, WORD wKind)
{
    const HWND doc = hwndActiveDoc;
    if (!doc)
        return FALSE;
    const bool horizontal = wId == IDM_FLIP_HORZ;
    RECT rc{};
    if (QIV_SEL_GETSELECTIONRECT(DocSelection(doc), &rc)) {
        FLOATSEL piece{};
        if (!GetFloatRecord(doc, &piece) || !mms::IsHandle(piece.hImage))
            return FALSE;
        const RECT at{piece.x, piece.y, piece.x + piece.cx, piece.y + piece.cy};
        mms::OwnedImage flipped = LikeDocument(doc, piece.cx, piece.cy);
        mms::OwnedImage mask(flipped ? AllocMaskImage(piece.cx, piece.cy) : MMS_NOIMAGE);
        if (!flipped || !mask) {
            PutBackLift(doc);
            return FALSE;
        }
        const WORD kind = KindOf(piece.hImage);
        bool done;
        {
            const CommandProgress progress;
            // Mask and pixels must be mirrored the same way, or the selection would no longer
            // match the shape of the piece.
            done = horizontal ? FlipMaskHorizontal(DocSelection(doc), at, mask.get(), progress.Part(0, 50)) &&
                                    FlipImageHorizontal(piece.hImage, piece.cx, piece.cy, flipped.get(), kind,
                                                        progress.Part(50, 50))
                              : FlipMaskVertical(DocSelection(doc), at, mask.get(), progress.Part(0, 50)) &&
                                    FlipImageVertical(piece.hImage, piece.cx, piece.cy, flipped.get(), kind,
                                                      progress.Part(50, 50));
        }
        if (!done) {
            PutBackLift(doc);
            return TRUE;
        }
        // A flip keeps the size, so the piece stays at its old position.
        InstallMasked(doc, piece.x, piece.y, flipped, mask, UL_FLIP);
        return TRUE;
    }
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(DocImage(doc), &h);
    mms::OwnedImage flipped = LikeDocument(doc, h.wWidth, h.wHeight);
    if (!flipped)
        return FALSE;
    bool done;
    {
        const CommandProgress progress;
        done =
            horizontal
                ? FlipImageHorizontal(DocImage(doc), h.wWidth, h.wHeight, flipped.get(), wKind, progress.Part(0, 100))
                : FlipImageVertical(DocImage(doc), h.wWidth, h.wHeight, flipped.get(), wKind, progress.Part(0, 100));
    }
    if (done)
        ReplaceWhole(doc, UL_FLIP, flipped);
    return TRUE;
}

BOOL ShiftCommand(WORD, const SHIFTPARAM* lpShift)
{
    const HWND doc = hwndActiveDoc;
    if (!doc || !lpShift)
        return FALSE;
    // Only the low 16 bits of each amount move the picture.
    const short dx = static_cast<short>(lpShift->lHorz & 0xFFFF);
    // The cast restores the sign of a negative amount: a low word of 0xFFFE, 65534, becomes -2.
    const short dy = static_cast<short>(lpShift->lVert & 0xFFFF);
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(DocImage(doc), &h);
    RECT rc{};
    MHANDLE source = DocImage(doc);
    int W = h.wWidth, H = h.wHeight;
    const bool onPiece = QIV_SEL_GETSELECTIONRECT(DocSelection(doc), &rc) != 0;
    FLOATSEL piece{};
    // Stays empty for the whole image and for the modes that need no mask; ShiftFill then treats
    // every source pixel as selected.
    mms::OwnedImage mask;
    if (onPiece) {
        if (!GetFloatRecord(doc, &piece) || !mms::IsHandle(piece.hImage))
            return FALSE;
        source = piece.hImage;
        W = piece.cx;
        H = piece.cy;
        // The mask covers the piece as it lies, also where it reaches beyond the image.
        if (lpShift->bFill <= SHIFTFILL_BACKGROUND) {
            // Only the filling modes look at the mask, while roll and neighbour move the whole
            // frame. The comparison depends on the numeric order of the SHIFTFILL codes, so a new
            // code must be placed with that in mind.
            mask = SelectionMaskImage(DocSelection(doc), RECT{piece.x, piece.y, piece.x + W, piece.y + H});
            if (!mask)
                return FALSE;
        }
    }
    mms::OwnedImage shifted = LikeDocument(doc, W, H);
    if (!shifted)
        return FALSE;
    const WORD kind = KindOf(source);
    bool done;
    {
        // The meter counts rows here instead of percent. The cap of 0xFFFE leaves room for the
        // closing position, one past the range, in 16 bits.
        const CommandProgress progress(static_cast<WORD>(std::min(H, 0xFFFE)));
        const Progress all = progress.Part(0, static_cast<WORD>(std::min(H, 0xFFFE)));
        switch (lpShift->bFill) {
        case SHIFTFILL_ROLL: done = ShiftRoll(source, shifted.get(), W, H, dx, dy, kind, all); break;
        case SHIFTFILL_NEIGHBOUR: done = ShiftNeighbour(source, shifted.get(), W, H, dx, dy, kind, all); break;
        default:
            done = ShiftFill(source, shifted.get(), mask.get(), W, H, dx, dy, kind,
                             Fill(h.wStoreBits, lpShift->bFill == SHIFTFILL_BACKGROUND), all);
            break;
        }
    }
    if (!done) {
        if (onPiece)
            PutBackLift(doc);
        return TRUE;
    }
    // A shift moves pixels inside an unchanged frame, so a piece needs only its new image;
    // position and selection stay as they are and no mask is installed.
    if (onPiece)
        SendMessage(doc, DCM_REPLACEIMAGE, UL_SHIFT, static_cast<LPARAM>(shifted.release()));
    else
        ReplaceWhole(doc, UL_SHIFT, shifted);
    return TRUE;
}

BOOL ResizeFloat(WORD W, WORD H)
{
    const HWND doc = hwndActiveDoc;
    FLOATSEL piece{};
    if (!doc || !GetFloatRecord(doc, &piece) || !mms::IsHandle(piece.hImage))
        return FALSE;
    // An unchanged size counts as done, without a new image or an undo step.
    if (W == piece.cx && H == piece.cy)
        return TRUE;
    if (!SizeFits(W, H))
        return FALSE;
    const RECT at{piece.x, piece.y, piece.x + piece.cx, piece.y + piece.cy};
    mms::OwnedImage oldMask = SelectionMaskImage(DocSelection(doc), at);
    // Each allocation is tried only if the one before it succeeded, and the owners free whatever
    // was made when the test below fails.
    mms::OwnedImage scaled = oldMask ? LikeDocument(doc, W, H) : mms::OwnedImage{};
    mms::OwnedImage newMask(scaled ? AllocMaskImage(W, H) : MMS_NOIMAGE);
    if (!oldMask || !scaled || !newMask)
        return FALSE;
    bool done;
    {
        const CommandProgress progress;
        // Image and mask are scaled in one pass from the old pair to the new pair, so the new
        // selection belongs to the new pixels.
        done = ScaleImageMasked(piece.hImage, piece.cx, piece.cy, scaled.get(), W, H, oldMask.get(), newMask.get(),
                                KindOf(piece.hImage), progress.Part(0, 100));
    }
    if (!done) {
        PutBackLift(doc);
        return TRUE;
    }
    // The upper left corner stays fixed, so the piece grows or shrinks to the right and downwards.
    // The undo label is that of a stretch.
    InstallMasked(doc, piece.x, piece.y, scaled, newMask, UL_STRETCH);
    return TRUE;
}

BOOL ResampleDocument(WORD W, WORD H, WORD wXRes, WORD wYRes)
{
    const HWND doc = hwndActiveDoc;
    IMGINFOEXT info{};
    if (!doc || IsFailure(QIV_MMS_GETIMGINFOEXT(DocImage(doc), &info)))
        return FALSE;
    IMGHEADEREXT& h = info.header;
    // The resolution is compared as well: the same pixel size with another resolution still
    // produces a new document.
    if (W == h.wWidth && H == h.wHeight && wXRes == h.wXResolution && wYRes == h.wYResolution)
        return TRUE;
    if (!SizeFits(W, H))
        return FALSE;
    // h refers into info, which is about to take the new size, so the old sides must be saved
    // first; ResampleImage needs them to read the source.
    const WORD W0 = h.wWidth, H0 = h.wHeight;
    h.wWidth = W;
    h.wHeight = H;
    h.wXResolution = wXRes;
    h.wYResolution = wYRes;
    QIV_MMS_SETDEFAULTEXT(&h);
    mms::OwnedImage resampled = mms::OwnedImage::Create(info);
    if (!resampled)
        return FALSE;
    bool done;
    {
        const CommandProgress progress;
        done =
            ResampleImage(DocImage(doc), W0, H0, resampled.get(), W, H, PixKindOf(h.wStoreBits), progress.Part(0, 100));
    }
    // The owner lets go of the image only after the window was created. If resampling stopped or
    // the window failed, it still holds the image and frees it on return.
    if (done && CreateDocumentWindow(nullptr, resampled.get()))
        resampled.release();
    return TRUE;
}

WORD GeometryCommand(HWND hwndFrame, WORD wId, LONG)
{
    (void)hwndFrame;
    const HWND doc = hwndActiveDoc;
    IMGHEADER h{};
    if (!doc || IsFailure(QIV_MMS_GETIMGHEADER(DocImage(doc), &h)))
        return 0;
    const WORD kind = PixKindOf(h.wStoreBits);
    // Resample works on the whole image and opens a new document, so the selection is left alone.
    // For the other commands a selection that is not yet floating is lifted here, before any
    // dialog opens.
    if (wId != IDM_RESAMPLE) {
        RECT rc{};
        FLOATSEL piece{};
        bGeometryLifted = FALSE;
        if (QIV_SEL_GETSELECTIONRECT(DocSelection(doc), &rc) && !GetFloatRecord(doc, &piece)) {
            SendMessage(doc, DCM_FLOATLIFT, UL_FLOATLIFT, 0);
            bGeometryLifted = TRUE;
        }
    }
    wGeometryCommand = wId;
    // A header may carry a resolution of 0. Taking 100 instead avoids a division by zero in the
    // inch sizes below: 640 pixels then count as 6.4 inches.
    const auto resolution = [](WORD dpi) { return dpi ? dpi : WORD{100}; };
    switch (wId) {
    case IDM_ROTATE: {
        const DWORD chosen = DLG_ROTATE(doc);
        // The high word tells whether an angle was chosen and the low word holds the angle, so an
        // angle of 0 can be told from a cancelled dialog.
        if (HIWORD(chosen) == 0)
            return 0;
        return static_cast<WORD>(RotateImage(LOWORD(chosen)));
    }
    case IDM_FREEROTATE: return static_cast<WORD>(BeginFreeRotate());
    case IDM_SKEW: return static_cast<WORD>(BeginSkew());
    case IDM_PERSPECTIVE: return static_cast<WORD>(BeginPerspective());
    case IDM_DISTORT: return static_cast<WORD>(BeginDistort());
    case IDM_STRETCH: return static_cast<WORD>(BeginStretch());
    case IDM_FLIP_VERT:
    case IDM_FLIP_HORZ: return static_cast<WORD>(FlipCommand(wId, kind));
    case IDM_RESIZE: {
        // The selection's extent, or the whole image without one (the query empties the rectangle then).
        RECT rc{};
        if (!QIV_SEL_GETSELECTIONRECTALL(DocSelection(doc), &rc))
            rc = RECT{0, 0, h.wWidth, h.wHeight};
        RESAMPLEPARAM p{static_cast<BYTE>(h.wBitsPixel),
                        static_cast<DWORD>(rc.right - rc.left),
                        resolution(h.wXResolution),
                        0,
                        static_cast<DWORD>(rc.bottom - rc.top),
                        resolution(h.wYResolution),
                        0};
        p.fWidthInch = static_cast<float>(static_cast<double>(p.dwWidth) / p.wXResolution);
        p.fHeightInch = static_cast<float>(static_cast<double>(p.dwHeight) / p.wYResolution);
        if (!DLG_RESIZE(doc, &p))
            return 0;
        return static_cast<WORD>(ResizeFloat(static_cast<WORD>(p.dwWidth), static_cast<WORD>(p.dwHeight)));
    }
    case IDM_SHIFT: {
        RECT rc{};
        const bool selected = QIV_SEL_GETSELECTIONRECT(DocSelection(doc), &rc) != 0;
        if (!selected)
            rc = RECT{0, 0, h.wWidth, h.wHeight};
        // The fifth value tells the dialog whether the area is a single rectangle, which the whole
        // image is by definition.
        SHIFTPARAM p{static_cast<DWORD>(rc.right - rc.left),
                     resolution(h.wXResolution),
                     static_cast<DWORD>(rc.bottom - rc.top),
                     resolution(h.wYResolution),
                     static_cast<WORD>(selected ? QIV_SEL_ISSINGLERECTSEL(doc) != 0 : 1),
                     0,
                     0,
                     0};
        // A shift by nothing is treated like a cancelled dialog and makes no undo step.
        if (!DLG_SHIFT(doc, &p) || (p.lHorz == 0 && p.lVert == 0))
            return 0;
        return static_cast<WORD>(ShiftCommand(wId, &p));
    }
    case IDM_RESAMPLE: {
        // The sizes come from the document's header, not from the selection, as the whole image is
        // resampled.
        RESAMPLEPARAM p{static_cast<BYTE>(h.wBitsPixel), h.wWidth, resolution(h.wXResolution), 0, h.wHeight,
                        resolution(h.wYResolution),      0};
        p.fWidthInch = static_cast<float>(static_cast<double>(p.dwWidth) / p.wXResolution);
        p.fHeightInch = static_cast<float>(static_cast<double>(p.dwHeight) / p.wYResolution);
        if (!DLG_RESAMPLE(doc, &p))
            return 0;
        return static_cast<WORD>(ResampleDocument(static_cast<WORD>(p.dwWidth), static_cast<WORD>(p.dwHeight),
                                                  p.wXResolution, p.wYResolution));
    }
    default: return 0;
    }
}

} // namespace geometry
