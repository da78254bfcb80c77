// The command dispatcher: every menu item and accelerator of the frame arrives here. The status bar shows the
// command's help text while it runs and "Ready" afterwards.
#include "frame.h"

#include "acquire_commands.h"
#include "commands.h"
#include "document.h"
#include "jpeg_commands.h"
#include "neighbours.h"
#include "program.h"
#include "settings.h"
#include "startup.h"
#include "status_bar.h"
#include "view_commands.h"

#include "colour_modes.h"
#include "filter_module.h"
#include "floatsel.h"
#include "geometry_commands.h"
#include "paste.h"
#include "qivdlg.h"
#include "qivdlgadj.h"
#include "qivmisc.h"
#include "stitch_window.h"
#include "tools.h"
#include "transforms.h"

#include <windows.h>

#include <algorithm>

namespace {

// The help text that the status bar shows while a command runs.
WORD HelpTextId(WORD id)
{
    // Recent files share a single help text, so the third entry, IDM_RECENT_FIRST + 2, shows the
    // text of IDM_RECENT_FIRST.
    if (id >= IDM_RECENT_FIRST && id <= IDM_RECENT_LAST)
        return IDM_RECENT_FIRST;
    // Entries of the window list are folded in the same way; their own ids still reach
    // DefFrameProc through DispatchCommand.
    if (id >= IDM_WINDOWCHILD && id <= IDM_WINDOWCHILD_LAST)
        return IDM_WINDOWCHILD;
    return id;
}

// The dialog library's adjustments of the active document; false for another id.
bool Adjust(WORD id)
{
    const HWND doc = hwndActiveDoc;
    // An id listed here counts as done even with no document open, so Run stops and returns 0
    // instead of offering it to the later tests.
    switch (id) {
    case IDM_GAMMA_OLD:
    case IDM_GAMMA:
        if (doc)
            DLG_GAMMA(doc, hwndStatus);
        return true;
    case IDM_BRIGHTNESS:
        if (doc)
            DLG_BRIGHT(doc, hwndStatus);
        return true;
    case IDM_COLORMAP:
        if (doc)
            DLG_COLORMAP(doc, COLORMAP_DOCUMENT, nullptr, hwndStatus);
        return true;
    case IDM_POSTERIZE:
        if (doc)
            POSTERIZE(doc, hwndStatus);
        return true;
    case IDM_USERFILTER:
        if (doc) {
            std::int16_t* coefficients = nullptr;
            DLG_FILTER(doc, &coefficients, hwndStatus);
        }
        return true;
    case IDM_MOSAIC:
        if (doc)
            DLG_MOSAIC(doc, hwndStatus);
        return true;
    case IDM_EMBOSS:
        if (doc)
            DLG_EMBOSS(doc, hwndStatus);
        return true;
    case IDM_HUE:
        if (doc)
            DLG_HUE(doc, hwndStatus);
        return true;
    default: return false;
    }
}

// The filter module's commands on the active document.
bool IsFilterCommand(WORD id)
{
    // The range tests rely on the ids of a group being consecutive; a new id placed between two
    // ends is taken as a filter command as well.
    return id == IDM_EQUALIZE || id == IDM_INVERT || (id >= IDM_AVERAGE2 && id <= IDM_AVERAGE8) ||
           (id >= IDM_SMOOTH_OTHER && id <= IDM_BLUR9) || (id >= IDM_SHARPEN_OTHER && id <= IDM_SHARPEN3) ||
           (id >= IDM_EDGE_OTHER && id <= IDM_EDGE3);
}

bool IsPasteCommand(WORD id)
{
    // A nonzero mode means that the id belongs to the paste group whose first id is the second
    // argument. These pastes find their own source, so Run passes 0 as the image.
    return PasteModeOf(id, IDM_PASTE_CLIPBOARD) != 0 || PasteModeOf(id, IDM_PASTE_FILE) != 0;
}

bool IsScannedPaste(WORD id)
{
    // Kept apart from IsPasteCommand because here the image arrives with the command, in lParam,
    // and has to be placed or freed.
    return PasteModeOf(id, IDM_PASTE_SCANNED) != 0;
}

bool IsGeometryCommand(WORD id)
{
    return std::find(std::begin(kGeometryCommands), std::end(kGeometryCommands), id) != std::end(kGeometryCommands);
}

// A scanned image for a paste or merge: with no document it may become one; otherwise the frame and the
// document come up for the command. Returns false when the command is not to run.
bool PrepareScannedImage(LPARAM lParam)
{
    const MHANDLE image = static_cast<MHANDLE>(lParam);
    // With no document the image has nowhere to be pasted, so the user is asked. After Yes the new
    // window owns the image. When the window cannot be created, OnCreate has left the image alone,
    // so it is freed here, as it is after any other answer.
    if (!hwndActiveDoc && !IsFailure(image)) {
        if (_QIV_MISC_MPERROR(IDS_NOIMAGETOPROCESS) == IDYES) {
            if (!CreateDocumentWindow(nullptr, image))
                QIV_MMS_FREEIMG(image);
        } else {
            QIV_MMS_FREEIMG(image);
        }
        // False even when a document was just made: the image has become that document and must
        // not be pasted into it too.
        return false;
    }
    // Reached without a document just when the handle is a failure value, so there is no image to
    // free. With a document open, a failure value goes on to PasteCommand unchecked.
    if (!hwndActiveDoc)
        return false;
    if (IsIconic(hwndFrame))
        ShowWindow(hwndFrame, SW_RESTORE);
    if (IsIconic(hwndActiveDoc))
        ShowWindow(hwndActiveDoc, SW_RESTORE);
    BringWindowToTop(hwndFrame);
    // Paints the frame at once, so that the command starts over an up-to-date window rather than
    // one still waiting for WM_PAINT.
    UpdateWindow(hwndFrame);
    return true;
}

LRESULT FloatOpacity()
{
    // Opacity belongs to the floating piece, so without one there is nothing to ask and the result
    // is 0.
    if (!hwndActiveDoc || !GetWindowWord(hwndActiveDoc, DOCWW_FLOAT))
        return 0;
    WORD value = static_cast<WORD>(GetFloatOpacity(hwndActiveDoc));
    // The dialog changes value in place; a zero result leaves the piece's opacity as it was.
    if (!DLG_TRANSP(hwndFrame, &value))
        return 0;
    return SetFloatOpacity(hwndActiveDoc, value);
}

// Commands that return their result at once, without "Ready" afterwards.
bool ReturnsDirectly(WORD id)
{
    // DispatchCommand asks this after Run. For these ids it skips both the "Ready" text and the
    // clearing of fPauseMarching.
    return (id >= IDM_FLOAT_LIFT && id <= IDM_FLOAT_MERGE) || id == IDM_FLOAT_OPACITY ||
           (id >= IDM_RULER_INCH && id <= IDM_RULER_NONE);
}

// The commands that work on the active document; without one they do nothing.
bool IsDocumentCommand(WORD id)
{
    // Consulted by Run when no document is active: an id listed here then ends with 0 and is not
    // passed to DefFrameProc.
    switch (id) {
    case IDM_CLOSE:
    case IDM_SAVE:
    case IDM_SAVEAS:
    case IDM_RESTORE:
    case IDM_UNDO:
    case IDM_CUT:
    case IDM_COPY:
    case IDM_CLEAR:
    case IDM_CROP:
    case IDM_FILL: return true;
    default: return false;
    }
}

// About shows the program's picture from its own folder.
void ShowAbout()
{
    ShowSplash(StartupPicture());
}

// With HELP_KEY, data is the address of the keyword to look up; with HELP_INDEX it is 0. The file
// name is joined straight onto szProgramDir, with no separator added here.
void Help(UINT command, LPARAM data)
{
    char file[160];
    lstrcpyn(file, szProgramDir, sizeof file);
    lstrcat(file, HELP_FILE);
    WinHelp(hwndFrame, file, command, data);
}

void OnCloseAll()
{
    // The question comes before any window is closed, so a refusal leaves the whole set of
    // documents open.
    if (!AskSaveAllDocuments())
        return;
    CloseAllDocuments();
    ShowWindow(hwndClient, SW_SHOW);
}

void OpenRecent(WORD id)
{
    const int slot = id - IDM_RECENT_FIRST;
    // Slots count from 0: IDM_RECENT_FIRST + 2 is slot 2 and needs nRecent to be at least 3. An id
    // past the filled part of the list does nothing.
    if (slot >= nRecent)
        return;
    char name[kRecentNameSize];
    // The message gets a local copy, so the name does not depend on szRecent staying the same
    // while the file opens. SendMessage returns after the work is done, so the buffer lives long
    // enough.
    lstrcpyn(name, szRecent[slot], sizeof name);
    SendMessage(hwndFrame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(name));
}

// Tools box and palette: hidden, the status bar's button shows it; visible, it is hidden.
void TogglePanel(HWND panel, WORD button, WORD hideHelp)
{
    if (!panel)
        return;
    if (!IsWindowVisible(panel)) {
        // Showing goes through the status bar's button command, so the menu and the button share
        // one path.
        SendMessage(hwndStatus, WM_COMMAND, button, 0);
    } else {
        ShowStatusText(hideHelp);
        // Hiding is asked for as a double click on the panel's caption, so the panel runs its own
        // code for it.
        SendMessage(panel, WM_NCLBUTTONDBLCLK, 0, 0);
    }
}

void ToggleStatusBar()
{
    if (!hwndStatus)
        return;
    RECT client;
    // Measured once for both branches; the MDI client is then resized to fill the frame, less the
    // bar when it is shown.
    GetClientRect(hwndFrame, &client);
    if (!IsWindowVisible(hwndStatus)) {
        // The menu text names the next action, so it changes with each toggle while the command id
        // stays the same.
        ModifyMenu(hMenuFrame, IDM_STATUSBAR, MF_BYCOMMAND | MF_STRING, IDM_STATUSBAR,
                   LoadResString(IDS_HIDESTATUSBAR));
        ShowWindow(hwndStatus, SW_SHOW);
        // Leaves room for the bar at the bottom: a client area 600 high with cyStatusBar at 20
        // gives an MDI client 580 high.
        MoveWindow(hwndClient, 0, 0, client.right, client.bottom - cyStatusBar, TRUE);
    } else {
        ShowStatusText(IDM_STATUSBAR + 1);
        ModifyMenu(hMenuFrame, IDM_STATUSBAR, MF_BYCOMMAND | MF_STRING, IDM_STATUSBAR,
                   LoadResString(IDS_SHOWSTATUSBAR));
        ShowWindow(hwndStatus, SW_HIDE);
        MoveWindow(hwndClient, 0, 0, client.right, client.bottom, TRUE);
    }
}

// Runs the command; `handled` is cleared for an id that no command has.
LRESULT Run(HWND frame, WORD id, LPARAM lParam, bool& handled)
{
    // Assumed true, so the many early returns need not set it; it is cleared further down for ids
    // that nothing claims.
    handled = true;
    if (id >= IDM_RECENT_FIRST && id <= IDM_RECENT_LAST) {
        OpenRecent(id);
        return 0;
    }
    if (IsZoomCommand(id)) {
        SetZoomCommand(id);
        return 0;
    }
    if (IsGeometryCommand(id))
        return geometry::GeometryCommand(hwndFrame, id, static_cast<LONG>(lParam));
    // These groups are tested before the switch, and the first test that matches takes the id. A
    // new id range must not overlap an earlier one.
    if (IsPasteCommand(id)) {
        if (hwndActiveDoc)
            PasteCommand(hwndActiveDoc, id, 0);
        return 0;
    }
    if (IsScannedPaste(id)) {
        if (PrepareScannedImage(lParam))
            PasteCommand(hwndActiveDoc, id, static_cast<MHANDLE>(lParam));
        return 0;
    }
    if (Adjust(id))
        return 0;
    if (id >= IDM_MODE_BW_OTHER && id <= IDM_MODE_RGB) {
        if (hwndActiveDoc)
            modes::ColourModeCommand(hwndActiveDoc, id, hwndStatus);
        return 0;
    }
    if (id == IDM_MERGE_CLIPBOARD || id == IDM_MERGE_FILE) {
        if (hwndActiveDoc)
            MergeCommand(hwndActiveDoc, id, 0);
        return 0;
    }
    if (IsFilterCommand(id)) {
        if (hwndActiveDoc)
            filters::FilterCommand(hwndActiveDoc, id, hwndStatus);
        return 0;
    }
    switch (id) {
    case IDM_EXIT: CloseFrame(hwndFrame); return 0;
    case IDM_SYSINFO: DLG_SYSINFO(hwndFrame); return 0;
    case IDM_PASTE_NEWDOC: PasteAsNewDocument(hwndActiveDoc); return 0;
    // The wParam is the undo label. The zero lParam tells OnLift to lift the selected pixels of
    // the document rather than float a supplied image. The result is that of UndoSave, or 0 when
    // nothing was lifted.
    case IDM_FLOAT_LIFT: return hwndActiveDoc ? SendMessage(hwndActiveDoc, DCM_FLOATLIFT, UL_FLOATLIFT, 0) : 0;
    case IDM_FLOAT_DELETE: return hwndActiveDoc ? SendMessage(hwndActiveDoc, DCM_FLOATDELETE, UL_FLOATDELETE, 0) : 0;
    case IDM_FLOAT_MERGE: return hwndActiveDoc ? SendMessage(hwndActiveDoc, DCM_FLOATMERGE, UL_FLOATMERGE, 0) : 0;
    case IDM_FLOAT_COPY: {
        // The check mark is itself the setting: OnLift reads it from the menu, and while it is set
        // the pixels under a lifted piece are left in place instead of being filled with the
        // background colour.
        const bool checked = GetMenuState(hMenuFrame, IDM_FLOAT_COPY, MF_BYCOMMAND) & MF_CHECKED;
        CheckMenuItem(hMenuFrame, IDM_FLOAT_COPY, MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
        return 0;
    }
    case IDM_FLOAT_OPACITY: return FloatOpacity();
    // Handled as the zoom command whose id is one above IDM_ZOOM_BASE, so it follows the same path
    // as the zoom menu.
    case IDM_ACTUALPIXEL: SetZoomCommand(IDM_ZOOM_BASE + 1); return 0;
    case IDM_FITWINDOW: FitInWindow(); return 0;
    case IDM_DOUBLEVIEW: ToggleDoubleView(); return 0;
    case IDM_GRID: ToggleGrid(); return 0;
    case IDM_VIEWPICTURE: ViewPicture(); return 0;
    case IDM_ZOOMIN: ZoomStep(+1); return 0;
    case IDM_ZOOMOUT: ZoomStep(-1); return 0;
    case IDM_RULER_INCH:
    case IDM_RULER_CM:
    case IDM_RULER_PIXEL:
    case IDM_RULER_NONE: SetRulerCommand(id); return 0;
    case IDM_IMAGEINFO:
        if (hwndStatus)
            SendMessage(hwndStatus, WM_COMMAND, IDC_STB_INFO, 0);
        return 0;
    case IDM_TOOLSBOX: TogglePanel(hwndToolsBox, IDC_STB_TOOLS, IDM_TOOLSBOX + 1); return 0;
    case IDM_PALETTE: TogglePanel(hwndPalette, IDC_STB_PALETTE, IDM_PALETTE + 1); return 0;
    case IDM_STATUSBAR: ToggleStatusBar(); return 0;
    case IDM_TILE: SendMessage(hwndClient, WM_MDITILE, 0, 0); return 0;
    case IDM_CASCADE: SendMessage(hwndClient, WM_MDICASCADE, 0, 0); return 0;
    case IDM_ARRANGE: SendMessage(hwndClient, WM_MDIICONARRANGE, 0, 0); return 0;
    case IDM_CLOSEALL: OnCloseAll(); return 0;
    case IDM_JPEG_SEQUENTIAL: return JpegCommand(JPEGCMD_SEQUENTIAL);
    case IDM_JPEG_PROGRESSIVE: return JpegCommand(JPEGCMD_PROGRESSIVE);
    case IDM_JPEG_DPCM: return JpegCommand(JPEGCMD_LOSSLESS);
    case IDM_JPEG_GROUP: return JpegCommand(JPEGCMD_GROUP);
    case IDM_JPEG_OPEN: return JpegCommand(JPEGCMD_OPEN);
    case IDM_HELPCONTENTS:
    case IDM_HELPINDEX:
    case IDM_HELPSEARCH:
    case IDM_HELPGLOSSARY: Help(HELP_INDEX, 0); return 0;
    case IDM_HELPKEYBOARD: Help(HELP_KEY, reinterpret_cast<LPARAM>("KEYBOARD")); return 0;
    case IDM_HELPCOMMANDS: Help(HELP_KEY, reinterpret_cast<LPARAM>("Menu_Com")); return 0;
    case IDM_HELPPROCEDURES: Help(HELP_KEY, reinterpret_cast<LPARAM>("Procedures")); return 0;
    case IDM_HELPTOOLS: Help(HELP_KEY, reinterpret_cast<LPARAM>("Tools and Palette")); return 0;
    case IDM_HELPUSING: WinHelp(hwndFrame, "WINHELP.HLP", HELP_INDEX, 0); return 0;
    // Claimed here with no action, so that it does not travel on to DefFrameProc.
    case IDM_AVERAGE: return 0;
    case IDM_NEW: NewCommand(frame); return 0;
    case IDM_OPEN: OpenCommand(frame); return 0;
    case IDM_PREFERENCES: PreferencesCommand(frame); return 0;
    // The dialog is given the document's window when there is one, and otherwise the frame.
    case IDM_PRINTSETUP: SetUpPrinter(hwndActiveDoc ? hwndActiveDoc : frame); return 0;
    case IDM_ABOUT: ShowAbout(); return 0;
    default: break;
    }
    // Asked after the switch, so an id with a case above never gets here. A true result means that
    // the id was taken.
    if (AcquisitionCommand(id, lParam))
        return 0;
    if (!hwndActiveDoc) {
        handled = IsDocumentCommand(id);
        if (handled)
            return 0;
    }
    switch (id) {
    case IDM_CLOSE: SendMessage(hwndActiveDoc, WM_CLOSE, 0, 0); return 0;
    case IDM_SAVE: SaveCommand(hwndActiveDoc); return 0;
    case IDM_SAVEAS: SaveAsCommand(hwndActiveDoc); return 0;
    case IDM_PRINT:
        if (PrinterReady())
            PrintDocument(hwndActiveDoc);
        return 0;
    case IDM_RESTORE: RestoreCommand(hwndActiveDoc); return 0;
    case IDM_UNDO: SendMessage(hwndActiveDoc, DCM_UNDO, 0, 0); return 0;
    case IDM_CUT: return CutCopy(hwndActiveDoc, TRUE);
    case IDM_COPY: return CutCopy(hwndActiveDoc, FALSE);
    case IDM_CLEAR: ClearCommand(hwndActiveDoc); return 0;
    case IDM_CROP: CropCommand(hwndActiveDoc); return 0;
    case IDM_FILL: FillCommand(hwndActiveDoc); return 0;
    default: break;
    }
    (void)frame;
    (void)lParam;
    // Ids that no test or case claimed end here; DispatchCommand then hands them to the MDI frame.
    handled = false;
    return 0;
}

} // namespace

LRESULT DispatchCommand(HWND frame, WORD id, LPARAM lParam)
{
    // Sent before Run, because a command may hold a dialog open and the text should be readable
    // meanwhile.
    if (hwndStatus)
        SendMessage(hwndStatus, STB_SETTEXT, METER_TEXTID, HelpTextId(id));
    // A transform still being tracked and a paste still waiting are settled before any command, so
    // the new one does not start in the middle of them.
    FinishTrackedTransform();
    DropPendingPaste();
    bool handled = false;
    LRESULT result = Run(frame, id, lParam, handled);
    // An id of no command goes to the MDI frame: the window list activates its documents.
    if (!handled)
        result = DefFrameProc(frame, hwndClient, WM_COMMAND, id, 0);
    // The frame is tested after Run because IDM_EXIT may have destroyed it, in which case the
    // status bar must not be touched.
    if (ReturnsDirectly(id) || !IsWindow(frame))
        return result;
    ShowStatusText(IDS_READY);
    fPauseMarching = FALSE;
    return result;
}
