// Stretch, Free Rotate, Skew, Perspective and Distort: snapshot, applies from the snapshot, finish and cancel.
#include "transforms.h"

#include "docwindow.h"
#include "floatsel.h"
#include "geometry_commands.h"
#include "geometry_workers.h"
#include "program.h"
#include "qivmisc.h"
#include "qivmms_guards.h"
#include "tools.h"

#include <algorithm>
#include <cmath>

WORD wCornerAxis = 0;

namespace {

using namespace imageops;

enum class Kind { Stretch, Rotate, Skew, Perspective, Distort };

constexpr WORD kModes[] = {FM_STRETCH, FM_ROTATE, FM_SKEW, FM_PERSPECTIVE, FM_DISTORT};
constexpr WORD kLabels[] = {UL_STRETCH, UL_ROTATE, UL_SKEW, UL_PERSPECTIVE, UL_DISTORT};
constexpr WORD kCommands[] = {IDM_STRETCH, IDM_FREEROTATE, IDM_SKEW, IDM_PERSPECTIVE, IDM_DISTORT};

// The snapshot of one transform. The piece's starting image belongs to the piece, and after the first apply to the
// document's undo record; the mask is the transform's own.
struct tagTransformState {
    HWND doc{};
    MHANDLE origImage = 0;
    mms::OwnedImage origMask;
    RECT rcOrig{};
    WORD kind = PIXKIND_1;
    bool firstApply = true;
    bool active = false;
};
tagTransformState g_states[5];

tagTransformState& State(Kind k)
{
    return g_states[static_cast<int>(k)];
}

BOOL Begin(Kind k)
{
    const HWND doc = hwndActiveDoc;
    FLOATSEL piece{};
    if (!doc || !GetFloatRecord(doc, &piece) || !mms::IsHandle(piece.hImage))
        return FALSE;
    tagTransformState& s = State(k);
    s.doc = doc;
    s.origImage = piece.hImage;
    s.rcOrig = RECT{piece.x, piece.y, piece.x + piece.cx, piece.y + piece.cy};
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(piece.hImage, &h);
    s.kind = PixKindOf(h.wStoreBits);
    s.firstApply = true;
    QIV_MISC_CURSORWAIT();
    s.origMask = SelectionMaskImage(static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION)), s.rcOrig);
    QIV_MISC_CURSORENDWAIT();
    if (!s.origMask)
        return FALSE;
    s.active = true;
    toolState.wFloatMode = kModes[static_cast<int>(k)];
    SendMessage(doc, DCM_TRANSFORMBEGIN, 0, reinterpret_cast<LPARAM>(&s.rcOrig));
    return TRUE;
}

void End(Kind k)
{
    tagTransformState& s = State(k);
    s.origMask.reset();
    s.active = false;
    if (hwndStatus)
        SendMessage(hwndStatus, STB_SETTEXT, METER_TEXTID, MAKELPARAM(IDS_READY, 0));
}

void Cancel(Kind k)
{
    tagTransformState& s = State(k);
    if (geometry::bGeometryLifted || !s.firstApply)
        SendMessage(s.doc, DCM_CANCEL, 0, 0);
}

// The new piece and mask images of a box, for an apply.
struct Made {
    mms::OwnedImage image;
    mms::OwnedImage mask;
};
Made MakeBox(const tagTransformState& s, long long width, long long height)
{
    Made made;
    if (width < 1 || height < 1 || width > geometry::kMaxSide || height > geometry::kMaxSide)
        return made;
    made.mask = mms::OwnedImage(AllocMaskImage(static_cast<WORD>(width), static_cast<WORD>(height)));
    IMGINFOEXT info{};
    if (!made.mask || IsFailure(QIV_MMS_GETIMGINFOEXT(s.origImage, &info)))
        return made;
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    made.image = mms::OwnedImage::Create(info);
    return made;
}

// Installs a result as the piece: one undo step at the first apply, the same step afterwards.
void Install(Kind k, void* shape, BOOL spans, MHANDLE image)
{
    tagTransformState& s = State(k);
    const WORD label = kLabels[static_cast<int>(k)];
    if (s.firstApply)
        geometry::InstallTransformedPiece(s.doc, shape, spans, image, label);
    else
        geometry::UpdateTransformedPiece(s.doc, shape, spans, image, label);
    s.firstApply = false;
    if (hwndStatus)
        SendMessage(hwndStatus, STB_SETTEXT, METER_TEXTID, MAKELPARAM(kCommands[static_cast<int>(k)], 0));
}

