// The library's current settings and their exchange with the record that the main program keeps at the start
// of its settings file. A record from a damaged file is checked field by field: a value outside what its
// dialog can show takes that field's default, so no dialog ever indexes past a list or divides by zero.
#include "library.h"

#include "adjust/adjust_ids.h"

#include <cmath>
#include <cstring>

namespace dlg {
namespace {

// The single copy that the dialogs read and write through Current(). LoadSettings fills it from a
// checked record, SET_DEFAULT_ENVI resets it, and StoreSettings copies it out to the main
// program's record.
Settings g_settings{};

struct ScreenMetrics {
    int dpiX, dpiY, width, height;
};

// A null window gives the device context of the whole screen. The context must be released with
// the same window value it was obtained with.
ScreenMetrics MetricsOf(HWND window)
{
    const HDC dc = GetDC(window);
    const ScreenMetrics m{GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), GetDeviceCaps(dc, HORZRES),
                          GetDeviceCaps(dc, VERTRES)};
    ReleaseDC(window, dc);
    return m;
}

BYTE Flag(BYTE value)
{
    return value ? 1 : 0;
}

// The defaults of every field but wFloatSelChange, which keeps its value.
void FillDefaults(DLGENVI& e, const ScreenMetrics& m)
{
    // Saved first because the next statement clears the whole record.
    const WORD floatSelChange = e.wFloatSelChange;
    // Fields not listed below stay 0, among them the fill kind, the background colour and the
    // fixed-size flags.
    e = DLGENVI{};
    e.wNewType = 3;
    // A new image defaults to the size and resolution of the screen, so a 1920 by 1080 display at
    // 96 dpi proposes exactly those numbers.
    e.wNewXResolution = static_cast<WORD>(m.dpiX);
    e.dwNewWidth = static_cast<DWORD>(m.width);
    e.wNewYResolution = static_cast<WORD>(m.dpiY);
    e.dwNewHeight = static_cast<DWORD>(m.height);
    e.bNewUnit = 1;
    e.bNoRepaint = 1;
    e.fMonitorGamma = 1.4f;
    e.wSaveEnvironment = 1;
    e.bFillForeIndex = 255;
    e.dwFillColor = 0x00FFFFFF;
    e.dwFillForeColor = 0x00FFFFFF;
    e.bResizeUnit = 1;
    e.bResampleUnit = 1;
    e.bShiftHorzId = adj::IDC_SHIFT_LEFT;
    e.wShiftHorz = 10;
    e.bShiftVertId = adj::IDC_SHIFT_UP;
    e.wShiftVert = 10;
    e.bShiftUnit = 2;
    e.bShiftTypeId = adj::IDC_SHIFT_SHIFT;
    e.bRotateAngleId = adj::IDC_ROT_45;
    e.wRotateAngle = 90;
    e.bRotateDirId = adj::IDC_ROT_CW;
    e.wColorMapMode = adj::IDC_CM_TRACE;
    e.wPosterizeLevels = 64;
    for (int i = 0; i < 9; ++i)
        e.anUserFilter[i] = 1;
    // The last element equals the sum of the nine ones before it. Repair refuses a 0 here.
    e.anUserFilter[9] = 9;
    e.bGrayHalftone = 6;
    e.bBWResolutionId = adj::IDC_BW_IMAGE;
    e.bBWModeId = adj::IDC_BW_LINEART;
    e.wBWThreshold = 127;
    e.bBWHalftoneId = adj::IDC_BW_ORDER;
    e.wBWScale = 100;
    e.wSelRectWidth = e.wSelRectHeight = 100;
    e.wSelSquareSize = 100;
    e.wSelCircleDiameter = 100;
    e.wSelEllipseWidth = e.wSelEllipseHeight = 100;
    e.bPolySelWinding = e.bFreeSelWinding = 1;
    e.bWandConnective = 1;
    e.bWandSimilarity = 32;
    e.bMagicFillConnective = 1;
    e.bMagicFillSimilarity = 32;
    e.bProbeEnable = 1;
    e.wProbeForeground = 1;
    e.bEraserSize = 16;
    e.bPenSize = 16;
    e.bLineWidth = 8;
    e.bCurveWidth = 8;
    e.bDrawRectLineWidth = e.bDrawRoundLineWidth = e.bDrawSquareLineWidth = 8;
    e.bDrawCircleLineWidth = e.bDrawEllipseLineWidth = e.bDrawPolyLineWidth = 8;
    e.wDrawRectWidth = e.wDrawRectHeight = 100;
    e.wDrawRoundWidth = e.wDrawRoundHeight = 100;
    e.wDrawRoundCornerWidth = e.wDrawRoundCornerHeight = 35;
    e.wDrawSquareSize = 100;
    e.wDrawCircleDiameter = 100;
    e.wDrawEllipseWidth = e.wDrawEllipseHeight = 100;
    e.bDrawPolyWinding = 1;
    e.wFloatSelChange = floatSelChange;
}

// The record is packed, so its fields are taken and given back by value, never bound to references.
template <typename T>
T Within(T value, long low, long high, T fallback)
{
    // Both bounds are allowed values. The value and the fallback must have the same type, or the
    // template argument cannot be deduced.
    return static_cast<long>(value) < low || static_cast<long>(value) > high ? fallback : value;
}

// For choices stored as control ids, where just the listed ids are valid and a range might let
// others in.
template <typename T>
T OneOf(T value, std::initializer_list<long> allowed, T fallback)
{
    for (long candidate : allowed)
        if (static_cast<long>(value) == candidate)
            return value;
    return fallback;
}

// Puts every field that lies outside what its dialog can show back to its default.
void Repair(DLGENVI& e, const DLGENVI& d)
{
    // Only the low byte carries the type. The high byte is dropped before the test, so 0x0103 is
    // accepted as 3.
    e.wNewType &= 0xFF;
    e.wNewType = Within(e.wNewType, 0, 4, d.wNewType);
    e.wNewXResolution = Within(e.wNewXResolution, 1, 65535, d.wNewXResolution);
    e.wNewYResolution = Within(e.wNewYResolution, 1, 65535, d.wNewYResolution);
    // The comparison is unsigned, so 0xFFFFFFFF fails as too large rather than counting as -1.
    if (e.dwNewWidth < 1 || e.dwNewWidth > 65535)
        e.dwNewWidth = d.dwNewWidth;
    if (e.dwNewHeight < 1 || e.dwNewHeight > 65535)
        e.dwNewHeight = d.dwNewHeight;
    e.bNewAdjust = Within(e.bNewAdjust, 0, 5, d.bNewAdjust);
    e.bNewUnit = Within(e.bNewUnit, 0, 1, d.bNewUnit);
    e.wOpenType &= 0xFF;
    e.wOpenType = Within(e.wOpenType, 0, 14, d.wOpenType);
    // 255 is a valid value besides 0 to 13, which a plain range test could not express.
    if (e.bSaveType > 13 && e.bSaveType != 255)
        e.bSaveType = d.bSaveType;
    // Comparisons with a NaN are false, so the test asks for a value inside the range and negates
    // the result; testing for outside would let a NaN through.
    if (!(e.fMonitorGamma >= 0.0099f && e.fMonitorGamma <= 7.99f)) // also refuses a NaN
        e.fMonitorGamma = d.fMonitorGamma;
    e.bFillKind = Within(e.bFillKind, 0, 2, d.bFillKind);
    e.bFillPattern = Within(e.bFillPattern, 0, 8, d.bFillPattern);
    e.bResizeAdjust = Within(e.bResizeAdjust, 0, 1, d.bResizeAdjust);
    e.bResizeUnit = Within(e.bResizeUnit, 0, 1, d.bResizeUnit);
    e.bResampleAdjust = Within(e.bResampleAdjust, 0, 5, d.bResampleAdjust);
    e.bResampleUnit = Within(e.bResampleUnit, 0, 1, d.bResampleUnit);
    e.bShiftHorzId = OneOf(e.bShiftHorzId, {adj::IDC_SHIFT_LEFT, adj::IDC_SHIFT_RIGHT}, d.bShiftHorzId);
    e.bShiftVertId = OneOf(e.bShiftVertId, {adj::IDC_SHIFT_UP, adj::IDC_SHIFT_DOWN}, d.bShiftVertId);
    e.bShiftUnit = Within(e.bShiftUnit, 0, 2, d.bShiftUnit);
    e.bShiftFill = Within(e.bShiftFill, 0, 2, d.bShiftFill);
    e.bShiftTypeId = OneOf(e.bShiftTypeId, {adj::IDC_SHIFT_ROLL, adj::IDC_SHIFT_SHIFT}, d.bShiftTypeId);
    // A range test on control ids: it holds as long as the ids from the first to the last choice
    // are consecutive and belong to this group. The same goes for the two other id ranges below.
    e.bRotateAngleId = Within(e.bRotateAngleId, adj::IDC_ROT_90, adj::IDC_ROT_OTHERS, d.bRotateAngleId);
    e.wRotateAngle = Within(e.wRotateAngle, 0, 359, d.wRotateAngle);
    e.bRotateDirId = OneOf(e.bRotateDirId, {adj::IDC_ROT_CW, adj::IDC_ROT_CCW}, d.bRotateDirId);
    e.wColorMapMode = OneOf(e.wColorMapMode, {adj::IDC_CM_PIECEWISE, adj::IDC_CM_TRACE}, d.wColorMapMode);
    e.wPosterizeLevels = Within(e.wPosterizeLevels, 2, 64, d.wPosterizeLevels);
    // The filter is kept or replaced as a whole, since its elements belong together: one element
    // of 1000 brings back all ten defaults.
    bool filterValid = e.anUserFilter[9] != 0;
    for (std::size_t i = 0; i < sizeof e.anUserFilter / sizeof e.anUserFilter[0]; ++i) {
        const std::int16_t value = e.anUserFilter[i];
        filterValid = filterValid && value >= -999 && value <= 999;
    }
    if (!filterValid)
        std::memcpy(e.anUserFilter, d.anUserFilter, sizeof e.anUserFilter);
    e.bGrayHalftone = Within(e.bGrayHalftone, 1, 16, d.bGrayHalftone);
    e.bBWResolutionId = Within(e.bBWResolutionId, adj::IDC_BW_IMAGE, adj::IDC_BW_OTHER, d.bBWResolutionId);
    e.bBWModeId = OneOf(e.bBWModeId, {adj::IDC_BW_LINEART, adj::IDC_BW_HALFTONE, adj::IDC_BW_DIFFUSION}, d.bBWModeId);
    e.wBWThreshold = Within(e.wBWThreshold, 0, 255, d.wBWThreshold);
    e.bBWHalftoneId = Within(e.bBWHalftoneId, adj::IDC_BW_ORDER, adj::IDC_BW_BOUND, d.bBWHalftoneId);
    e.wBWScale = Within(e.wBWScale, 1, 1000, d.wBWScale);
    e.bEraserSize = Within(e.bEraserSize, 1, 32, d.bEraserSize);
    e.bPenSize = Within(e.bPenSize, 1, 32, d.bPenSize);
    e.bAirbrushPattern = Within(e.bAirbrushPattern, 0, 7, d.bAirbrushPattern);
    // Bytes need no alignment, so pointers to them work in the packed record. The fallback of 8
    // repeats the line width set in FillDefaults and must be changed together with it.
    for (BYTE* width :
         {&e.bLineWidth, &e.bCurveWidth, &e.bDrawRectLineWidth, &e.bDrawRoundLineWidth, &e.bDrawSquareLineWidth,
          &e.bDrawCircleLineWidth, &e.bDrawEllipseLineWidth, &e.bDrawPolyLineWidth})
        *width = Within(*width, 1, 32, BYTE{8});
    e.wDrawRoundCornerWidth = Within(e.wDrawRoundCornerWidth, 1, 100, d.wDrawRoundCornerWidth);
    e.wDrawRoundCornerHeight = Within(e.wDrawRoundCornerHeight, 1, 100, d.wDrawRoundCornerHeight);
    e.bTransparency = Within(e.bTransparency, 0, 100, d.bTransparency);
}

// Flag fields hold 0 or 1 inside the library.
void NormaliseFlags(DLGENVI& e)
{
    // Any nonzero byte becomes 1. Flags missing from this list keep their raw value, so test them
    // against 0 and not against 1.
    for (BYTE* flag :
         {&e.bSelRectFixed,    &e.bSelSquareFixed,   &e.bSelCircleFixed,      &e.bSelEllipseFixed, &e.bPolySelWinding,
          &e.bFreeSelWinding,  &e.bWandConnective,   &e.bMagicFillConnective, &e.bDrawRectSolid,   &e.bDrawRectFixed,
          &e.bDrawRoundSolid,  &e.bDrawRoundFixed,   &e.bDrawSquareSolid,     &e.bDrawSquareFixed, &e.bDrawCircleSolid,
          &e.bDrawCircleFixed, &e.bDrawEllipseSolid, &e.bDrawEllipseFixed,    &e.bDrawPolySolid,   &e.bDrawPolyWinding})
        *flag = Flag(*flag);
    e.wProbeForeground = e.wProbeForeground ? 1 : 0;
}

// Splits the stored halftone number into a radio button and a list position: 1 means line art, and
// 2 to 16 become positions 0 to 14. The default 6 gives position 4. The value must not be 0, which
// Repair ensures for loaded records.
void SetGrayHalftone(Settings& s, BYTE value)
{
    if (value == 1) {
        s.grayHalftoneRadio = IDC_GRAY_LINEART;
        s.grayHalftonePos = 0;
    } else {
        s.grayHalftoneRadio = IDC_GRAY_HALFTONE;
        s.grayHalftonePos = static_cast<BYTE>(value - 2);
    }
}

// Returns null for a number above 7, which would index past the names. The bitmap belongs to the
// caller, who frees it with DeleteObject.
HBITMAP LoadAirbrush(BYTE pattern)
{
    if (pattern > 7)
        return HBITMAP{};
    return LoadBitmap(g_instance, DLG_AIRBRUSH_NAMES[pattern]);
}

} // namespace

