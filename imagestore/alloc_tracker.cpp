// The allocation tracker of the image memory manager: the common tracker with image and block entries.
#include "alloctracker.h"
#include "store.h"

#include <cstring>

using namespace mms;

namespace {

// A failure result of the manager is never stored as a handle.
DWORD Stored(MHANDLE h)
{
    return h == MMS_NOIMAGE || IsFailure(h) ? 0 : h;
}

// The return value says whether the flags name a known kind; a failed allocation still returns
// true and shows up as handle 0.
bool Allocate(WORD flags, LPVOID arg, DWORD& handle)
{
    if (flags & MMS_TRACK_IMAGE) {
        handle = Stored(QIV_MMS_ALLOCIMG(static_cast<IMGINFO*>(arg)));
        return true;
    }
    if (flags & MMS_TRACK_BLOCK) {
        MMSTRACKALLOC request;
        // Copied byte by byte, so `arg` need not be aligned for the struct.
        std::memcpy(&request, arg, sizeof request);
        handle = Stored(QIV_MMS_GMALLOC(request.dwSize, request.wPieceSize, request.wFlags & MMS_ZEROINIT));
        return true;
    }
    return false;
}

bool Reallocate(WORD flags, DWORD handle, LPVOID arg, DWORD& result)
{
    MMSTRACKREALLOC request;
    std::memcpy(&request, arg, sizeof request);
    if (flags & MMS_TRACK_IMAGE) {
        // For images the low word of the size is passed as a signed number: 0xFFFF arrives as -1.
        result = Stored(QIV_MMS_REALLOCIMG(handle, static_cast<std::int16_t>(LOWORD(request.dwSize))));
        return true;
    }
    if (flags & MMS_TRACK_BLOCK) {
        result = Stored(QIV_MMS_GMREALLOC(handle, request.dwSize, request.wFlags));
        return true;
    }
    return false;
}

// Here too the result means that the kind was known; whether the release worked is told by `ok`.
bool Free(WORD flags, DWORD handle, bool& ok)
{
    if (flags & MMS_TRACK_IMAGE) {
        ok = !IsFailure(QIV_MMS_FREEIMG(handle));
        return true;
    }
    if (flags & MMS_TRACK_BLOCK) {
        ok = QIV_MMS_GMFREE(handle) != 0;
        return true;
    }
    return false;
}

void ReallocFailed()
{
    MmsFail(ERR_REALLOC);
}

} // namespace

extern "C" DWORD QIV_MMS_ALLOCSERVER(HGLOBAL tracker, WORD op, LPVOID arg)
{
    return Guarded(
        [&]() -> DWORD {
            // Built once and shared by later calls. It holds only function pointers and no state
            // of a tracker, which comes in through `tracker`.
            static const alloctracker::Kinds kinds{Allocate, Reallocate, Free, ReallocFailed};
            return alloctracker::Serve(tracker, op, arg, kinds);
        },
        DWORD{0});
}
