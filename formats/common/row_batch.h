// Collects decoded rows, top row first, into batches of about 32 KB and hands each full batch to the image in one
// transfer: readers ask for the next row, fill it in stored form and commit it.
#pragma once

#include <vector>

#include "pixels.h"
#include "raster.h"

namespace formats {

class RowBatch {
public:
    RowBatch(ImageSink& sink, const ImageShape& shape, std::size_t batchBytes = 32768)
        : sink_(sink), width_(shape.width), bits_(shape.bitsPixel), height_(shape.height),
          pitch_(StoredPitch(shape.bitsPixel, shape.width))
    {
        rowsPerBatch_ = std::max<std::size_t>(1, batchBytes / pitch_);
        rowsPerBatch_ = std::min<std::size_t>(rowsPerBatch_, height_);
        buffer_.assign(rowsPerBatch_ * pitch_, 0);
    }

    // The row to fill next, zeroed, pitch bytes long.
    BYTE* Next()
    {
        BYTE* row = buffer_.data() + filled_ * pitch_;
        std::fill(row, row + pitch_, BYTE{0});
        return row;
    }
    std::size_t Pitch() const { return pitch_; }
    DWORD RowsDone() const { return static_cast<DWORD>(written_ + filled_); }
    bool Complete() const { return RowsDone() >= height_; }

    // Commits the row returned by Next; a full batch (or the image's last row) goes to the image.
    Result Commit()
    {
        if (StoredBits(bits_) == 1)
            ClearTail({buffer_.data() + filled_ * pitch_, pitch_}, width_);
        ++filled_;
        if (filled_ == rowsPerBatch_ || RowsDone() >= height_)
            return Flush();
        return kOk;
    }

    // Hands the rows committed so far to the image.
    Result Flush()
    {
        if (filled_ == 0)
            return kOk;
        const Result r = sink_.WriteRows(written_, static_cast<DWORD>(filled_), buffer_.data(), pitch_);
        written_ += static_cast<DWORD>(filled_);
        filled_ = 0;
        return r;
    }

    // After a file that ended early: the rows never reached are written as zeros, so nothing of the memory the image
    // was made in shows through.
    Result ZeroRest()
    {
        Result r = Flush();
        std::fill(buffer_.begin(), buffer_.end(), BYTE{0});
        while (r == kOk && written_ < height_) {
            const DWORD n = std::min<DWORD>(static_cast<DWORD>(rowsPerBatch_), height_ - written_);
            r = sink_.WriteRows(written_, n, buffer_.data(), pitch_);
            written_ += n;
        }
        return r;
    }

private:
    ImageSink& sink_;
    DWORD width_;
    WORD bits_;
    DWORD height_;
    std::size_t pitch_;
    std::size_t rowsPerBatch_ = 1;
    std::vector<BYTE> buffer_;
    std::size_t filled_ = 0;
    DWORD written_ = 0;
};

} // namespace formats
