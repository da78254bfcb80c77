// The scan attributes the data source keeps for the scan and for the prescan, and the records beside them that the
// capability layer and the settings file share.
#pragma once

#include <cstdint>

namespace k3500t {

// The image material; its codes are the ids of the Preference dialog's radio buttons.
enum ImageMaterial : int16_t { kReflective = 1041, kTransparency = 1042 };

// Widths and positions in thousandths of an inch, resolutions in dots per inch.
struct tagScanAttr {
    int16_t nInvert = 0;             // non-zero: the scanner inverts the image
    int16_t nMirror = 0;             // 8: mirror on
    int16_t nImageMat = kReflective; // an ImageMaterial
    int16_t nType = 2;               // 0 line art, 1 halftone, 2 gray, 3 colour
    int16_t nPrevType = 0;           // prescan only: the type of the cached prescan
    int16_t nFilter = 0;
    int16_t nThreshold = 0;
    int16_t nXResolution = 120;
    int16_t nYResolution = 120;
    int16_t nBrightness = 0; // -128 to 127
    int16_t nContrast = 0;   // -128 to 127
    int16_t nHalftone = 0;
    int16_t nHTStruct = 2; // 2 to 8
    int16_t nUnit = 1;
    int16_t x = 0, y = 0, Cx = 8500, Cy = 10000;
    int16_t nMultiWinNo = 0;
    int16_t MultiWinRect[4][4] = {};
};

enum ScanType : int16_t { kLineArt = 0, kHalftone = 1, kGray = 2, kColour = 3 };

// The gamma dialog's choices: the channel and gamma × 100 for all channels and each colour.
struct tagGAMMASTRU {
    int16_t cSelect = 0;
    int16_t nAll = 100, nRed = 100, nGreen = 100, nBlue = 100;
};

// The Preference dialog's choices.
struct tagPrescanOption {
    int16_t uiViewScan = 0;
    int16_t uiInvert = 0;
    int16_t uiMirror = 0;
    int16_t nSize = 1; // 1 legal size, else user defined
    int16_t nImageMat = 1041;
};

// The container kind of an application's last MSG_SET of a capability: 1 one value, 2 enumeration, 3 range, 0 never.
struct tagCAPType {
    uint8_t RGBType = 0, Unit = 0, Brightness = 0, Contrast = 0, PixelFlavor = 0, PixelType = 0, Threshold = 0,
            XResolution = 0, YResolution = 0, XferMech = 0;
};

// The frame rectangle of the scan dialog's preview, in dialog pixels.
struct FrameRect {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
};

} // namespace k3500t
