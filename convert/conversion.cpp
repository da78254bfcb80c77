// The shared part of every conversion: records, creation of the new image, progress and Escape.
#include "conversion.h"

#include <cstring>

namespace cvt {

// Carries a conversion from the source check to the finished image. The constructor reads the
// source and copies its record as the target's; the caller edits that copy, and Create allocates
// the image from it. Finish and Fail both close the progress display, then hand the image over or
// free it. Progress messages are sent only between StartProgress and EndProgress, and only with a
// meter window.
HINSTANCE g_instance{};

Conversion::Conversion(MHANDLE source, std::initializer_list<int> depths, HWND meter) : source_(source), meter_(meter)
{
    // Each early return leaves ok_ false, which callers must test before using anything else.
    if (!mms::IsHandle(source) || IsFailure(QIV_MMS_GETIMGINFOEXT(source, &sourceInfo_)) ||
        IsFailure(QIV_MMS_GETIMGHEADER(source, &sourceHeader_)))
        return;
    bool fits = false;
    for (int depth : depths)
        fits = fits || sourceInfo_.header.wBitsPixel == depth;
    // Every depth a conversion reads is stored as 1, 8 or 24 bits, one of which matches the nominal depth
    // (4-bit images are stored a byte a pixel).
    const int stored = sourceInfo_.header.wBitsPixel == 4 ? 8 : sourceInfo_.header.wBitsPixel;
    if (!fits || sourceInfo_.header.wStoreBits != stored || sourceInfo_.header.wWidth == 0 ||
        sourceInfo_.header.wHeight == 0)
        return;
    targetInfo_ = sourceInfo_;
    ok_ = true;
}

std::span<const PaletteEntry> Conversion::sourceColors() const
{
    // A view into this object's own record, always 256 entries long whatever the number of colours
    // used.
    return {reinterpret_cast<const PaletteEntry*>(sourceInfo_.colors), 256};
}

void Conversion::SetTargetKind(int bitsPixel, int colors, WORD flags)
{
    targetInfo_.header.wBitsPixel = static_cast<WORD>(bitsPixel);
    targetInfo_.header.wColorsUsed = static_cast<WORD>(colors);
    targetInfo_.header.wColorsImportant = static_cast<WORD>(colors);
    targetInfo_.header.wFlags = flags;
}

void Conversion::SetTargetColors(std::span<const PaletteEntry> colors)
{
    static_assert(sizeof(PaletteEntry) == sizeof(RGBQUAD));
    // Clears entries left from the source's palette when fewer than 256 are given.
    std::memset(targetInfo_.colors, 0, sizeof targetInfo_.colors);
    std::memcpy(targetInfo_.colors, colors.data(), std::min<std::size_t>(colors.size(), 256) * sizeof(RGBQUAD));
}

bool Conversion::Create()
{
    // Works on the edited record, so it must come before the allocation that reads it.
    QIV_MMS_SETDEFAULTEXT(&targetInfo_.header);
    image_.reset(QIV_MMS_ALLOCIMGEXT(&targetInfo_));
    return image_ && !IsFailure(QIV_MMS_GETIMGHEADER(image_.get(), &imageHeader_));
}

bool Conversion::StoreTargetInfo()
{
    return !IsFailure(QIV_MMS_SETIMGINFOEXT(image_.get(), &targetInfo_));
}

void Conversion::StartProgress(WORD textId, int range)
{
    range_ = range;
    if (!meter_)
        return;
    progress_ = true;
    char text[128] = {};
    // If the string cannot be loaded, only the text is left out; the hint and range still go.
    if (LoadString(g_instance, textId, text, sizeof text) > 0)
        SendMessage(meter_, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text));
    SendMessage(meter_, STB_ESCHINT, 0, 0);
    SendMessage(meter_, STB_PROGRESS, METER_RANGE, MAKELPARAM(0, static_cast<WORD>(range)));
}

void Conversion::Position(int position)
{
    if (progress_)
        SendMessage(meter_, STB_PROGRESS, METER_POS, MAKELPARAM(static_cast<WORD>(position), 0));
}

void Conversion::EndProgress()
{
    if (progress_)
        SendMessage(meter_, STB_PROGRESS, METER_POS, MAKELPARAM(static_cast<WORD>(range_ + 1), 0));
    // Makes a second call harmless, as when Fail follows an Escape.
    progress_ = false;
}

MHANDLE Conversion::Finish()
{
    EndProgress();
    return image_.release();
}

MHANDLE Conversion::Fail()
{
    EndProgress();
    image_.reset();
    return CVT_FAILED;
}

bool EscapePressed()
{
    return QIV_MISC_PEEKESC() != 0;
}

} // namespace cvt
