// The option dialogs of the three methods (Save As with the library's templates and hooks), the open dialog of
// a decode, the quantisation-table and band-table editors with their table files.
#include "band_rules.h"
#include "dialog_names.h"
#include "dialogs.h"
#include "library.h"
#include "messages.h"

#include <commdlg.h>
#include <qivjpeg.h>
#include <qivmisc.h>
#include <win/dos.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace jpeg {

namespace {

// Runs the file dialogs through which a user picks a name and the compression options, and the two
// modal editors for quantisation and band tables. A Run function prepares the name in
// Lib().dialog, ShowFileDialog opens the common dialog with a template and hook, and the hook
// fills the controls and stores the choices on OK. The editors work on copies at file level and
// write to Lib().dialog once everything passes its checks, so Cancel leaves the library's tables
// as they were. Because of these shared copies, one dialog of a kind can be open at a time.
constexpr char kSaveFilter[] = ".jpg\0*.jpg\0.jif\0*.jif\0";
// Pairs of shown text and pattern, each ended by a zero; the literal's own final zero closes the
// list. The order fixes the type numbers used throughout: 0 for jpg, 1 for jif, 2 for both.
constexpr char kOpenFilter[] = "*.jpg\0*.jpg\0*.jif\0*.jif\0*.jpg *.jif\0*.jpg *.jif\0";
constexpr char kQtFilter[] = ".qt\0*.qt\0";
constexpr char kBtFilter[] = ".bt\0*.bt\0";

std::string Lower(std::string s)
{
    // The unsigned parameter matters: tolower is undefined for negative values, which characters
    // above 127 would give where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

const char* Extension(int type)
{
    // Type 2, the filter for both, counts as jpg.
    return type == 1 ? ".jif" : ".jpg";
}

std::string ItemText(HWND dialog, int id)
{
    // Text beyond 259 characters is cut by the control's copy.
    char text[260] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// A blank field, or a pattern such as "*.jpg", is no file name: the file dialog keeps the field for itself.
bool IsFileName(const std::string& text)
{
    return text.find_first_not_of(' ') != std::string::npos && text.find_first_of("*?") == std::string::npos;
}

// A name without "." gets the type's extension, written back into the name field.
std::string WithExtension(HWND dialog, int type)
{
    std::string name = ItemText(dialog, edt1);
    // With type 1 "photo" becomes "photo.jif", while "photo.bmp" and the pattern "*.jpg" are
    // returned unchanged.
    if (IsFileName(name) && name.find('.') == std::string::npos) {
        name += Extension(type);
        SetDlgItemText(dialog, edt1, name.c_str());
    }
    return name;
}

// The name field's extension (from its first ".", or appended) becomes the type's.
void ReplaceExtension(HWND dialog, int type)
{
    std::string name = ItemText(dialog, edt1);
    if (name.find_first_not_of(' ') == std::string::npos)
        return;
    const size_t dot = name.find('.');
    // A pattern is changed as well, so "*.jpg" turns into "*.jif" when the type changes. The cut
    // is at the first dot: "a.b.jpg" becomes "a.jif".
    name = (dot == std::string::npos ? name : name.substr(0, dot)) + Extension(type);
    SetDlgItemText(dialog, edt1, name.c_str());
}

// The name that the dialog starts with. Without one the field keeps the pattern of the chosen type, which the
// file dialog has put there.
void ShowName(HWND dialog)
{
    const std::string& name = Lib().dialog.szName;
    if (!name.empty())
        SetDlgItemText(dialog, edt1, name.c_str());
}

int ListSelection(HWND dialog, int id)
{
    // Gives -1 when nothing is selected, which is why callers raise the result to at least 0.
    return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
}

void FillSamplingList(HWND dialog, int id, int selection)
{
    // The strings are added in id order, so the list index is the value stored as the sampling
    // choice. The temporary text lives until its send returns.
    for (WORD s = msg::Sampling0; s <= msg::Sampling0 + 3; ++s)
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(s).c_str()));
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

int ShowFileDialog(bool save, const char* templateName, LPOFNHOOKPROC hook, const char* filter, int index, DWORD flags,
                   const char* title, std::string& chosen)
{
    tagJpegDlgState& d = Lib().dialog;
    // The buffer starts empty; the hook puts the suggested name into the field through ShowName.
    char file[256] = {};
    OPENFILENAME ofn{};
    ofn.hwndOwner = GetFocus();
    ofn.hInstance = Lib().instance;
    ofn.lpstrFilter = filter;
    // Filter numbers in the structure start at 1, the library's types at 0.
    ofn.nFilterIndex = static_cast<DWORD>(index + 1);
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = d.szInitialDir.empty() ? nullptr : d.szInitialDir.c_str();
    ofn.lpstrTitle = title;
    ofn.Flags = flags | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    ofn.lpfnHook = hook;
    ofn.lpTemplateName = templateName;
    const BOOL ok = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    // On Cancel the caller's string is left alone. A longer name is cut to fit JPEGNAME_BYTES with
    // its ending zero.
    if (ok)
        chosen.assign(file, std::min<size_t>(std::strlen(file), JPEGNAME_BYTES - 1));
    return ok;
}

} // namespace

// The working level follows the field and the scroll bar while a dialog is open.
static int workingLevel = 50;

// Pass field as false when the change came from the field itself. Rewriting it then would raise
// another EN_CHANGE and disturb the typing. With true, the notification it causes comes back
// through OnLevelEdit with false and ends there.
static void SetLevel(HWND dialog, int level, bool field)
{
    workingLevel = std::clamp(level, 1, 100);
    SetScrollPos(GetDlgItem(dialog, dlg::LevelBar), SB_CTL, workingLevel, TRUE);
    if (field)
        SetDlgItemInt(dialog, dlg::Level, static_cast<UINT>(workingLevel), FALSE);
}

void InitLevelControls(HWND dialog, bool samplingEnabled)
{
    const tagJpegDlgState& d = Lib().dialog;
    SendDlgItemMessage(dialog, dlg::Level, EM_LIMITTEXT, 3, 0);
    // The range must be set before the position, which SetLevel gives the bar next.
    SetScrollRange(GetDlgItem(dialog, dlg::LevelBar), SB_CTL, 1, 100, FALSE);
    SetLevel(dialog, d.nLevel, true);
    // Without sampling, as for 8-bit images, both lists show their first entry and are disabled.
    FillSamplingList(dialog, dlg::HSampling, samplingEnabled ? d.nHSampling : 0);
    FillSamplingList(dialog, dlg::VSampling, samplingEnabled ? d.nVSampling : 0);
    EnableWindow(GetDlgItem(dialog, dlg::HSampling), samplingEnabled);
    EnableWindow(GetDlgItem(dialog, dlg::VSampling), samplingEnabled);
}

void SetTableControls(HWND dialog)
{
    // The level and the user's own tables exclude each other, so the check box enables one side
    // and disables the other. Call this after each change of the box, including the one made at
    // the start.
    const bool user = IsDlgButtonChecked(dialog, dlg::UserControl) != 0;
    EnableWindow(GetDlgItem(dialog, dlg::QuantButton), user);
    EnableWindow(GetDlgItem(dialog, dlg::Level), !user);
    EnableWindow(GetDlgItem(dialog, dlg::LevelBar), !user);
}

// The level field must hold 1..100; false (message shown) otherwise.
bool ReadLevel(HWND dialog, int& level)
{
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(dialog, dlg::Level, &ok, FALSE);
    // The level is assigned only after this test, so a refused entry leaves the caller's value as
    // it was.
    if (!ok || value < 1 || value > 100) {
        JpegMessage(msg::LevelRange);
        return false;
    }
    level = static_cast<int>(value);
    return true;
}

BOOL OnLevelScroll(HWND dialog, WORD code, int thumb)
{
    // Steps start from the working level, not from the field's text, which may be empty or out of
    // range. SetLevel clamps the result: a page down from 95 gives 105 and ends at 100.
    int level = workingLevel;
    switch (code) {
    case SB_LINEUP: level -= 1; break;
    case SB_LINEDOWN: level += 1; break;
    case SB_PAGEUP: level -= 10; break;
    case SB_PAGEDOWN: level += 10; break;
    case SB_TOP: level = 1; break;
    case SB_BOTTOM: level = 100; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: level = thumb; break;
    // Other codes, such as the end of scrolling, count as handled and change nothing.
    default: return TRUE;
    }
    SetLevel(dialog, level, true);
    return TRUE;
}

void OnLevelEdit(HWND dialog)
{
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(dialog, dlg::Level, &ok, FALSE);
    // An emptied field gives no number and keeps the last level. A typed 0 moves the bar to 1
    // while the field still shows 0, and ReadLevel refuses it on OK.
    if (ok)
        SetLevel(dialog, static_cast<int>(value), false);
}

// Splits a path into the dialog's directory and a suggested name, and returns the filter type to
// start with. For "C:\PIC\Photo.BMP" and type 0 it stores "C:\PIC" and "photo.jpg". A recognised
// extension overrides the given type.
int PrepareDialogName(const char* path, int type)
{
    tagJpegDlgState& d = Lib().dialog;
    const std::string defaultExt = type == 0 || type == 2 ? ".jpg" : ".jif";
    // Without a name the dialog starts with none: an extension alone would name a hidden file.
    if (!path || !*path) {
        // The initial directory keeps its former value here.
        d.szName.clear();
        return type;
    }
    const std::string full = path;
    // A drive colon counts as a separator too, so "C:a.jpg" gives the directory "C:".
    const size_t cut = full.find_last_of(":\\");
    d.szInitialDir = cut == std::string::npos ? "" : full.substr(0, cut + 1);
    // The size test keeps a lone backslash, which would otherwise become an empty directory.
    if (d.szInitialDir.size() > 1 && d.szInitialDir.back() == '\\')
        d.szInitialDir.pop_back();
    std::string name = Lower(cut == std::string::npos ? full : full.substr(cut + 1));
    // The name is fitted to a DOS name: at most 8 characters, a dot and 3 more.
    constexpr size_t kStem = 8, kStemAndExtension = kStem + 1 + 3;
    // The dot is looked for in the first 12 characters only. In "vacation1.jpg" it is at 9, past
    // the stem's limit, so the name is cut to "vacation" and gets the default extension.
    const size_t dot = name.substr(0, std::min(name.size(), kStemAndExtension)).find('.');
    if (dot != std::string::npos && dot <= kStem) {
        const std::string ext = name.substr(dot + 1);
        // A search from position 0 backwards tests for a prefix. "jpeg" does not start with "jpg",
        // so "photo.jpeg" falls through and becomes "photo.jpg" or "photo.jif" by the type.
        if (ext.rfind("jpg", 0) == 0) {
            d.szName = name;
            return 0;
        }
        if (ext.rfind("jif", 0) == 0) {
            d.szName = name;
            return 1;
        }
        d.szName = name.substr(0, dot) + defaultExt;
    } else if (dot == std::string::npos && name.size() <= kStem) {
        d.szName = name + defaultExt;
    } else {
        // "holidayphoto" becomes "holidayp" with the default extension.
        d.szName = name.substr(0, kStem) + defaultExt;
    }
    return type;
}

bool RunOptionDialog(int method, const char* initialName)
{
    tagJpegDlgState& d = Lib().dialog;
    d.nSaveType = PrepareDialogName(initialName, d.nSaveType);
    // Templates and hooks are indexed by the same method number, so the two arrays must stay in
    // step. Entry 0 repeats the sequential one to let the methods count from 1.
    static constexpr const char* kTemplates[] = {"IDD_JPEG_SEQUENTIAL_X", "IDD_JPEG_SEQUENTIAL_X",
                                                 "IDD_JPEG_PROGRESSIVE_X", "IDD_JPEG_DPCM_X"};
    static constexpr LPOFNHOOKPROC kHooks[] = {SEQUENTIALHOOKPROC, SEQUENTIALHOOKPROC, PROGRESSIVEHOOKPROC,
                                               DPCMHOOKPROC};
    // A method outside 1 to 3 is treated as sequential.
    const int m = method >= 1 && method <= 3 ? method : 1;
    Lib().method = m;
    std::string chosen;
    if (!ShowFileDialog(true, kTemplates[m], kHooks[m], kSaveFilter, d.nSaveType,
                        OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, nullptr, chosen))
        return false;
    // Replaces the name that the hook stored on OK with the one the file dialog returned. After
    // Cancel the prepared name stays in the state.
    d.szName = chosen;
    return true;
}

bool RunOpenDialog(const char* initialName)
{
    tagJpegDlgState& d = Lib().dialog;
    // The type is stored even if the user then cancels.
    d.nOpenType = PrepareDialogName(initialName, d.nOpenType);
    std::string chosen;
    if (!ShowFileDialog(false, "IDD_JPEG_OPEN", DECOMPRESSHOOKPROC, kOpenFilter, d.nOpenType, OFN_FILEMUSTEXIST,
                        nullptr, chosen))
        return false;
    d.szName = chosen;
    return true;
}

// ---- Table files -------------------------------------------------------------------------------------------------

namespace {

// Which table file the save dialog names, for the extension that its hook appends.
bool savingBands = false;

bool AskTableFile(bool save, bool bands, std::string& path)
{
    // Low memory is reported before any dialog appears, and the caller sees the same false as for
    // Cancel.
    if (!CheckFreeMemory(kRoomForDialog, true))
        return false;
    // Must be set before the dialog opens, since SAVETABLEHOOKPROC has no other way to learn the
    // table kind.
    savingBands = bands;
    const WORD title = save ? (bands ? msg::SaveSpectralTitle : msg::SaveQuantTitle)
                            : (bands ? msg::LoadSpectralTitle : msg::LoadQuantTitle);
    // Kept in a local string because the dialog uses its characters until it closes.
    const std::string text = LoadText(title);
    return ShowFileDialog(save, save ? "IDD_JPEG_SAVE_TABLE" : "IDD_JPEG_LOAD_TABLE",
                          save ? SAVETABLEHOOKPROC : LOADTABLEHOOKPROC, bands ? kBtFilter : kQtFilter, 0,
                          save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST, text.c_str(), path);
}

// Reads up to n bytes of a table file into out; false (message shown) when it cannot be opened.
bool ReadTableFile(const std::string& path, BYTE* out, UINT n)
{
    const HFILE file = _lopen(path.c_str(), READ);
    if (file == HFILE_ERROR) {
        JpegMessage(msg::CantOpen, path.c_str());
        return false;
    }
    // A file shorter than n leaves the rest of out untouched. Callers therefore fill the buffer
    // with their current values first and check the result afterwards.
    _lread(file, out, n);
    _lclose(file);
    return true;
}

bool WriteTableFile(const std::string& path, const BYTE* data, UINT n)
{
    // An existing file is emptied by this call; the question about overwriting was asked by the
    // save dialog.
    const HFILE file = _lcreat(path.c_str(), 0);
    if (file == HFILE_ERROR) {
        JpegMessage(msg::CantOpen, path.c_str());
        return false;
    }
    const UINT wrote = _lwrite(file, data, n);
    // Closed before the count is tested, so the handle is released on the failing path as well.
    _lclose(file);
    if (wrote != n) {
        JpegMessage(msg::WriteError, path.c_str());
        return false;
    }
    return true;
}

} // namespace

} // namespace jpeg

