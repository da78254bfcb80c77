// Split and join passes between images and component planes.
#include "component_strips.h"

#include "color.h"
#include "messages.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace jpeg {

// The luma plane is rounded up to whole units of 8H x 8V pixels and the other planes scale from
// that rounded size, not from the image's. With width 100, H = 2 and a factor of 1, w0 is 16 *
// (115 / 16) = 112 and the chrominance plane is 56 wide, so all planes cover the same number of
// units.
PlaneSize PlaneOf(const Frame& f, int c)
{
    // A single component counts as 1 x 1 whatever factors the frame holds, so gray is padded to
    // multiples of 8 only.
    const int H = f.Components() == 1 ? 1 : f.h, V = f.Components() == 1 ? 1 : f.v;
    const int w0 = 8 * H * ((f.width + 8 * H - 1) / (8 * H));
    const int h0 = 8 * V * ((f.height + 8 * V - 1) / (8 * V));
    if (c == 0)
        return {w0, h0, 1};
    const int hc = c == 1 ? f.hcb : f.hcr, vc = c == 1 ? f.vcb : f.vcr;
    return {w0 * hc / H, h0 * vc / V, vc};
}

bool CreatePlanes(StripStore& store, const Frame& f, int first, int bits)
{
    for (int c = 0; c < f.Components(); ++c) {
        const PlaneSize p = PlaneOf(f, c);
        if (!store.Create(first + c, p.width, p.rows, bits, p.rowsPerLock)) {
            // Only the slots before c were made by this call, so the failing slot and any below
            // `first` are left alone.
            for (int k = 0; k < c; ++k)
                store.Free(first + k);
            return false;
        }
    }
    return true;
}

// The pointer stays good only until a call for a row of another strip or Release, since one strip
// at a time is held. Walking rows in order therefore locks each strip once, while jumping back and
// forth locks and unlocks at every change of strip.
BYTE* PlaneRows::Row(int y)
{
    const int strip = y / store_.StripRows(slot_);
    if (strip != strip_) {
        if (!Release())
            return nullptr;
        base_ = store_.Lock(slot_, strip);
        if (!base_)
            return nullptr;
        // Set only after the lock has succeeded: after a failure strip_ is still -1, so nothing is
        // unlocked for it later and the next call tries the lock again.
        strip_ = strip;
    }
    return base_ + static_cast<long>(y - strip * store_.StripRows(slot_)) * store_.RowBytes(slot_);
}

bool PlaneRows::Release()
{
    if (strip_ < 0)
        return true;
    // The strip is forgotten even when the unlock fails, so the destructor cannot unlock it a
    // second time. With no strip held the call succeeds, which makes repeated calls harmless.
    const bool ok = store_.Unlock(slot_, strip_);
    strip_ = -1;
    base_ = nullptr;
    return ok;
}

namespace {

class RowProgress {
public:
    RowProgress(Services& s, int height) : s_(s), height_(height)
    {
        s_.Report(Progress::EscHint, 0);
        s_.Report(Progress::Range, height);
    }
    void Finish()
    {
        s_.Report(Progress::Position, height_);
        s_.Report(Progress::Position, height_ + 1);
    }

private:
    Services& s_;
    int height_;
};

} // namespace

namespace {

constexpr int kEscape = 0xFF;

// Writes rows into a plane, remembering the last one so that padding rows can repeat it.
class PlaneWriter {
public:
    // The slot must already exist in the store, because its width sizes the remembered row here.
    PlaneWriter(StripStore& store, int slot)
        : rows_(store, slot), width_(store.Width(slot)), last_(static_cast<size_t>(store.Width(slot)))
    {
    }
    // The row to fill; null on failure.
    BYTE* Next(int y) { return rows_.Row(y); }
    // Copies the whole padded row instead of keeping its pointer, which would dangle once the walk
    // moves on to another strip.
    void Remember(const BYTE* row) { std::memcpy(last_.data(), row, last_.size()); }
    bool RepeatLast(int y)
    {
        BYTE* row = rows_.Row(y);
        if (!row)
            return false;
        std::memcpy(row, last_.data(), last_.size());
        return true;
    }
    bool Finish() { return rows_.Release(); }
    int Width() const { return width_; }
    bool StartsStrip(int y) const { return rows_.StartsStrip(y); }

private:
    PlaneRows rows_;
    int width_;
    std::vector<BYTE> last_;
};

} // namespace

