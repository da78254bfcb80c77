// Group compression: a sequential JPEG file beside each of several image files picked in one multi-select open
// dialog, with the level and sampling chosen there; and the file information that the dialog offers.
#include "dialog_names.h"
#include "dialogs.h"
#include "library.h"
#include "messages.h"

#include <commdlg.h>
#include <dialog_helpers.h>
#include <qformat.h>
#include <qivjpeg.h>
#include <qivmisc.h>
#include <win/dos.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace jpeg {

namespace {

constexpr char kGroupFilter[] = "*.tif\0*.tif\0*.tga\0*.tga\0*.bmp\0*.bmp\0*.pcx\0*.pcx\0*.gif\0*.gif\0"
                                "All Images\0*.tif *.tga *.bmp *.pcx *.gif\0";

std::string Lower(std::string s)
{
    // The parameter is unsigned because tolower is undefined for negative values, which a plain
    // char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

struct GroupType {
    const char* extension;
    WORD type;
    WORD formatName;
};
// Extensions are matched exactly, in lower case, so paths go through lower-casing before they
// reach CheckGroupFile().
constexpr GroupType kTypes[] = {{"tif", FMT_TIFF, msg::QuotedTiffName},
                                {"tga", FMT_TGA, msg::QuotedTargaName},
                                {"bmp", FMT_BMP, msg::QuotedBmpName},
                                {"pcx", FMT_PCX, msg::QuotedPcxName},
                                {"gif", FMT_GIF, msg::QuotedGifName}};

void FreePreview(FMTFILEINFO& info)
{
    if (info.hPreviewHeader)
        GlobalFree(info.hPreviewHeader);
    if (info.hPreviewBits)
        GlobalFree(info.hPreviewBits);
    // The cleared handles make a second call on the same info harmless.
    info.hPreviewHeader = info.hPreviewBits = HGLOBAL{};
}

// The per-file check: the file exists, is of a supported type, and its information can be read. Fills info
// (whose preview blocks the caller frees); false with the message shown.
bool CheckGroupFile(const std::string& path, FMTFILEINFO& info, HWND owner)
{
    if (DosGetAttributes(path.c_str()) == DOSATTR_MISSING) {
        JpegMessage(msg::CantFind, path.c_str());
        SetActiveWindow(owner);
        return false;
    }
    const std::string ext = path.size() >= 3 ? path.substr(path.size() - 3) : "";
    const GroupType* type = nullptr;
    for (const GroupType& t : kTypes)
        if (ext == t.extension)
            type = &t;
    if (!type) {
        JpegMessage(msg::NotIn, path.c_str(), LoadText(msg::SupportedTypes).c_str());
        SetActiveWindow(owner);
        return false;
    }
    info = {};
    // The info points into the path's own characters, so the path must outlive each use of
    // lpszPath, including its display in the information dialog.
    info.lpszPath = const_cast<LPSTR>(path.c_str());
    info.wFileType = type->type;
    // The low byte of wFileType is the format and the high byte the compression. Comparing the low
    // bytes accepts any compression but refuses a file whose content is not what its extension
    // says.
    if (!QIV_FMT_READFILEINFO(&info) || (info.wFileType & 0xFF) != (type->type & 0xFF)) {
        JpegMessage(msg::NotIn, path.c_str(), LoadText(type->formatName).c_str());
        // The blocks are freed here on failure, so a caller has to free them only after a true
        // result.
        FreePreview(info);
        SetActiveWindow(owner);
        return false;
    }
    return true;
}

bool IsFolder(const std::string& path)
{
    const WORD attributes = DosGetAttributes(path.c_str());
    // The value for a missing path must be ruled out before its bits are read as attributes.
    return attributes != DOSATTR_MISSING && (attributes & DOSATTR_DIRECTORY);
}

bool Exists(const std::string& path)
{
    return DosGetAttributes(path.c_str()) != DOSATTR_MISSING;
}

// The dialog gives one full path, or the folder followed by the chosen names, all separated by blanks. Names and
// folders may hold blanks themselves: pieces are joined while the joined text names nothing that exists, so that
// "h:\my pictures a b.bmp" is the folder "h:\my pictures" and, when it exists, the file "a b.bmp".
std::vector<std::string> SplitNames(const char* buffer)
{
    const std::string text = buffer;
    // A single chosen file may have blanks in its path, so the whole text is tried before it is
    // cut up.
    if (!IsFolder(text) && Exists(text))
        return {text};
    std::vector<std::string> parts;
    std::istringstream in(text);
    // Two blanks in a row give an empty piece, which joining with blanks turns back into the same
    // text.
    for (std::string part; std::getline(in, part, ' ');)
        parts.push_back(part);
    size_t next = 1;
    std::string dir = parts.empty() ? std::string() : parts[0];
    for (size_t end = 1; end < parts.size(); ++end) {
        std::string longer = dir;
        for (size_t k = next; k <= end; ++k)
            longer += ' ' + parts[k];
        // The search goes on to the last piece, so the longest existing folder wins. For "h:\my
        // pictures a b.bmp" the pieces 0 and 1 form the folder, and next becomes 2, the piece "a".
        if (IsFolder(longer)) {
            dir = longer;
            next = end + 1;
        }
    }
    // With no names left, the text itself is the one name; a missing file thus still reaches
    // CheckGroupFile() and gets its message.
    if (next >= parts.size())
        return dir.empty() ? std::vector<std::string>{} : std::vector<std::string>{dir};
    // A root such as "c:\" has its backslash already.
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    std::vector<std::string> names;
    for (size_t i = next; i < parts.size();) {
        // The shortest run of pieces that names a file; a piece that starts none is a name of its own, which
        // is then reported as not found.
        size_t last = i;
        std::string joined = parts[i];
        // In the example, "a" does not exist in the folder, so "b.bmp" is added and "a b.bmp" is
        // found; i then steps past both pieces.
        while (!Exists(dir + joined) && last + 1 < parts.size())
            joined += ' ' + parts[++last];
        if (!Exists(dir + joined))
            joined = parts[i], last = i;
        names.push_back(dir + joined);
        i = last + 1;
    }
    return names;
}

void CompressGroup(const JPEGENCPARAM& caller, const char* buffer)
{
    const tagJpegDlgState& d = Lib().dialog;
    // Works on a copy, so the caller's block keeps its own mode, source and table settings.
    JPEGENCPARAM request = caller;
    request.bMode = JPEGMODE_SILENT;
    request.bMethod = JPEGMETHOD_SEQUENTIAL;
    request.bSource = JPEGSRC_FILE;
    request.bQTable = JPEGQT_LEVEL;
    request.bLevel = static_cast<BYTE>(d.nLevel);
    request.hQTable = HGLOBAL{};
    request.bReserved = 0;
    const std::vector<std::string> names = SplitNames(buffer);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string path = Lower(names[i]);
        FMTFILEINFO info{};
        if (!CheckGroupFile(path, info, caller.hwndOwner))
            continue;
        // The previews are not needed for encoding; the image kind read below is untouched by the
        // freeing.
        FreePreview(info);
        const auto kind = info.wImageKind;
        if (kind == IMGKIND_BW || kind == IMGKIND_INDEX4 || kind == IMGKIND_INDEX16 || kind == IMGKIND_INDEX256) {
            JpegMessage(msg::NotGrayOrTrueColor, path.c_str());
            continue;
        }
        // The path has at least three characters here, since its extension has matched: "c:\a.bmp"
        // becomes "c:\a.jpg". If "a.tif" and "a.bmp" are both chosen, they share one output, and
        // the second brings up the overwrite question once the first has been written.
        std::string output = path.substr(0, path.size() - 3) + "jpg";
        if (DosGetAttributes(output.c_str()) != DOSATTR_MISSING &&
            JpegMessage(msg::Overwrite, output.c_str()) != IDYES) {
            SetActiveWindow(caller.hwndOwner);
            continue;
        }
        // Gray images carry no sampling. For colour the horizontal choice goes into the high four
        // bits and the vertical one into the low four: 1 and 0 give 0x10.
        request.bSampling =
            kind == IMGKIND_GRAY16 || kind == IMGKIND_GRAY256 ? 0 : static_cast<BYTE>(d.nHSampling << 4 | d.nVSampling);
        char source[260], target[260];
        std::strncpy(source, path.c_str(), sizeof source - 1);
        // strncpy writes no terminator when the text fills the room it is given.
        source[sizeof source - 1] = '\0';
        std::strncpy(target, output.c_str(), sizeof target - 1);
        target[sizeof target - 1] = '\0';
        // The request holds the address of a buffer local to this round of the loop, so it is
        // valid for this Encode() call and must not be kept after it.
        request.dwSource = reinterpret_cast<std::uintptr_t>(source);
        request.lpszOutput = target;
        const WORD r = Encode(&request);
        // The status is in the low byte of the result. The question whether to go on is asked only
        // while files remain, and No ends the whole group.
        if (LOBYTE(r) != JPEG_OK && i + 1 < names.size() &&
            _QIV_MISC_APPERROR(Lib().instance, msg::GroupCaption, msg::GroupContinue) == IDNO)
            break;
    }
}

} // namespace

