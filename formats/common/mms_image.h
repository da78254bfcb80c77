// Images of the image memory manager as the codecs' sinks and sources: rows go in and out by rectangle transfer in
// the stored form, a batch a call.
#pragma once

#include <cstring>

#include "qivmms.h"
#include "qivmms_guards.h"
#include "raster.h"

namespace formats {

inline void SpecToInfo(const ImageSpec& spec, IMGINFOEXT& info)
{
    info = {};
    IMGHEADEREXT& h = info.header;
    h.wXResolution = spec.xDpi;
    h.wYResolution = spec.yDpi;
    h.wBitsPixel = spec.bitsPixel;
    h.wWidth = static_cast<WORD>(spec.width);
    h.wHeight = static_cast<WORD>(spec.height);
    h.wColorsUsed = spec.colorsUsed;
    h.wColorsImportant = spec.colorsImportant;
    h.wFlags = spec.flags;
    h.wFileType = spec.fileType;
    QIV_MMS_SETDEFAULTEXT(&h);
    static_assert(sizeof(info.colors) == sizeof(spec.colors));
    std::memcpy(info.colors, spec.colors.data(), sizeof(info.colors));
}

inline void InfoToSpec(const IMGINFOEXT& info, ImageSpec& spec)
{
    const IMGHEADEREXT& h = info.header;
    spec.xDpi = h.wXResolution;
    spec.yDpi = h.wYResolution;
    spec.bitsPixel = h.wBitsPixel;
    spec.width = h.wWidth;
    spec.height = h.wHeight;
    spec.colorsUsed = h.wColorsUsed;
    spec.colorsImportant = h.wColorsImportant;
    spec.flags = h.wFlags;
    spec.fileType = h.wFileType;
    std::memcpy(spec.colors.data(), info.colors, sizeof(info.colors));
}

// A new image made by a reader; the caller takes it with Release() once the load succeeded.
class MmsSink final : public ImageSink {
public:
    Result Create(const ImageSpec& spec) override
    {
        IMGINFOEXT info;
        SpecToInfo(spec, info);
        image_ = mms::OwnedImage::Create(info);
        if (!image_)
            return image_.failure() == MMS_NOIMAGE ? FailureResult(ERR_NOMEMORY) : image_.failure();
        width_ = spec.width;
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
            InfoToSpec(info, spec_);
        }
    }
    // 0, or the failure result of reading the image's record.
    DWORD Failure() const { return failure_; }
    const ImageSpec& Spec() const override { return spec_; }
    Result ReadRows(DWORD top, DWORD count, BYTE* rows, std::size_t pitch) override
    {
        const RECT rc{0, static_cast<int>(top), static_cast<int>(spec_.width), static_cast<int>(top + count)};
        const DWORD r = QIV_MMS_READRECT1(image_, &rc, rows, MMS_FMT_STORED, static_cast<WORD>(pitch));
        return IsFailure(r) ? r : 0;
    }

private:
    MHANDLE image_;
    ImageSpec spec_;
    DWORD failure_ = 0;
};

} // namespace formats