int SplitImageToStrips(Services& s, StripStore& store, const Frame& f, ImageAccess& image, bool lossless)
{
    const int width = f.width, height = f.height;
    const int n = f.Components();
    s.Status(lossless ? msg::SplitRgb : msg::RgbToYuv);
    RowProgress progress(s, height);
    std::vector<PlaneWriter> planes;
    // Copying a writer copies its record of the held strip, and both copies would then unlock it.
    // Reserving room for three keeps the vector from ever copying its elements.
    planes.reserve(3);
    for (int c = 0; c < n; ++c)
        planes.emplace_back(store, c);
    const int H = n == 3 ? f.h : 1, V = n == 3 ? f.v : 1;
    std::array<int, 3> written{}; // rows written to each plane
    for (int y = 0; y < height; ++y) {
        if (s.Escape())
            return kEscape;
        // Progress moves once for each strip of plane 0, not for each row.
        if (planes[0].StartsStrip(y))
            s.Report(Progress::Position, y);
        if (!image.Lock(y, 1))
            return 0;
        const BYTE* src = image.Row(0);
        // Gray is tested before `lossless`, so a gray image gets edge repetition in both
        // processes.
        if (n == 1) {
            BYTE* dst = planes[0].Next(y);
            if (!dst) {
                // From the image lock to the end of the loop body, each early return has to unlock
                // the image row itself; the plane strips are released by the writers' destructors.
                image.Unlock(false);
                return 0;
            }
            std::memcpy(dst, src, static_cast<size_t>(width));
            std::fill(dst + width, dst + planes[0].Width(), dst[width - 1]);
            planes[0].Remember(dst);
            written[0] = y + 1;
        } else if (lossless) {
            for (int c = 0; c < 3; ++c) {
                BYTE* dst = planes[c].Next(y);
                if (!dst) {
                    image.Unlock(false);
                    return 0;
                }
                for (int x = 0; x < width; ++x)
                    dst[x] = src[3 * x + c];
                std::fill(dst + width, dst + planes[c].Width(), BYTE{0});
                written[c] = y + 1;
            }
        } else {
            BYTE* py = planes[0].Next(y);
            // Chrominance is picked, not averaged: the top left pixel of each H x V group supplies
            // the pair. With H = V = 2, image rows 0, 2, 4 fill chrominance rows 0, 1, 2, and odd
            // rows and columns give luma only.
            const bool chromaRow = y % V == 0;
            BYTE* pb = chromaRow ? planes[1].Next(y / V) : nullptr;
            BYTE* pr = chromaRow ? planes[2].Next(y / V) : nullptr;
            if (!py || (chromaRow && (!pb || !pr))) {
                image.Unlock(false);
                return 0;
            }
            for (int x = 0; x < width; ++x) {
                const BYTE* rgb = src + 3 * static_cast<std::size_t>(x);
                const Ycc c = RgbToYcc(rgb[0], rgb[1], rgb[2]);
                py[x] = c.y;
                if (chromaRow && x % H == 0)
                    pb[x / H] = c.cb, pr[x / H] = c.cr;
            }
            std::fill(py + width, py + planes[0].Width(), py[width - 1]);
            planes[0].Remember(py);
            written[0] = y + 1;
            if (chromaRow) {
                // The number of samples stored, width / H rounded up: width 101 with H = 2 gives
                // 100 / 2 + 1 = 51, so a plane 56 wide has columns 51 to 55 filled from column 50.
                const int used = (width - 1) / H + 1;
                std::fill(pb + used, pb + planes[1].Width(), pb[used - 1]);
                std::fill(pr + used, pr + planes[2].Width(), pr[used - 1]);
                planes[1].Remember(pb);
                planes[2].Remember(pr);
                written[1] = written[2] = y / V + 1;
            }
        }
        image.Unlock(false);
    }
    // Padding rows: repeated for gray and Y Cb Cr, zero (as created) for R, G, B.
    for (int c = 0; c < n; ++c) {
        // Height 100 with V = 2 gives 112 luma rows, of which 100 to 111 are repeats; a
        // chrominance plane of 56 rows has 50 written and repeats 50 to 55.
        if (!lossless || n == 1)
            for (int y = written[c]; y < store.Rows(c); ++y)
                if (!planes[c].RepeatLast(y))
                    return 0;
        // The last strip is still locked here. Finishing explicitly lets a failed write-back fail
        // the split, as the destructor would drop that result.
        if (!planes[c].Finish())
            return 0;
    }
    progress.Finish();
    return 1;
}

