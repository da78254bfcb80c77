/*
 * Loads and stores the scan dialog's settings as decimal text through the Windows private profile
 * calls. One table gives each setting's key text, default and range, and the Key enum is the index
 * that ties it to the reading and writing code. Reading passes each text through a parse and a
 * range check into the settings struct, then works out the prescan values from the scan values
 * just read. Writing gathers the settings into an array in enum order and stores them one by one.
 */
#include "settings_file.h"

#include <windows.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace k3500t {

namespace {

// Each enumerator is an index into kKeys and into the values array of WriteDataIntoProfile, so the
// three lists must keep one order. For example, kScanXResolution is 15, and the sixteenth entry of
// both lists is the X resolution.
enum Key {
    kGammaSelect,
    kGammaAll,
    kGammaRed,
    kGammaGreen,
    kGammaBlue,
    kScanLeft,
    kScanTop,
    kScanRight,
    kScanBottom,
    kScanInvert,
    kScanMirror,
    kScanImageMat,
    kScanType,
    kScanFilter,
    kScanThreshold,
    kScanXResolution,
    kScanYResolution,
    kScanBrightness,
    kScanContrast,
    kScanHalftone,
    kScanHTStruct,
    kScanUnit,
    kScanx,
    kScany,
    kScanCx,
    kScanCy,
    kScanMultiWinNo,
    kPrescanType,
    kPreOptViewScan,
    kPreOptInvert,
    kPreOptMirror,
    kPreOptSize,
    kKeyCount
};

constexpr int kMaxInt16 = 32767, kMinInt16 = -32768;

// The prescan options other than the size are written only: their read defaults do not matter.
constexpr SettingKey kKeys[kKeyCount] = {
    {"GammaSelect   ", 0, 0, 3},
    {"GammaAll      ", 100, 1, 790},
    {"GammaRed      ", 100, 1, 790},
    {"GammaGreen    ", 100, 1, 790},
    {"GammaBlue     ", 100, 1, 790},
    {"ScanLeft      ", 0, kMinInt16, kMaxInt16},
    {"ScanTop       ", 0, kMinInt16, kMaxInt16},
    {"ScanRight     ", 0, kMinInt16, kMaxInt16},
    {"ScanBottom    ", 0, kMinInt16, kMaxInt16},
    {"ScanInvert    ", 1, 0, 8},
    {"ScanMirror    ", 0, 0, 8},
    {"ScanImageMat  ", kReflective, kReflective, kTransparency},
    {"ScanType      ", 2, 0, 3},
    {"ScanFilter    ", 0, 0, 255},
    {"ScanThreshold ", 0, 0, 255},
    {"ScanXResolution", 120, 50, 2400},
    {"ScanYResolution", 120, 50, 2400},
    {"ScanBrightness", 0, -128, 127},
    {"ScanContrast  ", 0, -128, 127},
    {"ScanHalftone  ", 0, 0, 4},
    {"ScanHTStruct  ", 2, 2, 8},
    {"ScanUnit      ", 1, 0, kMaxInt16},
    {"Scanx         ", 0, 0, 8500},
    {"Scany         ", 0, 0, 14000},
    {"ScanCx        ", 8500, 0, 8500},
    {"ScanCy        ", 10000, 0, 14000},
    {"ScanMultiWinNo", 0, 0, 4},
    {"PrescanType      ", 2, 0, 3},
    {"PreOptViewScan   ", 0, kMinInt16, kMaxInt16},
    {"PreOptInvert     ", 0, kMinInt16, kMaxInt16},
    {"PreOptMirror     ", 0, kMinInt16, kMaxInt16},
    {"PreOptSize       ", 1, kMinInt16, kMaxInt16},
};

int16_t ReadKey(Key k)
{
    const SettingKey& key = kKeys[k];
    char text[32];
    GetPrivateProfileString(kSettingsSection, key.key, "", text, sizeof text, kSettingsFile);
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text, end, value);
    // A number counts only when it fills the whole text and lies in the range, both ends included.
    // For ScanXResolution, "2400" is accepted, while "2401" and "300dpi" give the default 120. A
    // number too large for int sets ec and gives the default too.
    if (ec != std::errc{} || ptr != end || value < key.min || value > key.max)
        return int16_t(key.defaultValue);
    return int16_t(value);
}

bool WriteKey(Key k, int value)
{
    // Sixteen bytes hold any 32-bit int: -2147483648 takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WritePrivateProfileString(kSettingsSection, kKeys[k].key, text, kSettingsFile) != FALSE;
}

} // namespace

