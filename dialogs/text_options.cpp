// The text tool's dialog: the text, its face, size and style, a two-letter sample, and the shadow. OK hands the
// caller a font and a copy of the text; the library keeps its own copy of the text for the next time, so a block
// the caller frees is never read again, and a font the caller took is never deleted here.
#include "library.h"
#include "tool_fields.h"
#include "tool_ids.h"

#include "qivmisc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace dlg;

namespace {

constexpr int kMaxFaces = 100;
constexpr int kMaxSizes = 100;
constexpr int kMaxText = 8000;
constexpr UINT kSelectionTimer = 1; // looks at the edit's selection for the Cut and Copy buttons
constexpr UINT kSelectionMilliseconds = 250;
// The style's bits, in the order of the four check boxes from Bold on.
constexpr int kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8;
constexpr int kLastSample = 25; // the sample letters move up the alphabet by 0 .. 25
constexpr int kPointsPerInch = 72;
constexpr std::array<int, 25> kScalableSizes = {6,  7,  8,  9,  10, 11, 12, 14, 16, 18, 20, 22, 24,
                                                26, 28, 32, 36, 40, 48, 56, 64, 72, 84, 96, 100};

// What CreateFont needs to ask for the same face again; fontType decides in FillSizes where the
// sizes come from.
struct Face {
    char name[50];
    int fontType;
    BYTE charSet;
    BYTE pitchAndFamily;
};

// Kept from one call to the next, fresh at every load of the library.
struct TextSettings {
    // face and size are positions in the dialog's lists, not a font or a point size, so they must
    // be clamped again whenever those lists are rebuilt. style holds the bits above, and
    // shadowChoice is 1 for the Background button.
    int face = 0, size = 0, style = 0, sample = 0, shadowX = 0, shadowY = 0, shadowChoice = 0;
    std::string text;
};
TextSettings g_text;

// The state of one call. DLG_TEXT resets it, copies the kept settings into s, and copies s back
// only when the caller really receives a result.
struct TextWork {
    TextSettings s;
    std::vector<Face> faces;
    std::vector<int> sizes;
    HFONT font{}; // made by this dialog and not yet handed over
    HWND nextViewer{};
    int shadowXSpin = 0, shadowYSpin = 0;
};
TextWork g_work;

// Passed as the lParam of EnumFonts, so that the one callback knows which of the two lists it is
// filling.
enum class EnumMode : LPARAM { Faces = 1, Sizes = 2 };

NumberField ShadowXField()
{
    // The offset of 10 turns -10 to 10 into spin positions 0 to 20; a shadow of -3 sits at
    // position 7.
    return {IDC_TEXT_SHADOWX, IDC_TEXT_SHADOWXSPIN, -10, 10, &g_work.s.shadowX, 10, false};
}
NumberField ShadowYField()
{
    return {IDC_TEXT_SHADOWY, IDC_TEXT_SHADOWYSPIN, -10, 10, &g_work.s.shadowY, 10, false};
}

// Rebuilds the size list for the current face. Raster fonts exist only in certain sizes, so those
// are enumerated; other faces get the fixed list.
void FillSizes(HWND dialog)
{
    g_work.sizes.clear();
    const Face* face = g_work.s.face < static_cast<int>(g_work.faces.size())
                           ? &g_work.faces[static_cast<std::size_t>(g_work.s.face)]
                           : nullptr;
    if (face && (face->fontType & RASTER_FONTTYPE)) {
        const HDC screen = GetDC(dialog);
        const HDC dc = CreateCompatibleDC(screen);
        ReleaseDC(dialog, screen);
        // In MM_TWIPS a logical unit is a twentieth of a point, which the division by 20 in
        // ENUMFUNC relies on. The mode is set on a private memory DC, so the dialog's own DC is
        // not disturbed.
        SetMapMode(dc, MM_TWIPS);
        EnumFonts(dc, face->name, ENUMFUNC, static_cast<LPARAM>(EnumMode::Sizes));
        DeleteDC(dc);
        // Sorting must come first, because std::unique drops only neighbouring duplicates.
        std::sort(g_work.sizes.begin(), g_work.sizes.end());
        g_work.sizes.erase(std::unique(g_work.sizes.begin(), g_work.sizes.end()), g_work.sizes.end());
    }
    // This also catches a raster face for which no size was reported, so the list is never empty
    // from here on.
    if (g_work.sizes.empty())
        g_work.sizes.assign(kScalableSizes.begin(), kScalableSizes.end());
    SendDlgItemMessage(dialog, IDC_TEXT_SIZE, CB_RESETCONTENT, 0, 0);
    for (int size : g_work.sizes) {
        const std::string text = std::to_string(size);
        SendDlgItemMessage(dialog, IDC_TEXT_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// Turns the chosen list position into points: position 3 of the fixed list is 9 points.
int Points()
{
    const auto index =
        static_cast<std::size_t>(std::clamp(g_work.s.size, 0, static_cast<int>(g_work.sizes.size()) - 1));
    return g_work.sizes.empty() ? 12 : g_work.sizes[index];
}

// Builds the font from the current face, size and style. g_work.font owns it, so the previous one
// is deleted first; with no faces the handle stays null.
void MakeFont(HWND dialog)
{
    if (g_work.font)
        DeleteObject(g_work.font);
    g_work.font = HFONT{};
    if (g_work.faces.empty())
        return;
    const Face& face =
        g_work.faces[static_cast<std::size_t>(std::clamp(g_work.s.face, 0, static_cast<int>(g_work.faces.size()) - 1))];
    const HDC dc = GetDC(dialog);
    // A negative height asks for the character height without internal leading, which is what a
    // point size measures. At 96 pixels per inch, 12 points give -16.
    const int height = -MulDiv(Points(), GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
    ReleaseDC(dialog, dc);
    const int style = g_work.s.style;
    g_work.font = CreateFont(height, 0, 0, 0, (style & kBold) ? FW_BOLD : FW_NORMAL, (style & kItalic) ? 1 : 0,
                             (style & kUnderline) ? 1 : 0, (style & kStrikeOut) ? 1 : 0, face.charSet,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, face.pitchAndFamily, face.name);
}

RECT SampleBox(HWND dialog)
{
    const RECT bar = ChildRect(dialog, IDC_TEXT_SAMPLE);
    const RECT label = ChildRect(dialog, IDC_TEXT_SIZE);
    // The sample has no control of its own: it runs from the left edge of the size list to the
    // left edge of the scroll bar, and is as tall as the bar.
    return RECT{label.left, bar.top, bar.left, bar.bottom};
}

void RedrawSample(HWND dialog)
{
    const RECT box = SampleBox(dialog);
    // No erase is needed, since PaintSample fills the whole box with white first.
    InvalidateRect(dialog, &box, FALSE);
}

void PaintSample(HWND dialog, HDC dc)
{
    const RECT box = SampleBox(dialog);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    std::string letters = LoadText(IDS_SAMPLE_LETTERS);
    // Moves each letter on by the scroll position; at 2 an A is shown as C.
    for (char& c : letters)
        c = static_cast<char>(c + g_work.s.sample);
    // RestoreDC undoes the clipping, font, colours and alignment together. It also takes
    // g_work.font out of the DC, which MakeFont depends on when it deletes that font.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
    if (g_work.font)
        SelectObject(dc, g_work.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    const int boxHeight = box.bottom - box.top;
    const int x = (box.left + box.right) / 2;
    // Puts the baseline half the point size below the middle, so 24 points go 12 pixels down. The
    // limit to the box height keeps a large font's baseline from falling below the bottom edge.
    const int baseline = (box.top + box.bottom) / 2 + std::min(Points(), boxHeight) / 2;
    // The shadow is drawn first so that the text lies over it; with both offsets zero there is
    // none.
    if (g_work.s.shadowX || g_work.s.shadowY) {
        SetTextColor(dc, RGB(0xB4, 0xB4, 0xB4));
        TextOut(dc, x + g_work.s.shadowX, baseline + g_work.s.shadowY, letters.c_str(),
                static_cast<int>(letters.size()));
    }
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, x, baseline, letters.c_str(), static_cast<int>(letters.size()));
    RestoreDC(dc, saved);
}

void UpdateEditButtons(HWND dialog)
{
    const DWORD selection = static_cast<DWORD>(SendDlgItemMessage(dialog, IDC_TEXT_EDIT, EM_GETSEL, 0, 0));
    // EM_GETSEL packs the start in the low word and the end in the high word; when they are equal
    // nothing is selected, and there is nothing to cut or copy.
    const bool selected = LOWORD(selection) != HIWORD(selection);
    EnableWindow(GetDlgItem(dialog, IDC_TEXT_CUT), selected);
    EnableWindow(GetDlgItem(dialog, IDC_TEXT_COPY), selected);
}

void UpdatePaste(HWND dialog)
{
    EnableWindow(GetDlgItem(dialog, IDC_TEXT_PASTE), IsClipboardFormatAvailable(CF_TEXT));
}

// The order matters: the faces are listed before the face is chosen, the face is settled before
// its sizes are filled, and both are settled before MakeFont reads them.
void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    g_work.faces.clear();
    const HDC dc = GetDC(dialog);
    EnumFonts(dc, nullptr, ENUMFUNC, static_cast<LPARAM>(EnumMode::Faces));
    ReleaseDC(dialog, dc);
    // Sorted before the names are added, so that a position in the list box also finds the face in
    // g_work.faces.
    std::sort(g_work.faces.begin(), g_work.faces.end(),
              [](const Face& a, const Face& b) { return lstrcmpi(a.name, b.name) < 0; });
    for (const Face& face : g_work.faces)
        SendDlgItemMessage(dialog, IDC_TEXT_FACE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.name));
    // The kept position may come from a time when more fonts were installed. The inner max keeps
    // the upper limit at 0 when there are no faces at all.
    g_work.s.face = std::clamp(g_work.s.face, 0, std::max(0, static_cast<int>(g_work.faces.size()) - 1));
    SendDlgItemMessage(dialog, IDC_TEXT_FACE, CB_SETCURSEL, static_cast<WPARAM>(g_work.s.face), 0);
    FillSizes(dialog);
    g_work.s.size = std::clamp(g_work.s.size, 0, static_cast<int>(g_work.sizes.size()) - 1);
    SendDlgItemMessage(dialog, IDC_TEXT_SIZE, CB_SETCURSEL, static_cast<WPARAM>(g_work.s.size), 0);
    // The style bits follow the order of the check box ids, so bit 2 (underline) belongs to
    // IDC_TEXT_BOLD + 2.
    for (int bit = 0; bit < 4; ++bit)
        CheckDlgButton(dialog, IDC_TEXT_BOLD + bit, (g_work.s.style >> bit) & 1);
    SetScrollRange(GetDlgItem(dialog, IDC_TEXT_SAMPLE), SB_CTL, 0, kLastSample, FALSE);
    SetScrollPos(GetDlgItem(dialog, IDC_TEXT_SAMPLE), SB_CTL, g_work.s.sample, TRUE);
    SendDlgItemMessage(dialog, IDC_TEXT_EDIT, EM_LIMITTEXT, kMaxText, 0);
    SetDlgItemText(dialog, IDC_TEXT_EDIT, g_work.s.text.c_str());
    InitField(dialog, ShadowXField());
    InitField(dialog, ShadowYField());
    CheckRadioButton(dialog, IDC_TEXT_FOREGROUND, IDC_TEXT_BACKGROUND,
                     g_work.s.shadowChoice ? IDC_TEXT_BACKGROUND : IDC_TEXT_FOREGROUND);
    MakeFont(dialog);
    // Joins the clipboard viewer chain, so that Paste follows the clipboard while the dialog is
    // open. The returned window must be kept, because messages have to be passed on to it.
    g_work.nextViewer = SetClipboardViewer(dialog);
    UpdatePaste(dialog);
    UpdateEditButtons(dialog);
    // An edit control sends no notification when only its selection changes, so the buttons are
    // brought up to date by polling.
    SetTimer(dialog, kSelectionTimer, kSelectionMilliseconds, nullptr);
}

void OnSampleScroll(HWND dialog, WPARAM code, LPARAM lParam)
{
    int position = g_work.s.sample;
    switch (code) {
    case SB_LINEUP: --position; break;
    case SB_LINEDOWN: ++position; break;
    case SB_PAGEUP: position -= 5; break;
    case SB_PAGEDOWN: position += 5; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = 25; break;
    case SB_THUMBPOSITION:
    // The thumb position arrives in the low word of lParam.
    case SB_THUMBTRACK: position = static_cast<short>(LOWORD(lParam)); break;
    default: return;
    }
    // The steps above may overshoot: a page down from 23 gives 28, which becomes 25.
    g_work.s.sample = std::clamp(position, 0, kLastSample);
    SetScrollPos(GetDlgItem(dialog, IDC_TEXT_SAMPLE), SB_CTL, g_work.s.sample, TRUE);
    RedrawSample(dialog);
}

void OnOk(HWND dialog)
{
    const int length = GetWindowTextLength(GetDlgItem(dialog, IDC_TEXT_EDIT));
    // One extra character makes room for the terminator that GetDlgItemText writes; the resize
    // below then cuts the string back to the text itself.
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    GetDlgItemText(dialog, IDC_TEXT_EDIT, text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    // The text and the shadow's colour choice are read only now. Face, size, style, sample and
    // shadow offsets were already stored as the user changed them.
    g_work.s.text = text;
    g_work.s.shadowChoice = IsDlgButtonChecked(dialog, IDC_TEXT_BACKGROUND) ? 1 : 0;
    EndDialog(dialog, 1);
}

BOOL OnCommand(HWND dialog, WPARAM id, LPARAM lParam)
{
    const WORD code = HIWORD(lParam);
    if (FieldCommand(dialog, ShadowXField(), static_cast<WORD>(id), code) ||
        FieldCommand(dialog, ShadowYField(), static_cast<WORD>(id), code)) {
        RedrawSample(dialog);
        return TRUE;
    }
    switch (id) {
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_TEXT_CUT: SendDlgItemMessage(dialog, IDC_TEXT_EDIT, WM_CUT, 0, 0); return TRUE;
    case IDC_TEXT_COPY: SendDlgItemMessage(dialog, IDC_TEXT_EDIT, WM_COPY, 0, 0); return TRUE;
    case IDC_TEXT_PASTE: SendDlgItemMessage(dialog, IDC_TEXT_EDIT, WM_PASTE, 0, 0); return TRUE;
    case IDC_TEXT_FACE:
        if (code == CBN_SELCHANGE) {
            g_work.s.face = static_cast<int>(SendDlgItemMessage(dialog, IDC_TEXT_FACE, CB_GETCURSEL, 0, 0));
            FillSizes(dialog);
            // The old position means nothing in the new face's list, so the size goes back to the
            // first entry. CB_SETCURSEL sends no CBN_SELCHANGE, hence the font is remade here.
            g_work.s.size = 0;
            SendDlgItemMessage(dialog, IDC_TEXT_SIZE, CB_SETCURSEL, 0, 0);
            MakeFont(dialog);
            RedrawSample(dialog);
        }
        return TRUE;
    case IDC_TEXT_SIZE:
        if (code == CBN_SELCHANGE) {
            g_work.s.size = static_cast<int>(SendDlgItemMessage(dialog, IDC_TEXT_SIZE, CB_GETCURSEL, 0, 0));
            MakeFont(dialog);
            RedrawSample(dialog);
        }
        return TRUE;
    case IDC_TEXT_BOLD:
    case IDC_TEXT_ITALIC:
    case IDC_TEXT_UNDERLINE:
    case IDC_TEXT_STRIKEOUT: {
        // Relies on the four ids being consecutive: the third box gives 1 << 2, which is
        // kUnderline.
        const int bit = 1 << (id - IDC_TEXT_BOLD);
        g_work.s.style =
            IsDlgButtonChecked(dialog, static_cast<int>(id)) ? (g_work.s.style | bit) : (g_work.s.style & ~bit);
        MakeFont(dialog);
        RedrawSample(dialog);
        return TRUE;
    }
    case IDC_TEXT_EDIT: UpdateEditButtons(dialog); return TRUE;
    default: return FALSE;
    }
}

} // namespace

// Receives one font per call from EnumFonts and adds to the faces or the sizes. Returning 0 stops
// the enumeration, which is how the two limits take effect.
extern "C" int ENUMFUNC(const LOGFONT* lpLogFont, const TEXTMETRIC* lpMetrics, int fontType, LPARAM lParam)
{
    if (static_cast<EnumMode>(lParam) == EnumMode::Faces) {
        if (!lpLogFont || g_work.faces.size() >= kMaxFaces)
            return 0;
        Face face{};
        // Cuts a name that is too long and still ends it with a terminator.
        lstrcpyn(face.name, lpLogFont->lfFaceName, sizeof face.name);
        face.fontType = fontType;
        face.charSet = lpLogFont->lfCharSet;
        face.pitchAndFamily = lpLogFont->lfPitchAndFamily;
        g_work.faces.push_back(face);
        return 1;
    }
    if (!lpMetrics || g_work.sizes.size() >= kMaxSizes)
        return 0;
    // Height less internal leading is the size in twips, and adding 10 rounds it to the nearest
    // point: 240 less 40 gives 210 / 20 = 10.
    g_work.sizes.push_back((lpMetrics->tmHeight - lpMetrics->tmInternalLeading + 10) / 20);
    return 1;
}

extern "C" BOOL TEXTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC dc = BeginPaint(hDlg, &ps);
        PaintSample(hDlg, dc);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    case WM_VSCROLL: OnSampleScroll(hDlg, wParam, lParam); return TRUE;
    case WM_TIMER: UpdateEditButtons(hDlg); return TRUE;
    case WM_DRAWCLIPBOARD:
        UpdatePaste(hDlg);
        // Each viewer has to hand this on, or the windows further down the chain would miss the
        // change.
        if (g_work.nextViewer)
            SendMessage(g_work.nextViewer, message, wParam, lParam);
        return TRUE;
    case WM_CHANGECBCHAIN:
        // wParam names the window leaving the chain and the low word of lParam its successor. If
        // it is our neighbour we link to the successor; otherwise the message travels on.
        if (static_cast<WORD>(wParam) == g_work.nextViewer.value())
            g_work.nextViewer = HWND(static_cast<WORD>(LOWORD(lParam)));
        else if (g_work.nextViewer)
            SendMessage(g_work.nextViewer, message, wParam, lParam);
        return TRUE;
    case WM_DESTROY:
        KillTimer(hDlg, kSelectionTimer);
        // The dialog must leave the chain before its window is gone, or the viewer ahead of it
        // would go on sending to a dead handle.
        ChangeClipboardChain(hDlg, g_work.nextViewer);
        break;
    case WM_COMMAND:
        if (OnCommand(hDlg, wParam, lParam))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// Runs the dialog and fills lpParam. On TRUE the caller owns both the font and the text block; on
// FALSE lpParam is untouched.
extern "C" BOOL DLG_TEXT(HWND owner, TEXTPARAM* lpParam)
{
    g_work = TextWork{};
    g_work.s = g_text;
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_TEXT), owner, TEXTDLGPROC);
    if (result == -1) {
        ReportNoDialog(IDS_TEXT_NAME);
        return FALSE;
    }
    // A missing lpParam counts as Cancel: nobody could take the font, so it is deleted and the
    // settings are not kept.
    if (result != 1 || !lpParam) {
        if (g_work.font)
            DeleteObject(g_work.font);
        g_work.font = HFONT{};
        return FALSE;
    }
    // The size includes the terminator. A moveable block is a handle, not an address, so it is
    // locked for the copy and unlocked before it is handed over.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, g_work.s.text.size() + 1);
    char* copy = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!copy) {
        if (block)
            GlobalFree(block);
        if (g_work.font)
            DeleteObject(g_work.font);
        g_work.font = HFONT{};
        DlgMsgBox(MSG_NOMEMORY);
        return FALSE;
    }
    std::memcpy(copy, g_work.s.text.c_str(), g_work.s.text.size() + 1);
    GlobalUnlock(block);
    // Kept only after the allocation has succeeded, so a failed call leaves the settings as they
    // were.
    g_text = g_work.s;
    lpParam->hFont = g_work.font;
    lpParam->hText = block;
    lpParam->bShadowColor = static_cast<BYTE>(g_work.s.shadowChoice);
    lpParam->nShadowX = static_cast<std::int16_t>(g_work.s.shadowX);
    lpParam->nShadowY = static_cast<std::int16_t>(g_work.s.shadowY);
    g_work.font = HFONT{}; // the caller's now
    return TRUE;
}
