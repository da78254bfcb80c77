// Images of the image memory manager as the codecs' sinks and sources: rows go in and out by rectangle transfer in
// the stored form, a batch a call.
#pragma once

#include <cstring>

#include "qivmms.h"
#include "qivmms_guards.h"
#include "raster.h"

namespace formats {

inline void ShapeToInfo(const ImageShape& shape, IMGINFOEXT& info)
{
    info = {};
    IMGHEADEREXT& h = info.header;
    h.wXResolution = shape.xDpi;
    h.wYResolution = shape.yDpi;
    h.wBitsPixel = shape.bitsPixel;
    h.wWidth = static_cast<WORD>(shape.width);
    h.wHeight = static_cast<WORD>(shape.height);
    h.wColorsUsed = shape.colorsUsed;
    h.wColorsImportant = shape.colorsImportant;
    h.wFlags = shape.flags;
    h.wFileType = shape.fileType;
    QIV_MMS_SETDEFAULTEXT(&h);
    static_assert(sizeof(info.colors) == sizeof(shape.colors));
    std::memcpy(info.colors, shape.colors.data(), sizeof(info.colors));
}

inline void InfoToShape(const IMGINFOEXT& info, ImageShape& shape)
{
    const IMGHEADEREXT& h = info.header;
    shape.xDpi = h.wXResolution;
    shape.yDpi = h.wYResolution;
    shape.bitsPixel = h.wBitsPixel;
    shape.width = h.wWidth;
    shape.height = h.wHeight;
    shape.colorsUsed = h.wColorsUsed;
    shape.colorsImportant = h.wColorsImportant;
    shape.flags = h.wFlags;
    shape.fileType = h.wFileType;
    std::memcpy(shape.colors.data(), info.colors, sizeof(info.colors));
}

// A new image made by a reader; the caller takes it with Release() once the load succeeded.
class MmsSink final : public ImageSink {
public:
    Result Create(const ImageShape& shape) override
    {
        IMGINFOEXT info;
        ShapeToInfo(shape, info);
        image_ = mms::OwnedImage::Create(info);
        if (!image_)
            return image_.failure() == MMS_NOIMAGE ? FailureResult(ERR_NOMEMORY) : image_.failure();
        width_ = shape.width;
        return 0;
    }
    Result WriteRows(DWORD top, DWORD count, const BYTE* rows, std::size_t pitch) override
    {
        const RECT rc{0, static_cast<int>(top), static_cast<int>(width_), static_cast<int>(top + count)};
        const DWORD r = QIV_MMS_WRITERECT1(image_.get(), &rc, rows, MMS_FMT_STORED, 0, 0, static_cast<WORD>(pitch));
        return IsFailure(r) ? r : 0;
    }
    MHANDLE Release() { return image_.release(); }
    MHANDLE Get() const { return image_.get(); }

private:
    mms::OwnedImage image_;
    DWORD width_ = 0;
};

// An image of the caller's, read by a writer.
class MmsSource final : public ImageSource {
public:
    explicit MmsSource(MHANDLE image) : image_(image)
    {
        IMGINFOEXT info{};
        failure_ = QIV_MMS_GETIMGINFOEXT(image, &info);
        if (!IsFailure(failure_)) {
            failure_ = 0;
            InfoToShape(info, shape_);
        }
    }
    // 0, or the failure result of reading the image's record.
    DWORD Failure() const { return failure_; }
    const ImageShape& Shape() const override { return shape_; }
    Result ReadRows(DWORD top, DWORD count, BYTE* rows, std::size_t pitch) override
    {
        const RECT rc{0, static_cast<int>(top), static_cast<int>(shape_.width), static_cast<int>(top + count)};
        const DWORD r = QIV_MMS_READRECT1(image_, &rc, rows, MMS_FMT_STORED, static_cast<WORD>(pitch));
        return IsFailure(r) ? r : 0;
    }

private:
    MHANDLE image_;
    ImageShape shape_;
    DWORD failure_ = 0;
};

} // namespace formats