using namespace jpeg;

namespace {

// The return value goes back to the file dialog: TRUE means handled, so it stays open, and FALSE
// lets it carry out its own OK.
BOOL OnOptionOk(HWND dialog, int method)
{
    tagJpegDlgState& d = Lib().dialog;
    if (method != JPEGMETHOD_LOSSLESS) {
        const bool user = IsDlgButtonChecked(dialog, dlg::UserControl) != 0;
        // The level is read first and is not needed with user tables, whose check box disables the
        // field. A refused level leaves the other options unstored.
        if (!user && !ReadLevel(dialog, d.nLevel))
            return TRUE; // the dialog stays
        d.bUserTables = user;
        // For 8-bit images the lists were forced to entry 0, so reading them would overwrite the
        // stored sampling choice.
        if (Lib().imageDepth != 8) {
            d.nHSampling = std::max(0, ListSelection(dialog, dlg::HSampling));
            d.nVSampling = std::max(0, ListSelection(dialog, dlg::VSampling));
        }
    }
    Lib().method = method;
    d.nSaveType = std::max(0, ListSelection(dialog, cmb1));
    d.szName = WithExtension(dialog, d.nSaveType);
    return FALSE; // the dialog goes on with OK
}

// The common part of the three option hooks. TRUE keeps a message from the file dialog and FALSE
// passes it on, which is needed for OK, the name field and the type list.
UINT OptionHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int method)
{
    tagJpegDlgState& d = Lib().dialog;
    switch (message) {
    case WM_INITDIALOG:
        CenterOnScreen(dialog);
        ShowName(dialog);
        if (method != JPEGMETHOD_LOSSLESS) {
            InitLevelControls(dialog, Lib().imageDepth != 8);
            // The box must have its state before SetTableControls reads it.
            CheckDlgButton(dialog, dlg::UserControl, d.bUserTables);
            SetTableControls(dialog);
        }
        SetFocus(GetDlgItem(dialog, edt1));
        // FALSE goes with the focus set just above; TRUE would let the dialog manager move it to
        // its default control.
        return FALSE;
    case WM_HSCROLL:
        // In this message layout the high word of lParam is the scroll bar's handle and the low
        // word the thumb position. Bars other than the level's go to the default handling.
        if (method != JPEGMETHOD_LOSSLESS && HWND(HIWORD(lParam)) == GetDlgItem(dialog, dlg::LevelBar))
            return OnLevelScroll(dialog, wParam, static_cast<short>(LOWORD(lParam)));
        break;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: return OnOptionOk(dialog, method);
        case dlg::AboutButton: ShowAboutDialog(dialog); return TRUE;
        case dlg::UserControl: SetTableControls(dialog); return TRUE;
        case dlg::QuantButton:
            // The editor's result is not needed here, as it stores accepted tables in the
            // library's state itself.
            if (CheckFreeMemory(kRoomForDialog, true))
                DialogBox(Lib().instance, MAKEINTRESOURCE(dlg::Quant), dialog, QUANTDLG);
            return TRUE;
        case dlg::SpectralButton:
            if (method == JPEGMETHOD_PROGRESSIVE && CheckFreeMemory(kRoomForDialog, true))
                DialogBox(Lib().instance, MAKEINTRESOURCE(dlg::Spectral), dialog, SPETRDLG);
            return TRUE;
        case dlg::Level:
            // The edit control sends other notifications under the same id, such as focus changes,
            // and those are left alone.
            if (HIWORD(lParam) == EN_CHANGE)
                OnLevelEdit(dialog);
            return FALSE;
        case cmb1:
            if (HIWORD(lParam) == CBN_SELCHANGE)
                ReplaceExtension(dialog, std::max(0, ListSelection(dialog, cmb1)));
            return FALSE;
        default: return FALSE;
        }
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
}

} // namespace

