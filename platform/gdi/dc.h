// Device contexts: their state, what they draw on, and the shared machinery every drawing call goes through
// (mapping, colours, clipping, and the span painter that applies raster operations).
#pragma once

#include "objects.h"
#include "surface.h"

#include <functional>
#include <utility>

namespace gdi {

enum class DeviceKind { Display, Memory, Information, Printer, Metafile };

struct DCState {
    HPEN pen{};
    HBRUSH brush{};
    HFONT font{};
    HPALETTE palette{};
    HBITMAP bitmap{};
    bool paletteBackground = false;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    POINT windowOrg{};
    SIZE windowExt{1, 1};
    POINT viewportOrg{};
    SIZE viewportExt{1, 1};
    POINT position{};
    POINT brushOrg{};
    UINT textAlign = 0;
    int charExtra = 0;
    int breakExtra = 0;
    int breakCount = 0;
    DWORD mapperFlags = 0;
    int styleOffset = 0;        // where a styled pen's pattern stands; a move starts it again
    std::optional<Region> clip; // the application's clip, in the context's device coordinates
};

struct MetafileRecorder;
struct PrintJob;

struct DeviceContext {
    HDC handle{};
    DeviceKind kind = DeviceKind::Display;
    DCState state;
    std::vector<DCState> saved;
    std::string device; // the device name of printers and information contexts
    int infoDepth = 0;  // depth an information or printer context reports

    // Window contexts.
    bool windowDC = false;
    HWND window{};
    DWORD windowFlags = 0;
    unsigned visibleGeneration = 0;
    bool visibleKnown = false;
    bool drawsNothing = false; // the window is gone, or its area could not be worked out
    Region visible;            // screen coordinates
    POINT origin{};            // target coordinates of device (0, 0)

    // The clip in target coordinates: visible region, application clip and target bounds together.
    bool clipKnown = false;
    Region clip;

    std::unique_ptr<MetafileRecorder> recorder;
    std::unique_ptr<PrintJob> job;

    DeviceContext();
    ~DeviceContext();
};

// Makes a context of a kind with default state; null handle when the table is full.
DeviceContext* NewContext(DeviceKind kind);
void FreeContext(DeviceContext* dc);
void SetDefaultState(DeviceContext& dc);
// True when a context has the object selected, now or in one of its saved states.
bool SelectedInAnyContext(WORD handle);

// Makes the stock objects once, before the first context takes any of them (drawing_objects.cpp).
void MakeStockObjects();
// Selects the stock objects and a 1 x 1 monochrome bitmap for memory contexts.
void SelectDefaults(DeviceContext& dc);

// A field of a context's state; its zero value for a handle that names no context.
template <class T>
T GetAttribute(HDC hdc, T DCState::*field)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->state.*field : T{};
}

