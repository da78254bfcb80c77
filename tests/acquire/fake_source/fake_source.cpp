// The test source: just enough of the protocol for the glue to open it, enable it, and take one image.
#include "fake_source.h"

#include <cstring>

namespace {

// Plays a TWAIN source whose behaviour hangs on one mode, set through FAKE_CONFIGURE and read
// again at every step. DS_ENTRY takes the calls: opening stores the two identities, enabling
// announces a transfer through Notify, and the image then goes out as memory strips or as one DIB.
// ImageInfo starts the strip count that MemoryStrip carries from call to call, so the information
// has to be asked for before the strips. All state is global, which allows one session at a time.
WORD g_mode = FAKE_SHORTROWS;
TW_IDENTITY g_self{}, g_app{};
int g_strip = 0;
constexpr int kWidth = 5, kRows = 10;

// The pixel value of (x, y) in plane p.
BYTE Value(int x, int y, int p)
{
    // Pixel (4, 5) of plane 0 is 54. Plane 2 runs past a byte: (4, 9) is 94 + 200 = 294, stored as
    // 38, so a comparison has to cut to BYTE as well.
    return BYTE(10 * y + x + 100 * p);
}

void Notify(TW_UINT16 msg)
{
    // The source manager is looked up, not loaded: if it is absent, the message is dropped. Its
    // entry point is ordinal 1, and the source names itself as origin and the application as
    // destination.
    if (HMODULE dsm = GetModuleHandle("TWAIN"))
        if (auto entry = reinterpret_cast<DSMENTRYPROC>(GetProcAddress(dsm, MAKEINTRESOURCE(1))))
            entry(&g_self, &g_app, DG_CONTROL, DAT_NULL, msg, nullptr);
}

bool Native()
{
    return g_mode == FAKE_NATIVE || g_mode == FAKE_BADDIB;
}

bool Planar()
{
    return g_mode == FAKE_PLANAR || g_mode == FAKE_PLANARSHIFT;
}

TW_UINT16 Capability(TW_UINT16 msg, TW_CAPABILITY* cap)
{
    // Other capabilities and other messages succeed with the structure left as it came.
    if (msg != MSG_GET || cap->Cap != ICAP_XFERMECH)
        return TWRC_SUCCESS;
    // The container passes to the caller, who frees it after reading. It is freed here only when
    // it cannot be locked.
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(TW_ONEVALUE));
    auto* one = h ? static_cast<TW_ONEVALUE*>(GlobalLock(h)) : nullptr;
    if (!one) {
        if (h)
            GlobalFree(h);
        return TWRC_FAILURE;
    }
    one->ItemType = TWTY_UINT16;
    one->Item = Native() ? TWSX_NATIVE : TWSX_MEMORY;
    GlobalUnlock(h);
    cap->ConType = TWON_ONEVALUE;
    cap->hContainer = h;
    return TWRC_SUCCESS;
}

TW_UINT16 ImageInfo(TW_IMAGEINFO* info)
{
    *info = {};
    // A TW_FIX32 of whole part 200 and fraction 0, that is 200.0.
    info->XResolution = {200, 0};
    info->YResolution = {200, 0};
    // The width is only announced: the strips would still be 5 pixels wide.
    info->ImageWidth = g_mode == FAKE_HUGE ? 40000 : kWidth;
    info->ImageLength = kRows;
    info->Compression = TWCP_NONE;
    if (Planar()) {
        info->PixelType = TWPT_RGB;
        info->SamplesPerPixel = 3;
        info->BitsPerPixel = 24;
        info->Planar = TRUE;
    } else {
        info->PixelType = TWPT_GRAY;
        info->SamplesPerPixel = 1;
        info->BitsPerPixel = 8;
    }
    // Starts a new image. Without this, a second transfer would count on from 2 or 15 and never
    // meet the test for the last strip.
    g_strip = 0;
    return TWRC_SUCCESS;
}

TW_UINT16 MemoryStrip(TW_IMAGEMEMXFER* x)
{
    auto* out = static_cast<BYTE*>(x->Memory.TheMem);
    x->Compression = TWCP_NONE;
    // Five gray pixels padded to a multiple of 4 bytes.
    x->BytesPerRow = 8;
    x->Columns = kWidth;
    x->XOffset = 0;
    // Planes follow one another, five strips each. Strip 7 is plane 7 / 5 = 1, and its first row
    // is (7 % 5) * 2 = 4.
    if (Planar()) {
        // Five strips of 2 rows a plane: strip k of plane k / 5.
        const int plane = g_strip / 5, first = (g_strip % 5) * 2;
        x->Rows = 2;
        x->YOffset = DWORD(first);
        // Only the second strip is displaced, so the fault comes after one good strip has been
        // taken.
        if (g_mode == FAKE_PLANARSHIFT && g_strip == 1) {
            x->XOffset = 1;
            x->Columns = kWidth - 1;
        }
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < kWidth; ++c)
                out[r * 8 + c] = Value(c, first + r, plane);
        x->BytesWritten = 16;
        // Three planes of five strips make 15; the last one is delivered together with
        // TWRC_XFERDONE.
        return ++g_strip == 15 ? TWRC_XFERDONE : TWRC_SUCCESS;
    }
    // Gray: strips of 3 rows, two of them; the image ends after 6 of the 10 rows announced.
    const int first = g_strip * 3;
    x->Rows = 3;
    x->YOffset = DWORD(first);
    // The strip claims three rows, each as long as the whole buffer. Only the claim is false: the
    // loop below writes no pixels in this mode.
    if (g_mode == FAKE_OVERRUN)
        x->BytesPerRow = x->Memory.Length; // three such rows cannot be in the buffer
    for (int r = 0; r < 3 && g_mode != FAKE_OVERRUN; ++r)
        for (int c = 0; c < kWidth; ++c)
            out[r * 8 + c] = Value(c, first + r, 0);
    x->BytesWritten = x->Rows * x->BytesPerRow;
    // Strip 1 is the last. The request goes out from inside the transfer call, before the caller
    // has seen TWRC_XFERDONE.
    if (g_mode == FAKE_CLOSEINSIDE && g_strip == 1)
        Notify(MSG_CLOSEDSREQ);
    return ++g_strip == 2 ? TWRC_XFERDONE : TWRC_SUCCESS;
}