// The status of an apply: the command, the Escape hint and the progress 0..100; then the progress closed.
void StartProgress()
{
    if (!hwndStatus)
        return;
    SendMessage(hwndStatus, STB_SETTEXT, METER_TEXTID, MAKELPARAM(geometry::wGeometryCommand, 0));
    SendMessage(hwndStatus, STB_ESCHINT, 0, 0);
    SendMessage(hwndStatus, STB_PROGRESS, METER_RANGE, MAKELPARAM(0, 100));
}
void EndProgress()
{
    if (hwndStatus)
        SendMessage(hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(101, 0));
}

// The frame of every apply but the any-angle turn: allocate, run the worker with progress, install.
template <class Worker>
BOOL ApplyBox(Kind k, long long left, long long top, long long width, long long height, Worker&& worker)
{
    tagTransformState& s = State(k);
    Made made = MakeBox(s, width, height);
    if (!made.image || !made.mask) {
        End(k);
        return FALSE;
    }
    StartProgress();
    const Progress all{hwndStatus, 0, 100};
    const bool done = worker(made.image.get(), made.mask.get(), all);
    EndProgress();
    if (!done) {
        End(k);
        Cancel(k);
        return FALSE;
    }
    SELMASKSHAPE shape{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), made.mask.release()};
    Install(k, &shape, FALSE, made.image.release());
    return TRUE;
}

int W0(const tagTransformState& s)
{
    return s.rcOrig.right - s.rcOrig.left;
}
int H0(const tagTransformState& s)
{
    return s.rcOrig.bottom - s.rcOrig.top;
}

struct Box {
    long long left, top, right, bottom;
};
Box BoxOf(const POINT* q)
{
    Box b{q[0].x, q[0].y, q[0].x, q[0].y};
    for (int i = 1; i < 4; ++i) {
        b.left = std::min<long long>(b.left, q[i].x);
        b.top = std::min<long long>(b.top, q[i].y);
        b.right = std::max<long long>(b.right, q[i].x);
        b.bottom = std::max<long long>(b.bottom, q[i].y);
    }
    ++b.right;
    ++b.bottom;
    return b;
}

BOOL ApplyStretch(const RECT& rc)
{
    tagTransformState& s = State(Kind::Stretch);
    return ApplyBox(Kind::Stretch, rc.left, rc.top, static_cast<long long>(rc.right) - rc.left + 1,
                    static_cast<long long>(rc.bottom) - rc.top + 1,
                    [&](MHANDLE image, MHANDLE mask, const Progress& p) {
                        IMGHEADER h{};
                        QIV_MMS_GETIMGHEADER(image, &h);
                        return ScaleImageMasked(s.origImage, W0(s), H0(s), image, h.wWidth, h.wHeight, s.origMask.get(),
                                                mask, s.kind, p) != FALSE;
                    });
}

BOOL ApplyFreeRotate(double a)
{
    tagTransformState& s = State(Kind::Rotate);
    if (!mms::IsHandle(s.origImage)) {
        End(Kind::Rotate);
        return FALSE;
    }
    // The angle comes in radians, negative clockwise; turned into whole degrees counter-clockwise. The full turn
    // is 2 pi to six figures, as the rotation has always used.
    constexpr double kFullTurn = 6.28318, kOverPi = 0.31831015504887655; // 1 / pi
    const float t = static_cast<float>(a < 0 ? -a : kFullTurn - a);
    const int d = static_cast<int>(180 * t * kOverPi);
    if (d == 90 || d == 180 || d == 270) {
        const bool half = d == 180;
        const int w = half ? W0(s) : H0(s), h = half ? H0(s) : W0(s);
        const long long x = s.rcOrig.left + (static_cast<unsigned>(W0(s)) >> 1) - (static_cast<unsigned>(w) >> 1);
        const long long y = s.rcOrig.top + (static_cast<unsigned>(H0(s)) >> 1) - (static_cast<unsigned>(h) >> 1);
        return ApplyBox(Kind::Rotate, x, y, w, h, [&](MHANDLE image, MHANDLE mask, const Progress&) {
            const Progress first{hwndStatus, 0, 50}, second{hwndStatus, 50, 50};
            if (half)
                return RotateHalfMaskImage(s.origMask.get(), s.rcOrig, mask, first) &&
                       RotateHalfImage(s.origImage, W0(s), H0(s), image, s.kind, second);
            return RotateQuarterMaskImage(s.origMask.get(), s.rcOrig, mask, d == 90, first) &&
                   RotateQuarterImage(s.origImage, W0(s), H0(s), image, s.kind, d == 90, second);
        });
    }
    StartProgress();
    const TurnedPiece turned = RotatePieceAnyAngleMask(s.origImage, s.rcOrig, s.origMask.get(), static_cast<WORD>(d),
                                                       s.kind, Progress{hwndStatus, 0, 100});
    EndProgress();
    if (!mms::IsHandle(turned.image)) {
        End(Kind::Rotate);
        Cancel(Kind::Rotate);
        return FALSE;
    }
    SELSPANSHAPE shape{static_cast<std::int16_t>(turned.bounds.left), static_cast<std::int16_t>(turned.bounds.top),
                       turned.spans};
    Install(Kind::Rotate, &shape, TRUE, turned.image);
    return TRUE;
}

