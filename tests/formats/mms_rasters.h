// Rasters in and out of the image memory manager, for tests that hand the format libraries their images.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../../formats/common/mms_image.h"
#include "qivmms_guards.h"

namespace formats::testing {

// An image of the image memory manager holding a raster's pixels.
inline mms::OwnedImage ToImage(const Raster& r)
{
    IMGINFOEXT info;
    ShapeToInfo(r.Shape(), info);
    mms::OwnedImage image = mms::OwnedImage::Create(info);
    const std::size_t pitch = StoredPitch(r.Shape().bitsPixel, r.Shape().width);
    std::vector<BYTE> rows(pitch * r.Shape().height);
    Raster copy = r;
    copy.ReadRows(0, r.Shape().height, rows.data(), pitch);
    const RECT rc{0, 0, static_cast<int>(r.Shape().width), static_cast<int>(r.Shape().height)};
    EXPECT_FALSE(
        IsFailure(QIV_MMS_WRITERECT1(image.get(), &rc, rows.data(), MMS_FMT_STORED, 0, 0, static_cast<WORD>(pitch))));
    return image;
}

// The pixels of an image as a raster of its shape.
inline Raster FromImage(MHANDLE image)
{
    MmsSource source(image);
    Raster r(source.Shape());
    const std::size_t pitch = StoredPitch(source.Shape().bitsPixel, source.Shape().width);
    std::vector<BYTE> rows(pitch * source.Shape().height);
    EXPECT_EQ(source.ReadRows(0, source.Shape().height, rows.data(), pitch), kOk);
    r.WriteRows(0, source.Shape().height, rows.data(), pitch);
    return r;
}

} // namespace formats::testing
