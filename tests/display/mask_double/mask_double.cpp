// The stand-in mask library; see mask_double.h.
#include "mask_double.h"

#include "qivmms_guards.h"

namespace {

// Calls f(byte) for every byte of the mask until it returns true; true when it did.
template <typename F>
bool AnyByte(MHANDLE mask, F&& f)
{
    IMGHEADER h{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(mask, &h)))
        return false;
    mms::LockedLines lines(mask, h, 0, h.wHeight, mms::Access::Read);
    for (std::span<const BYTE> row : lines)
        for (BYTE b : row)
            if (f(b))
                return true;
    return false;
}

} // namespace

extern "C" BOOL LibMain(HINSTANCE, WORD, LPSTR)
{
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}

extern "C" WORD QIV_MS_MaskIsRect(MHANDLE mask)
{
    return AnyByte(mask, [](BYTE b) { return b == 0; }) ? 0 : 1;
}

extern "C" WORD QIV_MS_MaskIsSoft(MHANDLE mask)
{
    return AnyByte(mask, [](BYTE b) { return b != 0 && b != 255; }) ? 1 : 0;
}
