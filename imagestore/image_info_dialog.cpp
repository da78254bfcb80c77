// The "Image Information" dialog: name, type, size, resolutions, memory size and modified state of an image.
#include "image_records.h"
#include "qivmisc.h"
#include "textformat.h"

#include <cstdint>

using namespace mms;

namespace {

enum : int {
    kName = 160,
    kWidth = 161,
    kHeight = 162,
    kXResolution = 163,
    kYResolution = 164,
    kType = 165,
    kSize = 166,
    kModified = 167,
    kModifiedLabel = 168,
};

struct ImageInfoRequest {
    MHANDLE image;
    LPCSTR name;
    WORD modified;
};

WORD TypeString(const IMGHEADER& h)
{
    const bool gray = (h.wFlags & IMGF_GRAY) != 0;
    switch (h.wBitsPixel) {
    case 1: return MMS_IDS_TYPE_BW;
    case 2: return MMS_IDS_TYPE_INDEXED4;
    case 4: return gray ? MMS_IDS_TYPE_GRAY16 : MMS_IDS_TYPE_INDEXED16;
    case 8: return gray ? MMS_IDS_TYPE_GRAY256 : MMS_IDS_TYPE_INDEXED256;
    case 12: return MMS_IDS_TYPE_RGB12;
    case 15: return MMS_IDS_TYPE_RGB15;
    case 16: return MMS_IDS_TYPE_RGB16;
    case 18: return MMS_IDS_TYPE_RGB18;
    case 24: return MMS_IDS_TYPE_RGB24;
    default: return 0;
    }
}

void SetNumber(HWND dialog, int id, unsigned value)
{
    char text[16];
    textformat::FormatV(text, sizeof text, "%u", value);
    SetDlgItemText(dialog, id, text);
}

BOOL OnInitDialog(HWND dialog, const ImageInfoRequest& request)
{
    QIV_MISC_CENTERDIALOG(dialog);

    // A name below 0x10000 is a window whose title names the image.
    const auto nameValue = reinterpret_cast<std::uintptr_t>(request.name);
    if (request.name && nameValue >= 0x10000) {
        SetDlgItemText(dialog, kName, request.name);
    } else {
        char name[129] = "";
        if (request.name)
            GetWindowText(HWND(static_cast<WORD>(nameValue)), name, sizeof name);
        if (!name[0])
            LoadString(Instance(), MMS_IDS_UNTITLED, name, sizeof name);
        AnsiUpper(name);
        SetDlgItemText(dialog, kName, name);
    }

    IMGHEADER h{};
    if (!IsFailure(ReadHeader(request.image, h))) {
        SetNumber(dialog, kWidth, h.wWidth);
        SetNumber(dialog, kHeight, h.wHeight);
        SetNumber(dialog, kXResolution, h.wXResolution);
        SetNumber(dialog, kYResolution, h.wYResolution);
        char type[64] = "";
        if (const WORD id = TypeString(h))
            LoadString(Instance(), id, type, sizeof type);
        SetDlgItemText(dialog, kType, type);
        // Kilobytes in 32 bits: an image of 64 MB or more still shows its size.
        SetNumber(dialog, kSize, h.dwImageSize / 1024);
    }

    if (request.modified == 0 || request.modified == 1) {
        char answer[16] = "";
        LoadString(Instance(), request.modified ? MMS_IDS_YES : MMS_IDS_NO, answer, sizeof answer);
        SetDlgItemText(dialog, kModified, answer);
    } else {
        ShowWindow(GetDlgItem(dialog, kModified), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, kModifiedLabel), SW_HIDE);
    }
    return TRUE;
}

} // namespace

extern "C" BOOL IMAGEINFODLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Guarded(
        [&]() -> BOOL {
            switch (message) {
            case WM_INITDIALOG: return OnInitDialog(dialog, *reinterpret_cast<const ImageInfoRequest*>(lParam));
            case WM_COMMAND:
                if (wParam == IDOK || wParam == IDCANCEL) {
                    EndDialog(dialog, 1);
                    return TRUE;
                }
                return FALSE;
            default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
            }
        },
        BOOL{FALSE});
}

extern "C" int QIV_MMS_DLGIMGINFO(HWND owner, MHANDLE image, LPCSTR name, WORD modified)
{
    return Guarded(
        [&]() -> int {
            ImageInfoRequest request{image, name, modified};
            return DialogBoxParam(Instance(), MAKEINTRESOURCE(MMS_DLG_IMAGEINFO), owner, IMAGEINFODLGPROC,
                                  reinterpret_cast<LPARAM>(&request));
        },
        -1);
}