// The three exported hooks differ only in the method number they pass. Each stands at that index
// in kHooks, so the hook and the template agree.
extern "C" UINT SEQUENTIALHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionHook(dialog, message, wParam, lParam, 1);
}

extern "C" UINT PROGRESSIVEHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionHook(dialog, message, wParam, lParam, 2);
}

extern "C" UINT DPCMHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionHook(dialog, message, wParam, lParam, 3);
}

// The hook of the open dialog: it keeps the information button in step with the name field and
// stores type and name on OK.
extern "C" UINT DECOMPRESSHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    tagJpegDlgState& d = Lib().dialog;
    // Blanks alone count as no name. Called at the start and after each edit of the field.
    auto infoEnabled = [dialog] {
        const std::string text = ItemText(dialog, edt1);
        EnableWindow(GetDlgItem(dialog, dlg::InfoButton), text.find_first_not_of(' ') != std::string::npos);
    };
    switch (message) {
    case WM_INITDIALOG:
        CenterOnScreen(dialog);
        ShowName(dialog);
        infoEnabled();
        return FALSE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            d.nOpenType = std::max(0, ListSelection(dialog, cmb1));
            // The filter for both types has no extension of its own, so a name without one gets
            // ".jpg".
            d.szName = WithExtension(dialog, d.nOpenType == 1 ? 1 : 0);
            return FALSE;
        case dlg::AboutButton: ShowAboutDialog(dialog); return TRUE;
        case dlg::InfoButton: {
            char dir[260] = {};
            DosGetCurrentDirectory(0, dir, sizeof dir);
            // Drive number 2 gives 'C', and with the directory "PIC" the path starts "c:\pic\"
            // after lowering. In the root the directory is empty, and the second backslash is left
            // out.
            const std::string path = Lower(std::string(1, static_cast<char>('A' + DosGetCurrentDrive())) + ":\\" + dir +
                                           (dir[0] ? "\\" : "") + ItemText(dialog, edt1));
            if (DosGetAttributes(path.c_str()) != DOSATTR_MISSING)
                ShowJpegInfoDialog(dialog, path.c_str());
            else {
                JpegMessage(msg::NotExist, path.c_str());
                // Returns activation to the dialog after the message box.
                SetActiveWindow(dialog);
            }
            return TRUE;
        }
        case edt1:
            if (HIWORD(lParam) == EN_CHANGE)
                infoEnabled();
            return FALSE;
        case cmb1:
            if (HIWORD(lParam) == CBN_SELCHANGE) {
                const int type = std::max(0, ListSelection(dialog, cmb1));
                // Type 2 covers both extensions, so the name is left as it is.
                if (type < 2)
                    ReplaceExtension(dialog, type);
            }
            return FALSE;
        default: return FALSE;
        }
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
}

