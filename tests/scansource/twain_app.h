// A small TWAIN application for tests: it opens the real source manager (TWAIN.DLL in the Windows folder), opens
// the default source, negotiates, enables it without its dialog and takes the image by memory or natively.
#pragma once

#include <windows.h>

#include <twain.h>

#include <cstring>
#include <deque>
#include <vector>

namespace twapp {

// An image as delivered: rows top-down, planes one after the other for planar colour.
struct Image {
    TW_IMAGEINFO info{};
    int width = 0, height = 0, bitsPerPixel = 0, planes = 1;
    std::vector<std::vector<BYTE>> rows; // height × planes rows of bytes (one plane's samples or chunky pixels)
    int strips = 0;
    DWORD strideSeen = 0;
    int planeNow = 0;
};

class App {
public:
    App()
    {
        hwnd = CreateWindow("STATIC", "twain test", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
        dsm = LoadLibrary("TWAIN.DLL");
        entry = dsm.value() >= 32 ? reinterpret_cast<DSMENTRYPROC>(GetProcAddress(dsm, "DSM_ENTRY")) : nullptr;
        constexpr char kName[] = "Source Test";
        static_assert(sizeof kName <= sizeof identity.ProductName);
        std::memcpy(identity.ProductName, kName, sizeof kName);
        identity.ProtocolMajor = 1;
        identity.SupportedGroups = DG_CONTROL | DG_IMAGE;
    }
    ~App()
    {
        if (entry) {
            if (opened)
                Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source);
            HWND window = hwnd;
            Call(nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &window);
        }
        if (dsm.value() >= 32)
            FreeLibrary(dsm);
        DestroyWindow(hwnd);
    }

    TW_UINT16 Call(TW_IDENTITY* dest, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, void* data)
    {
        return entry ? entry(&identity, dest, dg, dat, msg, data) : TWRC_FAILURE;
    }
    TW_UINT16 ToSource(TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, void* data)
    {
        return Call(&source, dg, dat, msg, data);
    }

    bool Open()
    {
        HWND window = hwnd;
        if (Call(nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &window) != TWRC_SUCCESS)
            return false;
        opened = Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source) == TWRC_SUCCESS;
        return opened;
    }

    TW_UINT16 Status()
    {
        TW_STATUS status{};
        ToSource(DG_CONTROL, DAT_STATUS, MSG_GET, &status);
        return status.ConditionCode;
    }