// Returns the live settings by reference, so a dialog that assigns to a field changes them at
// once.
Settings& Current()
{
    return g_settings;
}

// Works on a copy: the caller's record is not repaired in place and gets the corrected values only
// when the settings are stored.
void LoadSettings(const DLGENVI& record)
{
    DLGENVI defaults{};
    // Defaults are worked out before the check because Repair takes the replacements from them.
    FillDefaults(defaults, MetricsOf(HWND{}));
    DLGENVI e = record;
    Repair(e, defaults);
    NormaliseFlags(e);
    g_settings.env = e;
    SetGrayHalftone(g_settings, e.bGrayHalftone);
}

// The record must already hold valid contents, because some of its fields are read before it is
// overwritten.
void StoreSettings(DLGENVI& record)
{
    DLGENVI e = g_settings.env;
    // These fields are not the library's to change. They are carried over from the target record,
    // so that the final assignment does not replace them with the older values from load time.
    e.bReserved126 = record.bReserved126;
    e.bReserved128 = record.bReserved128;
    std::memcpy(e.abReserved131, record.abReserved131, sizeof e.abReserved131);
    e.bRecentCount = record.bRecentCount;
    // Reverses SetGrayHalftone: position 4 is stored as 6 again. The radio and position fields are
    // the source here, not the halftone number in env.
    e.bGrayHalftone =
        g_settings.grayHalftoneRadio == IDC_GRAY_LINEART ? BYTE{1} : static_cast<BYTE>(g_settings.grayHalftonePos + 2);
    record = e;
}

} // namespace dlg

