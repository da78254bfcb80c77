// Rulers along the top and left edges of a document window, in pixels, inches or centimetres of the image. Inch
// and centimetre rulers use the image's resolution, so they measure its printed size. They follow scrolling and
// zoom, and are drawn into the document's client area outside the panes.
#include "document.h"
#include "program.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct RulerTools {
    HFONT horizontal{};
    HFONT vertical{};
    HBRUSH brush{};
    HPEN pen{};
    int screenDpiX = 96;
    int screenDpiY = 96;
};
RulerTools tools;

constexpr int kBand = RULER_BAND;
constexpr int kInner = kBand - 1; // the black inner edge
constexpr int kMajorTop = 10, kMiddleTop = 13, kMinorTop = 16;
// Labels stand this far past their tick. Across the band, the horizontal ruler's labels start at its top and
// its middle labels (inches only) 4 pixels lower; the vertical ruler's turned text starts at x 12, 14 for middle
// labels.
constexpr int kLabelGap = 2;
constexpr int kAcrossHorizontal = 0, kAcrossVertical = 12, kMiddleAcrossHorizontal = 4, kMiddleAcrossVertical = 14;

constexpr double kCmPerInch = 2.54, kInchesPerCm = 0.3937;

constexpr double kInchSteps[] = {15, 10, 8, 6, 4, 3, 2, 1, 0.5, 0.25, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
constexpr int kInchA[] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 2, 2, 3, 3, 3, 4, 4, 4};
constexpr int kInchB[] = {0, 0, 0, 0, 0, 2, 0, 2, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1};
constexpr double kCmSteps[] = {60, 40, 25,  20,   15,  10,  9,    8,    7,    6,     5,     4,    3,
                               2,  1,  0.5, 0.25, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
constexpr int kCmA[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 2, 2, 3, 3, 3, 4, 4, 4};

// A unit ruler's step is the largest whose label has room: a label of A + k characters (k digits before the
// point, A for the point and the decimals) takes about 0.23 screen inches a character, and a middle label 0.27. The
// centimetre factor is the same room, a little less, expressed in centimetres: 0.575 = 0.226 x 2.54.
constexpr double kInchLabelRoom = 0.23, kInchMiddleLabelRoom = 0.27, kCmLabelRoom = 0.575;
// Subdivisions aim at a minor tick every 0.05 screen inches (0.1 centimetre units: about 0.04 inches).
constexpr double kInchMinorGap = 0.05, kCmMinorGap = 0.1;
// Subdivisions of a unit step, an even count; the middle tick is at half of them.
constexpr int kFewestDivisions = 2, kMostDivisions = 10;

// Pixel rulers: a label every 30 screen pixels, or every 25 in a pane less than 90 pixels on its short side.
constexpr int kWideLabelSpacing = 30, kNarrowLabelSpacing = 25;
constexpr int kWideSpacingFrom = 3 * kWideLabelSpacing;
// The subdivision of an enlarged pixel step: its largest divisor up to 7.
constexpr int kMostPixelDivisions = 7;
// Crowding: in a ruler that reaches past 101, labels closer than these screen pixels are shown every other one
// (wider four-digit labels past 1000).
constexpr int kCrowdPast = 101, kLongLabelsPast = 1000, kCrowdedSpacing = 20, kLongCrowdedSpacing = 28;
// A reduced pixel ruler divides its 30 pixels in six minor steps of 5, with the middle tick at the third.
constexpr int kReducedDivisions = 6, kReducedMinorStep = 5, kReducedMiddle = 3;

enum class Axis { Horizontal, Vertical };

// One ruler being drawn: the axis, its length in screen pixels and the DC.
struct Ruler {
    HDC dc;
    Axis axis;
    int length; // pane extent along the axis
};

void Tick(const Ruler& r, int p, int top)
{
    if (p < 0)
        return;
    const int at = kBand + p;
    if (r.axis == Axis::Horizontal) {
        MoveToEx(r.dc, at, top, nullptr);
        LineTo(r.dc, at, kInner);
    } else {
        MoveToEx(r.dc, top, at, nullptr);
        LineTo(r.dc, kInner, at);
    }
}

// A label that would run past the ruler's end is left out rather than shown cut.
void Label(const Ruler& r, int p, const char* text, int across)
{
    const int at = kBand + p + kLabelGap;
    SIZE size{};
    GetTextExtentPoint(r.dc, text, static_cast<int>(std::strlen(text)), &size);
    if (at + size.cx > kBand + r.length)
        return;
    if (r.axis == Axis::Horizontal)
        TextOut(r.dc, at, across, text, static_cast<int>(std::strlen(text)));
    else
        TextOut(r.dc, across, at, text, static_cast<int>(std::strlen(text)));
}

constexpr std::size_t kLabelSize = 32; // room for any number a unit ruler shows

// "%.3f" (or "%.4f") without trailing zeros and without a bare decimal point, in kLabelSize bytes.
void Trimmed(char* out, double v, int decimals)
{
    std::snprintf(out, kLabelSize, decimals == 4 ? "%.4f" : "%.3f", v);
    if (std::strchr(out, '.')) {
        char* end = out + std::strlen(out) - 1;
        while (*end == '0')
            *end-- = 0;
        if (*end == '.')
            *end = 0;
    }
}

// Pixel ruler of an enlarged or actual-size view: e screen pixels per image pixel, origin the scroll position.
void PixelRulerEnlarging(const Ruler& r, int origin, int e, int minSide, bool crowdAllowed)
{
    const int f = minSide >= kWideSpacingFrom ? kWideLabelSpacing : kNarrowLabelSpacing;
    const int s = std::max(1, f / e);
    int n = 1;
    for (int k = kMostPixelDivisions; k >= 2; --k)
        if (s % k == 0) {
            n = k;
            break;
        }
    const int d = e * s / n;
    const int c = (n % 2 == 0 && n > 2) ? n / 2 : -1;
    const int end = origin + r.length / e;
    const int spacing = e * s;
    const bool crowd = crowdAllowed && end > kCrowdPast &&
                       ((end <= kLongLabelsPast && spacing <= kCrowdedSpacing) ||
                        (end > kLongLabelsPast && spacing < kLongCrowdedSpacing));
    const int across = r.axis == Axis::Horizontal ? kAcrossHorizontal : kAcrossVertical;
    auto minorTicks = [&](int p) {
        for (int k = 1; k < n; ++k) {
            const int q = p - k * d;
            if (q < 0)
                break;
            Tick(r, q, (k == c && !crowd) ? kMiddleTop : kMinorTop);
        }
    };
    int index = 0;
    int v = s * (origin / s + 1);
    for (; v < end; v += s, ++index) {
        const int p = e * (v - origin);
        if (!crowd || index % 2 == 0) {
            Tick(r, p, kMajorTop);
            char text[16];
            std::snprintf(text, sizeof text, "%d", v);
            Label(r, p, text, across);
        } else {
            Tick(r, p, kMiddleTop);
        }
        minorTicks(p);
    }
    minorTicks(e * (v - origin));
}

// Pixel ruler of a reduced view: one screen pixel per e image pixels, a label every 30 screen pixels.
void PixelRulerReducing(const Ruler& r, int origin, int e)
{
    const int s = kWideLabelSpacing * e;
    const int end = origin + r.length * e;
    const int across = r.axis == Axis::Horizontal ? kAcrossHorizontal : kAcrossVertical;
    auto minorTicks = [&](int p) {
        for (int k = 1; k < kReducedDivisions; ++k) {
            const int q = p - kReducedMinorStep * k;
            if (q < 0)
                break;
            Tick(r, q, k == kReducedMiddle ? kMiddleTop : kMinorTop);
        }
    };
    int v = s * (origin / s + 1);
    for (; v < end; v += s) {
        const int p = (v - origin) / e;
        Tick(r, p, kMajorTop);
        char text[16];
        std::snprintf(text, sizeof text, "%d", v);
        Label(r, p, text, across);
        minorTicks(p);
    }
    minorTicks((v - origin) / e);
}

// A unit ruler (inches or centimetres) along one axis; scale is screen pixels per unit, start the unit value at
// the inner edge.
struct UnitPlan {
    double step;       // major step in units
    int n;             // subdivisions
    int middle;        // index of the middle tick, -1 none
    bool middleLabels; // middle ticks carry a label (inches only)
};

void UnitRuler(const Ruler& r, const UnitPlan& plan, double start, double scale, int middleAcross)
{
    const double end = r.length / scale + start;
    const int across = r.axis == Axis::Horizontal ? kAcrossHorizontal : kAcrossVertical;
    auto minorTicks = [&](double v) {
        for (int k = 1; k < plan.n; ++k) {
            const double value = v - k * plan.step / plan.n;
            const double offset = value - start;
            if (offset < 0)
                break;
            const int p = static_cast<int>(std::lround(offset * scale));
            if (k == plan.middle) {
                Tick(r, p, kMiddleTop);
                if (plan.middleLabels) {
                    char text[kLabelSize];
                    Trimmed(text, value, 4);
                    Label(r, p, text, middleAcross);
                }
            } else {
                Tick(r, p, kMinorTop);
            }
        }
    };
    // The majors are summed a step at a time. Their positions often fall on half pixels, where a value computed
    // as first + i * step would round to the neighbouring pixel: the sum keeps each tick where it is.
    double v = std::trunc(start / plan.step + 1) * plan.step;
    while (v < end) {
        const int p = static_cast<int>(std::lround((v - start) * scale));
        Tick(r, p, kMajorTop);
        char text[kLabelSize];
        Trimmed(text, v, 3);
        Label(r, p, text, across);
        minorTicks(v);
        v += plan.step;
    }
    minorTicks(v);
}

// Chooses the step of an inch or centimetre ruler. u is image units per screen unit, dens the screen pixels per
// image pixel of the resolution, e the zoom factor (reducing: its reciprocal enters).
UnitPlan PlanInches(double dens, double eScale, int k)
{
    const double u = dens / eScale;
    int i = 0;
    constexpr int count = static_cast<int>(std::size(kInchSteps));
    for (; i < count; ++i)
        if (kInchSteps[i] <= u && (kInchA[i] + k) * u * kInchLabelRoom > kInchSteps[i])
            break;
    if (i == count)
        i = count - 1;
    UnitPlan plan{kInchSteps[i], kFewestDivisions, -1, false};
    const int k2 = kInchA[i] + kInchB[i] + k;
    int n = static_cast<int>(std::lround(plan.step * eScale / (kInchMinorGap * dens)));
    if (n % 2)
        ++n;
    plan.n = std::clamp(n, kFewestDivisions, kMostDivisions);
    plan.middle = plan.n > kFewestDivisions ? plan.n / 2 : -1;
    plan.middleLabels = k2 * u * kInchMiddleLabelRoom < plan.step;
    return plan;
}

UnitPlan PlanCentimetres(double dens, double eScale, int k)
{
    const double u = dens / eScale;
    int i = 0;
    constexpr int count = static_cast<int>(std::size(kCmSteps));
    for (; i < count; ++i)
        if (kCmSteps[i] <= kCmPerInch * u && (kCmA[i] + k) * u * kCmLabelRoom > kCmSteps[i])
            break;
    if (i == count)
        i = count - 1;
    UnitPlan plan{kCmSteps[i], kFewestDivisions, -1, false};
    int n = static_cast<int>(std::lround(plan.step * eScale / (kCmMinorGap * dens)));
    if (n % 2)
        ++n;
    plan.n = std::clamp(n, kFewestDivisions, kMostDivisions);
    plan.middle = plan.n > kFewestDivisions ? plan.n / 2 : -1;
    return plan;
}

// The pane that the rulers measure, and its zoom factor (e) and direction.
HWND ReferencePane(HWND doc, const DOCVIEWINFO& v, int& e, bool& reducing)
{
    const int z = (v.nZoom == 0 || v.nZoom == -1) ? 1 : v.nZoom;
    if ((GetDocFlags(doc) & DOCF_DOUBLEVIEW) && z != 1) {
        e = 1;
        reducing = false;
        return HWND(v.hwndPane2);
    }
    if (z < 1) {
        e = -z;
        reducing = true;
        return HWND(v.hwndPane1);
    }
    e = z;
    reducing = false;
    return HWND(v.hwndPane2);
}

HRGN RulerRegion(int pw, int ph)
{
    const HRGN top = CreateRectRgn(0, 0, pw + kBand, kBand);
    const HRGN left = CreateRectRgn(0, 0, kBand, ph + kBand);
    CombineRgn(top, top, left, RGN_OR);
    DeleteObject(left);
    return top;
}

void MoveMainPanes(HWND doc, int m)
{
    for (HWND pane : {GetMainPane(doc), GetOtherPane(doc)}) {
        if (!pane)
            continue;
        RECT r;
        GetWindowRect(pane, &r);
        SetWindowPos(pane, HWND{}, m, m, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

void PostRelayout(HWND doc)
{
    RECT client;
    GetClientRect(doc, &client);
    PostMessage(doc, DCM_RELAYOUT, 0, MAKELONG(client.right, client.bottom));
}

// Grows or shrinks the window by the ruler band, keeping its top-left corner.
void ResizeBy(HWND doc, int delta)
{
    RECT r;
    GetWindowRect(doc, &r);
    MapWindowPoints(HWND{}, GetParent(doc), reinterpret_cast<POINT*>(&r), 2);
    MoveWindow(doc, r.left, r.top, r.right - r.left + delta, r.bottom - r.top + delta, TRUE);
}

} // namespace

void CreateRulerFonts(BOOL create)
{
    if (!create) {
        for (HGDIOBJ o : {HGDIOBJ(tools.horizontal), HGDIOBJ(tools.vertical), HGDIOBJ(tools.brush), HGDIOBJ(tools.pen)})
            if (o)
                DeleteObject(o);
        tools = RulerTools{};
        return;
    }
    const HDC screen = GetDC(HWND{});
    tools.screenDpiX = GetDeviceCaps(screen, LOGPIXELSX);
    tools.screenDpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(HWND{}, screen);
    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(MulDiv(10, tools.screenDpiY, 72));
    lf.lfWeight = 400;
    lf.lfOutPrecision = 1;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 26;
    lstrcpy(lf.lfFaceName, "Helvetica");
    tools.horizontal = CreateFontIndirect(&lf);
    lf.lfEscapement = 2700;
    tools.vertical = CreateFontIndirect(&lf);
    tools.brush = CreateSolidBrush(RGB(192, 192, 192));
    tools.pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
}

void SetRulerUnit(HWND doc, WORD unit)
{
    const WORD flags = GetDocFlags(doc);
    const WORD old = flags & DOCF_RULERS;
    if (old) {
        if (unit == old)
            return;
        SetDocFlags(doc, static_cast<WORD>((flags & ~DOCF_RULERS) | unit));
        InvalidateRect(doc, nullptr, TRUE);
        if (unit)
            return;
        DOCVIEWINFO v{};
        GetDocView(doc, v);
        if (v.bHBar || v.bVBar || IsZoomed(doc))
            PostRelayout(doc);
        else
            ResizeBy(doc, -kBand);
        return;
    }
    if (!unit)
        return;
    SetDocFlags(doc, static_cast<WORD>(flags | unit));
    RECT client, pane;
    GetClientRect(doc, &client);
    const HWND mainPane = GetMainPane(doc);
    GetClientRect(mainPane, &pane);
    if (client.right >= pane.right + kBand && client.bottom >= pane.bottom + kBand) {
        MoveMainPanes(doc, kBand);
        InvalidateRect(doc, nullptr, TRUE);
        return;
    }
    RECT win, area;
    GetWindowRect(doc, &win);
    MapWindowPoints(HWND{}, GetParent(doc), reinterpret_cast<POINT*>(&win), 2);
    GetClientRect(GetParent(doc), &area);
    if (IsZoomed(doc) || win.right + kBand > area.right || win.bottom + kBand > area.bottom)
        PostRelayout(doc);
    else
        ResizeBy(doc, kBand);
}

void ExcludeRulerArea(HWND doc, HDC hdc)
{
    DOCVIEWINFO v{};
    if (!GetDocView(doc, v))
        return;
    int e = 1;
    bool reducing = false;
    const HWND pane = ReferencePane(doc, v, e, reducing);
    RECT r;
    GetClientRect(pane, &r);
    if (IsRectEmpty(&r))
        return;
    ExcludeClipRect(hdc, 0, 0, kBand, r.bottom + kBand);
    ExcludeClipRect(hdc, 0, 0, r.right + kBand, kBand);
}

void PaintRulers(HWND doc, HRGN region)
{
    DOCVIEWINFO v{};
    IMGHEADEREXT h{};
    if (!GetDocView(doc, v) || IsFailure(QIV_MMS_GETIMGHEADEREXT(GetDocImage(doc), &h)))
        return;
    const int dpiX = h.wXResolution ? h.wXResolution : tools.screenDpiX;
    const int dpiY = h.wYResolution ? h.wYResolution : tools.screenDpiY;
    int e = 1;
    bool reducing = false;
    const HWND pane = ReferencePane(doc, v, e, reducing);
    RECT pr;
    GetClientRect(pane, &pr);
    const int pw = pr.right, ph = pr.bottom;
    if (pw <= 0 || ph <= 0)
        return;
    const HRGN area = RulerRegion(pw, ph);
    if (region) {
        const HRGN test = CreateRectRgn(0, 0, 0, 0);
        const int overlap = CombineRgn(test, area, region, RGN_AND);
        DeleteObject(test);
        if (overlap == NULLREGION || overlap == ERROR) {
            DeleteObject(area);
            return;
        }
    }
    const HDC dc = GetDC(doc);
    SelectClipRgn(dc, area);
    const RECT all{0, 0, pw + kBand, ph + kBand};
    FillRect(dc, &all, tools.brush ? tools.brush : HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    const HGDIOBJ oldPen = SelectObject(dc, tools.pen ? HGDIOBJ(tools.pen) : GetStockObject(BLACK_PEN));
    MoveToEx(dc, 0, kInner, nullptr);
    LineTo(dc, pw + kBand, kInner);
    MoveToEx(dc, kInner, 0, nullptr);
    LineTo(dc, kInner, ph + kBand);
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ oldFont =
        SelectObject(dc, tools.horizontal ? HGDIOBJ(tools.horizontal) : GetStockObject(ANSI_VAR_FONT));
    const Ruler top{dc, Axis::Horizontal, pw};
    const Ruler left{dc, Axis::Vertical, ph};
    const WORD unit = GetDocFlags(doc) & DOCF_RULERS;
    const int x0 = v.xScroll, y0 = v.yScroll;
    if (unit == DOCF_RULER_PIXEL) {
        if (reducing) {
            PixelRulerReducing(top, x0, e);
            if (tools.vertical)
                SelectObject(dc, tools.vertical);
            PixelRulerReducing(left, y0, e);
        } else {
            PixelRulerEnlarging(top, x0, e, std::min(pw, ph), true);
            if (tools.vertical)
                SelectObject(dc, tools.vertical);
            PixelRulerEnlarging(left, y0, e, std::min(pw, ph), false);
        }
    } else {
        const double dens = std::max(double(tools.screenDpiX) / dpiX, double(tools.screenDpiY) / dpiY);
        // eScale: screen pixels per image pixel.
        const double eScale = reducing ? 1.0 / e : double(e);
        const bool inches = unit == DOCF_RULER_INCH;
        const double toUnit = inches ? 1.0 : kCmPerInch;
        const double farX = (pw / eScale + x0) / dpiX * toUnit, farY = (ph / eScale + y0) / dpiY * toUnit;
        const double far = std::max(farX, farY);
        // The digits before the point of the largest value shown.
        const int k = far >= 100 ? 3 : (far < 10 ? 1 : 2);
        const UnitPlan plan = inches ? PlanInches(dens, eScale, k) : PlanCentimetres(dens, eScale, k);
        const double perInch = inches ? 1.0 : kInchesPerCm;
        UnitRuler(top, plan, double(x0) / dpiX * toUnit, dpiX * eScale * perInch, kMiddleAcrossHorizontal);
        if (tools.vertical)
            SelectObject(dc, tools.vertical);
        UnitRuler(left, plan, double(y0) / dpiY * toUnit, dpiY * eScale * perInch, kMiddleAcrossVertical);
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    ReleaseDC(doc, dc);
    DeleteObject(area);
}
