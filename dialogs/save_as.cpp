// The Save As dialog: the common Save As dialog offering only the file types that suit the image kind, with the
// compressions of the chosen type, returning the file type code that the savers take.
#include "dlgids.h"
#include "file_types.h"
#include "library.h"

#include "qformat.h"
#include "qivmisc.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace dlg;

namespace {

constexpr DWORD kSaveFlags =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT;
static_assert(kSaveFlags == 0x2866);

struct SaveState {
    WORD kind = 0;
    BYTE chosenType = 255; // table index of the type selected in the list
    WORD typeCode = 0;
};
SaveState g_save;

// The types offered for an image kind, in table order.
std::vector<int> OfferedTypes(WORD kind)
{
    std::vector<int> types;
    bool clipboard = true;
    switch (kind) {
    case IMGKIND_BW:
    case IMGKIND_INDEX4:
    case IMGKIND_INDEX16:
    case IMGKIND_INDEX256: types = {FT_TIFF, FT_TARGA, FT_BMP, FT_PCX, FT_GIF}; break;
    case IMGKIND_GRAY16:
    case IMGKIND_GRAY256:
        types = {FT_TIFF, FT_TARGA, FT_BMP, FT_PCX, FT_GIF, FT_JPEG};
        clipboard = false;
        break;
    default:
        if (kind >= IMGKIND_RGB24 && kind <= IMGKIND_RGB32)
            types = {FT_TIFF, FT_TARGA, FT_BMP, FT_PCX, FT_JPEG};
        break;
    }
    if (clipboard)
        types.push_back(FT_CLIPBOARD);
    types.push_back(FT_SUNRAS);
    return types;
}

// The last component of a path: what follows the last backslash or slash, or a drive's colon. (A title's zoom
// suffix holds a colon of its own.)
const char* LastComponent(const char* path)
{
    const char* last = path[0] && path[1] == ':' ? path + 2 : path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/')
            last = c + 1;
    return last;
}

// The starting name: the window title's last component, lower-cased and cut at its first blank; with exactly
// one point the wildcard of its extension, else "*.tif".
std::string InitialName(HWND image)
{
    char title[DLG_PATH_MAX] = {};
    GetWindowText(image, title, sizeof title);
    AnsiLower(title);
    std::string name = LastComponent(title);
    name = name.substr(0, name.find(' '));
    const std::size_t point = name.find('.');
    if (point != std::string::npos && name.find('.', point + 1) == std::string::npos)
        return "*" + name.substr(point);
    return TypePattern(FT_TIFF);
}

// Whether one of a pattern's wildcards (they are separated by ';', as in "*.jif;*.jpg") is the given one.
bool PatternHolds(std::string_view pattern, std::string_view wildcard)
{
    for (std::size_t start = 0; start <= pattern.size();) {
        const std::size_t end = std::min(pattern.find(';', start), pattern.size());
        if (pattern.substr(start, end - start) == wildcard)
            return true;
        start = end + 1;
    }
    return false;
}

// The compression strings of a type, with the type code of each position.
struct Compression {
    WORD stringId;
    WORD typeCode;
};
std::vector<Compression> CompressionsOf(int type, WORD kind)
{
    // Lists that run while their strings exist.
    const auto run = [](std::initializer_list<Compression> entries) {
        std::vector<Compression> list;
        for (const Compression& c : entries) {
            if (LoadText(c.stringId).empty())
                break;
            list.push_back(c);
        }
        return list;
    };
    switch (type) {
    case FT_TIFF:
        if (kind == IMGKIND_BW)
            return run({{IDS_TIFF_NONE, FmtFileType(FMT_TIFF, FMTC_NONE)},
                        {IDS_TIFF_LZW, FmtFileType(FMT_TIFF, FMTC_LZW)},
                        {IDS_TIFF_CCITT, FmtFileType(FMT_TIFF, FMTC_CCITT)},
                        {IDS_TIFF_RLE, FmtFileType(FMT_TIFF, FMTC_RLE)}});
        return {{IDS_TIFF_NONE, FmtFileType(FMT_TIFF, FMTC_NONE)}, {IDS_TIFF_LZW, FmtFileType(FMT_TIFF, FMTC_LZW)}};
    case FT_TARGA:
        return run({{IDS_TGA_NONE, FmtFileType(FMT_TGA, FMTC_NONE)}, {IDS_TGA_RLE, FmtFileType(FMT_TGA, FMTC_TGARLE)}});
    case FT_BMP: return {{IDS_COMP_NONE, FmtFileType(FMT_BMP, FMTC_NONE)}};
    case FT_PCX: return {{IDS_COMP_RLE, FmtFileType(FMT_PCX, FMTC_RLE)}};
    case FT_GIF: return {{IDS_COMP_LZW, FmtFileType(FMT_GIF, FMTC_LZW)}};
    case FT_JPEG: return run({{IDS_COMP_JPEG, FmtFileType(FMT_JPEG, FMTC_NONE)}});
    case FT_CLIPBOARD: return {{IDS_COMP_NONE, FmtFileType(FMT_CLP, FMTC_NONE)}};
    case FT_SUNRAS: return {{IDS_COMP_RLE, FmtFileType(FMT_RAS, FMTC_NONE)}};
    default: return {{IDS_COMP_NONE, FmtFileType(FMT_BMP, FMTC_NONE)}};
    }
}

// The table index of the description selected in the type list, 255 when none.
BYTE SelectedType(HWND dialog)
{
    const LRESULT sel = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
    if (sel < 0)
        return 255;
    char text[128] = {};
    SendDlgItemMessage(dialog, cmb1, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
    for (int type = 0; type <= FT_SUNRAS; ++type)
        if (TypeDescription(type) == text)
            return static_cast<BYTE>(type);
    return 255;
}

void OnTypeChanged(HWND dialog)
{
    g_save.chosenType = SelectedType(dialog);
    SendDlgItemMessage(dialog, IDC_SAVE_COMPRESSION, CB_RESETCONTENT, 0, 0);
    const std::vector<Compression> list = CompressionsOf(g_save.chosenType, g_save.kind);
    for (const Compression& c : list) {
        const std::string text = LoadText(c.stringId);
        SendDlgItemMessage(dialog, IDC_SAVE_COMPRESSION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendDlgItemMessage(dialog, IDC_SAVE_COMPRESSION, CB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDC_SAVE_COMPRESSION), list.size() > 1);
    if (!list.empty())
        g_save.typeCode = list.front().typeCode;
}

// A typed name without a point in its last component gets the extension of the selected type.
void OnNameLeft(HWND dialog)
{
    char name[DLG_PATH_MAX] = {};
    GetDlgItemText(dialog, edt1, name, sizeof name);
    if (!name[0] || std::strchr(LastComponent(name), '.') || g_save.chosenType == 255)
        return;
    std::string extension = TypePattern(g_save.chosenType).substr(0, 5);
    extension.erase(std::remove(extension.begin(), extension.end(), '*'), extension.end());
    const std::string extended = name + extension;
    if (extended.size() < sizeof name)
        SetDlgItemText(dialog, edt1, extended.c_str());
}

void OnOk(HWND dialog)
{
    g_save.chosenType = SelectedType(dialog);
    const std::vector<Compression> list = CompressionsOf(g_save.chosenType, g_save.kind);
    const LRESULT position = SendDlgItemMessage(dialog, IDC_SAVE_COMPRESSION, CB_GETCURSEL, 0, 0);
    if (position >= 0 && static_cast<std::size_t>(position) < list.size())
        g_save.typeCode = list[static_cast<std::size_t>(position)].typeCode;
    else if (g_save.chosenType != FT_TIFF && g_save.chosenType != FT_TARGA && !list.empty())
        g_save.typeCode = list.front().typeCode;
}

} // namespace

extern "C" UINT SAVEASDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        OnTypeChanged(hDlg);
        return 0;
    case WM_COMMAND:
        if (wParam == cmb1 && HIWORD(lParam) == CBN_SELCHANGE)
            OnTypeChanged(hDlg);
        else if (wParam == edt1 && HIWORD(lParam) == EN_KILLFOCUS)
            OnNameLeft(hDlg);
        else if (wParam == IDOK)
            OnOk(hDlg);
        return 0;
    default: return static_cast<UINT>(QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam));
    }
}