    TW_UINT16 SetOne(TW_UINT16 cap, TW_UINT16 type, TW_UINT32 value)
    {
        const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(TW_ONEVALUE));
        auto* one = static_cast<TW_ONEVALUE*>(GlobalLock(h));
        one->ItemType = type;
        one->Item = value;
        GlobalUnlock(h);
        TW_CAPABILITY c{cap, TWON_ONEVALUE, h};
        const TW_UINT16 rc = ToSource(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &c);
        GlobalFree(h);
        return rc;
    }
    TW_UINT16 SetFix(TW_UINT16 cap, int whole) { return SetOne(cap, TWTY_FIX32, TW_UINT32(TW_UINT16(whole))); }

    // The scan window in thousandths of an inch.
    TW_UINT16 SetLayout(int left, int top, int right, int bottom)
    {
        auto fix = [](int thousandths) {
            return TW_FIX32{TW_INT16(thousandths / 1000), TW_UINT16((thousandths % 1000) * 65536 / 1000 + 1)};
        };
        TW_IMAGELAYOUT layout{};
        layout.Frame = {fix(left), fix(top), fix(right), fix(bottom)};
        return ToSource(DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, &layout);
    }

    // Enables without the dialog; the scan runs inside. The manager hands the notification back at the next
    // event: true when it was MSG_XFERREADY.
    TW_UINT16 notification = MSG_NULL;
    bool EnableAndWait()
    {
        TW_USERINTERFACE ui{FALSE, FALSE, HANDLE(hwnd.value())};
        if (ToSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui) != TWRC_SUCCESS)
            return false;
        return NextNotification() == MSG_XFERREADY;
    }
    // Enables with the source's own dialog, which the user then works in.
    bool EnableWithDialog()
    {
        TW_USERINTERFACE ui{TRUE, FALSE, HANDLE(hwnd.value())};
        return ToSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui) == TWRC_SUCCESS;
    }
    // The application's loop while the dialog is up: the source sees every message first; a notification it
    // hands back is kept in `notification`.
    void Pump()
    {
        for (int round = 0; round < 50; ++round) {
            ::MSG msg{};
            bool any = false;
            while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE)) {
                any = true;
                TW_EVENT event{&msg, MSG_NULL};
                const TW_UINT16 rc = ToSource(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
                if (event.TWMessage != MSG_NULL)
                    notification = event.TWMessage;
                if (rc == TWRC_DSEVENT)
                    continue;
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            if (!any)
                break;
        }
    }
    TW_UINT16 NextNotification()
    {
        ::MSG msg{};
        msg.hwnd = hwnd;
        TW_EVENT event{&msg, MSG_NULL};
        ToSource(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
        notification = event.TWMessage;
        return notification;
    }

    // The image by memory strips into a buffer of `length` bytes (0: the preferred size).
    bool Memory(Image& image, DWORD length = 0, bool askInfo = true)
    {
        if (askInfo && ToSource(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &image.info) != TWRC_SUCCESS)
            return false;
        TW_SETUPMEMXFER setup{};
        if (ToSource(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup) != TWRC_SUCCESS)
            return false;
        if (!length)
            length = setup.Preferred;
        std::vector<BYTE> buffer(length);
        for (;;) {
            TW_IMAGEMEMXFER x{};
            x.Memory = {TWMF_APPOWNS | TWMF_POINTER, length, buffer.data()};
            const TW_UINT16 rc = ToSource(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &x);
            if (rc != TWRC_SUCCESS && rc != TWRC_XFERDONE)
                return false;
            ++image.strips;
            image.strideSeen = x.BytesPerRow;
            if (x.BytesWritten > length || x.Rows * x.BytesPerRow > length)
                return false;
            const size_t plane = askInfo && image.info.Planar ? size_t(image.planeNow) : 0;
            for (DWORD r = 0; r < x.Rows; ++r) {
                const size_t at = plane * size_t(image.info.ImageLength) + x.YOffset + r;
                if (image.rows.size() <= at)
                    image.rows.resize(at + 1);
                image.rows[at].assign(buffer.data() + size_t(r) * x.BytesPerRow,
                                      buffer.data() + (size_t(r) + 1) * x.BytesPerRow);
            }
            if (askInfo && image.info.Planar && x.YOffset + x.Rows >= DWORD(image.info.ImageLength))
                ++image.planeNow;
            if (rc == TWRC_XFERDONE)
                break;
        }
        image.width = image.info.ImageWidth;
        image.height = image.info.ImageLength;
        image.bitsPerPixel = image.info.BitsPerPixel;
        return true;
    }

    // The image as one packed DIB; the caller frees it.
    HGLOBAL Native()
    {
        TW_UINT32 handle = 0;
        if (ToSource(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle) != TWRC_XFERDONE)
            return {};
        return HGLOBAL(WORD(handle));
    }

    TW_UINT16 EndXfer(TW_UINT16* count = nullptr)
    {
        TW_PENDINGXFERS pending{};
        const TW_UINT16 rc = ToSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending);
        if (count)
            *count = pending.Count;
        return rc;
    }
    TW_UINT16 Disable()
    {
        TW_USERINTERFACE ui{FALSE, FALSE, HANDLE(hwnd.value())};
        return ToSource(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
    }

    HWND hwnd{};
    HINSTANCE dsm{};
    DSMENTRYPROC entry = nullptr;
    TW_IDENTITY identity{};
    TW_IDENTITY source{};
    bool opened = false;
};

} // namespace twapp