BOOL ApplySkew(const POINT* q, bool horizontal)
{
    tagTransformState& s = State(Kind::Skew);
    const Box b = BoxOf(q);
    const long long W2 = b.right - b.left, H2 = b.bottom - b.top;
    if ((horizontal && H2 != H0(s)) || (!horizontal && W2 != W0(s))) {
        End(Kind::Skew);
        return FALSE;
    }
    const short shift = static_cast<short>(horizontal ? q[3].x - q[0].x : q[1].y - q[0].y);
    return ApplyBox(Kind::Skew, b.left, b.top, W2, H2, [&](MHANDLE image, MHANDLE mask, const Progress& p) {
        const auto worker = horizontal ? SkewRows : SkewColumns;
        return worker(s.origImage, W0(s), H0(s), image, static_cast<WORD>(W2), static_cast<WORD>(H2), s.origMask.get(),
                      mask, s.kind, shift, p) != FALSE;
    });
}

BOOL ApplyPerspective(const POINT* q, bool horizontal)
{
    tagTransformState& s = State(Kind::Perspective);
    const Box b = BoxOf(q);
    const long long W2 = b.right - b.left, H2 = b.bottom - b.top;
    const short shift = static_cast<short>(horizontal ? q[3].x - q[0].x : q[1].y - q[0].y);
    return ApplyBox(Kind::Perspective, b.left, b.top, W2, H2, [&](MHANDLE image, MHANDLE mask, const Progress& p) {
        const auto worker = horizontal ? PerspectiveRows : PerspectiveColumns;
        return worker(s.origImage, W0(s), H0(s), image, static_cast<WORD>(W2), static_cast<WORD>(H2), s.origMask.get(),
                      mask, s.kind, shift, p) != FALSE;
    });
}

BOOL ApplyDistort(const POINT* q)
{
    tagTransformState& s = State(Kind::Distort);
    const Box b = BoxOf(q);
    return ApplyBox(Kind::Distort, b.left, b.top, b.right - b.left, b.bottom - b.top,
                    [&](MHANDLE image, MHANDLE mask, const Progress& p) {
                        return DistortPiece(s.origImage, W0(s), H0(s), image,
                                            POINT{static_cast<int>(b.right), static_cast<int>(b.bottom)},
                                            POINT{static_cast<int>(b.left), static_cast<int>(b.top)}, q,
                                            s.origMask.get(), mask, s.kind, p) != FALSE;
                    });
}

// The common frame of the callbacks: the wait cursor, apply, finish, cancel.
template <class Apply>
WORD Track(Kind k, WORD wType, Apply&& apply)
{
    if (!State(k).active)
        return wType == TRACK_APPLY ? 0 : 1;
    const HCURSOR previous = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    WORD result = 1;
    switch (wType) {
    case TRACK_APPLY: result = static_cast<WORD>(apply()); break;
    case TRACK_FINISH: End(k); break;
    case TRACK_CANCEL:
        Cancel(k);
        End(k);
        break;
    default: break;
    }
    SetCursor(previous);
    return result;
}

} // namespace

BOOL BeginStretch()
{
    return Begin(Kind::Stretch);
}
BOOL BeginFreeRotate()
{
    return Begin(Kind::Rotate);
}
BOOL BeginSkew()
{
    return Begin(Kind::Skew);
}
BOOL BeginPerspective()
{
    return Begin(Kind::Perspective);
}
BOOL BeginDistort()
{
    return Begin(Kind::Distort);
}

WORD StretchTrackProc(WORD wType, const RECT* lprc)
{
    return Track(Kind::Stretch, wType, [&] { return lprc ? ApplyStretch(*lprc) : FALSE; });
}
WORD RotateTrackProc(WORD wType, double dAngle)
{
    return Track(Kind::Rotate, wType, [&] { return ApplyFreeRotate(dAngle); });
}
WORD SkewTrackProc(WORD wType, const POINT* lpQuad)
{
    return Track(Kind::Skew, wType, [&] { return lpQuad ? ApplySkew(lpQuad, wCornerAxis == 2) : FALSE; });
}
WORD PerspectiveTrackProc(WORD wType, const POINT* lpQuad)
{
    return Track(Kind::Perspective, wType, [&] { return lpQuad ? ApplyPerspective(lpQuad, wCornerAxis == 2) : FALSE; });
}
WORD DistortTrackProc(WORD wType, const POINT* lpQuad)
{
    return Track(Kind::Distort, wType, [&] { return lpQuad ? ApplyDistort(lpQuad) : FALSE; });
}