extern "C" BOOL DLG_SAVEAS(HWND hwndImage, SAVEASPARAM* lpParam)
{
    if (!lpParam || !lpParam->lpPath)
        return FALSE;
    g_save = SaveState{};
    g_save.kind = lpParam->wImageKind;
    const std::vector<int> offered = OfferedTypes(lpParam->wImageKind);
    const std::string filter = BuildFilter(offered);

    const std::string name = InitialName(hwndImage);
    lstrcpyn(lpParam->lpPath, name.c_str(), static_cast<int>(DLG_PATH_MAX));

    // The type whose pattern is the starting wildcard, else the last chosen one, else the first offered.
    std::size_t selected = offered.size();
    for (int type = 0; type <= FT_SUNRAS && selected == offered.size(); ++type)
        if (PatternHolds(TypePattern(type, 19), name)) {
            const auto at = std::find(offered.begin(), offered.end(), type);
            if (at != offered.end())
                selected = static_cast<std::size_t>(at - offered.begin());
        }
    if (selected == offered.size()) {
        const auto at = std::find(offered.begin(), offered.end(), Current().env.bSaveType);
        selected = at != offered.end() ? static_cast<std::size_t>(at - offered.begin()) : 0;
    }

    OPENFILENAME ofn{};
    ofn.hwndOwner = hwndImage;
    ofn.hInstance = g_instance;
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(selected + 1);
    ofn.lpstrFile = lpParam->lpPath;
    ofn.nMaxFile = DLG_PATH_MAX;
    ofn.Flags = kSaveFlags;
    ofn.lpfnHook = SAVEASDLGPROC;
    ofn.lpTemplateName = MAKEINTRESOURCE(IDD_SAVEAS);
    const BOOL result = GetSaveFileName(&ofn);
    if (result) {
        Current().env.bSaveType = g_save.chosenType;
        lpParam->wFileType = g_save.typeCode;
    }
    return result;
}