TW_UINT16 NativeImage(TW_UINT32* handle)
{
    const std::size_t pitch = 8, table = 256 * sizeof(RGBQUAD);
    // 40 bytes of header, 1024 of colour table and 3 rows of 8 make 1088; the faulty DIB gets a
    // block of 544 under the same header.
    const auto size = static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + table + pitch * 3);
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, g_mode == FAKE_BADDIB ? size / 2 : size);
    auto* p = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr;
    if (!p) {
        if (dib)
            GlobalFree(dib);
        return TWRC_FAILURE;
    }
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof bi;
    bi.biWidth = kWidth;
    bi.biHeight = 3;
    bi.biPlanes = 1;
    bi.biBitCount = 8;
    std::memcpy(p, &bi, g_mode == FAKE_BADDIB ? 40 : sizeof bi);
    // The table alone ends at byte 1064, past the 544 of the short block, so only the good DIB is
    // filled in.
    if (g_mode == FAKE_NATIVE) {
        auto* colours = reinterpret_cast<RGBQUAD*>(p + sizeof bi);
        // RGBQUAD runs blue, green, red: entry 7 has blue 7, green 248 and red 3.
        for (int i = 0; i < 256; ++i)
            colours[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
        // Rows bottom-up: the DIB's first row is the image's last.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < kWidth; ++x)
                p[sizeof bi + table + static_cast<std::size_t>(2 - y) * pitch + x] = Value(x, y, 0);
    }
    // The block is unlocked before its handle goes to the caller, who owns the DIB from then on.
    GlobalUnlock(dib);
    *handle = dib.value();
    return TWRC_XFERDONE;
}

} // namespace

extern "C" BOOL LibMain(HINSTANCE, WORD, LPSTR)
{
    g_self = {};
    g_self.Version.MajorNum = 1;
    g_self.ProtocolMajor = 1;
    g_self.SupportedGroups = DG_CONTROL | DG_IMAGE;
    constexpr char kName[] = "Zeta Test Source";
    // The size counts the closing null, so the name is known to fit whole before it is copied.
    static_assert(sizeof kName <= sizeof g_self.ProductName);
    std::memcpy(g_self.ProductName, kName, sizeof kName);
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}

extern "C" void FAKE_CONFIGURE(WORD mode)
{
    g_mode = mode;
}

extern "C" TW_UINT16 DS_ENTRY(pTW_IDENTITY origin, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data)
{
    if (dg == DG_CONTROL && dat == DAT_IDENTITY) {
        if (msg == MSG_GET)
            *static_cast<TW_IDENTITY*>(data) = g_self;
        // Takes over the identity passed in at opening, which Notify must later send as its own,
        // and remembers the application it is to reach.
        if (msg == MSG_OPENDS) {
            g_self = *static_cast<TW_IDENTITY*>(data);
            g_app = *origin;
        }
        return TWRC_SUCCESS;
    }
    if (dg == DG_CONTROL && dat == DAT_CAPABILITY)
        return Capability(msg, static_cast<TW_CAPABILITY*>(data));
    if (dg == DG_CONTROL && dat == DAT_USERINTERFACE) {
        // The announcement is made before the enabling call returns, so the glue has to cope with
        // it while still inside that call.
        if (msg == MSG_ENABLEDS)
            Notify(MSG_XFERREADY);
        return TWRC_SUCCESS;
    }
    // The source has no window of its own, so it claims no message and the application goes on to
    // dispatch it.
    if (dg == DG_CONTROL && dat == DAT_EVENT)
        return TWRC_NOTDSEVENT;
    // Smallest, largest and preferred buffer size. A gray strip of 3 * 8 = 24 bytes fits the
    // preferred 64.
    if (dg == DG_CONTROL && dat == DAT_SETUPMEMXFER) {
        *static_cast<TW_SETUPMEMXFER*>(data) = {16, 64, 64};
        return TWRC_SUCCESS;
    }
    if (dg == DG_CONTROL && dat == DAT_PENDINGXFERS) {
        // No further image is waiting, so each enabling yields one image.
        static_cast<TW_PENDINGXFERS*>(data)->Count = 0;
        return TWRC_SUCCESS;
    }
    if (dg == DG_IMAGE && dat == DAT_IMAGEINFO)
        return ImageInfo(static_cast<TW_IMAGEINFO*>(data));
    if (dg == DG_IMAGE && dat == DAT_IMAGEMEMXFER)
        return MemoryStrip(static_cast<TW_IMAGEMEMXFER*>(data));
    if (dg == DG_IMAGE && dat == DAT_IMAGENATIVEXFER)
        return NativeImage(static_cast<TW_UINT32*>(data));
    // Whatever is not handled above counts as done, so the glue can go through its other steps
    // without special cases here.
    return TWRC_SUCCESS;
}