using namespace dlg;

// Loads the settings and returns the airbrush bitmap. With a null record the settings stay as they
// are and no bitmap is loaded.
extern "C" HBITMAP INITIALIZE_DIALOG(DLGENVI* lpEnv)
{
    BindDisplayDriver();
    if (!lpEnv)
        return HBITMAP{};
    // A pattern number beyond the eight gives no bitmap, and the settings take the first pattern.
    const BYTE pattern = lpEnv->bAirbrushPattern;
    LoadSettings(*lpEnv);
    return LoadAirbrush(pattern);
}

extern "C" void SAVE_DIALOG(DLGENVI* lpEnv)
{
    if (lpEnv)
        StoreSettings(*lpEnv);
}

// Resets the settings to the defaults for the given window's display and, if a record is passed,
// writes them there too. Returns the bitmap of the first airbrush pattern.
extern "C" HBITMAP SET_DEFAULT_ENVI(HWND hwnd, DLGENVI* lpEnv)
{
    BindDisplayDriver();
    // Works on the live settings, so wFloatSelChange survives the reset.
    FillDefaults(g_settings.env, MetricsOf(hwnd));
    // The radio and position fields must be reset as well, because StoreSettings derives the saved
    // halftone number from them.
    SetGrayHalftone(g_settings, g_settings.env.bGrayHalftone);
    if (lpEnv) {
        SAVE_DIALOG(lpEnv);
        // Must follow SAVE_DIALOG, which keeps the record's old count.
        lpEnv->bRecentCount = 0;
    }
    return LoadAirbrush(0);
}
