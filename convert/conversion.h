// What every conversion shares: reading the source's record, checking its depth, preparing and creating the
// new image, the progress messages to the meter window, the Escape poll, and the batch loop that feeds pairs of
// lines to a row kernel. A conversion either returns the new image, which the caller then owns, or frees it and
// returns CVT_FAILED; the source is only read.
#pragma once

#include "export_guard.h"
#include "levels.h"

#include "qivcvt.h"
#include "qivmms_guards.h"

#include <initializer_list>
#include <span>

namespace cvt {

// The module's own instance, for its strings and dialogs (set at library start-up).
extern HINSTANCE g_instance;

// Results of the loops below.
enum class Outcome { Done, Aborted, Failed };

class Conversion {
public:
    // Reads the source's record; fails when its depth is not one of `depths` (nominal bits per pixel).
    Conversion(MHANDLE source, std::initializer_list<int> depths, HWND meter);

    explicit operator bool() const { return ok_; }
    MHANDLE sourceImage() const { return source_; }
    const IMGINFOEXT& source() const { return sourceInfo_; }
    int width() const { return sourceInfo_.header.wWidth; }
    int height() const { return sourceInfo_.header.wHeight; }
    std::span<const PaletteEntry> sourceColors() const;

    // The record of the new image, a copy of the source's to be edited before Create.
    IMGINFOEXT& target() { return targetInfo_; }
    void SetTargetKind(int bitsPixel, int colors, WORD flags);
    void SetTargetColors(std::span<const PaletteEntry> colors);

    // Creates the new image from the target record. False on failure.
    bool Create();
    MHANDLE image() const { return image_.get(); }
    // Writes the target record into the new image again (after its colour table changed).
    bool StoreTargetInfo();

    // The progress protocol: the text of a string id, the Escape hint and the range; then positions.
    void StartProgress(WORD textId, int range);
    void Position(int position);
    void EndProgress(); // position range + 1
    int range() const { return range_; }

    // Lines y .. y + n - 1 of source and new image, in batches of 32, each line handed to
    // kernel(int y, span<const BYTE> in, span<BYTE> out); progress positions `base` + y after each line, and
    // Escape polled after each batch. Ends the progress display on Escape.
    template <class Kernel>
    Outcome MapLines(Kernel&& kernel, int base = 0);

    // The source's lines in batches of 32 for kernel(int y, span<const BYTE> in), with positions `base` + y.
    template <class Kernel>
    Outcome ReadLines(Kernel&& kernel, int base = 0);

    // Gives the new image to the caller, ending the progress display.
    MHANDLE Finish();
    // Frees the new image; CVT_FAILED.
    MHANDLE Fail();

    static constexpr int kBatch = 32;

private:
    MHANDLE source_;
    HWND meter_;
    bool ok_ = false;
    // The packed records are kept aligned, so that code binding their fields by reference finds them so.
    alignas(8) IMGHEADER sourceHeader_{};
    alignas(8) IMGINFOEXT sourceInfo_{};
    alignas(8) IMGINFOEXT targetInfo_{};
    mms::OwnedImage image_;
    alignas(8) IMGHEADER imageHeader_{};
    int range_ = 0;
    bool progress_ = false;
};

// Runs a conversion body, turning an exhausted memory into CVT_FAILED: no exception leaves the library.
template <class Body>
MHANDLE Guarded(Body&& body)
{
    return edge::Guarded(body, [] { return CVT_FAILED; });
}

// Escape poll of the conversions (removes waiting key-downs, dispatches nothing).
bool EscapePressed();

template <class Kernel>
Outcome Conversion::MapLines(Kernel&& kernel, int base)
{
    const int h = height();
    for (int line = 0; line < h;) {
        const int n = std::min(kBatch, h - line);
        mms::LockedLines in(source_, sourceHeader_, line, n, mms::Access::Read);
        mms::LockedLines out(image_.get(), imageHeader_, line, n, mms::Access::Write);
        if (!in || !out || in.size() == 0 || out.size() == 0)
            return Outcome::Failed;
        const int k = std::min(in.size(), out.size());
        for (int i = 0; i < k; ++i, ++line) {
            kernel(line, std::span<const BYTE>(in[i]), out[i]);
            Position(base + line);
        }
        if (in.unlock() || out.unlock())
            return Outcome::Failed;
        if (EscapePressed()) {
            EndProgress();
            return Outcome::Aborted;
        }
    }
    return Outcome::Done;
}

template <class Kernel>
Outcome Conversion::ReadLines(Kernel&& kernel, int base)
{
    const int h = height();
    for (int line = 0; line < h;) {
        const int n = std::min(kBatch, h - line);
        mms::LockedLines in(source_, sourceHeader_, line, n, mms::Access::Read);
        if (!in || in.size() == 0)
            return Outcome::Failed;
        for (int i = 0; i < in.size(); ++i, ++line) {
            kernel(line, std::span<const BYTE>(in[i]));
            Position(base + line);
        }
        if (in.unlock())
            return Outcome::Failed;
        if (EscapePressed()) {
            EndProgress();
            return Outcome::Aborted;
        }
    }
    return Outcome::Done;
}

} // namespace cvt