// The hook just centres the dialog; commands are returned unhandled for the file dialog to
// process.
extern "C" UINT LOADTABLEHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        CenterOnScreen(dialog);
        return FALSE;
    }
    if (message == WM_COMMAND)
        return FALSE;
    return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
}

extern "C" UINT SAVETABLEHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        CenterOnScreen(dialog);
        return FALSE;
    }
    if (message == WM_COMMAND) {
        if (wParam == IDOK) {
            // Set by AskTableFile just before this dialog opened.
            const bool bands = savingBands;
            std::string name = ItemText(dialog, edt1);
            // "mine" becomes "mine.bt" for bands and "mine.qt" for quantisation tables. The field
            // is rewritten before FALSE lets the file dialog read it.
            if (name.find('.') == std::string::npos) {
                name += bands ? ".bt" : ".qt";
                SetDlgItemText(dialog, edt1, name.c_str());
            }
        }
        return FALSE;
    }
    return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
}

// ---- Quantisation-table editor
// ---------------------------------------------------------------------------------------

namespace {

// The control ids of one table's half of the editor, with its standard table, so that the same
// functions serve both halves.
struct QuantHalf {
    // The 64 value fields have consecutive ids from firstField on.
    int firstField, multiplier, addend, load, save, replace, defaults;
    const std::array<BYTE, 64>* standard;
};

// Index 0 is luminance and 1 chrominance, the same order as in quantValues.
const QuantHalf kHalves[2] = {{dlg::LumaFirst, dlg::LumaScale, dlg::LumaAddend, dlg::LumaLoad, dlg::LumaSave,
                               dlg::LumaReplace, dlg::LumaDefault, &kLumaQuant},
                              {dlg::ChromaFirst, dlg::ChromaScale, dlg::ChromaAddend, dlg::ChromaLoad, dlg::ChromaSave,
                               dlg::ChromaReplace, dlg::ChromaDefault, &kChromaQuant}};

// The values last loaded, reset or calculated. Typing changes the fields and not this copy, so
// saving and OK read the fields instead.
std::array<std::array<int, 64>, 2> quantValues;

void ShowHalf(HWND dialog, int half)
{
    for (int k = 0; k < 64; ++k)
        SetDlgItemInt(dialog, kHalves[half].firstField + k, static_cast<UINT>(quantValues[half][k]), FALSE);
}

// Every field a signed number, else message 10011.
bool ReadHalf(HWND dialog, int half, std::array<int, 64>& out)
{
    for (int k = 0; k < 64; ++k) {
        BOOL ok = FALSE;
        // Read as signed so that a negative entry arrives as such; CheckHalf or the clamping of a
        // replace then deals with it.
        out[k] = static_cast<int>(GetDlgItemInt(dialog, kHalves[half].firstField + k, &ok, TRUE));
        if (!ok) {
            JpegMessage(msg::QuantValue);
            return false;
        }
    }
    return true;
}

// The range is what the state's one-byte tables can hold, without 0. It is tested before any value
// is narrowed.
bool CheckHalf(const std::array<int, 64>& values)
{
    for (int v : values)
        if (v < 1 || v > 255) {
            JpegMessage(msg::QuantValue);
            return false;
        }
    return true;
}

void OnQuantLoad(HWND dialog, int half)
{
    std::string path;
    if (!AskTableFile(false, false, path))
        return;
    BYTE bytes[128];
    // Two bytes per value, low byte first. The current values are put in beforehand so that a
    // short file changes only the entries it contains.
    for (std::size_t k = 0; k < 64; ++k)
        bytes[2 * k] = static_cast<BYTE>(quantValues[half][k]),
                  bytes[2 * k + 1] = static_cast<BYTE>(quantValues[half][k] >> 8);
    if (!ReadTableFile(path, bytes, sizeof bytes))
        return;
    std::array<int, 64> loaded{};
    // The bytes 44 and 1 give 44 + 256 = 300, which the check below refuses; the old table then
    // stays.
    for (std::size_t k = 0; k < 64; ++k)
        loaded[k] = bytes[2 * k] | bytes[2 * k + 1] << 8;
    if (!CheckHalf(loaded))
        return;
    quantValues[half] = loaded;
    ShowHalf(dialog, half);
}

void OnQuantSave(HWND dialog, int half)
{
    std::array<int, 64> values{};
    // The values are checked before a file name is asked for, so a bad table never gets as far as
    // the dialog.
    if (!ReadHalf(dialog, half, values) || !CheckHalf(values))
        return;
    std::string path;
    if (!AskTableFile(true, false, path))
        return;
    BYTE bytes[128];
    for (std::size_t k = 0; k < 64; ++k)
        bytes[2 * k] = static_cast<BYTE>(values[k]), bytes[2 * k + 1] = static_cast<BYTE>(values[k] >> 8);
    WriteTableFile(path, bytes, sizeof bytes);
}

// Recalculates the half from its fields as multiplier * value + addend. With 2 and 1, a value of
// 16 becomes 33 and 200 becomes 401, held at 255.
void OnQuantReplace(HWND dialog, int half)
{
    BOOL ok = FALSE;
    const long a = static_cast<int>(GetDlgItemInt(dialog, kHalves[half].multiplier, &ok, TRUE));
    // An empty or unreadable multiplier counts as 0, so an addend of 16 alone makes a flat table
    // of 16.
    const long am = ok ? a : 0;
    const long b = static_cast<int>(GetDlgItemInt(dialog, kHalves[half].addend, &ok, TRUE));
    const long bm = ok ? b : 0;
    std::array<int, 64> values{};
    if (!ReadHalf(dialog, half, values))
        return;
    // Calculated in long, because three-digit entries can reach 999 * 999 = 998001, too much for a
    // 16-bit int. The lower bound of 1 keeps the result acceptable to CheckHalf.
    for (int k = 0; k < 64; ++k)
        quantValues[half][k] = static_cast<int>(std::clamp(am * values[k] + bm, 1L, 255L));
    ShowHalf(dialog, half);
}

} // namespace

