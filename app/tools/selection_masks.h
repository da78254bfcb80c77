// Turning the part of a selection that covers a rectangle into rows of mask bytes (one a pixel, 0 left alone,
// nonzero written), writing pixels through such rows, and the 1-bit mask image of a selection that Cut and Copy
// put on the clipboard. The composition routines and the paste modes are built from these.
#pragma once

#include <windows.h>

#include "qivmms.h"
#include "qivsel.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Rows of batches are at most this many bytes, so that a batch of a page-wide image stays small.
inline constexpr std::size_t ROWBATCH_BYTES = 32000;

// Bytes of a mask row of width pixels: the width rounded up to a multiple of 4.
constexpr std::size_t MaskPitch(int width)
{
    return (static_cast<std::size_t>(width) * 8 + 31) / 32 * 4;
}
// Bytes of a row of pixels in the nominal form (one byte a channel) of an image stored at storeBits.
constexpr std::size_t NominalPitch(int width, int storeBits)
{
    return (static_cast<std::size_t>(width) * (storeBits == 24 ? 24 : 8) + 31) / 32 * 4;
}
// Rows of one batch: as many as fit in ROWBATCH_BYTES, and at least one however wide the rows are.
constexpr int BatchRows(std::size_t pitch)
{
    return pitch == 0 ? 1 : static_cast<int>(std::max<std::size_t>(1, ROWBATCH_BYTES / pitch));
}

// The failure result of a walk over a selection's rows that met a row whose mask could not be read. The block
// store has already said why.
inline constexpr DWORD SELROWS_UNREADABLE = FailureResult(MMS_ERR_LOCKED);

// The rows of a selection, read top-down through QIV_SEL_GETYSELECTION. The query answers "no tile covers this
// row" also when the row's tile mask cannot be locked (the block store then shows why, and shows it again at
// every later row that asks); the rows that the tiles cover, read once when the walk starts, tell the two apart.
// A zero hSel is an empty selection.
class SelectionRows {
public:
    explicit SelectionRows(MHANDLE hSel);
    // False when the selection's block could not be read: no row can be told.
    bool readable() const { return readable_; }

    enum class Row { Found, None, Unreadable };
    // Row y: Found with row filled, None when no tile covers y, Unreadable when one does and its mask did not
    // come (or the selection could not be read at all).
    Row Get(int y, SELROW& row) const;

private:
    MHANDLE sel_;
    bool readable_ = true;
    std::vector<std::pair<int, int>> covered_; // [top, bottom) of each tile, by top
};

// Fills one mask row per image row rc->top .. rc->bottom - 1 (rc in selection coordinates), MaskPitch apart:
// the selection's mask bytes where its tiles cover the row, 0 elsewhere; with bOutside complemented (255 where
// not selected). A zero hSel counts as an empty selection. False, with the rows from the failing one on
// undefined, when the mask of a covered row could not be read.
bool BuildSelectionRows(MHANDLE hSel, const RECT* rc, BYTE* buf, BOOL bOutside);

// Reads rc of a 1-bit mask image as one byte a pixel, 1 where the mask is set, MaskPitch apart. Returns the
// manager's result (a failure result when the read failed).
DWORD ReadMaskImageRows(MHANDLE hMask, const RECT* rc, BYTE* buf);

// out = 255 where both a and b are nonzero, else 0, over rc's height rows of MaskPitch bytes; out may be a.
void AndMaskRows(const RECT* rc, const BYTE* a, const BYTE* b, BYTE* out);

// Reads rc of hDst into work (nominal form), copies src's pixel there wherever mask is nonzero, and writes work
// back. src and work have NominalPitch, mask MaskPitch. Returns 0, or the failure result of the read or write.
DWORD WriteMaskedRows(MHANDLE hDst, const RECT* rc, const BYTE* src, const BYTE* mask, BYTE* work, WORD wStoreBits);

// A new 1-bit image of the selection's bounding rectangle (bAll false: limited to the image; true: the whole
// rectangle), white where selected, black elsewhere. The caller owns it. -1 when hSel is 0 or empty, the
// manager's failure result, or SELROWS_UNREADABLE.
MHANDLE MakeSelectionMask(MHANDLE hSel, BOOL bAll);
