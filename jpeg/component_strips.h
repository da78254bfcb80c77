// Component planes of the progressive and lossless processes: their sizes, the split of an image into them and
// the join of decoded planes into a new image.
#pragma once

#include "frame.h"
#include "services.h"
#include "strip_store.h"

#include <memory>

namespace jpeg {

struct PlaneSize {
    int width = 0, rows = 0, rowsPerLock = 1;
};

// Slot 0 is 8H x ceil(width / 8H) by 8V x ceil(height / 8V); slots 1 and 2 scaled by their factors.
PlaneSize PlaneOf(const Frame& f, int component);

// Creates slots first..first+n-1 for the frame's components with `bits` per sample; false when any cannot be
// made, the slots made being freed. The store has shown its message when room was short; rows too long for a
// strip are the caller's to report.
bool CreatePlanes(StripStore& store, const Frame& f, int first, int bits);

// Walks the rows of a plane, locking the strip that holds each row.
class PlaneRows {
public:
    PlaneRows(StripStore& store, int slot) : store_(store), slot_(slot) {}
    ~PlaneRows() { Release(); }
    // Row y, or null when its strip cannot be locked or the previous one written back.
    BYTE* Row(int y);
    // Unlocks the strip held; false when writing it back failed.
    bool Release();
    // Whether row y begins a new strip.
    bool StartsStrip(int y) const { return y % store_.StripRows(slot_) == 0; }

private:
    StripStore& store_;
    int slot_;
    int strip_ = -1;
    BYTE* base_ = nullptr;
};

// 1 done, 0xFF Escape, 0 failed. Gray images are copied with edge repetition; colour images become Y, Cb, Cr
// planes (progressive) or R, G, B planes with zero padding (lossless).
int SplitImageToStrips(Services& s, StripStore& store, const Frame& f, ImageAccess& image, bool lossless);
// Makes the new image from planes 0..2: gray, Y Cb Cr, or R G B when `rgbPlanes`. An image already in `image`
// (of the frame's size and depth) is filled instead of a new one.
int JoinStripsToImage(Services& s, StripStore& store, const Frame& f, bool rgbPlanes,
                      std::unique_ptr<ImageAccess>& image);

} // namespace jpeg