// Two coordinates in the packed form of the 16-bit calls: x in the low word, y in the high word.
inline DWORD PackXY(int x, int y)
{
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

// What the context draws on; null for information and metafile contexts.
Pixmap* Target(DeviceContext& dc);
// The depth drawing resolves colours for (that of the target, or the screen's for information contexts).
int TargetDepth(DeviceContext& dc);
bool IsScreen(DeviceContext& dc);
// The capabilities that the drawing code gives every device it draws for, screen and printer alike: its curves,
// lines, polygons, text, clipping and raster operations. 0 for any other index.
int DrawingCaps(int index);
// Fetches a window context's visible area when it is stale.
void RefreshVisible(DeviceContext& dc);
const Region& ClipOf(DeviceContext& dc);
void ClipChanged(DeviceContext& dc);

// Logical to target coordinates and lengths.
// ToTarget and RectToTarget first fetch a window context's visible area when it is stale, for its origin.
POINT ToTarget(DeviceContext& dc, int x, int y);
POINT ToDevice(const DeviceContext& dc, int x, int y); // without the window origin
POINT FromDevice(const DeviceContext& dc, int x, int y);
int ScaleWidth(const DeviceContext& dc, int length); // a horizontal length, as a positive pixel count
int ScaleHeight(const DeviceContext& dc, int length);
bool IsIdentityMapping(const DeviceContext& dc);
// A logical rectangle as target coordinates, ordered.
RECT RectToTarget(DeviceContext& dc, int left, int top, int right, int bottom);

// Colours. A COLORREF becomes the pixel value of the target's depth: plain RGB the nearest static colour,
// PALETTERGB the nearest entry of the selected palette, PALETTEINDEX that entry (beyond the palette: entry 0).
Pixel ResolveColor(DeviceContext& dc, COLORREF color);
Pixel ResolveColorForDepth(DeviceContext& dc, COLORREF color, int depth);
// The colour a pixel of a depth shows.
COLORREF ColorOfPixel(int depth, Pixel value);
// The colour table of indexed depths: 2, 16 or 256 entries (the system palette).
std::span<const PALETTEENTRY> TableOfDepth(int depth);
// The system index a palette entry maps to in the context (PALETTEINDEX and DIB_PAL_COLORS); depth 8 only.
Pixel PaletteIndexToSystem(DeviceContext& dc, unsigned index);
// The nearest entry of the selected palette, as a system index; depth 8 only.
Pixel MatchInPalette(DeviceContext& dc, COLORREF color);

// Painting. A paint is a solid pixel value or an 8 x 8 pattern aligned to the brush origin; masked patterns
// leave their transparent pixels alone.
struct Paint {
    bool none = true; // a null pen or brush: nothing is drawn
    bool pattern = false;
    Pixel color = 0;
    std::array<Pixel, 64> cells{};
    bool masked = false;
    std::array<BYTE, 64> opaque{}; // with masked: 1 where the pattern draws
    POINT origin{};
};
Paint SolidPaint(DeviceContext& dc, COLORREF color);
// Whether text of the given colour is grey text on a monochrome screen, which is drawn half-toned.
bool HalfTonedText(DeviceContext& dc, COLORREF color);
// The paint of text in the given colour: solid, but half-toned for grey text on a monochrome screen.
Paint TextPaint(DeviceContext& dc, COLORREF color);
Paint BrushPaint(DeviceContext& dc, HBRUSH brush);

// Applies a binary raster operation to one pixel value.
Pixel ApplyRop2(int rop2, Pixel pen, Pixel dst, Pixel mask);
// Applies a ternary raster operation (the truth table byte of a ROP3 code).
Pixel ApplyRop3(BYTE table, Pixel pattern, Pixel source, Pixel dst, Pixel mask);

// Paints the pixels of shape (target coordinates) inside the context's clip. Each pixel is painted once.
void PaintRegion(DeviceContext& dc, const Region& shape, const Paint& paint, int rop2);
// Reports the bounding box of what changed on the screen.
void Touched(DeviceContext& dc, const RECT& rect);

// The screen's pixels (screen.cpp).
Pixmap& ScreenPixmap();
void AddScreenDamage(const RECT& rect);
void AddPaletteDamage();
unsigned VisibleGeneration();
AreaFound QueryVisibleArea(DeviceContext& dc);

// A pattern brush from a packed DIB (header, colour table, bits) of `size` bytes; null when it holds no DIB.
HBRUSH BrushFromPackedDib(const BYTE* packed, size_t size, UINT colorUse);
// The palette selected into a context.
inline HGDIOBJ GetCurrentPaletteOf(HDC hdc);

// Metafile recording (metafile_record.cpp): true when the call was recorded and must not draw.
bool Recording(HDC hdc);
MetafileRecorder* RecorderOf(HDC hdc);

inline HGDIOBJ GetCurrentPaletteOf(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? HGDIOBJ(dc->state.palette.value()) : HGDIOBJ{};
}

} // namespace gdi