bool RunGroupOpenDialog(char* names)
{
    OPENFILENAME ofn{};
    ofn.hwndOwner = GetFocus();
    ofn.hInstance = Lib().instance;
    ofn.lpstrFilter = kGroupFilter;
    // Filter indexes count from 1 while nGroupType counts from 0: a stored 5 selects the sixth
    // pair, "All Images".
    ofn.nFilterIndex = static_cast<DWORD>(Lib().dialog.nGroupType + 1);
    ofn.lpstrFile = names;
    // The buffer arrives zeroed and its last byte is held back, so the text stays terminated.
    ofn.nMaxFile = kGroupNamesBytes - 1;
    // The hook and the template name below take effect through the two ENABLE flags.
    ofn.Flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    ofn.lpfnHook = GROUPOPENHOOKPROC;
    ofn.lpTemplateName = "IDD_JPEG_GROUP_OPEN_X";
    return GetOpenFileName(&ofn) != 0;
}

// Returns JPEG_OK once the dialog has been run, even when it was cancelled or some files failed;
// those failures do not reach the caller through the result.
WORD GroupEncode(JPEGENCPARAM* p)
{
    if (!p)
        return JPEGERR_NOSOURCE;
    // A block without a source is what group compression is usually given.
    JPEGENCPARAM checked = *p;
    // The placeholder source goes into the copy used for the check. CompressGroup() gets the
    // caller's own block and sets a real source for each file.
    if (!checked.dwSource)
        checked.dwSource = 1;
    const BYTE check = CheckEncParamForGroup(checked);
    if (check != JPEG_OK)
        return check;
    Lib().status = p->hwndStatus;
    if (!CheckFreeMemory(kRoomForInfo, true))
        return JPEGERR_NOMEMORY;
    // The zero fill matters: the dialog takes the buffer's content as the initial file name, so it
    // has to start as an empty string.
    const HGLOBAL buffer = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kGroupNamesBytes);
    if (!buffer) {
        _QIV_MISC_APPERROR(Lib().instance, msg::GroupCaption, msg::GroupAlloc);
        return JPEGERR_ENCODE;
    }
    auto* names = static_cast<char*>(GlobalLock(buffer));
    if (!names) {
        _QIV_MISC_APPERROR(Lib().instance, msg::GroupCaption, msg::GroupLock);
        GlobalFree(buffer);
        return JPEGERR_ENCODE;
    }
    if (RunGroupOpenDialog(names))
        CompressGroup(*p, names);
    GlobalUnlock(buffer);
    GlobalFree(buffer);
    return JPEG_OK;
}

} // namespace jpeg