extern "C" BOOL QUANTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    tagJpegDlgState& d = Lib().dialog;
    switch (message) {
    case WM_INITDIALOG:
        CenterOnScreen(dialog);
        // The editor starts from the library's tables and does not touch them again until OK.
        for (int k = 0; k < 64; ++k)
            quantValues[0][k] = d.abLumaTable[k], quantValues[1][k] = d.abChromaTable[k];
        for (int half = 0; half < 2; ++half) {
            ShowHalf(dialog, half);
            for (int k = 0; k < 64; ++k)
                SendDlgItemMessage(dialog, kHalves[half].firstField + k, EM_LIMITTEXT, 3, 0);
            SendDlgItemMessage(dialog, kHalves[half].multiplier, EM_LIMITTEXT, 3, 0);
            SendDlgItemMessage(dialog, kHalves[half].addend, EM_LIMITTEXT, 3, 0);
        }
        return TRUE;
    case WM_COMMAND: {
        if (wParam == IDOK) {
            std::array<int, 64> luma{}, chroma{};
            // Both halves are read and checked before either is stored, so an error in the second
            // cannot leave one new table beside one old. On failure the dialog stays open.
            if (!ReadHalf(dialog, 0, luma) || !CheckHalf(luma) || !ReadHalf(dialog, 1, chroma) || !CheckHalf(chroma))
                return TRUE;
            for (int k = 0; k < 64; ++k)
                d.abLumaTable[k] = static_cast<BYTE>(luma[k]), d.abChromaTable[k] = static_cast<BYTE>(chroma[k]);
            EndDialog(dialog, TRUE);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, FALSE);
            return TRUE;
        }
        // The button's id shows which half it belongs to. Notifications of the value fields match
        // none of these ids and are just reported as handled.
        for (int half = 0; half < 2; ++half) {
            const QuantHalf& h = kHalves[half];
            if (wParam == h.defaults) {
                // Replaces what was typed in this half; the library's table changes only on OK.
                for (int k = 0; k < 64; ++k)
                    quantValues[half][k] = (*h.standard)[k];
                ShowHalf(dialog, half);
            } else if (wParam == h.load) {
                OnQuantLoad(dialog, half);
            } else if (wParam == h.save) {
                OnQuantSave(dialog, half);
            } else if (wParam == h.replace) {
                OnQuantReplace(dialog, half);
            }
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

// ---- Band-table editor ---------------------------------------------------------------------------------------------

namespace {

// The editor's copy of the band table. Unlike the quantisation copy it takes in the fields'
// contents on OK and before a save.
BandTable workingBands;

void ShowBands(HWND dialog)
{
    // The 32 fields have consecutive ids from BandFirst on, one for each byte of the table.
    for (int i = 0; i < 32; ++i)
        SetDlgItemInt(dialog, dlg::BandFirst + i, workingBands[i], FALSE);
}

void ReadBands(HWND dialog)
{
    for (int i = 0; i < 32; ++i) {
        BOOL ok = FALSE;
        const UINT v = GetDlgItemInt(dialog, dlg::BandFirst + i, &ok, FALSE);
        // An empty field counts as 0, so a cleared table need not be filled in completely.
        workingBands[i] = static_cast<BYTE>(ok ? v : 0);
    }
}

// The band rules; false with the first failing rule's message shown.
bool BandsPass(const BandTable& bands)
{
    int band = 0;
    // A result of 0 means that all rules hold; otherwise it is the id of the message, and band is
    // the number shown in it.
    const WORD failure = CheckBandRules(bands, band);
    if (failure)
        JpegMessage(failure, std::to_string(band).c_str());
    return failure == 0;
}

} // namespace

extern "C" BOOL SPETRDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterOnScreen(dialog);
        workingBands = Lib().dialog.abBandTable;
        ShowBands(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            ReadBands(dialog);
            // The library's table is replaced only if the rules pass; otherwise the dialog stays
            // with the entries as typed.
            if (BandsPass(workingBands)) {
                Lib().dialog.abBandTable = workingBands;
                EndDialog(dialog, 1);
            }
            return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case dlg::BandDefault:
            workingBands = kDefaultBands;
            ShowBands(dialog);
            return TRUE;
        case dlg::BandClear:
            // Fills the copy with zeros. The rules are not applied until OK or a save.
            workingBands = {};
            ShowBands(dialog);
            return TRUE;
        case dlg::BandLoad: {
            std::string path;
            BandTable loaded = workingBands;
            // The order matters: a name, then the file, then the rules. The data goes into a
            // separate copy that starts with the working bands, so a failure at any step leaves
            // them alone and a short file keeps their remaining bytes.
            if (AskTableFile(false, true, path) && ReadTableFile(path, loaded.data(), 32) && BandsPass(loaded)) {
                workingBands = loaded;
                ShowBands(dialog);
            }
            return TRUE;
        }
        case dlg::BandSave: {
            // Takes in what is on the screen first, so the file gets the typed values. They must
            // pass the rules before a name is asked for.
            ReadBands(dialog);
            std::string path;
            if (BandsPass(workingBands) && AskTableFile(true, true, path))
                WriteTableFile(path, workingBands.data(), 32);
            return TRUE;
        }
        default: return FALSE;
        }
    default: return FALSE;
    }
}