int JoinStripsToImage(Services& s, StripStore& store, const Frame& f, bool rgbPlanes,
                      std::unique_ptr<ImageAccess>& result)
{
    const int width = f.width, height = f.height;
    const int n = f.Components();
    // A decoder makes the image before it reads the scans (so that an image that cannot be had fails at once);
    // otherwise it is made here.
    auto image = std::move(result);
    // The image now belongs to this function and `result` is null. Any early return, Escape
    // included, destroys the image, and the caller gets it back only on success.
    if (!image)
        image = s.CreateImage({width, height, n == 3 ? 24 : 8, f.xDensity, f.yDensity});
    if (!image)
        return 0;
    s.Status(rgbPlanes ? msg::JoinRgb : msg::YuvToRgb);
    RowProgress progress(s, height);
    std::vector<PlaneRows> planes;
    // Prevents reallocation, which would copy the strip state as in the split.
    planes.reserve(3);
    for (int c = 0; c < n; ++c)
        planes.emplace_back(store, c);
    // Column and row of each component's sample for an image pixel.
    std::array<std::vector<int>, 3> xmap;
    // At least 1, because both are divisors below.
    const int H = std::max<int>(f.h, 1), V = std::max<int>(f.v, 1);
    const std::array<int, 3> hf{H, f.hcb, f.hcr}, vf{V, f.vcb, f.vcr};
    for (int c = 0; c < n; ++c) {
        xmap[c].resize(static_cast<size_t>(width));
        // Each chrominance sample is repeated over the pixels it covers: with H = 2 and a factor
        // of 1, pixels 0 and 1 read column 0, and 2 and 3 read column 1. The map is built once so
        // that the pixel loop needs no division.
        for (int x = 0; x < width; ++x)
            xmap[c][x] = std::min(x * hf[c] / H, store.Width(c) - 1);
    }
    for (int y = 0; y < height; ++y) {
        if (s.Escape())
            return kEscape;
        if (planes[0].StartsStrip(y))
            s.Report(Progress::Position, y);
        std::array<const BYTE*, 3> src{};
        for (int c = 0; c < n; ++c) {
            // R, G and B planes are read row for row without scaling. Otherwise, with V = 2 and a
            // factor of 1, image rows 6 and 7 both read chrominance row 3.
            const int row = rgbPlanes ? y : std::min(y * vf[c] / V, store.Rows(c) - 1);
            // All source rows are fetched before the image row is locked, so a failure here leaves
            // no image lock to undo.
            src[c] = planes[c].Row(row);
            if (!src[c])
                return 0;
        }
        if (!image->Lock(y, 1))
            return 0;
        BYTE* dst = image->Row(0);
        if (n == 1) {
            std::memcpy(dst, src[0], static_cast<size_t>(width));
        } else if (rgbPlanes) {
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
                dst[3 * x] = src[0][x], dst[3 * x + 1] = src[1][x], dst[3 * x + 2] = src[2][x];
        } else {
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
                YccToRgb(src[0][x], src[1][xmap[1][x]], src[2][xmap[2][x]], dst + 3 * x);
        }
        if (!image->Unlock(true))
            return 0;
    }
    for (auto& p : planes)
        p.Release();
    progress.Finish();
    result = std::move(image);
    return 1;
}

} // namespace jpeg