const SettingKey* SettingKeys(int* count)
{
    if (count)
        *count = kKeyCount;
    return kKeys;
}

void ReadDataFromProfile(SourceSettings& s, const tagCAPType& capType)
{
    s.gamma.cSelect = ReadKey(kGammaSelect);
    s.gamma.nAll = ReadKey(kGammaAll);
    s.gamma.nRed = ReadKey(kGammaRed);
    s.gamma.nGreen = ReadKey(kGammaGreen);
    s.gamma.nBlue = ReadKey(kGammaBlue);
    s.frame = {ReadKey(kScanLeft), ReadKey(kScanTop), ReadKey(kScanRight), ReadKey(kScanBottom)};

    tagScanAttr& a = s.scan;
    if (capType.PixelFlavor != 1)
        a.nInvert = ReadKey(kScanInvert);
    a.nMirror = ReadKey(kScanMirror);
    a.nImageMat = ReadKey(kScanImageMat);
    if (capType.PixelType != 1)
        a.nType = ReadKey(kScanType);
    a.nFilter = ReadKey(kScanFilter);
    a.nThreshold = ReadKey(kScanThreshold);
    if (capType.XResolution != 1)
        a.nXResolution = ReadKey(kScanXResolution);
    if (capType.YResolution != 1)
        a.nYResolution = ReadKey(kScanYResolution);
    if (capType.Brightness != 1)
        a.nBrightness = ReadKey(kScanBrightness);
    if (capType.Contrast != 1)
        a.nContrast = ReadKey(kScanContrast);
    a.nHalftone = ReadKey(kScanHalftone);
    a.nHTStruct = ReadKey(kScanHTStruct);
    a.nUnit = ReadKey(kScanUnit);
    a.x = ReadKey(kScanx);
    a.y = ReadKey(kScany);
    a.Cx = ReadKey(kScanCx);
    a.Cy = ReadKey(kScanCy);
    a.nMultiWinNo = ReadKey(kScanMultiWinNo);

    // Copied from s.scan rather than read again, so that a value the application set reaches the
    // prescan as well. This must come after the scan fields are filled.
    tagScanAttr& p = s.prescan;
    p.nFilter = a.nFilter;
    p.nThreshold = a.nThreshold;
    p.nBrightness = a.nBrightness;
    p.nContrast = a.nContrast;
    p.nUnit = a.nUnit;
    p.nInvert = a.nInvert;
    p.nMirror = a.nMirror;
    p.nImageMat = a.nImageMat;
    p.nXResolution = p.nYResolution = 50;
    p.nType = ReadKey(kPrescanType);

    // uiViewScan is not read, so it keeps the value the caller had in it.
    s.option.uiInvert = a.nInvert;
    s.option.uiMirror = a.nMirror;
    s.option.nImageMat = a.nImageMat;
    s.option.nSize = ReadKey(kPreOptSize);
    // Size 1 prescans the full 8500 by 14000 area, the upper limits of the ScanCx and ScanCy keys;
    // another size prescans the scan window just read.
    if (s.option.nSize == 1) {
        p.x = 0;
        p.y = 0;
        p.Cx = 8500;
        p.Cy = 14000;
    } else {
        p.x = a.x;
        p.y = a.y;
        p.Cx = a.Cx;
        p.Cy = a.Cy;
    }
}

bool WriteDataIntoProfile(const SourceSettings& s)
{
    const tagScanAttr& a = s.scan;
    // An entry left out here would still compile: the values after it would go to the wrong keys
    // and the last key would get 0.
    const int values[kKeyCount] = {
        s.gamma.cSelect,
        s.gamma.nAll,
        s.gamma.nRed,
        s.gamma.nGreen,
        s.gamma.nBlue,
        s.frame.left,
        s.frame.top,
        s.frame.right,
        s.frame.bottom,
        a.nInvert,
        a.nMirror,
        a.nImageMat,
        a.nType,
        a.nFilter,
        a.nThreshold,
        a.nXResolution,
        a.nYResolution,
        a.nBrightness,
        a.nContrast,
        a.nHalftone,
        a.nHTStruct,
        a.nUnit,
        a.x,
        a.y,
        a.Cx,
        a.Cy,
        a.nMultiWinNo,
        s.prescan.nType,
        s.option.uiViewScan,
        s.option.uiInvert,
        s.option.uiMirror,
        s.option.nSize,
    };
    bool ok = true;
    // WriteKey stands before ok in the && so that the remaining keys are still written after one
    // has failed.
    for (int k = 0; k < kKeyCount; ++k)
        ok = WriteKey(Key(k), values[k]) && ok;
    return ok;
}

} // namespace k3500t
