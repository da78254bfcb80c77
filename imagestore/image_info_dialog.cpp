// The "Image Information" dialog: name, type, size, resolutions, memory size and modified state of an image.
#include "dialog_helpers.h"
#include "image_records.h"
#include "mms_dialog_ids.h"
#include "qivmisc.h"
#include "textformat.h"

#include <cstdint>
#include <string>

using namespace mms;

namespace {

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

// A name wider than its field keeps its end behind "...": the file name and what follows it stay readable where the
// field would otherwise cut them off.
std::string FittedName(HWND field, const std::string& name)
{
    RECT room{};
    GetClientRect(field, &room);
    const HDC dc = GetDC(field);
    const HFONT font = HFONT(static_cast<WORD>(SendMessage(field, WM_GETFONT, 0, 0)));
    const HGDIOBJ old = font ? HGDIOBJ(SelectObject(dc, font)) : HGDIOBJ{};
    const auto fits = [&](const std::string& text) {
        RECT need{0, 0, room.right, room.bottom};
        DrawText(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        return need.right <= room.right;
    };
    std::string shown = name;
    for (std::size_t cut = 1; cut < name.size() && !fits(shown); ++cut)
        if ((static_cast<unsigned char>(name[cut]) & 0xC0) != 0x80) // a character of several bytes goes whole
            shown = "..." + name.substr(cut);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(field, dc);
    return shown;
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
    std::string name;
    if (request.name && nameValue >= 0x10000) {
        name = request.name;
    } else {
        char title[129] = "";
        if (request.name)
            GetWindowText(HWND(static_cast<WORD>(nameValue)), title, sizeof title);
        if (!title[0])
            LoadString(Instance(), MMS_IDS_UNTITLED, title, sizeof title);
        AnsiUpper(title);
        name = title;
    }
    SetDlgItemText(dialog, IDC_INFO_NAME, FittedName(GetDlgItem(dialog, IDC_INFO_NAME), name).c_str());

    IMGHEADER h{};
    if (!IsFailure(ReadHeader(request.image, h))) {
        SetNumber(dialog, IDC_INFO_WIDTH, h.wWidth);
        SetNumber(dialog, IDC_INFO_HEIGHT, h.wHeight);
        SetNumber(dialog, IDC_INFO_XRES, h.wXResolution);
        SetNumber(dialog, IDC_INFO_YRES, h.wYResolution);
        char type[64] = "";
        if (const WORD id = TypeString(h))
            LoadString(Instance(), id, type, sizeof type);
        SetDlgItemText(dialog, IDC_INFO_TYPE, type);
        // Kilobytes in 32 bits: an image of 64 MB or more still shows its size.
        SetNumber(dialog, IDC_INFO_SIZE, h.dwImageSize / 1024);
    }

    if (request.modified == 0 || request.modified == 1) {
        char answer[16] = "";
        LoadString(Instance(), request.modified ? MMS_IDS_YES : MMS_IDS_NO, answer, sizeof answer);
        SetDlgItemText(dialog, IDC_INFO_MODIFIED, answer);
    } else {
        ShowWindow(GetDlgItem(dialog, IDC_INFO_MODIFIED), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, IDC_INFO_MODIFIEDLABEL), SW_HIDE);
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
            case WM_COMMAND: return CloseOnOkOrCancel(dialog, wParam);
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
