// How the adjustment dialogs drive a document window: what they process (the floating piece, the selection's
// rectangle or the whole image), the unadjusted pixels every apply starts from, the live preview through palette
// animation on a 256-colour screen, the row loop under the selection mask with progress and Escape, the hand-back
// of the result and its undo, and the undoing of the dialog's changes on Cancel.
#pragma once

#include "tone_tables.h"

#include "qivmms_guards.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace adj {

// What an apply processes.
inline constexpr WORD ADJ_MODE_WHOLE = 0;
inline constexpr WORD ADJ_MODE_RECT = 1;
inline constexpr WORD ADJ_MODE_FLOAT = 2;

// A mapping of pixels: gray levels, and (R, G, B) triples of true colour and colour tables.
struct PixelMap {
    std::function<BYTE(BYTE)> gray;
    std::function<RGBTRIPLE(BYTE, BYTE, BYTE)> colour;
    // Set when the mapping is four level tables, which the row loop then reads directly.
    std::shared_ptr<const std::array<std::array<BYTE, 256>, adjust::kChannels>> tables;
};
// Maps a row of pixels (gray or R, G, B) through the map, every pixel of [from, to) whose mask byte is set.
void MapPixels(const PixelMap& map, bool gray, const BYTE* work, std::span<BYTE> target, int from, int to,
               const BYTE* mask);
// The mapping of four level tables: table 0 for gray, 1 .. 3 for R, G, B.
PixelMap TableMap(const std::array<adjust::LevelTable, adjust::kChannels>& tables);

using Histogram = std::array<std::array<std::uint32_t, 256>, adjust::kChannels>;

// The one adjustment state of the library; the dialogs are modal, so one is open at a time.
struct AdjustState {
    HWND dialog{};
    HWND hwndDoc{};
    HWND hwndStatus{};
    MHANDLE mhTarget = 0;
    MHANDLE mhWork = 0;
    MHANDLE hSel = 0;
    IMGINFOEXT infoTarget{};
    RECT rcWork{};
    WORD nMode = ADJ_MODE_WHOLE;
    int nApplyCount = 0;
    bool bApplied = false;
    // The document holds a change of this dialog that Cancel must take back.
    bool changed = false;
    bool bPaletteOnly = false;
    bool bPaletteDisplay = false;
    HPALETTE hPreviewPal{};
    HPALETTE hGrayMapPal{};
    HPALETTE hSavedViewPal{};
    int nPreviewEntries = 0;
    std::array<RGBQUAD, 256> rgbSaved{};
    std::array<PALETTEENTRY, 256> peLive{};
    WORD wLabel = 0;
    Histogram histogram{};
    mms::OwnedImage ownedWork;   // the work copy of the rectangle mode
    mms::OwnedImage ownedTarget; // a target allocated by the running apply, until the document takes it
};
AdjustState& State();

bool IsGray(const IMGINFOEXT& info);
bool IsPaletteDisplay();

// Opening: the state from the document; with preview the palette that stands in for the view's; with histogram
// the counts over the selection's rectangle or the whole image.
void StartAdjust(HWND dialog, HWND doc, HWND status, bool preview, bool histogram);
// The live preview of a mapping: palette animation only.
void LivePreview(const PixelMap& map);
void ResetPreviewColors();
void RestoreViewPalette();

// Chooses what is processed and prepares the unadjusted pixels, the target and the undo. False on failure.
bool PrepareAdjustTarget();

// The pixel path of a mapping over the prepared target, with progress and Escape; the result handed back.
// False when Escape stopped it (the dialog is then being cancelled) or a lock failed.
bool ApplyMapping(const PixelMap& map);
// The palette path of an indexed image (whole image only; with a selection or a piece nothing changes).
void ApplyToColorTable(const PixelMap& map);

// A row loop of a dialog that reads neighbours (user filter, mosaic): the work rows are read and the target
// rows written by the callback, which gets the row index r (0-based in rcWork), the span [from, to) in rcWork
// columns and the mask bytes from column from (null: every column). Progress, Escape and the hand-back as for
// ApplyMapping.
using RowWriter = std::function<bool(int r, std::span<BYTE> target, int from, int to, const BYTE* mask)>;
bool ApplyRows(const RowWriter& write, int progressStep = 1);
// Reads row r of the unadjusted pixels (rcWork's columns) into a buffer of width x bytes per pixel.
bool ReadWorkRow(int r, BYTE* into);
int WorkWidth();
int WorkHeight();
int BytesPerPixel();

// Hands a completed pixel apply back to the document.
void HandBack();

// Closing by OK or Cancel (framework step 8); preview says whether a preview palette was made.
void CloseAdjust(bool ok, bool preview);

// Preview or OK of a dialog: when differs, apply() runs and, when it completed, applied() records the settings;
// after a Preview the status text is shown, after OK kept() stores what the library keeps and the dialog ends.
BOOL PreviewOrOk(HWND dialog, bool ok, bool preview, bool differs, WORD statusText, const std::function<bool()>& apply,
                 const std::function<void()>& applied, const std::function<void()>& kept = {}, int okResult = 0);
// Cancel of a dialog: its changes taken back, the dialog ended.
BOOL CancelAdjust(HWND dialog, bool preview);

// A status text after a Preview.
void ShowStatusText(WORD id);

// The histogram of a rectangle (null: the whole image) of an image: set 0 by level or index, 1 .. 3 by R, G, B.
bool ComputeHistogram(MHANDLE image, const RECT* rc, Histogram& counts);

} // namespace adj
