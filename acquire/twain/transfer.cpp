// The transfers of a MSG_XFERREADY: each pending image is read by memory (strips written into a new image) or
// natively (one packed DIB converted into an image) and sent to the connection's window.
#include "glue.h"

#include "qformat.h"
#include "qivmms_guards.h"

#include <algorithm>
#include <cstring>

namespace glue {

namespace {

// Fetches the pending images one after another. Each round asks for the image's information, moves
// the image through strips or as a DIB, sends it to the window and then tells the source that this
// transfer is over. The flag covers the whole loop, and g_info holds the information of the
// current round, which the native path reads too. Any failure shows a message and closes the
// connection, so callers may use c only after a true result.
bool g_transferring = false;
TW_IMAGEINFO g_info{};

// Widths and lengths a document can hold.
constexpr long kMaxLength = 65535;
long MaxWidth(const TW_IMAGEINFO& info)
{
    return info.PixelType == TWPT_RGB ? 21845 : 32767;
}

// The image belongs to the window from here on: neither transfer path frees it after sending.
// SendMessage returns only when the window has handled it.
void SendImage(tagTwnConnection* c, MHANDLE image)
{
    SendMessage(c->hwnd, c->wNotifyMsg, c->wNotifyParam, LPARAM(image));
}

// Reads strips until the source ends the image; the image is sent on TWRC_XFERDONE.
TW_UINT16 MemoryTransfer(tagTwnConnection* c, StripTarget& target, BYTE* buffer, DWORD length, bool& failed)
{
    for (;;) {
        // The same buffer serves every strip, so its contents have to be in the image before the
        // next request.
        TW_IMAGEMEMXFER strip{};
        strip.Compression = TWON_DONTCARE16;
        strip.Memory.Flags = TWMF_APPOWNS | TWMF_POINTER;
        strip.Memory.Length = length;
        strip.Memory.TheMem = buffer;
        const TW_UINT16 rc = CallDSM(&c->appIdentity, &c->srcIdentity, DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &strip);
        if (rc != TWRC_SUCCESS && rc != TWRC_XFERDONE)
            return rc;
        if (!WriteStrip(target, strip, length)) {
            // rc may still be TWRC_XFERDONE here, so failed is what tells the caller that no image
            // was sent and that it has to free this one.
            failed = true;
            return rc;
        }
        if (rc == TWRC_SUCCESS)
            continue;
        const bool planar = target.info.PixelType == TWPT_RGB && target.info.Planar;
        if (target.highestRow == 0) {
            failed = true;
            return rc;
        }
        // A source may deliver fewer rows than it announced: with 1000 announced and 900 written
        // the height changes by -100. Planar images keep their announced height.
        if (!planar && target.highestRow < target.info.ImageLength &&
            IsFailure(QIV_MMS_REALLOCIMG(target.image, std::int16_t(target.highestRow - target.info.ImageLength)))) {
            failed = true;
            return rc;
        }
        // Four-bit images go out marked as 8-bit with 256 colours. MakeImage fills all 256 gray
        // entries even for this depth, so the larger count is covered.
        if (target.info.BitsPerPixel == 4) {
            IMGHEADEREXT header{};
            QIV_MMS_GETIMGHEADEREXT(target.image, &header);
            header.wBitsPixel = 8;
            header.wColorsUsed = header.wColorsImportant = 256;
            QIV_MMS_SETIMGHEADEREXT(target.image, &header);
        }
        SendImage(c, target.image);
        return rc;
    }
}

TW_UINT16 NativeTransfer(tagTwnConnection* c, bool& failed)
{
    TW_UINT32 handle = 0;
    const TW_UINT16 rc = CallDSM(&c->appIdentity, &c->srcIdentity, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
    if (rc != TWRC_XFERDONE)
        return rc;
    // The handle comes in the low 16 bits of the value. The block is the application's once the
    // transfer is done, so it is freed below whether or not the conversion worked.
    const HGLOBAL dib(WORD(handle & 0xFFFF));
    const MHANDLE image = DibToImage(dib, g_info);
    if (dib)
        GlobalFree(dib);
    if (!image) {
        failed = true;
        return rc;
    }
    SendImage(c, image);
    return rc;
}

} // namespace

bool Transferring()
{
    return g_transferring;
}

MHANDLE MakeImage(tagTwnConnection* c, const TW_IMAGEINFO& info)
{
    struct Layout {
        TW_INT16 type, samples, bits;
        WORD depth;
    };
    // Type, samples and bits must match one row together: RGB with 3 samples and 24 bits passes,
    // RGB with 8 bits is refused.
    static constexpr Layout kLayouts[] = {
        {TWPT_BW, 1, 1, 1}, {TWPT_GRAY, 1, 4, 4}, {TWPT_GRAY, 1, 8, 8}, {TWPT_RGB, 3, 24, 24}, {TWPT_PALETTE, 1, 8, 8}};
    const Layout* layout = nullptr;
    for (const Layout& l : kLayouts)
        if (l.type == info.PixelType && l.samples == info.SamplesPerPixel && l.bits == info.BitsPerPixel)
            layout = &l;
    if (info.Compression != TWCP_NONE || !layout || info.ImageLength < 1 || info.ImageWidth < 1) {
        Message(IDS_TWN_BADSIZE);
        return 0;
    }
    if (info.ImageLength > kMaxLength || info.ImageWidth > MaxWidth(info)) {
        Message(IDS_TWN_TOOLARGE, long(info.ImageWidth), long(info.ImageLength));
        return 0;
    }
    IMGINFOEXT rec{};
    QIV_MMS_SETDEFAULTEXT(&rec.header);
    rec.header.wXResolution = WORD(info.XResolution.Whole);
    rec.header.wYResolution = WORD(info.YResolution.Whole);
    rec.header.wBitsPixel = layout->depth;
    rec.header.wWidth = WORD(info.ImageWidth);
    rec.header.wHeight = WORD(info.ImageLength);
    switch (info.PixelType) {
    case TWPT_BW:
        rec.header.wColorsUsed = rec.header.wColorsImportant = 2;
        rec.colors[0] = {0, 0, 0, 0};
        rec.colors[1] = {255, 255, 255, 0};
        break;
    case TWPT_GRAY:
        rec.header.wFlags = IMGF_GRAY;
        rec.header.wColorsUsed = rec.header.wColorsImportant = info.BitsPerPixel == 4 ? 16 : 256;
        for (int i = 0; i < 256; ++i)
            rec.colors[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
        break;
    case TWPT_RGB: QIV_FMT_GETDEFAULTPALETTE(6, rec.colors); break;
    default: {
        TW_PALETTE8 palette{};
        CallDSM(&c->appIdentity, &c->srcIdentity, DG_IMAGE, DAT_PALETTE8, MSG_GET, &palette);
        rec.header.wColorsUsed = rec.header.wColorsImportant = 256;
        // The count is capped at the table's 256 entries. Index is a byte, so it cannot point
        // outside colors, and the channels are reversed because RGBQUAD begins with blue.
        for (int i = 0; i < std::min<int>(palette.NumColors, 256); ++i) {
            const TW_ELEMENT8& e = palette.Colors[i];
            rec.colors[e.Index] = {e.Channel3, e.Channel2, e.Channel1, 0};
        }
        break;
    }
    }
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&rec);
    // A failed allocation may return a value other than 0; it is turned into 0 so that callers
    // need only one test.
    return mms::IsHandle(image) ? image : 0;
}

// Set for the whole of a MSG_XFERREADY, also while an image is with the window: a close request that arrives
// meanwhile (the window may pump messages) waits until the transfers have ended.
struct TransferFlag {
    TransferFlag() { g_transferring = true; }
    ~TransferFlag() { g_transferring = false; }
};

bool TransferImages(tagTwnConnection* c)
{
    if (g_transferring)
        return true; // a notification inside a running transfer waits for it
    // Cleared by the destructor on every return, which is what lets a postponed close go through
    // once the caller has control again.
    const TransferFlag flag;
    for (;;) {
        bool failed = false;
        g_info = {};
        if (CallDSM(&c->appIdentity, &c->srcIdentity, DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &g_info) != TWRC_SUCCESS) {
            Message(IDS_TWN_IMAGEINFO);
            CloseConnection(c);
            return false;
        }
        TW_UINT16 rc = TWRC_FAILURE;
        if (c->bXferMech == TWSX_MEMORY) {
            TW_SETUPMEMXFER setup{};
            if (CallDSM(&c->appIdentity, &c->srcIdentity, DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup) !=
                TWRC_SUCCESS) {
                Message(IDS_TWN_SETUPMEMXFER);
                CloseConnection(c);
                return false;
            }
            // Takes the preferred size, or the maximum when none is given, and keeps it within 1
            // to 65535: a preferred 100000 becomes 65535.
            const DWORD length = std::clamp<DWORD>(setup.Preferred ? setup.Preferred : setup.MaxBufSize, 1, 65535);
            StripTarget target;
            target.info = g_info;
            target.image = MakeImage(c, g_info);
            if (!target.image) {
                Message(IDS_TWN_ALLOCIMAGE);
                CloseConnection(c);
                return false;
            }
            const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length);
            auto* buffer = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
            if (!buffer) {
                if (block)
                    GlobalFree(block);
                Message(IDS_TWN_ALLOCBUFFER);
                // The image was made before the buffer, so this exit has to free it.
                QIV_MMS_FREEIMG(target.image);
                CloseConnection(c);
                return false;
            }
            rc = MemoryTransfer(c, target, buffer, length, failed);
            GlobalUnlock(block);
            GlobalFree(block);
            // Exactly the case in which MemoryTransfer did not send the image; one that was sent
            // must not be freed here.
            if (rc != TWRC_XFERDONE || failed)
                QIV_MMS_FREEIMG(target.image);
        } else {
            rc = NativeTransfer(c, failed);
        }
        TW_PENDINGXFERS pending{};
        // Both a finished and a cancelled image need MSG_ENDXFER before the source moves on, and
        // its answer gives the number still waiting. The zeroed record ends the loop if the call
        // leaves it unfilled.
        if (rc == TWRC_XFERDONE || rc == TWRC_CANCEL)
            CallDSM(&c->appIdentity, &c->srcIdentity, DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending);
        if (failed || (rc != TWRC_XFERDONE && rc != TWRC_CANCEL)) {
            Message(IDS_TWN_TRANSFER);
            CloseConnection(c);
            return false;
        }
        // Any other count goes round again, including the 0xFFFF with which TWAIN reports an
        // unknown number.
        if (pending.Count == 0)
            return true;
    }
}

} // namespace glue