using namespace jpeg;

extern "C" WORD QIV_JPEG_GROUPENCODING(JPEGENCPARAM* lpParam)
{
    return GroupEncode(lpParam);
}

namespace {

void EnableGroupButtons(HWND dialog)
{
    // The count is LB_ERR, a negative value, for a list that allows one selection only, hence the
    // test for more than 0.
    const bool any = SendDlgItemMessage(dialog, lst1, LB_GETSELCOUNT, 0, 0) > 0;
    EnableWindow(GetDlgItem(dialog, IDOK), any);
    EnableWindow(GetDlgItem(dialog, dlg::InfoButton), any);
}

void OnGroupInfo(HWND dialog)
{
    // Several files may be selected, so the information is for the item with the caret.
    const int item = static_cast<int>(SendDlgItemMessage(dialog, lst1, LB_GETCARETINDEX, 0, 0));
    char name[260] = {}, dir[260] = {};
    // LB_GETTEXT gives the text's length or LB_ERR; an empty name and a failure both end here.
    if (item < 0 ||
        SendDlgItemMessage(dialog, lst1, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(name)) <= 0)
        return;
    DosGetCurrentDirectory(0, dir, sizeof dir);
    // The list holds bare names, so the path is built from the current drive and directory. Drive
    // 2, directory "pics" and name "A.BMP" give "c:\pics\a.bmp" after lower-casing; in a root, dir
    // is empty and the second backslash is left out.
    std::string path =
        std::string(1, static_cast<char>('A' + DosGetCurrentDrive())) + ":\\" + dir + (dir[0] ? "\\" : "") + name;
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    FMTFILEINFO info{};
    if (!CheckGroupFile(path, info, dialog))
        return;
    // The dialog is modal, so the local info and path are still alive while it reads them.
    if (CheckFreeMemory(kRoomForDialog, true))
        DialogBoxParam(Lib().instance, MAKEINTRESOURCE(dlg::FileInfo), dialog, GROUPFILEINFODLGPROC,
                       reinterpret_cast<LPARAM>(&info));
    FreePreview(info);
}

} // namespace

