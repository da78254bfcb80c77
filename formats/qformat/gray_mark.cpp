// Marking a loaded image gray: the pixels go through the old table first, so the picture stays as it was.
#include "gray_mark.h"

#include <vector>

#include "../common/mms_image.h"
#include "file_info.h"

namespace formats {

// Turns an image whose colour table is a gray ramp into one flagged gray, by storing each pixel's
// level in place of its index. GrayMarkPlan decides from the shape alone and gives the level for
// each index; MarkGrayPalette follows that plan on the stored image. An image without a plan is
// left untouched.
std::optional<std::array<BYTE, 256>> GrayMarkPlan(const ImageShape& shape)
{
    const int bits = shape.bitsPixel;
    if ((bits != 2 && bits != 4 && bits != 8) || shape.Gray() || !IsGrayTable(shape.colors, bits))
        return std::nullopt;
    std::array<BYTE, 256> level{};
    for (int i = 0; i < 256; ++i) {
        level[i] = i < (1 << bits) ? shape.colors[i].red : 0;
        // At 4 bits a level of 34 passes and 40 does not; one misfit refuses the whole table.
        if (bits < 8 && i < (1 << bits) && level[i] % 17 != 0)
            return std::nullopt;
    }
    return level;
}

void MarkGrayPalette(MHANDLE image)
{
    IMGINFOEXT info{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(image, &info)))
        return;
    ImageShape shape;
    InfoToShape(info, shape);
    const auto plan = GrayMarkPlan(shape);
    if (!plan)
        return;
    // Only indexes the depth can hold count, so an 8-bit table of 0 to 255 needs just the flag.
    bool identity = true;
    for (int i = 0; i < 256 && identity; ++i)
        identity = (*plan)[i] == i || i >= (1 << shape.bitsPixel);
    if (!identity) {
        const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
        // A pitch of 640 gives 51 rows a batch; a pitch above 32768 still gives one.
        const DWORD rowsPerBatch = static_cast<DWORD>(std::max<std::size_t>(1, 32768 / pitch));
        std::vector<BYTE> rows(pitch * rowsPerBatch);
        for (DWORD top = 0; top < shape.height; top += rowsPerBatch) {
            const DWORD n = std::min(rowsPerBatch, shape.height - top);
            const RECT rc{0, static_cast<int>(top), static_cast<int>(shape.width), static_cast<int>(top + n)};
            if (IsFailure(QIV_MMS_READRECT1(image, &rc, rows.data(), MMS_FMT_STORED, static_cast<WORD>(pitch))))
                return;
            for (DWORD y = 0; y < n; ++y)
                for (DWORD x = 0; x < shape.width; ++x)
                    rows[y * pitch + x] = (*plan)[rows[y * pitch + x]];
            if (IsFailure(QIV_MMS_WRITERECT1(image, &rc, rows.data(), MMS_FMT_STORED, 0, 0, static_cast<WORD>(pitch))))
                return;
        }
    }
    // The flag comes last, so a failed read or write returns before the image is marked.
    info.header.wFlags |= IMGF_GRAY;
    QIV_MMS_SETIMGINFOEXT(image, &info);
}

} // namespace formats