// For messages handled here, FALSE lets the common dialog carry on with its own handling, and TRUE
// stops it.
extern "C" UINT GROUPOPENHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    tagJpegDlgState& d = Lib().dialog;
    switch (message) {
    case WM_INITDIALOG:
        CenterOnScreen(dialog);
        InitLevelControls(dialog, true);
        SetFocus(GetDlgItem(dialog, edt1));
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        EnableWindow(GetDlgItem(dialog, dlg::InfoButton), FALSE);
        // FALSE keeps the focus that was just set; TRUE would let the dialog manager move it to
        // its default control.
        return FALSE;
    case WM_HSCROLL:
        // For scroll messages the bar's window handle is in the high word of lParam and the thumb
        // position in the low word.
        if (HWND(HIWORD(lParam)) == GetDlgItem(dialog, dlg::LevelBar))
            return OnLevelScroll(dialog, wParam, static_cast<short>(LOWORD(lParam)));
        break;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: {
            if (!ReadLevel(dialog, d.nLevel))
                return TRUE; // the dialog stays
            // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected; max turns that
            // into the first entry.
            d.nHSampling =
                std::max(0, static_cast<int>(SendDlgItemMessage(dialog, dlg::HSampling, CB_GETCURSEL, 0, 0)));
            d.nVSampling =
                std::max(0, static_cast<int>(SendDlgItemMessage(dialog, dlg::VSampling, CB_GETCURSEL, 0, 0)));
            // Kept for the next run, when RunGroupOpenDialog() starts with this file type.
            d.nGroupType = std::max(0, static_cast<int>(SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0)));
            return FALSE;
        }
        case dlg::InfoButton: OnGroupInfo(dialog); return TRUE;
        case dlg::Level:
            if (HIWORD(lParam) == EN_CHANGE)
                OnLevelEdit(dialog);
            return FALSE;
        case lst1:
            if (HIWORD(lParam) == LBN_SELCHANGE)
                EnableGroupButtons(dialog);
            return FALSE;
        default: return FALSE;
        }
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
}

extern "C" BOOL GROUPFILEINFODLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The pointer comes with WM_INITDIALOG alone, so all the fields are filled in now and
        // nothing is kept for later messages.
        const auto& info = *reinterpret_cast<const FMTFILEINFO*>(lParam);
        SetDlgItemText(dialog, dlg::FilePath, info.lpszPath);
        const BYTE format = LOBYTE(info.wFileType), compression = HIBYTE(info.wFileType);
        // A packing of 0 leaves the compression field as the template has it, as for BMP files; an
        // unlisted format is shown under the TIFF name.
        WORD name = msg::TiffName, packing = 0;
        switch (format) {
        case FMT_BMP: name = msg::BmpName; break;
        case FMT_GIF_ALT:
        case FMT_GIF: name = msg::GifName, packing = msg::GifPacking; break;
        case FMT_PCX: name = msg::PcxName, packing = msg::PcxPacking; break;
        case FMT_TIFF:
            name = msg::TiffName;
            packing = compression == FMTC_CCITT                                           ? msg::TiffCcitt
                      : compression == FMTC_RLE                                           ? msg::TiffRle
                      : (compression >= FMTC_LZW && compression <= FMTC_LZWPLANARPREDICT) ? msg::TiffLzw
                                                                                          : msg::TiffNone;
            break;
        case FMT_TGA:
            name = msg::TargaName;
            packing = compression == FMTC_NONE     ? msg::TargaNone
                      : compression == FMTC_TGARLE ? msg::TargaRle
                                                   : msg::TiffNone;
            break;
        default: break;
        }
        SetDlgItemText(dialog, dlg::FileFormat, LoadText(name).c_str());
        if (packing)
            SetDlgItemText(dialog, dlg::FileCompression, LoadText(packing).c_str());
        SetDlgItemInt(dialog, dlg::FileWidth, info.dwWidth, FALSE);
        SetDlgItemInt(dialog, dlg::FileHeight, info.dwHeight, FALSE);
        // The clamp keeps the string number within the image kind names, even for a kind outside
        // the known range.
        const int kind = std::clamp<int>(info.wImageKind, IMGKIND_BW, IMGKIND_RGB32);
        SetDlgItemText(dialog, dlg::FileImageKind, LoadText(static_cast<WORD>(msg::ImageKind0 + kind)).c_str());
        SetDlgItemInt(dialog, dlg::FileResolution, info.wXResolution, FALSE);
        // The shift rounds down: 2047 bytes show as 1, and a file under 1024 bytes as 0.
        SetDlgItemInt(dialog, dlg::FileSize, info.dwFileSize >> 10, FALSE); // in KB
        CenterOnScreen(dialog);
        return TRUE;
    }
    case WM_COMMAND: return CloseOnOkOrCancel(dialog, wParam);
    default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
    }
}
